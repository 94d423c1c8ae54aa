#include "catalog/NormaliseCatalog.h"

#include "catalog/CatalogDisplay.h"
#include "catalog/CatalogFormat.h"
#include "catalog/CatalogRecords.h"
#include "catalog/CatalogRewrite.h"
#include "files/FileSystem.h"
#include "textio/InputFile.h"
#include "window/Window.h"

namespace vemra {

void Button7Click(Window& window, FileSystem& files, std::string_view codePage) {
    if (!FileExists(files, kCatalogFile)) {
        window.ShowInformation(BoxRole::Refusal, kNoCatalogMessage);
        return;
    }
    const InputVerdict verdict = JudgeInputFile(files, kCatalogFile, codePage);
    if (verdict.kind == InputVerdict::Kind::Refuse) {
        window.ShowInformation(BoxRole::Refusal, verdict.message);
        return;
    }
    if (const auto fault = FirstCatalogFault(files, codePage)) {
        window.ShowInformation(BoxRole::Refusal, CatalogFaultMessage(*fault));
        return;
    }
    const int recordCount =
        RewriteCatalog(window, files, codePage, verdict.decoding, WriteNormalisedRecord);
    ShowCatalogAndCount(window, files, codePage, recordCount);
    window.SetEnabled(ControlId::Button5, true);
    if (verdict.kind == InputVerdict::Kind::Convert) {
        window.ShowInformation(BoxRole::Notice, verdict.message);
    }
}

}  // namespace vemra
