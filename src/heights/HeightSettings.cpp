#include "heights/HeightSettings.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "numbers/NumberFormat.h"
#include "numbers/NumberSyntax.h"
#include "text/Words.h"
#include "window/Dispatcher.h"
#include "window/Window.h"

namespace vemra::heights {
namespace {

constexpr std::string_view kCaption = "Высоты";
constexpr std::string_view kTrigonometric = "trigonometric";
constexpr std::string_view kLevelling = "levelling";

// A number typed with "." or ",".
std::optional<double> NumberOf(std::string_view text) {
    std::string dotted(text);
    for (char& c : dotted) {
        if (c == ',') {
            c = '.';
        }
    }
    return ParseNumber(dotted);
}

std::string ValueRefusal(std::string_view name, std::string_view value, std::string_view need) {
    return "Высоты: значение «" + std::string(value) + "» (" + std::string(name) + ") не " +
           std::string(need);
}

// The value of one positive tolerance, or the refusal.
std::optional<std::string> TakePositive(std::string_view name, std::string_view text,
                                        double& value) {
    const std::optional<double> number = NumberOf(text);
    if (!number || !(*number > 0.0) || !std::isfinite(*number)) {
        return ValueRefusal(name, text, "положительное число");
    }
    value = *number;
    return std::nullopt;
}

std::optional<std::string> TakeRefraction(std::string_view text, double& value) {
    const std::optional<double> number = NumberOf(text);
    if (!number || !(*number >= 0.0 && *number < 1.0)) {
        return ValueRefusal("коэффициент рефракции k", text, "число от 0 до 1");
    }
    value = *number;
    return std::nullopt;
}

// The text of a setting with "." and no more decimals than it needs.
std::string Shown(double value) {
    std::string text = FormatFixed(value, 6);
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        const bool point = text.back() == '.';
        text.pop_back();
        if (point) {
            break;
        }
    }
    return text;
}

std::string_view MethodText(HeightMethod method) {
    return method == HeightMethod::Trigonometric ? "тригонометрическое нивелирование"
                                                 : "техническое нивелирование";
}

}  // namespace

std::variant<HeightSettings, std::string> HeightSettingsOf(const Window& window) {
    HeightSettings settings;
    if (const std::optional<std::string> method = window.Option(kMethodOption)) {
        if (*method == kLevelling) {
            settings.method = HeightMethod::Levelling;
        } else if (*method != kTrigonometric) {
            return ValueRefusal("способ высот", *method, "trigonometric и не levelling");
        }
    }
    struct Tolerance {
        std::string_view option;
        std::string_view name;
        double* value;
    };
    const Tolerance tolerances[] = {
        {kTrigonometricToleranceOption, "допуск fh, см", &settings.tolerances.trigonometricCm},
        {kLegDifferenceOption, "допуск |h пр + h обр|, м на 100 м",
         &settings.tolerances.legDifferencePer100m},
        {kLevellingToleranceOption, "допуск нивелирования, мм", &settings.tolerances.levellingMm},
    };
    for (const Tolerance& t : tolerances) {
        if (const std::optional<std::string> text = window.Option(t.option)) {
            if (std::optional<std::string> refused = TakePositive(t.name, *text, *t.value)) {
                return *std::move(refused);
            }
        }
    }
    if (const std::optional<std::string> text = window.Option(kRefractionOption)) {
        if (std::optional<std::string> refused = TakeRefraction(*text, settings.refraction)) {
            return *std::move(refused);
        }
    }
    return settings;
}

std::string SettingsLine(const HeightSettings& settings) {
    return std::string(settings.method == HeightMethod::Trigonometric ? "Т" : "Н") + " " +
           Shown(settings.tolerances.trigonometricCm) + " " +
           Shown(settings.tolerances.legDifferencePer100m) + " " +
           Shown(settings.tolerances.levellingMm) + " " + Shown(settings.refraction);
}

std::variant<HeightSettings, std::string> ParseSettingsLine(std::string_view line) {
    const std::vector<std::string_view> words = SplitWords(line);
    if (words.size() != 5) {
        return std::string(
            "Высоты: нужно пять значений через пробел: способ (Т или Н), "
            "допуск fh (см), допуск |h пр + h обр| (м на 100 м), допуск "
            "нивелирования (мм), k; например: Т 0.04 0.04 50 0.14");
    }
    HeightSettings settings;
    const std::string_view method = words[0];
    if (method == "Т" || method == "т" || method == "T" || method == "t") {
        settings.method = HeightMethod::Trigonometric;
    } else if (method == "Н" || method == "н" || method == "N" || method == "n") {
        settings.method = HeightMethod::Levelling;
    } else {
        return ValueRefusal("способ высот", method, "Т и не Н");
    }
    std::optional<std::string> refused =
        TakePositive("допуск fh, см", words[1], settings.tolerances.trigonometricCm);
    if (!refused) {
        refused = TakePositive("допуск |h пр + h обр|, м на 100 м", words[2],
                               settings.tolerances.legDifferencePer100m);
    }
    if (!refused) {
        refused =
            TakePositive("допуск нивелирования, мм", words[3], settings.tolerances.levellingMm);
    }
    if (!refused) {
        refused = TakeRefraction(words[4], settings.refraction);
    }
    if (refused) {
        return *std::move(refused);
    }
    return settings;
}

void MenuItem9Click(Window& window) {
    const std::variant<HeightSettings, std::string> current = HeightSettingsOf(window);
    const HeightSettings shown = std::holds_alternative<HeightSettings>(current)
                                     ? std::get<HeightSettings>(current)
                                     : HeightSettings{};
    const std::optional<std::string> typed = window.AskText(
        "Высоты по файлу Thprv.txt. Способ: Т — тригонометрическое нивелирование "
        "(fh доп = k1·[S]/√n см), Н — техническое нивелирование (fh доп = k3·√L мм, L в км);\n"
        "допуски: k1 (см), расхождение прямого и обратного превышений k2 (м на 100 м), k3 (мм); "
        "коэффициент рефракции k.\nСпособ k1 k2 k3 k:",
        kCaption, SettingsLine(shown));
    if (!typed) {
        return;
    }
    const std::variant<HeightSettings, std::string> parsed = ParseSettingsLine(*typed);
    if (const std::string* refused = std::get_if<std::string>(&parsed)) {
        window.ShowInformation(BoxRole::Refusal, *refused + ". Ничего не изменено.");
        return;
    }
    const HeightSettings& settings = std::get<HeightSettings>(parsed);
    window.ChooseOption(
        kMethodOption,
        std::string(settings.method == HeightMethod::Trigonometric ? kTrigonometric : kLevelling));
    window.ChooseOption(kTrigonometricToleranceOption, Shown(settings.tolerances.trigonometricCm));
    window.ChooseOption(kLegDifferenceOption, Shown(settings.tolerances.legDifferencePer100m));
    window.ChooseOption(kLevellingToleranceOption, Shown(settings.tolerances.levellingMm));
    window.ChooseOption(kRefractionOption, Shown(settings.refraction));
    window.ShowInformation(BoxRole::Notice,
                           "Высоты: " + std::string(MethodText(settings.method)) +
                               "; допуски k1 = " + Shown(settings.tolerances.trigonometricCm) +
                               " см, k2 = " + Shown(settings.tolerances.legDifferencePer100m) +
                               " м на 100 м, k3 = " + Shown(settings.tolerances.levellingMm) +
                               " мм; k = " + Shown(settings.refraction) +
                               ". Действует до закрытия программы.");
}

void RegisterHeightCommands(Dispatcher& dispatcher, Window& window) {
    dispatcher.Bind(ControlId::MenuItem9, [&window] { MenuItem9Click(window); });
}

}  // namespace vemra::heights
