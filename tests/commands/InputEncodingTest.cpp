#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "commands/RegisterCommands.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "window/RecordingWindow.h"

// Catalogs and sheets as Windows editors save them: with a UTF-8 byte-order
// mark, or in the ANSI code page (Windows-1251), through every command that
// reads them.
namespace vemra::test {
namespace {

constexpr std::string_view kMark = "\xEF\xBB\xBF";
constexpr std::string_view kCatalog = "Obcat.txt";
constexpr std::string_view kSheet = "Thdat.txt";

std::string EncodingFixture(std::string_view name) {
    return ReadTestFile(std::string(VEMRA_FIXTURES_DIR) + "/encoding/" + std::string(name));
}

std::string WithMark(std::string_view bytes) {
    return std::string(kMark) + std::string(bytes);
}

std::vector<std::string> CatalogShown(std::string_view catalog, int count) {
    std::vector<std::string> lines = CrLfLines(catalog);
    lines.emplace_back();
    lines.push_back("- Всего пунктов: " + std::to_string(count));
    return lines;
}

std::vector<std::string> SheetShown(std::string_view sheet, int count) {
    std::vector<std::string> lines = CrLfLines(sheet);
    lines.emplace_back("-----------------------");
    lines.push_back("Всего точек:     " + std::to_string(count));
    return lines;
}

const std::string kCatalogConverted =
    "Файл Obcat.txt был в кодировке Windows-1251 и преобразован в UTF-8";
const std::string kSheetConverted =
    "Файл Thdat.txt был в кодировке Windows-1251 и преобразован в UTF-8";

// A working folder whose window runs every command with `codePage` as the
// system's code page.
class EncodingTest : public WorkingFolderTest {
  protected:
    void Start(const std::string& codePage) {
        RegisterCommands(window_.Commands(), window_, files_, codePage);
    }
    void Write(std::string_view name, std::string_view bytes) { folder_.WriteBytes(name, bytes); }
    std::string Read(std::string_view name) const { return folder_.ReadBytes(name); }

    RecordingWindow window_;
};

// The normalisations give the same files whether or not an editor put a
// mark in front, and write none.
TEST_F(EncodingTest, AByteOrderMarkIsDroppedByTheNormalisations) {
    struct Case {
        const char* title;
        std::string_view file;
        ControlId button;
        std::string input;
        std::string normalised;
        std::string backup;
    };
    const Case cases[] = {
        {"test catalog", kCatalog, ControlId::Button7,
         WithMark(TestExampleFixture("Obcat.input.txt")),
         TestExampleFixture("Obcat.normalised.txt"), TestExampleFixture("Obcat.input.txt")},
        {"test sheet", kSheet, ControlId::Button8, WithMark(TestExampleFixture("Thdat.input.txt")),
         TestExampleFixture("Thdat.normalised.txt"), ""},
        // The sheet's first line is a name; the mark must not become part of it.
        {"sheet whose first line is only the mark", kSheet, ControlId::Button8,
         WithMark("\r\n" + EncodingFixture("Thdat.utf8.txt")),
         EncodingFixture("Thdat.normalised.txt"), EncodingFixture("Thdat.utf8.txt")},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        LocalFileSystem files(folder.Path());
        RecordingWindow window;
        RegisterCommands(window.Commands(), window, files, "CP1251");
        folder.WriteBytes(c.file, c.input);
        window.Click(c.button);
        EXPECT_TRUE(window.Boxes().empty()) << c.title;
        EXPECT_EQ(folder.ReadBytes(c.file), c.normalised) << c.title;
        if (!c.backup.empty()) {
            EXPECT_EQ(folder.ReadBytes(c.file == kCatalog ? "Obcat.bak" : "Thdat.bak"), c.backup)
                << c.title << ": the backup keeps the text without the mark";
        }
    }
}

// The computation of the test example with a mark in front of the catalog,
// the sheet or both gives the hand-built listing and coordinate file.
TEST_F(EncodingTest, TheSameComputationWithAndWithoutAMark) {
    const std::string catalog = TestExampleFixture("Obcat.input.txt");
    const std::string sheet = TestExampleFixture("Thdat.input.txt");
    struct Case {
        const char* title;
        std::string catalog;
        std::string sheet;
    };
    const Case cases[] = {
        {"no mark", catalog, sheet},
        {"mark in the catalog", WithMark(catalog), sheet},
        {"mark in the sheet", catalog, WithMark(sheet)},
        {"mark in both", WithMark(catalog), WithMark(sheet)},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        LocalFileSystem files(folder.Path());
        RecordingWindow window;
        RegisterCommands(window.Commands(), window, files, "CP1251");
        folder.WriteBytes(kCatalog, c.catalog);
        folder.WriteBytes(kSheet, c.sheet);
        window.Click(ControlId::Button3);
        EXPECT_TRUE(window.Boxes().empty()) << c.title;
        EXPECT_EQ(folder.ReadBytes("Thlst.txt"), TestExampleFixture("Thlst.txt")) << c.title;
        EXPECT_EQ(folder.ReadBytes("Vemra.txt"), TestExampleFixture("Vemra.txt")) << c.title;
    }
}

// A file saved as "ANSI" comes out in UTF-8, with the same content the
// UTF-8 file gives, and says so; the backup keeps the original bytes.
TEST_F(EncodingTest, AWindows1251FileIsConvertedByItsNormalisation) {
    struct Case {
        const char* title;
        std::string_view file;
        ControlId button;
        std::string input;
        std::vector<BoxRecord> boxes;
    };
    const Case cases[] = {
        {"catalog in Windows-1251",
         kCatalog,
         ControlId::Button7,
         EncodingFixture("Obcat.cp1251.txt"),
         {Notice(kCatalogConverted)}},
        {"the same catalog in UTF-8",
         kCatalog,
         ControlId::Button7,
         EncodingFixture("Obcat.utf8.txt"),
         {}},
        {"sheet in Windows-1251",
         kSheet,
         ControlId::Button8,
         EncodingFixture("Thdat.cp1251.txt"),
         {Notice(kSheetConverted)}},
        {"the same sheet in UTF-8",
         kSheet,
         ControlId::Button8,
         EncodingFixture("Thdat.utf8.txt"),
         {}},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        LocalFileSystem files(folder.Path());
        RecordingWindow window;
        RegisterCommands(window.Commands(), window, files, "CP1251");
        folder.WriteBytes(c.file, c.input);
        window.Click(c.button);
        EXPECT_EQ(window.Boxes(), c.boxes) << c.title;
        if (c.file == kCatalog) {
            const std::string normalised = EncodingFixture("Obcat.normalised.txt");
            EXPECT_EQ(folder.ReadBytes(kCatalog), normalised) << c.title;
            EXPECT_EQ(folder.ReadBytes("Obcat.bak"), c.input) << c.title;
            EXPECT_EQ(window.Lines(ControlId::Memo1), CatalogShown(normalised, 3)) << c.title;
        } else {
            const std::string normalised = EncodingFixture("Thdat.normalised.txt");
            EXPECT_EQ(folder.ReadBytes(kSheet), normalised) << c.title;
            EXPECT_EQ(folder.ReadBytes("Thdat.bak"), c.input) << c.title;
            EXPECT_EQ(window.Lines(ControlId::Memo2), SheetShown(normalised, 2)) << c.title;
            EXPECT_EQ(window.PointCount(), 2) << c.title;
        }
        EXPECT_EQ(folder.Names().size(), 2U) << c.title << ": file and backup only";
    }
}

std::string MixedSheet() {
    // The UTF-8 sheet with the name of its third station typed in Windows-1251.
    std::string sheet = EncodingFixture("Thdat.utf8.txt");
    const std::string name = "1Пункт";
    sheet.replace(sheet.find(name), name.size(), "1\xCF\xF3\xED\xEA\xF2");
    return sheet;
}

// A file that cannot be read is refused, naming the line, and nothing
// changes: no backup, no scratch file, no pane, no enabled button.
TEST_F(EncodingTest, AFileThatIsNeitherUtf8NorTheCodePageIsRefusedUntouched) {
    const std::string noCodePage =
        " записан не в кодировке UTF-8 (строка 1), а системная кодировка — UTF-8, поэтому "
        "прочитать его нельзя. Файл не изменён. Сохраните его в текстовом редакторе в кодировке "
        "UTF-8 и повторите команду.";
    struct Case {
        const char* title;
        std::string_view file;
        ControlId button;
        std::string input;
        const char* codePage;
        std::string refusal;
    };
    const Case cases[] = {
        {"Windows-1251 catalog, system in UTF-8", kCatalog, ControlId::Button7,
         EncodingFixture("Obcat.cp1251.txt"), "UTF-8",
         "Файл Obcat.txt записан не в кодировке UTF-8 (строка 2), а системная кодировка — "
         "UTF-8, поэтому прочитать его нельзя. Файл не изменён. Сохраните его в текстовом "
         "редакторе в кодировке UTF-8 и повторите команду."},
        {"Windows-1251 sheet, system in UTF-8", kSheet, ControlId::Button8,
         EncodingFixture("Thdat.cp1251.txt"), "UTF-8", "Файл Thdat.txt" + noCodePage},
        {"Windows-1251 sheet after a mark, system in UTF-8", kSheet, ControlId::Button8,
         WithMark(EncodingFixture("Thdat.cp1251.txt")), "UTF-8", "Файл Thdat.txt" + noCodePage},
        {"UTF-8 sheet with stray bytes", kSheet, ControlId::Button8, MixedSheet(), "CP1251",
         "В файле Thdat.txt есть и буквы в кодировке UTF-8, и байты другой кодировки (строка "
         "6), поэтому прочитать его нельзя. Файл не изменён. Исправьте эту строку или "
         "сохраните весь файл в кодировке UTF-8 и повторите команду."},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        LocalFileSystem files(folder.Path());
        RecordingWindow window;
        RegisterCommands(window.Commands(), window, files, c.codePage);
        const std::vector<std::string> memo1 = window.Lines(ControlId::Memo1);
        const std::vector<std::string> memo2 = window.Lines(ControlId::Memo2);
        folder.WriteBytes(c.file, c.input);
        window.Click(c.button);
        EXPECT_EQ(window.Boxes(), std::vector<BoxRecord>{Refusal(c.refusal)}) << c.title;
        EXPECT_EQ(folder.ReadBytes(c.file), c.input) << c.title;
        EXPECT_EQ(folder.Names(), std::vector<std::string>{std::string(c.file)}) << c.title;
        EXPECT_EQ(window.Lines(ControlId::Memo1), memo1) << c.title;
        EXPECT_EQ(window.Lines(ControlId::Memo2), memo2) << c.title;
        EXPECT_FALSE(window.IsEnabled(ControlId::Button5)) << c.title;
        EXPECT_FALSE(window.IsEnabled(ControlId::Button16)) << c.title;
    }
}

// The computation normalises first: it reads the converted files, and ends
// with the refusal of a file that cannot be read.
TEST_F(EncodingTest, TheComputationSeesTheConvertedFiles) {
    Start("CP1251");
    Write(kCatalog, EncodingFixture("Obcat.cp1251.txt"));
    Write(kSheet, EncodingFixture("Thdat.cp1251.txt"));
    window_.Click(ControlId::Button3);
    // The small catalog lacks the sheet's first control point: the name in
    // the refusal is the UTF-8 name.
    EXPECT_EQ(
        window_.Boxes(),
        (std::vector<BoxRecord>{Notice(kCatalogConverted), Notice(kSheetConverted),
                                Refusal("Пункт с именем :\"пп2222\" в каталоге не найден !!!")}));
    EXPECT_EQ(Read(kCatalog), EncodingFixture("Obcat.normalised.txt"));
    EXPECT_EQ(Read(kSheet), EncodingFixture("Thdat.normalised.txt"));
}

TEST_F(EncodingTest, TheComputationEndsWithTheRefusalOfAFileItCannotRead) {
    Start("UTF-8");
    Write(kCatalog, TestExampleFixture("Obcat.input.txt"));
    Write(kSheet, EncodingFixture("Thdat.cp1251.txt"));
    window_.Click(ControlId::Button3);
    // The normalisation's refusal, and the computation's own, as for a
    // missing file.
    ASSERT_EQ(window_.Boxes().size(), 2U);
    EXPECT_EQ(window_.Boxes().front().kind, BoxKind::Refusal);
    EXPECT_EQ(window_.Boxes().back(), window_.Boxes().front());
    EXPECT_EQ(Read(kSheet), EncodingFixture("Thdat.cp1251.txt"));
    EXPECT_FALSE(folder_.Contains("Thlst.txt"));
    EXPECT_FALSE(folder_.Contains("Vemra.txt"));
}

// "Читать из файла ...": the panes show the text, not the mark or the code
// page's bytes; the files stay as they are.
TEST_F(EncodingTest, TheShowCommandsShowUtf8AndLeaveTheFiles) {
    Start("CP1251");
    Write(kCatalog, WithMark(EncodingFixture("Obcat.cp1251.txt")));
    Write(kSheet, EncodingFixture("Thdat.cp1251.txt"));
    window_.Click(ControlId::Button1);
    window_.Click(ControlId::Button2);
    EXPECT_TRUE(window_.Boxes().empty());
    EXPECT_EQ(window_.Lines(ControlId::Memo1), CrLfLines(EncodingFixture("Obcat.utf8.txt")));
    EXPECT_EQ(window_.Lines(ControlId::Memo2), CrLfLines(EncodingFixture("Thdat.utf8.txt")));
    EXPECT_EQ(Read(kCatalog), WithMark(EncodingFixture("Obcat.cp1251.txt")));
    EXPECT_EQ(Read(kSheet), EncodingFixture("Thdat.cp1251.txt"));
}

// The add command appends UTF-8: it refuses a catalog in another encoding
// rather than make a file of two encodings, and cuts the name as the
// normalisation would.
TEST_F(EncodingTest, AddingAPointCutsTheNameBetweenLettersAndNeedsAUtf8Catalog) {
    Start("CP1251");
    Write(kCatalog, EncodingFixture("Obcat.cp1251.txt"));
    window_.Type(ControlId::Edit1, "2Пункт");
    window_.Type(ControlId::Edit2, "1");
    window_.Type(ControlId::Edit3, "2");
    window_.Type(ControlId::Edit4, "3");
    window_.Click(ControlId::Button4);
    EXPECT_EQ(window_.Boxes(),
              std::vector<BoxRecord>{Refusal(
                  "Файл Obcat.txt записан не в кодировке UTF-8. Выполните «Упорядочить файл "
                  "Obcat.txt»: каталог будет преобразован в UTF-8. Затем повторите команду.")});
    EXPECT_EQ(Read(kCatalog), EncodingFixture("Obcat.cp1251.txt"));

    window_.ClearLog();
    window_.Click(ControlId::Button7);
    window_.Click(ControlId::Button4);
    EXPECT_EQ(window_.Boxes(), std::vector<BoxRecord>{Notice(kCatalogConverted)});
    const std::string catalog = Read(kCatalog);
    EXPECT_EQ(catalog.substr(catalog.size() - 43), " 2Пун      1.000       2.000     3.000\r\n");
}

// Deleting reads the catalog as the normalisation does, so a name typed in
// the window finds its record in a Windows-1251 catalog.
TEST_F(EncodingTest, DeletingFromAWindows1251Catalog) {
    Start("CP1251");
    Write(kCatalog, EncodingFixture("Obcat.cp1251.txt"));
    window_.SetEnabled(ControlId::Button5, true);
    window_.Type(ControlId::Edit5, "1Пункт");
    window_.Click(ControlId::Button5);
    EXPECT_EQ(window_.Boxes(), std::vector<BoxRecord>{Notice(kCatalogConverted)});
    const std::vector<std::string> records = CrLfLines(EncodingFixture("Obcat.normalised.txt"));
    EXPECT_EQ(Read(kCatalog), "     2\r\n" + records[1] + "\r\n" + records[3] + "\r\n");
}

// Saving the pane over a sheet that is not UTF-8 would replace its bytes:
// the edit lock refuses it as the normalisation does.
TEST_F(EncodingTest, TheEditLockRefusesASheetItCannotRead) {
    Start("UTF-8");
    Write(kSheet, EncodingFixture("Thdat.cp1251.txt"));
    window_.SetEnabled(ControlId::Button16, true);
    window_.Click(ControlId::Button16);
    ASSERT_EQ(window_.Boxes().size(), 1U);
    EXPECT_EQ(window_.Boxes().front().kind, BoxKind::Refusal);
    EXPECT_TRUE(window_.IsReadOnly(ControlId::Memo2));
}

}  // namespace
}  // namespace vemra::test
