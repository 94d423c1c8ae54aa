#include "detail/DetailCommand.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "catalog/CatalogRecords.h"
#include "detail/DetailFiles.h"
#include "errors/IoError.h"
#include "errors/RunTimeError.h"
#include "files/FileSystem.h"
#include "heights/HeightSettings.h"
#include "numbers/NumberSyntax.h"
#include "system/SystemAdjust.h"
#include "textio/InputFile.h"
#include "textio/TextFile.h"
#include "textio/WorkingFiles.h"
#include "window/Dispatcher.h"
#include "window/Window.h"

namespace vemra {
namespace survey {
namespace {

struct SourceRow {
    ResultSource source;
    std::string_view name;
    std::string_view file;
};

// In the order of LatestResults' ties.
constexpr std::array<SourceRow, 4> kSources = {{
    {ResultSource::Compute, "compute", kCoordinateFile},
    {ResultSource::Adjust, "adjust", kRigorousCoordinateFile},
    {ResultSource::System, "system", kSystemCoordinateFile},
    {ResultSource::SystemAdjust, "system-adjust", tsys::kSystemAdjustCoordinateFile},
}};

constexpr std::string_view kCaption = "Съёмочные точки";
constexpr std::string_view kOrientationVerdict =
    "Съёмочные точки: отклонения ориентирования больше допуска (отмечены «!» в Thlst_pik.txt)";
constexpr std::string_view kRepeatVerdict =
    "Съёмочные точки: расхождения повторных определений больше допуска (отмечены «!» в "
    "Thlst_pik.txt)";
constexpr std::string_view kLongSightVerdict =
    "Съёмочные точки: визирные лучи длиннее предельного (отмечены «!» в Thlst_pik.txt)";

const SourceRow& RowOf(ResultSource source) {
    return kSources[static_cast<std::size_t>(source)];
}

// One positive setting of the window's options over its default, or the
// refusal of its value.
std::optional<std::string> TakePositive(const Window& window, std::string_view name,
                                        double& value) {
    const std::optional<std::string> text = window.Option(name);
    if (!text) {
        return std::nullopt;
    }
    const std::optional<double> number = ParseNumber(*text);  // as the console types it
    if (!number || !(*number > 0.0) || !std::isfinite(*number)) {
        return std::string(kCaption) + ": значение «" + *text + "» (" + std::string(name) +
               ") не положительное число";
    }
    value = *number;
    return std::nullopt;
}

// The new points of a coordinate file in the layout of "Vemra.txt" (a count
// line, then name 8, X, Y, H), each added with its height unless H is 0.
void AddResults(FileSystem& files, std::string_view name, KnownPoints& known) {
    TextFile file(files, std::string(name));
    file.OpenForReading();
    const double count = file.ReadNumber();
    file.NextLine();
    if (!(count >= 0.0) || count != std::floor(count) || count > 1e9) {
        throw RunTimeError(std::string(kInvalidInput));
    }
    for (double i = 0; i < count; ++i) {
        const std::string nameField = file.ReadName();
        const double x = file.ReadNumber();
        const double y = file.ReadNumber();
        const double h = file.ReadNumber();
        file.NextLine();
        known.Add(nameField, {{x, y}, h == 0.0 ? std::nullopt : std::optional<double>(h)});
    }
    file.Close();
}

}  // namespace

std::string_view SourceName(ResultSource source) {
    return RowOf(source).name;
}

std::optional<ResultSource> SourceNamed(std::string_view name) {
    for (const SourceRow& row : kSources) {
        if (row.name == name) {
            return row.source;
        }
    }
    return std::nullopt;
}

std::string_view CoordinateFileOf(ResultSource source) {
    return RowOf(source).file;
}

std::optional<ResultSource> LatestResults(FileSystem& files) {
    std::optional<ResultSource> latest;
    FileTime newest{};
    for (const SourceRow& row : kSources) {
        FileStatus status;
        if (files.Stat(row.file, status) != 0 || status.kind != FileKind::File) {
            continue;
        }
        if (!latest || status.modified >= newest) {
            latest = row.source;
            newest = status.modified;
        }
    }
    return latest;
}

std::variant<KnownPoints, std::string> GatherKnownPoints(FileSystem& files,
                                                         std::string_view codePage,
                                                         std::optional<ResultSource> source) {
    KnownPoints known;
    if (source) {
        AddResults(files, CoordinateFileOf(*source), known);
    }
    if (!FileExists(files, kCatalogFile)) {
        return known;
    }
    InputText catalog = ReadInputText(files, kCatalogFile, codePage);
    if (catalog.verdict.kind == InputVerdict::Kind::Refuse) {
        return std::move(catalog.verdict.message);
    }
    auto records = NormalisedCatalogRecords(catalog.lines);
    if (const auto* fault = std::get_if<CatalogFault>(&records)) {
        return CatalogFaultMessage(*fault);
    }
    for (const ControlPoint& point : std::get<std::vector<ControlPoint>>(records)) {
        known.Add(point.name, {{point.x, point.y}, point.h});
    }
    return known;
}

std::variant<DetailOptions, std::string> DetailOptionsOf(const Window& window) {
    DetailOptions options;
    const auto heights = heights::HeightSettingsOf(window);
    if (const auto* refusal = std::get_if<std::string>(&heights)) {
        return *refusal;
    }
    options.refraction = std::get<heights::HeightSettings>(heights).refraction;
    for (const auto& [name, value] :
         {std::pair{kOrientationToleranceOption, &options.orientationTolerance},
          std::pair{kRepeatToleranceOption, &options.repeatTolerance},
          std::pair{kLongestSightOption, &options.longestSight}}) {
        if (auto refusal = TakePositive(window, name, *value)) {
            return std::move(*refusal);
        }
    }
    return options;
}

}  // namespace survey

void MenuItem10Click(Window& window, FileSystem& files, std::string_view codePage) {
    const auto options = survey::DetailOptionsOf(window);
    if (const auto* refusal = std::get_if<std::string>(&options)) {
        window.ShowInformation(BoxRole::Refusal, *refusal);
        return;
    }
    std::optional<survey::ResultSource> source;
    if (const std::optional<std::string> from = window.Option(survey::kFromOption)) {
        source = survey::SourceNamed(*from);
        if (!source) {
            window.ShowInformation(BoxRole::Refusal,
                                   "Съёмочные точки: результаты «" + *from +
                                       "» неизвестны (compute, adjust, system, system-adjust)");
            return;
        }
        const std::string_view file = survey::CoordinateFileOf(*source);
        if (!FileExists(files, file)) {
            window.ShowInformation(BoxRole::Refusal, "В каталоге нет файла " + std::string(file) +
                                                         ": сначала вычислите станции (" +
                                                         std::string(survey::SourceName(*source)) +
                                                         ")");
            return;
        }
    } else {
        source = survey::LatestResults(files);
    }
    if (!FileExists(files, survey::kDetailBookFile)) {
        window.ShowInformation(BoxRole::Refusal, "В каталоге нет файла Thpik.txt");
        return;
    }
    auto known = survey::GatherKnownPoints(files, codePage, source);
    if (const auto* refusal = std::get_if<std::string>(&known)) {
        window.ShowInformation(BoxRole::Refusal, *refusal);
        return;
    }
    const auto outcome = survey::ComputeDetailSurvey(
        files, codePage, std::get<survey::KnownPoints>(known),
        std::get<survey::DetailOptions>(options), window.Separators().decimal);
    if (outcome.refusal) {
        window.ShowInformation(BoxRole::Refusal, *outcome.refusal);
        return;
    }
    window.SetLinesFromFile(ControlId::Memo3, files, survey::kDetailListingFile);
    if (!outcome.notice.empty()) {
        window.ShowInformation(BoxRole::Notice, outcome.notice);
    }
    if (outcome.counts.flaggedSights > 0) {
        window.ShowInformation(BoxRole::Verdict, survey::kOrientationVerdict);
    }
    if (outcome.counts.flaggedRepeats > 0) {
        window.ShowInformation(BoxRole::Verdict, survey::kRepeatVerdict);
    }
    if (outcome.counts.longShots > 0) {
        window.ShowInformation(BoxRole::Verdict, survey::kLongSightVerdict);
    }
}

void RegisterDetailCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                            std::string codePage) {
    dispatcher.Bind(ControlId::MenuItem10, [&window, &files, codePage = std::move(codePage)] {
        MenuItem10Click(window, files, codePage);
    });
}

}  // namespace vemra
