#include "catalog/NormaliseCatalog.h"

#include <optional>
#include <string>

#include "catalog/CatalogDisplay.h"
#include "catalog/CatalogFormat.h"
#include "catalog/CatalogRecords.h"
#include "catalog/CatalogRewrite.h"
#include "files/FileSystem.h"
#include "textio/InputFile.h"
#include "textio/TextFile.h"
#include "textio/WorkingFiles.h"
#include "window/Window.h"

namespace vemra {
namespace {

// The scratch file "obv.txt" lives only while a run does; one left by a run
// that was killed goes, as a rewrite overwrites and removes it.
void RemoveStaleScratchFile(FileSystem& files) {
    if (FileExists(files, kCatalogScratchFile)) {
        TextFile(files, std::string(kCatalogScratchFile)).Delete();
    }
}

}  // namespace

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
    // A catalog that would come out as it stands is not written, nor is its
    // backup, which so keeps the catalog as the user last made it.
    std::optional<int> recordCount;
    if (verdict.kind == InputVerdict::Kind::Utf8) {
        recordCount = RecordCountOfUnchangedCatalog(files);
    }
    if (recordCount) {
        RemoveStaleScratchFile(files);
    } else {
        recordCount =
            RewriteCatalog(window, files, codePage, verdict.decoding, WriteNormalisedRecord);
    }
    ShowCatalogAndCount(window, files, codePage, *recordCount);
    window.SetEnabled(ControlId::Button5, true);
    if (verdict.kind == InputVerdict::Kind::Convert) {
        window.ShowInformation(BoxRole::Notice, verdict.message);
    }
}

}  // namespace vemra
