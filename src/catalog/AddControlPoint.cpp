#include "catalog/AddControlPoint.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/CatalogAppend.h"
#include "catalog/CatalogDisplay.h"
#include "catalog/CatalogFormat.h"
#include "catalog/ControlPoint.h"
#include "files/FileSystem.h"
#include "numbers/TypedNumber.h"
#include "text/Text.h"
#include "textio/SafeRewrite.h"
#include "textio/TextFile.h"
#include "window/Window.h"

namespace vemra {
namespace {

constexpr std::string_view kLoadCatalogFirstMessage =
    "Для начала работы с программой необходимо выполнить \"Читать из файла Obcat.txt\" и "
    "\"Упорядочить файл Obcat.txt\"";
constexpr std::string_view kEmptyPointFieldMessage =
    "Чтобы добавить точку, необходимо ввести данные в поля Имя X Y Z";
// Followed by the name.
constexpr std::string_view kDuplicatePointMessage = "В файле Obcat.txt уже есть точка с именем: ";
constexpr std::string_view kNewCatalogMessage =
    "В каталоге нет файла Obcat.txt, будет создан новый";

// Memo1 shows this word as its first line only after a catalog beginning
// with it was read with "Читать из файла Obcat.txt"; the add command then
// reminds the user to load and normalise the catalog first.
constexpr std::string_view kUnpreparedCatalogWord = "КЖУФ";

// Name, X, Y, H as typed, trimmed.
using PointFields = std::array<std::string, 4>;

// A reminder only; the command goes on. With an empty Memo1 (an empty
// catalog file was shown) there is no first line to look at, and no
// reminder.
void RemindToPrepareCatalog(Window& window) {
    const std::optional<std::string> first = window.FirstLine(ControlId::Memo1);
    if (first && Trim(*first) == kUnpreparedCatalogWord) {
        window.ShowInformation(BoxRole::Notice, kLoadCatalogFirstMessage);
    }
}

// Nothing when a field, trimmed, is empty.
std::optional<PointFields> TrimmedFields(const Window& window) {
    PointFields fields;
    const std::array<ControlId, 4> edits = {ControlId::Edit1, ControlId::Edit2, ControlId::Edit3,
                                            ControlId::Edit4};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        fields[i] = Trim(window.Text(edits[i]));
        if (fields[i].empty()) {
            return std::nullopt;
        }
    }
    return fields;
}

// The coordinates are typed with the regional separators, unlike the
// files, which always use "."; a text that is no number abandons the command
// before anything is written.
ControlPoint PointFromFields(const PointFields& fields, const NumberSeparators& separators) {
    ControlPoint point;
    point.name = Trim(BoundedText(fields[0], kNameWidth));
    point.x = static_cast<double>(NumberFromEdit(fields[1], separators));
    point.y = static_cast<double>(NumberFromEdit(fields[2], separators));
    point.h = static_cast<double>(NumberFromEdit(fields[3], separators));
    return point;
}

// The duplicate check reads by position: the trimmed name field of every
// line after the header. It finds a name only where the normalised layout
// puts it.
bool CatalogHoldsName(FileSystem& files, std::string_view name) {
    TextFile catalog(files, std::string(kCatalogFile));
    catalog.OpenForReading();
    catalog.SkipByteOrderMark();
    catalog.NextLine();  // the header line
    while (!catalog.EndOfData()) {
        const bool found = Trim(catalog.ReadName(TextFile::kNameBytes)) == name;
        catalog.NextLine();
        if (found) {
            catalog.Close();
            return true;
        }
    }
    catalog.Close();
    return false;
}

void AppendToCatalog(FileSystem& files, const ControlPoint& point) {
    CatalogAppend catalog(files);
    WriteEntryRecord(catalog.File(), point);
    catalog.Commit();
}

// The first point of a new catalog. Its header line "   1" stays
// until the catalog is next normalised.
void CreateCatalog(Window& window, FileSystem& files, std::string_view codePage,
                   const ControlPoint& point) {
    window.ShowInformation(BoxRole::Notice, kNewCatalogMessage);
    {
        SafeRewrite catalog(files, std::string(kCatalogFile));
        catalog.File().WriteText(kNewCatalogHeader);
        catalog.File().EndLine();
        WriteEntryRecord(catalog.File(), point);
        catalog.Commit();
    }
    ShowCatalogAndCount(window, files, codePage, 1);
}

}  // namespace

void Button4Click(Window& window, FileSystem& files, std::string_view codePage) {
    RemindToPrepareCatalog(window);
    const std::optional<PointFields> fields = TrimmedFields(window);
    if (!fields) {
        window.ShowInformation(BoxRole::Refusal, kEmptyPointFieldMessage);
        return;
    }
    const ControlPoint point = PointFromFields(*fields, window.Separators());

    if (!UserFileIsPresent(files, kCatalogFile)) {
        CreateCatalog(window, files, codePage, point);
        return;
    }
    if (const std::optional<std::string> refusal = CatalogAppendRefusal(files, codePage)) {
        window.ShowInformation(BoxRole::Refusal, *refusal);
        return;
    }
    if (CatalogHoldsName(files, point.name)) {
        window.ShowInformation(BoxRole::Refusal, std::string(kDuplicatePointMessage) + point.name);
        return;
    }
    AppendToCatalog(files, point);
    ShowCatalogAndEmptyLine(window, files, codePage);
    window.Press(ControlId::Button7);
}

}  // namespace vemra
