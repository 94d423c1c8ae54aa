#include "rawimport/SheetFileName.h"

#include <algorithm>
#include <array>

#include "exports/PointsCsv.h"
#include "exports/PointsDxf.h"
#include "rawimport/RawListing.h"
#include "sketch/SketchSvg.h"
#include "text/Utf8.h"
#include "textio/WorkingFiles.h"

namespace vemra::rawimport {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

bool SameName(std::string_view a, std::string_view b) {
    return Lower(a) == Lower(b);
}

// The names every other command of the program writes or reads as its own.
constexpr std::array kProgramFiles{
    kCatalogFile,         kCatalogBackupFile,
    kCatalogScratchFile,  kSheetBackupFile,
    kScratchFile,         kListingFile,
    kCoordinateFile,      kWordReportFile,
    kRigorousListingFile, kRigorousCoordinateFile,
    kRigorousSketchFile,  kSystemFile,
    kSystemListingFile,   kSystemCoordinateFile,
    kSystemSketchFile,    kHeightSheetFile,
    kHeightListingFile,   kHeightSheetBackupFile,
    kRawListingFile,      kPointsCsvFile,
    kPointsDxfFile,       kSketchFile,
};

bool IsProgramFile(std::string_view name) {
    return std::ranges::any_of(kProgramFiles,
                               [name](std::string_view own) { return SameName(name, own); });
}

std::string Quoted(std::string_view name) {
    return "«" + std::string(name) + "»";
}

}  // namespace

std::optional<std::string> SheetFileNameRefusal(std::string_view name) {
    if (name.empty()) {
        return "имя ведомости (--sheet) пустое";
    }
    if (name == "." || name == ".." || name.find_first_of("/\\:") != std::string_view::npos) {
        return "имя ведомости (--sheet) " + Quoted(name) +
               " — не имя файла: ведомость пишется в рабочую папку, укажите имя без папки";
    }
    const bool control = std::ranges::any_of(
        name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (control || !IsWellFormedUtf8(name) || name.front() == ' ' || name.back() == ' ') {
        return "в имени ведомости (--sheet) " + Quoted(name) +
               " недопустимые знаки (управляющие, пробел в начале или в конце, не UTF-8)";
    }
    if (SameName(name, kSheetFile)) {
        return std::nullopt;
    }
    const std::string backup = SheetBackupName(name);
    if (IsProgramFile(name) || SameName(backup, name) || IsProgramFile(backup)) {
        return "имя ведомости (--sheet) " + Quoted(name) +
               " занято файлом самой программы (каталог, протоколы, координаты, Thsys.txt, "
               "Thprv.txt, копии .bak)";
    }
    return std::nullopt;
}

std::string SheetBackupName(std::string_view sheet) {
    const std::size_t dot = sheet.rfind('.');
    const std::string_view stem =
        dot == std::string_view::npos || dot == 0 ? sheet : sheet.substr(0, dot);
    return std::string(stem) + ".bak";
}

}  // namespace vemra::rawimport
