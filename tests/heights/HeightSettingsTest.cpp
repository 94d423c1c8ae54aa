#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "heights/HeightSettings.h"
#include "window/MemoryWindow.h"

namespace vemra::heights {
namespace {

// A window whose user types `typed` into the text asked (or cancels) and
// whose boxes are kept.
class AskingWindow : public MemoryWindow {
  public:
    AskingWindow() : MemoryWindow({".", ","}) {}
    void ShowInformation(BoxRole role, std::string_view text) override {
        boxes.push_back({role, std::string(text)});
    }
    bool AskQuestion(std::string_view, std::string_view) override { return false; }
    ErrorBoxAnswer ShowErrorBox(std::string_view) override { return ErrorBoxAnswer::Ok; }
    void EndProgram() override {}
    std::optional<std::string> AskText(std::string_view, std::string_view,
                                       std::string_view initial) override {
        asked.emplace_back(initial);
        return typed;
    }

    std::optional<std::string> typed;
    std::vector<std::string> asked;
    std::vector<std::pair<BoxRole, std::string>> boxes;
};

TEST(HeightSettingsTest, OptionsOverTheDefaultsAndTheirRefusals) {
    AskingWindow window;
    const auto defaults = std::get<HeightSettings>(HeightSettingsOf(window));
    EXPECT_EQ(defaults.method, HeightMethod::Trigonometric);
    EXPECT_EQ(defaults.tolerances.trigonometricCm, 0.04);
    EXPECT_EQ(defaults.tolerances.legDifferencePer100m, 0.04);
    EXPECT_EQ(defaults.tolerances.levellingMm, 50.0);
    EXPECT_EQ(defaults.refraction, 0.14);
    EXPECT_EQ(SettingsLine(defaults), "Т 0.04 0.04 50 0.14");

    window.ChooseOption(kMethodOption, "levelling");
    window.ChooseOption(kLevellingToleranceOption, "30");
    window.ChooseOption(kRefractionOption, "0.2");
    const auto chosen = std::get<HeightSettings>(HeightSettingsOf(window));
    EXPECT_EQ(chosen.method, HeightMethod::Levelling);
    EXPECT_EQ(chosen.tolerances.levellingMm, 30.0);
    EXPECT_EQ(chosen.refraction, 0.2);

    struct Bad {
        std::string_view option;
        std::string value;
    };
    for (const Bad& bad : {Bad{kMethodOption, "geodetic"}, Bad{kTrigonometricToleranceOption, "0"},
                           Bad{kLegDifferenceOption, "-1"}, Bad{kRefractionOption, "1"},
                           Bad{kLevellingToleranceOption, "x"}}) {
        AskingWindow other;
        other.ChooseOption(bad.option, bad.value);
        const auto refused = HeightSettingsOf(other);
        ASSERT_TRUE(std::holds_alternative<std::string>(refused)) << bad.value;
        EXPECT_NE(std::get<std::string>(refused).find("«" + bad.value + "»"), std::string::npos);
    }
}

TEST(HeightSettingsTest, TheMenuEntryKeepsTheLineTypedForTheCommandsThatFollow) {
    AskingWindow window;
    window.typed = "н 0,05 0.03 40 0";
    MenuItem9Click(window);
    ASSERT_EQ(window.asked, std::vector<std::string>{"Т 0.04 0.04 50 0.14"});
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].first, BoxRole::Notice);
    const auto chosen = std::get<HeightSettings>(HeightSettingsOf(window));
    EXPECT_EQ(chosen.method, HeightMethod::Levelling);
    EXPECT_EQ(chosen.tolerances.trigonometricCm, 0.05);
    EXPECT_EQ(chosen.refraction, 0.0);
    EXPECT_EQ(SettingsLine(chosen), "Н 0.05 0.03 40 0");

    // Asked again, the line shows what was chosen; a line that cannot be
    // read changes nothing; Cancel changes nothing.
    for (const std::optional<std::string>& typed :
         {std::optional<std::string>("Т 0.04"), std::optional<std::string>("X 1 1 1 0.1"),
          std::optional<std::string>()}) {
        window.typed = typed;
        window.asked.clear();
        window.boxes.clear();
        MenuItem9Click(window);
        EXPECT_EQ(window.asked, std::vector<std::string>{"Н 0.05 0.03 40 0"});
        EXPECT_EQ(window.boxes.size(), typed ? 1u : 0u);
        if (typed) {
            EXPECT_EQ(window.boxes[0].first, BoxRole::Refusal);
        }
        EXPECT_EQ(SettingsLine(std::get<HeightSettings>(HeightSettingsOf(window))),
                  "Н 0.05 0.03 40 0");
    }
}

}  // namespace
}  // namespace vemra::heights
