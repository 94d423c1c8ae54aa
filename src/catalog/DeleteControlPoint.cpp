#include "catalog/DeleteControlPoint.h"

#include <string>
#include <string_view>

#include "catalog/CatalogDisplay.h"
#include "catalog/CatalogFormat.h"
#include "catalog/CatalogRewrite.h"
#include "catalog/ControlPoint.h"
#include "files/FileSystem.h"
#include "text/Text.h"
#include "textio/InputFile.h"
#include "window/Window.h"

namespace vemra {
namespace {

// Followed by the name that was not found.
constexpr std::string_view kPointNotInCatalogMessage = "В файле Obcat.txt нет точки с именем ";

}  // namespace

void Button5Click(Window& window, FileSystem& files, std::string_view codePage) {
    const std::string name = Trim(BoundedText(window.Text(ControlId::Edit5), kNameWidth));
    if (!FileExists(files, kCatalogFile)) {
        window.ShowInformation(BoxRole::Refusal, kNoCatalogMessage);
        return;
    }
    const InputVerdict verdict = JudgeInputFile(files, kCatalogFile, codePage);
    if (verdict.kind == InputVerdict::Kind::Refuse) {
        window.ShowInformation(BoxRole::Refusal, verdict.message);
        return;
    }

    // The header keeps the count before the deletion; the normalisation
    // below puts the true count in.
    int deleted = 0;
    RewriteCatalog(window, files, codePage, verdict.decoding,
                   [&](TextFile& catalog, const ControlPoint& record) {
                       if (record.name == name) {
                           ++deleted;
                           return;
                       }
                       WriteEntryRecord(catalog, record);
                   });
    ShowCatalogAndEmptyLine(window, files, codePage);
    if (verdict.kind == InputVerdict::Kind::Convert) {
        window.ShowInformation(BoxRole::Notice, verdict.message);
    }
    if (deleted == 0) {
        window.ShowInformation(BoxRole::Notice, std::string(kPointNotInCatalogMessage) + name);
    }
    window.Press(ControlId::Button7);
}

}  // namespace vemra
