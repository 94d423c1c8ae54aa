#include "cli/CommandVerbs.h"

#include <algorithm>

namespace vemra::cli {
namespace {

using enum ControlId;

// A new control point: the four fields under the catalog pane.
constexpr VerbArgument kAddPointArguments[] = {
    {"ИМЯ", "", Edit1, "имя пункта (не длиннее 8 знаков)"},
    {"X", "", Edit2, "X, м"},
    {"Y", "", Edit3, "Y, м"},
    {"H", "", Edit4, "H, м"},
};

constexpr VerbArgument kDeletePointArguments[] = {
    {"ИМЯ", "", Edit5, "имя пункта"},
};

// The tolerances under the sheet pane.
constexpr VerbArgument kComputeOptions[] = {
    {"--mb", "СЕКУНДЫ", Edit24, "допуск угла mb, сек; угловой допуск mb x Sqrt(n)"},
    {"--fabs", "МЕТРЫ", Edit26, "допуск абсолютной линейной невязки f(abs), м"},
    {"--frel", "N", Edit25, "допуск относительной невязки 1:N (только печатается)"},
};

// The project data block of the printable report.
constexpr VerbArgument kReportOptions[] = {
    {"--object", "ТЕКСТ", Edit6, "Объект"},
    {"--location", "ТЕКСТ", Edit7, "Расположение объекта"},
    {"--customer", "ТЕКСТ", Edit8, "Заказчик"},
    {"--contractor", "ТЕКСТ", Edit9, "Подрядчик"},
    {"--contract", "ТЕКСТ", Edit10, "Договор"},
    {"--serial", "ТЕКСТ", Edit11, "Прибор: Leica TCR 405 Pover, s/n"},
    {"--computed-by", "ТЕКСТ", Edit12, "Вычислил"},
    {"--verified-by", "ТЕКСТ", Edit13,
     "Проверил; обязателен: с текстом по умолчанию отчёт не пишется"},
};

constexpr Verb kVerbs[] = {
    {"test-example",
     Button10,
     {},
     {},
     "записать тестовый пример в Obcat.txt и Thdat.txt (TEST)",
     ListingNeed::Any},
    {"show-catalog", Button1, {}, {}, "показать каталог Obcat.txt", ListingNeed::Any},
    {"normalize-catalog",
     Button7,
     {},
     {},
     "упорядочить файл Obcat.txt (копия в Obcat.bak)",
     ListingNeed::Any},
    {"add-point", Button4, kAddPointArguments, {}, "добавить пункт в Obcat.txt", ListingNeed::Any},
    {"delete-point",
     Button5,
     kDeletePointArguments,
     {},
     "удалить пункт из Obcat.txt",
     ListingNeed::Any},
    {"show-sheet", Button2, {}, {}, "показать ведомость Thdat.txt", ListingNeed::Any},
    {"normalize-sheet",
     Button8,
     {},
     {},
     "упорядочить файл Thdat.txt (копия в Thdat.bak)",
     ListingNeed::Any},
    {"compute",
     Button3,
     {},
     kComputeOptions,
     "вычислить ход: ведомость вычислений Thlst.txt и координаты Vemra.txt",
     ListingNeed::Any},
    {"import-points",
     Button18,
     {},
     {},
     "добавить вычисленные точки из Vemra.txt в Obcat.txt",
     ListingNeed::Any},
    {"report",
     Button6,
     {},
     kReportOptions,
     "отчёт для печати: заменяет Thlst.txt (кодировка --code-page)",
     ListingNeed::Listing},
    {"word-report",
     Button12,
     {},
     {},
     "перенести отчёт из Thlst.txt в Vemra.txt.doc для Word",
     ListingNeed::Report},
};

}  // namespace

std::span<const Verb> Verbs() {
    return kVerbs;
}

const Verb* FindVerb(std::string_view name) {
    const auto found =
        std::ranges::find_if(kVerbs, [name](const Verb& verb) { return verb.name == name; });
    return found == std::ranges::end(kVerbs) ? nullptr : &*found;
}

const VerbArgument* FindOption(const Verb& verb, std::string_view name) {
    const auto found = std::ranges::find_if(
        verb.options, [name](const VerbArgument& option) { return option.name == name; });
    return found == verb.options.end() ? nullptr : &*found;
}

}  // namespace vemra::cli
