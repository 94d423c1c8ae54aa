#include "catalog/CatalogRewrite.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "catalog/CatalogDisplay.h"
#include "catalog/CatalogFormat.h"
#include "catalog/ControlPoint.h"
#include "errors/IoError.h"
#include "text/Text.h"
#include "text/Words.h"
#include "textio/InputFile.h"
#include "textio/ReversedWordLines.h"
#include "textio/SafeRewrite.h"
#include "textio/TextFile.h"
#include "textio/TextReader.h"
#include "textio/UnchangedRewrite.h"
#include "window/Window.h"

namespace vemra {
namespace {

// X, Y and H: the last three words of a record line.
constexpr std::size_t kCoordinateWords = 3;

struct ScratchPass {
    int recordCount = 0;
    // The first record (counting from 0) whose line holds fewer than three
    // words. Read number skips line ends, so without this check such a line
    // would silently take its missing numbers from the next record.
    std::optional<int> firstShortRecord;
};

// The backup. Reading stops at the end of the data (the last byte or a
// Ctrl-Z); every line, the last one too, is ended with CR LF. A catalog in
// UTF-16 is backed up byte for byte.
void BackUpCatalog(FileSystem& files, const InputDecoding& decoding) {
    if (decoding.Utf16()) {
        BackUpUtf16File(files, kCatalogFile, kCatalogBackupFile);
        return;
    }
    TextFile catalog(files, std::string(kCatalogFile));
    TextFile backup(files, std::string(kCatalogBackupFile));
    catalog.OpenForReading();
    catalog.SkipByteOrderMark();
    backup.OpenForWriting();
    while (!catalog.EndOfData()) {
        backup.WriteText(catalog.ReadLine());
        backup.EndLine();
        catalog.NextLine();
    }
    backup.Close();
    catalog.Close();
}

// The scratch pass: the records with their words reversed, so that a
// positional reader takes the three numbers first and the name, of any
// width, last. From here on the catalog is UTF-8.
ScratchPass WriteScratchFile(FileSystem& files, const InputDecoding& decoding) {
    TextFile backup(files, std::string(kCatalogBackupFile));
    TextFile scratch(files, std::string(kCatalogScratchFile));
    decoding.OpenForReading(backup);
    scratch.OpenForWriting();

    scratch.WriteText(kHeaderIndent);
    scratch.WriteText(decoding.Decode(backup.ReadLine()));
    scratch.EndLine();
    backup.NextLine();

    ScratchPass pass;
    while (!backup.EndOfData()) {
        const std::string line = decoding.Decode(backup.ReadLine());
        backup.NextLine();
        // A word is a run of bytes above 32. A double quote is an ordinary
        // byte: a quoted name with a blank inside is two words, as any other
        // name of two words.
        const std::size_t wordCount = SplitWords(line).size();
        if (wordCount == 0) {
            continue;  // a blank line: dropped, not counted
        }
        if (wordCount < kCoordinateWords && !pass.firstShortRecord) {
            pass.firstShortRecord = pass.recordCount;
        }
        scratch.WriteText(ReverseWords(line));
        scratch.EndLine();
        ++pass.recordCount;
    }
    scratch.Close();
    backup.Close();
    return pass;
}

// A reversed record: H, Y, X, then the name words (reversed once more when
// the name has several). From the scratch file, or from its lines made as
// they are read (a TextReader).
template <class ScratchReader>
ControlPoint ReadScratchRecord(ScratchReader& scratch) {
    ControlPoint record;
    record.h = scratch.ReadNumber();
    record.y = scratch.ReadNumber();
    record.x = scratch.ReadNumber();
    record.name = BoundedText(Trim(scratch.ReadLine()), kNameWidth);
    scratch.NextLine();
    return record;
}

// The new catalog, from the scratch file, moved over the old one only when
// complete.
void WriteCatalogFromScratch(FileSystem& files, const ScratchPass& pass,
                             const CatalogRecordWriter& writeRecord) {
    TextFile scratch(files, std::string(kCatalogScratchFile));
    scratch.OpenForReading();
    SafeRewrite catalog(files, std::string(kCatalogFile));

    static_cast<void>(scratch.ReadLine());  // the old header, replaced by the true count
    scratch.NextLine();
    WriteCatalogHeader(catalog.File(), pass.recordCount);

    for (int record = 0; !scratch.EndOfData(); ++record) {
        if (record == pass.firstShortRecord) {
            ThrowIoFailure(IoFailure::InvalidInput);
        }
        writeRecord(catalog.File(), ReadScratchRecord(scratch));
    }
    scratch.Close();
    catalog.Commit();
}

// The tidy-up of a run that stops: nothing here may hide the error that
// stopped it, so its own failures are ignored.
void TidyUpAfterFailure(Window& window, FileSystem& files, std::string_view codePage,
                        bool paneCleared, int recordCount) {
    static_cast<void>(files.Remove(kCatalogScratchFile));
    if (!paneCleared) {
        return;
    }
    try {
        ShowCatalogAndCount(window, files, codePage, recordCount);
    } catch (...) {
        // The catalog cannot be read back: Memo1 stays empty.
    }
}

// The records of a catalog in UTF-8 (the non-blank lines after the first),
// as the scratch pass counts them; nothing when a record has fewer than
// three words, which the rewrite refuses.
std::optional<int> CountRecords(FileSystem& files) {
    TextFile catalog(files, std::string(kCatalogFile));
    catalog.OpenForReading();
    catalog.SkipByteOrderMark();
    catalog.NextLine();  // the header
    int recordCount = 0;
    while (!catalog.EndOfData()) {
        const std::size_t wordCount = SplitWords(catalog.ReadLineView()).size();
        catalog.NextLine();
        if (wordCount == 0) {
            continue;
        }
        if (wordCount < kCoordinateWords) {
            return std::nullopt;
        }
        ++recordCount;
    }
    catalog.Close();
    return recordCount;
}

}  // namespace

std::optional<int> RecordCountOfUnchangedCatalog(FileSystem& files) {
    const std::optional<int> recordCount = CountRecords(files);
    if (!recordCount) {
        return std::nullopt;
    }
    const bool unchanged = RewriteLeavesUnchanged(files, kCatalogFile, [&](TextFile& written) {
        const InputDecoding utf8;
        ReversedWordLines lines(
            files, std::string(kCatalogFile), utf8,
            {.skipByteOrderMark = true, .skipBlankLines = true, .firstLineAsItStands = true});
        TextReader scratch([&lines](std::span<char> bytes) { return lines.Read(bytes); },
                           TextFile::kDefaultBufferSize);
        scratch.NextLine();  // the old header, replaced by the true count
        WriteCatalogHeader(written, *recordCount);
        while (!scratch.EndOfData()) {
            WriteNormalisedRecord(written, ReadScratchRecord(scratch));
        }
        lines.Close();
    });
    if (!unchanged) {
        return std::nullopt;
    }
    return recordCount;
}

int RewriteCatalog(Window& window, FileSystem& files, std::string_view codePage,
                   const InputDecoding& decoding, const CatalogRecordWriter& writeRecord) {
    BackUpCatalog(files, decoding);
    ScratchPass pass;
    bool paneCleared = false;
    try {
        pass = WriteScratchFile(files, decoding);
        window.ClearLines(ControlId::Memo1);
        paneCleared = true;
        WriteCatalogFromScratch(files, pass, writeRecord);
        TextFile(files, std::string(kCatalogScratchFile)).Delete();
    } catch (...) {
        TidyUpAfterFailure(window, files, codePage, paneCleared, pass.recordCount);
        throw;
    }
    return pass.recordCount;
}

}  // namespace vemra
