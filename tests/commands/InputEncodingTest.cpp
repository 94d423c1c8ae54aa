#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "commands/RegisterCommands.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "window/RecordingWindow.h"

// Catalogs and sheets as Windows editors save them: with a UTF-8 byte-order
// mark, in the ANSI code page (Windows-1251), or in UTF-16 (Notepad's
// "Unicode"), through every command that reads them.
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

// A text of UTF-8 as Notepad saves it as "Unicode" (little-endian) or
// "Unicode big endian": the mark, then every character as one unit or a
// surrogate pair.
std::string Utf16(std::string_view utf8, bool littleEndian = true) {
    std::string bytes;
    const auto put = [&](unsigned unit) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    };
    put(0xFEFF);
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned code = length == 1 ? lead : lead & (0x7FU >> length);
        for (std::size_t i = 1; i < length; ++i) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3FU);
        }
        if (code >= 0x10000) {
            put(0xD800 + ((code - 0x10000) >> 10));
            put(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            put(code);
        }
        at += length;
    }
    return bytes;
}

std::string Utf16Be(std::string_view utf8) {
    return Utf16(utf8, false);
}

// A UTF-16 file is read as the same text in UTF-8 would be, under any code
// page: the normalisation writes the very files and panes the UTF-8 text
// gives, says it converted the file, and keeps the UTF-16 bytes in the backup.
TEST_F(EncodingTest, AUtf16FileIsNormalisedAsItsTextInUtf8) {
    const std::string sheet = EncodingFixture("Thdat.utf8.txt");
    const std::string catalog = EncodingFixture("Obcat.utf8.txt");
    struct Case {
        const char* title;
        std::string_view file;
        ControlId button;
        std::string text;   // UTF-8
        std::string input;  // the file
        const char* encoding;
    };
    const Case cases[] = {
        {"catalog, little-endian", kCatalog, ControlId::Button7, catalog, Utf16(catalog),
         "UTF-16LE"},
        {"catalog, big-endian", kCatalog, ControlId::Button7, catalog, Utf16Be(catalog),
         "UTF-16BE"},
        {"test example catalog", kCatalog, ControlId::Button7,
         TestExampleFixture("Obcat.input.txt"), Utf16(TestExampleFixture("Obcat.input.txt")),
         "UTF-16LE"},
        {"sheet, little-endian", kSheet, ControlId::Button8, sheet, Utf16(sheet), "UTF-16LE"},
        {"sheet, big-endian", kSheet, ControlId::Button8, sheet, Utf16Be(sheet), "UTF-16BE"},
        // Blank lines and blanks around the lines are kept in the backup only.
        {"sheet with blank lines and LF line ends", kSheet, ControlId::Button8,
         "\n  \n" + sheet + "\n \t\n", Utf16("\n  \n" + sheet + "\n \t\n"), "UTF-16LE"},
        // The data end at the Ctrl-Z, which old editors wrote at the end.
        {"catalog ending at a Ctrl-Z", kCatalog, ControlId::Button7, catalog + "\x1A\r\n",
         Utf16(catalog + "\x1A\r\n"), "UTF-16LE"},
        {"a name beyond U+FFFF", kCatalog, ControlId::Button7, "1\r\n\xF0\x9F\x98\x80 1 2 3\r\n",
         Utf16("1\r\n\xF0\x9F\x98\x80 1 2 3\r\n"), "UTF-16LE"},
    };
    for (const auto& c : cases) {
        for (const char* codePage : {"CP1251", "UTF-8"}) {
            const std::string what = std::string(c.title) + ", code page " + codePage;
            const std::string_view backup = c.file == kCatalog ? "Obcat.bak" : "Thdat.bak";
            TemporaryFolder utf8Folder;
            LocalFileSystem utf8Files(utf8Folder.Path());
            RecordingWindow utf8Window;
            RegisterCommands(utf8Window.Commands(), utf8Window, utf8Files, codePage);
            utf8Folder.WriteBytes(c.file, c.text);
            utf8Window.Click(c.button);
            ASSERT_TRUE(utf8Window.Boxes().empty()) << what;

            TemporaryFolder folder;
            LocalFileSystem files(folder.Path());
            RecordingWindow window;
            RegisterCommands(window.Commands(), window, files, codePage);
            folder.WriteBytes(c.file, c.input);
            window.Click(c.button);
            EXPECT_EQ(
                window.Boxes(),
                std::vector<BoxRecord>{Notice("Файл " + std::string(c.file) + " был в кодировке " +
                                              c.encoding + " и преобразован в UTF-8")})
                << what;
            EXPECT_EQ(folder.ReadBytes(c.file), utf8Folder.ReadBytes(c.file)) << what;
            EXPECT_EQ(folder.ReadBytes(backup), c.input) << what;
            EXPECT_EQ(folder.Names(), utf8Folder.Names()) << what;
            EXPECT_EQ(window.Lines(ControlId::Memo1), utf8Window.Lines(ControlId::Memo1)) << what;
            EXPECT_EQ(window.Lines(ControlId::Memo2), utf8Window.Lines(ControlId::Memo2)) << what;
            EXPECT_EQ(window.PointCount(), utf8Window.PointCount()) << what;
        }
    }
}

// Ill-formed UTF-16 is refused, naming the line, under any code page, and
// nothing changes.
TEST_F(EncodingTest, IllFormedUtf16IsRefusedUntouched) {
    const std::string sheet = EncodingFixture("Thdat.utf8.txt");
    const std::string tail =
        "): в нём есть неполный символ, поэтому прочитать его нельзя. Файл не изменён. "
        "Сохраните его в текстовом редакторе заново и повторите команду.";
    struct Case {
        const char* title;
        std::string_view file;
        ControlId button;
        std::string input;
        std::string refusal;
    };
    const Case cases[] = {
        {"an odd byte count", kCatalog, ControlId::Button7,
         Utf16Be("3\r\nA 1 2 3\r\nB") + std::string(1, '\x00'),
         "Файл Obcat.txt записан в кодировке UTF-16BE с ошибкой (строка 3" + tail},
        {"a high surrogate without its low one", kSheet, ControlId::Button8,
         Utf16("пп2222\r\nпп1111  56 25 48\r\n125.1") + std::string("\x00\xD8\x32\x00", 4) +
             Utf16(sheet).substr(2),
         "Файл Thdat.txt записан в кодировке UTF-16LE с ошибкой (строка 3" + tail},
        {"a low surrogate alone after LF line ends", kSheet, ControlId::Button8,
         Utf16("a\nb\n\nc") + std::string("\x00\xDC", 2),
         "Файл Thdat.txt записан в кодировке UTF-16LE с ошибкой (строка 4" + tail},
        {"a high surrogate at the very end", kCatalog, ControlId::Button7,
         Utf16Be("1\r\n") + "\xD8\x3D",
         "Файл Obcat.txt записан в кодировке UTF-16BE с ошибкой (строка 2" + tail},
    };
    for (const auto& c : cases) {
        for (const char* codePage : {"CP1251", "UTF-8"}) {
            const std::string what = std::string(c.title) + ", code page " + codePage;
            TemporaryFolder folder;
            LocalFileSystem files(folder.Path());
            RecordingWindow window;
            RegisterCommands(window.Commands(), window, files, codePage);
            const std::vector<std::string> memo1 = window.Lines(ControlId::Memo1);
            const std::vector<std::string> memo2 = window.Lines(ControlId::Memo2);
            folder.WriteBytes(c.file, c.input);
            window.Click(c.button);
            EXPECT_EQ(window.Boxes(), std::vector<BoxRecord>{Refusal(c.refusal)}) << what;
            EXPECT_EQ(folder.ReadBytes(c.file), c.input) << what;
            EXPECT_EQ(folder.Names(), std::vector<std::string>{std::string(c.file)}) << what;
            EXPECT_EQ(window.Lines(ControlId::Memo1), memo1) << what;
            EXPECT_EQ(window.Lines(ControlId::Memo2), memo2) << what;
            EXPECT_FALSE(window.IsEnabled(ControlId::Button5)) << what;
            EXPECT_FALSE(window.IsEnabled(ControlId::Button16)) << what;
        }
    }
}

// The other readers of the two files take UTF-16 as they take a file in the
// code page: the show commands show the text, the computation normalises and
// computes the same listing, adding a point asks for the normalisation,
// deleting one converts, the edit lock shows the text for editing.
TEST_F(EncodingTest, EveryCommandReadsUtf16AsItReadsTheCodePage) {
    const std::string catalog = EncodingFixture("Obcat.utf8.txt");
    const std::string sheet = EncodingFixture("Thdat.utf8.txt");
    Start("UTF-8");
    Write(kCatalog, Utf16(catalog));
    Write(kSheet, Utf16Be(sheet));
    window_.Click(ControlId::Button1);
    window_.Click(ControlId::Button2);
    EXPECT_TRUE(window_.Boxes().empty());
    EXPECT_EQ(window_.Lines(ControlId::Memo1), CrLfLines(catalog));
    EXPECT_EQ(window_.Lines(ControlId::Memo2), CrLfLines(sheet));
    EXPECT_EQ(Read(kCatalog), Utf16(catalog));
    EXPECT_EQ(Read(kSheet), Utf16Be(sheet));

    window_.Type(ControlId::Edit1, "2Пункт");
    window_.Type(ControlId::Edit2, "1");
    window_.Type(ControlId::Edit3, "2");
    window_.Type(ControlId::Edit4, "3");
    window_.Click(ControlId::Button4);
    EXPECT_EQ(window_.Boxes(),
              std::vector<BoxRecord>{Refusal(
                  "Файл Obcat.txt записан не в кодировке UTF-8. Выполните «Упорядочить файл "
                  "Obcat.txt»: каталог будет преобразован в UTF-8. Затем повторите команду.")});
    EXPECT_EQ(Read(kCatalog), Utf16(catalog));

    window_.ClearLog();
    window_.SetEnabled(ControlId::Button5, true);
    window_.Type(ControlId::Edit5, "1Пункт");
    window_.Click(ControlId::Button5);
    EXPECT_EQ(window_.Boxes(), std::vector<BoxRecord>{Notice("Файл Obcat.txt был в кодировке "
                                                             "UTF-16LE и преобразован в UTF-8")});
    const std::vector<std::string> records = CrLfLines(EncodingFixture("Obcat.normalised.txt"));
    EXPECT_EQ(Read(kCatalog), "     2\r\n" + records[1] + "\r\n" + records[3] + "\r\n");

    window_.ClearLog();
    window_.SetEnabled(ControlId::Button16, true);
    window_.AnswerQuestion(true);
    window_.Click(ControlId::Button16);
    EXPECT_FALSE(window_.IsReadOnly(ControlId::Memo2));
    EXPECT_EQ(window_.Lines(ControlId::Memo2), CrLfLines(sheet));
    EXPECT_EQ(Read(kSheet), Utf16Be(sheet));
}

TEST_F(EncodingTest, TheComputationOfUtf16FilesGivesTheSameListing) {
    Start("CP1251");
    Write(kCatalog, Utf16(TestExampleFixture("Obcat.input.txt")));
    Write(kSheet, Utf16Be(TestExampleFixture("Thdat.input.txt")));
    window_.Click(ControlId::Button3);
    EXPECT_EQ(window_.Boxes(),
              (std::vector<BoxRecord>{
                  Notice("Файл Obcat.txt был в кодировке UTF-16LE и преобразован в UTF-8"),
                  Notice("Файл Thdat.txt был в кодировке UTF-16BE и преобразован в UTF-8")}));
    EXPECT_EQ(Read("Thlst.txt"), TestExampleFixture("Thlst.txt"));
    EXPECT_EQ(Read("Vemra.txt"), TestExampleFixture("Vemra.txt"));
}

}  // namespace
}  // namespace vemra::test
