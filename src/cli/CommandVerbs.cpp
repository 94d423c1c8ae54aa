#include "cli/CommandVerbs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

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
    {"--mb",
     "СЕКУНДЫ",
     Edit24,
     "допуск угла mb, сек; угловой допуск mb x Sqrt(n)",
     {},
     {},
     false,
     ValueKind::Positive},
    {"--fabs",
     "МЕТРЫ",
     Edit26,
     "допуск абсолютной линейной невязки f(abs), м",
     {},
     {},
     false,
     ValueKind::Positive},
    {"--frel",
     "N",
     Edit25,
     "допуск относительной невязки 1:N (только печатается)",
     {},
     {},
     false,
     ValueKind::Positive},
};

// The traverse's compute: the plan tolerances, then the method and the
// tolerances of the heights, used when the folder holds "Thprv.txt".
constexpr VerbArgument kTraverseComputeOptions[] = {
    kComputeOptions[0],
    kComputeOptions[1],
    kComputeOptions[2],
    {"--heights-method", "СПОСОБ", Edit1,
     "способ высот по Thprv.txt: trigonometric или levelling (техническое нивелирование)",
     "heights-method", "trigonometric", false, ValueKind::Text},
    {"--tolerance-fh", "СМ", Edit1,
     "тригонометрическое нивелирование: fh доп = коэффициент, см x [S] / Sqrt(n), [S] в м",
     "tolerance-fh", "0.04", false, ValueKind::Positive},
    {"--tolerance-dh", "М", Edit1, "допуск |h прям + h обр| стороны: метров на 100 м стороны",
     "tolerance-dh", "0.04", false, ValueKind::Positive},
    {"--tolerance-levelling", "ММ", Edit1,
     "техническое нивелирование: fh доп = коэффициент, мм x Sqrt(L), L в км", "tolerance-levelling",
     "50", false, ValueKind::Positive},
};

// The a priori accuracies of the rigorous adjustment; the angle's defaults
// to half the tolerance per angle, which is typed as for compute.
constexpr VerbArgument kAdjustOptions[] = {
    {"--mb",
     "СЕКУНДЫ",
     Edit24,
     "допуск угла mb, сек; без --sigma-angle СКО угла = mb / 2",
     {},
     {},
     false,
     ValueKind::Positive},
    {"--sigma-angle", "СЕКУНДЫ", Edit24, "априорная СКО измеренного угла, сек", "sigma-angle",
     "половина допуска угла --mb (20 / 2 = 10)", false, ValueKind::Positive},
    {"--sigma-length", "ММ", Edit26, "априорная СКО линии: постоянная часть, мм", "sigma-length",
     "5", false, ValueKind::Positive},
    {"--sigma-ppm", "PPM", Edit26, "априорная СКО линии: часть на километр длины, мм/км",
     "sigma-ppm", "100", false, ValueKind::NotNegative},
};

// The heights of "Thprv.txt" in the adjustments and the systems: the method
// and the tolerances, window options of the heights' settings.
constexpr VerbArgument kNetworkHeightOptions[] = {
    {"--heights-method", "СПОСОБ", Edit1,
     "превышения Thprv.txt: trigonometric (тригонометрическое) или levelling (техническое "
     "нивелирование)",
     "heights-method", "trigonometric", false, ValueKind::Text},
    {"--tolerance-fh", "СМ", Edit1,
     "допуск высотной невязки fh доп = k * [S] / sqrt(n), k в см, [S] в м", "tolerance-fh", "0.04",
     false, ValueKind::Positive},
    {"--tolerance-dh", "МЕТРЫ", Edit1,
     "допуск разности прямого и обратного превышений, м на 100 м стороны", "tolerance-dh", "0.04",
     false, ValueKind::Positive},
    {"--tolerance-levelling", "ММ", Edit1,
     "допуск невязки нивелирования fh доп = k * sqrt(L), k в мм, L в км", "tolerance-levelling",
     "50", false, ValueKind::Positive},
};

template <std::size_t A, std::size_t B>
constexpr std::array<VerbArgument, A + B> Joined(const VerbArgument (&first)[A],
                                                 const VerbArgument (&second)[B]) {
    std::array<VerbArgument, A + B> joined{};
    std::copy(std::begin(first), std::end(first), joined.begin());
    std::copy(std::begin(second), std::end(second), joined.begin() + A);
    return joined;
}

// The adjustments' accuracies and the system's tolerances, each with the
// heights' options.
constexpr auto kAdjustHeightOptions = Joined(kAdjustOptions, kNetworkHeightOptions);
constexpr auto kSystemOptions = Joined(kComputeOptions, kNetworkHeightOptions);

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

// The file of a total station and the reduction of its readings; none of
// them is held by an edit.
constexpr VerbArgument kImportRawArguments[] = {
    {"ФАЙЛ", "", Edit1,
     "файл тахеометра: Leica GSI, Sokkia SDR33, Nikon RAW, Carlson RW5, Topcon GTS-7, Carlson FBK, "
     "Zeiss R5, Rec 500, Trimble/Geodimeter, Leica TCR 705",
     "file"},
};
constexpr VerbArgument kImportRawOptions[] = {
    {"--route", "A,B,...", Edit1,
     "порядок хода: исходный 1-й, станции, исходный 4-й (имена через запятую)", "route",
     "по файлу, если станции в нём идут цепочкой"},
    {"--force", "", Edit1, "записать ведомость, даже если допуски не выполнены (код 1)", "force",
     "не записывать (код 2)", true},
    {"--tolerance-2c", "СЕКУНДЫ", Edit1, "допуск коллимационной ошибки |2c|, сек", "tolerance-2c",
     "20", false, ValueKind::Positive},
    {"--tolerance-mo", "СЕКУНДЫ", Edit1, "допуск места нуля |МО|, сек", "tolerance-mo", "15", false,
     ValueKind::Positive},
    {"--tolerance-length", "N", Edit1, "допуск расхождения прямого и обратного измерения линии 1:N",
     "tolerance-length", "10000", false, ValueKind::Positive},
    {"--sheet", "ИМЯ", Edit1,
     "записать ведомость в файл ИМЯ рабочей папки (ход системы Thsys.txt); прежний файл — с "
     "расширением .bak",
     "sheet", "Thdat.txt", false, ValueKind::SheetName},
    {"--refraction", "K", Edit1,
     "коэффициент рефракции k превышений в Thprv.txt: поправка (1 - k) d^2 / 2R", "refraction",
     "0.14", false, ValueKind::NotNegative},
    {"--tolerance-dh", "МЕТРЫ", Edit1, "допуск |h прямо + h обратно| линии, м на 100 м длины",
     "tolerance-dh", "0.04", false, ValueKind::Positive},
};

// The detail survey: the results its stations come from and the checks of
// its sights; none of them is held by an edit.
constexpr VerbArgument kDetailOptions[] = {
    {"--from", "РЕЗУЛЬТАТЫ", Edit1,
     "станции из compute (Vemra.txt), adjust (Vemra_mnk.txt), system (Vemra_sys.txt) или "
     "system-adjust (Vemra_sys_mnk.txt)",
     "from", "самый новый по времени изменения из этих файлов; без них только Obcat.txt"},
    {"--tolerance-orientation", "СЕКУНДЫ", Edit1,
     "допуск отклонения направления ориентирования от среднего, сек", "tolerance-orientation", "60",
     false, ValueKind::Positive},
    {"--tolerance-repeat", "МЕТРЫ", Edit1,
     "допуск расхождения в плане повторных определений пикета, м", "tolerance-repeat", "0.10",
     false, ValueKind::Positive},
    {"--longest-sight", "МЕТРЫ", Edit1, "предельная длина визирного луча (гор. проложение), м",
     "longest-sight", "300", false, ValueKind::Positive},
    {"--refraction", "K", Edit1, "коэффициент рефракции k (от 0 до 1)", "refraction", "0.14", false,
     ValueKind::NotNegative},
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
    {"import-raw", MenuItem5, kImportRawArguments, kImportRawOptions,
     "измерения тахеометра в ведомость Thdat.txt (копия в Thdat.bak), протокол Thlst_raw.txt, "
     "превышения линий в Thprv.txt (копия в Thprv.bak)",
     ListingNeed::Any},
    {"compute",
     Button3,
     {},
     kTraverseComputeOptions,
     "вычислить ход: ведомость вычислений Thlst.txt и координаты Vemra.txt; с Thprv.txt "
     "и высоты: Thlst_vys.txt, H в Vemra.txt",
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
    {"sketch",
     MenuItem1,
     {},
     {},
     "сообщить, где схема хода Vemra.svg (её пишет compute; с пикетами Vemra_pik.txt, если "
     "они посчитаны после)",
     ListingNeed::Any},
    {"export csv",
     MenuItem2,
     {},
     {},
     "точки последнего вычисления в Vemra.csv (Excel, ГИС; UTF-8, «;», десятичная точка)",
     ListingNeed::Any},
    {"export dxf",
     MenuItem3,
     {},
     {},
     "точки, их имена и ход в Vemra.dxf (AutoCAD 2007, UTF-8)",
     ListingNeed::Any},
    {"adjust",
     MenuItem4,
     {},
     kAdjustHeightOptions,
     "строгое уравнивание (МНК) последнего хода: Thlst_mnk.txt, Vemra_mnk.txt, Vemra_mnk.svg",
     ListingNeed::Any},
    {"system",
     MenuItem6,
     {},
     kSystemOptions,
     "система ходов Thsys.txt по способу узловых точек: Thlst_sys.txt, Vemra_sys.txt, "
     "Vemra_sys.svg",
     ListingNeed::Any},
    {"system-adjust",
     MenuItem7,
     {},
     kAdjustHeightOptions,
     "строгое уравнивание (МНК) системы ходов Thsys.txt: Thlst_sys_mnk.txt, Vemra_sys_mnk.txt, "
     "Vemra_sys_mnk.svg",
     ListingNeed::Any},
    {"detail",
     MenuItem10,
     {},
     kDetailOptions,
     "съёмочные точки (пикеты) Thpik.txt: Thlst_pik.txt, Vemra_pik.txt, Vemra_pik.csv, "
     "Vemra_pik.dxf",
     ListingNeed::Any},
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

std::string SubcommandsOf(std::string_view name) {
    std::string list;
    for (const Verb& verb : kVerbs) {
        if (verb.name.size() > name.size() && verb.name.starts_with(name) &&
            verb.name[name.size()] == ' ') {
            list += list.empty() ? "" : ", ";
            list += verb.name.substr(name.size() + 1);
        }
    }
    return list;
}

const VerbArgument* FindOption(const Verb& verb, std::string_view name) {
    const auto found = std::ranges::find_if(
        verb.options, [name](const VerbArgument& option) { return option.name == name; });
    return found == verb.options.end() ? nullptr : &*found;
}

}  // namespace vemra::cli
