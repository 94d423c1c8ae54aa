#include "rawimport/ImportRawCommand.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "fieldbook/FieldBook.h"
#include "files/FileBytes.h"
#include "files/FileSystem.h"
#include "heights/HeightSettings.h"
#include "numbers/TypedNumber.h"
#include "rawimport/ImportFieldBook.h"
#include "text/Text.h"
#include "window/Dispatcher.h"
#include "window/Window.h"

namespace vemra {
namespace {

using rawimport::ImportOptions;
using rawimport::Insist;

constexpr std::string_view kChooseCaption = "Файл измерений тахеометра";

std::filesystem::path PathOf(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

double OptionOr(const Window& window, std::string_view name, double fallback) {
    const std::optional<std::string> text = window.Option(name);
    return text ? static_cast<double>(NumberFromEdit(*text, window.Separators())) : fallback;
}

}  // namespace

ImportOptions rawimport::ImportOptionsOf(const Window& window) {
    ImportOptions options;
    options.route = window.Option("route");
    if (const std::optional<std::string> force = window.Option("force")) {
        options.insist = *force == "yes" ? Insist::Force : Insist::Refuse;
    }
    options.tolerances.collimationSeconds =
        OptionOr(window, "tolerance-2c", options.tolerances.collimationSeconds);
    options.tolerances.indexSeconds =
        OptionOr(window, "tolerance-mo", options.tolerances.indexSeconds);
    options.tolerances.lengthDenominator =
        OptionOr(window, "tolerance-length", options.tolerances.lengthDenominator);
    if (std::optional<std::string> sheet = window.Option("sheet")) {
        options.sheet = std::move(*sheet);
    }
    return options;
}

namespace {

// The bytes of the file at `path`, read through a file system of its folder
// that the working folder's hands out, so that a file anywhere on the disk
// is reached and read by the same checked calls as the working folder's.
// Nothing, after a refusal, when it is missing or too large.
std::optional<std::string> ReadRawFile(Window& window, FileSystem& files, std::string_view path) {
    const std::filesystem::path given = PathOf(path);
    const std::string name = Utf8Of(given.filename());
    const std::string folderPath = given.has_parent_path() ? Utf8Of(given.parent_path()) : ".";
    std::unique_ptr<FileSystem> folder;
    FileStatus status;
    if (name.empty() || files.OpenFolder(folderPath, folder) != 0 ||
        folder->Stat(name, status) != 0 || status.kind != FileKind::File) {
        window.ShowInformation(BoxRole::Refusal, "Нет файла " + std::string(path));
        return std::nullopt;
    }
    if (status.size > kRawFileLimit) {
        window.ShowInformation(
            BoxRole::Refusal,
            "Файл " + std::string(path) + " больше " +
                CountAsText(static_cast<long long>(kRawFileLimit / (1024 * 1024))) + " МБ (" +
                CountAsText(static_cast<long long>(status.size / (1024 * 1024))) +
                " МБ): это не файл измерений тахеометра. Ничего не записано.");
        return std::nullopt;
    }
    return ReadAllBytes(*folder, name);
}

// Whether the raw file is the very file the sheet would be written over: of
// the sheet's name (a folder's case aside) and holding the same bytes as the
// sheet of the working folder. Never changed, the instrument's file must not
// become the sheet.
bool IsTheSheet(FileSystem& files, std::string_view path, const std::string& bytes,
                std::string_view sheet) {
    const std::string name = Utf8Of(PathOf(path).filename());
    const auto lower = [](std::string text) {
        for (char& c : text) {
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return text;
    };
    return lower(name) == lower(std::string(sheet)) && UserFileIsPresent(files, sheet) &&
           ReadAllBytes(files, sheet) == bytes;
}

}  // namespace

std::string RawFileFilter() {
    return "Измерения тахеометра (" + fieldbook::FieldBookFilePatterns() +
           " *.txt *.TXT);;Все файлы (*)";
}

void MenuItem5Click(Window& window, FileSystem& files, std::string_view codePage,
                    rawimport::TypedRoutes& routes) {
    std::optional<std::string> path = window.Option("file");
    if (!path) {
        path = window.ChooseFileToOpen(kChooseCaption, RawFileFilter(), files.FolderPath());
        if (!path) {
            return;
        }
    }
    ImportOptions options = rawimport::ImportOptionsOf(window);
    const auto settings = heights::HeightSettingsOf(window);
    if (const std::string* refusal = std::get_if<std::string>(&settings)) {
        window.ShowInformation(BoxRole::Refusal, *refusal);
        return;
    }
    const heights::HeightSettings& chosen = std::get<heights::HeightSettings>(settings);
    options.heights.refraction = chosen.refraction;
    options.heights.legDifferencePer100m = chosen.tolerances.legDifferencePer100m;
    const std::optional<std::string> bytes = ReadRawFile(window, files, *path);
    if (!bytes) {
        return;
    }
    if (IsTheSheet(files, *path, *bytes, options.sheet)) {
        window.ShowInformation(
            BoxRole::Refusal, "Файл " + *path +
                                  " — сам файл измерений, ведомость в него не "
                                  "записывается (задайте другое имя --sheet). Ничего не записано.");
        return;
    }
    fieldbook::FieldBook book;
    try {
        book = fieldbook::ReadFieldBook(*bytes);
    } catch (const fieldbook::FieldBookError& failure) {
        LineRefusal refusal = failure.Refusal();
        if (!refusal.what.empty() && refusal.what.back() == '.') {
            refusal.what.pop_back();  // the sentence ends once
        }
        window.ShowInformation(BoxRole::Refusal,
                               Located("Файл " + *path, refusal) + ". Ничего не записано.");
        return;
    }
    rawimport::ImportFieldBook(window, files, codePage, std::move(book), *path, options, &routes);
}

void RegisterRawImportCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                               std::string_view codePage) {
    // The routes typed live as long as the binding: this run of the window.
    auto routes = std::make_shared<rawimport::TypedRoutes>();
    dispatcher.Bind(ControlId::MenuItem5,
                    [&window, &files, codePage = std::string(codePage), routes] {
                        MenuItem5Click(window, files, codePage, *routes);
                    });
}

}  // namespace vemra
