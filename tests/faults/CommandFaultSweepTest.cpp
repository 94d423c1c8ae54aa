#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "commands/RegisterCommands.h"
#include "errors/IoError.h"
#include "errors/RunTimeError.h"
#include "rawimport/KnownTraverse.h"
#include "support/FaultyFileSystem.h"
#include "support/MemoryFileSystem.h"
#include "support/TemporaryFolder.h"
#include "support/VersionRecorder.h"
#include "system/SystemBuilder.h"
#include "window/RecordingWindow.h"

// Every command that writes, run once with each of its file-system calls
// failing in turn, and once with each of its writes taking fewer bytes than
// asked (a full disk). Whatever call fails, and however:
//   - "Obcat.txt" and "Thdat.txt", and the files the row watches besides
//     (the outputs of the systems of traverses, the import's listing), are
//     each one of the complete versions a run without faults passes through
//     (as they were, or the result of a step the command finished), never
//     anything in between;
//   - the failure is shown in the error box with the message of the error
//     table for the errno of the failed call (the copy-file messages for the
//     copies of the reports), or, when the failed call only made a file look
//     absent, the command's refusal is shown; a failure that is not shown
//     changed nothing the user could tell from a run without faults;
//   - every handle is closed, no temporary file and no "obv.txt" is left, and
//     the other scratch files only where the command may leave them;
//   - the window stays usable: the same click again, now without faults,
//     succeeds.
//
// The commands run on a working folder in memory, so that each of the
// several thousand runs takes microseconds; the operating-system tests
// (OsFaultTest.cpp) run the console program on real folders.
namespace vemra::test {
namespace {

using Version = VersionRecorder::Version;

std::string Fixture(std::string_view name) {
    const std::string path = std::string(VEMRA_FIXTURES_DIR) + "/test_example/" + std::string(name);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read fixture " + path);
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The errno each kind of call fails with, chosen so that the sweep goes
// through the rows of the error table.
int ErrnoFor(FileCall kind) {
    switch (kind) {
        case FileCall::Open:
            return EACCES;  // "Access denied"
        case FileCall::Write:
            return ENOSPC;  // "Disk Full"
        case FileCall::Read:
        case FileCall::Sync:
            return EIO;  // "Unknown Run-Time error : 005"
        case FileCall::Close:
#ifdef EDQUOT
            return EDQUOT;  // "Disk Full": a quota met when the buffer goes out
#else
            return EFBIG;  // "Disk Full" (Windows has no EDQUOT)
#endif
        case FileCall::Stat:
            return ENAMETOOLONG;  // a file whose presence cannot be told
        case FileCall::ListFolder:
            return EACCES;  // a folder that may not be read: no temporary file is tidied
        case FileCall::Remove:
            return EBUSY;  // "Access denied"
        case FileCall::Rename:
            return EROFS;  // "Access denied"
        case FileCall::SyncFolder:
            return EMFILE;  // "Too many open files": the folder cannot be opened
        case FileCall::SetModificationTime:
            return EPERM;
        case FileCall::OpenFolder:
            return EACCES;  // the folder of an instrument's file may not be entered
        case FileCall::MakeFolders:
            return EROFS;
        case FileCall::Pause:
            return EINTR;
    }
    return EIO;
}

const char* KindName(FileCall kind) {
    constexpr const char* kNames[] = {"Open",        "Read",   "Write",      "Sync",
                                      "Close",       "Stat",   "ListFolder", "SetModificationTime",
                                      "Remove",      "Rename", "SyncFolder", "OpenFolder",
                                      "MakeFolders", "Pause"};
    return kNames[static_cast<int>(kind)];
}

struct SweepCase {
    const char* name;
    ControlId button;
    // The working folder before the click.
    std::vector<std::pair<std::string, std::string>> files;
    // Texts typed, panes filled, buttons enabled before the click.
    std::function<void(RecordingWindow&)> prepare;
    // The answers to the command's questions, in order, at the first click
    // and at the click after a failure (which may find files the first one
    // wrote).
    std::vector<bool> answers;
    std::vector<bool> retryAnswers;
    // Scratch files the command may leave after a failure.
    std::vector<std::string> mayStay;
    // Messages besides the input/output error (the copy-file errors).
    std::vector<std::string> otherMessages;
    // A second click after a failure repeats what the first one finished
    // (an append, an import), so it need not give the clean result.
    bool retryRepeats = false;
    // Files besides the catalog and the sheet held to complete versions.
    std::vector<std::string> watched = {};
    // Files of folders beside the working one, by their full paths (an
    // instrument's file), read through the same faulty file system.
    std::vector<std::pair<std::string, std::string>> elsewhere = {};
};

void PrintTo(const SweepCase& row, std::ostream* out) {
    *out << row.name;
}

// A folder, a window whose buttons run the commands on `files`, and the
// scripted answers of one click.
class Workplace {
  public:
    explicit Workplace(const SweepCase& row) : row_(row) {
        for (const auto& [name, bytes] : row.files) {
            folder_.Put(name, bytes);
        }
        for (const auto& [path, bytes] : row.elsewhere) {
            const std::size_t slash = path.rfind('/');
            folder_.Folder(path.substr(0, slash)).Put(path.substr(slash + 1), bytes);
        }
    }

    test::MemoryFileSystem& Folder() { return folder_; }
    RecordingWindow& Window() { return window_; }

    // Binds the buttons to the commands working on `files`; prepares the
    // window the first time.
    void Bind(FileSystem& files) {
        RegisterCommands(window_.Commands(), window_, files, "CP1251");
        if (!prepared_) {
            if (row_.prepare) {
                row_.prepare(window_);
            }
            prepared_ = true;
        }
    }

    // One click with the row's answers; answers the command did not ask for
    // are used up afterwards, so that the recording window does not take
    // them for a missing question.
    void Click(bool errorExpected, bool again = false) {
        const std::vector<bool>& answers = again ? row_.retryAnswers : row_.answers;
        window_.ClearLog();
        for (const bool yes : answers) {
            window_.AnswerQuestion(yes);
        }
        if (errorExpected) {
            window_.AnswerErrorBox(ErrorBoxAnswer::Ok);
        }
        if (!window_.IsEnabled(row_.button)) {
            ADD_FAILURE() << "the button is disabled: the window is not usable";
            return;
        }
        window_.Click(row_.button);
        boxes_ = window_.Boxes();
        const auto asked = std::count_if(boxes_.begin(), boxes_.end(), [](const BoxRecord& box) {
            return box.kind == BoxKind::Question;
        });
        for (auto left = static_cast<long>(answers.size()) - asked; left > 0; --left) {
            static_cast<void>(window_.AskQuestion("", ""));
        }
        if (errorExpected && ErrorBoxes().empty()) {
            static_cast<void>(window_.ShowErrorBox(""));
        }
        window_.ClearLog();
    }

    // The boxes of the last click.
    const std::vector<BoxRecord>& Boxes() const { return boxes_; }
    std::vector<std::string> ErrorBoxes() const {
        std::vector<std::string> texts;
        for (const BoxRecord& box : boxes_) {
            if (box.kind == BoxKind::Error) {
                texts.push_back(box.text);
            }
        }
        return texts;
    }

  private:
    const SweepCase& row_;
    test::MemoryFileSystem folder_;
    RecordingWindow window_;
    std::vector<BoxRecord> boxes_;
    bool prepared_ = false;
};

// The files held to complete versions: the user's, and the row's outputs.
std::vector<std::string> WatchedFiles(const SweepCase& row) {
    std::vector<std::string> names = {"Obcat.txt", "Thdat.txt"};
    names.insert(names.end(), row.watched.begin(), row.watched.end());
    return names;
}

// What a run without faults did: its calls, and for each watched file the
// versions it passed through and the one it ended with.
struct CleanRun {
    std::vector<FaultyFileSystem::Call> calls;
    std::vector<std::string> names;
    std::vector<std::vector<Version>> versions;
    std::vector<Version> finals;
};

CleanRun RunClean(const SweepCase& row) {
    Workplace place(row);
    const std::vector<std::string> names = WatchedFiles(row);
    VersionRecorder versions(place.Folder(), names);
    FaultyFileSystem counting(versions);
    place.Bind(counting);
    place.Click(false);
    EXPECT_TRUE(place.ErrorBoxes().empty()) << "the run without faults failed";
    CleanRun clean{counting.Log(), names, {}, {}};
    for (const std::string& name : names) {
        clean.versions.push_back(versions.Versions(name));
        clean.finals.push_back(place.Folder().Get(name));
    }
    for (const std::string& name : row.watched) {
        EXPECT_TRUE(place.Folder().Get(name)) << "the run without faults wrote no " << name;
    }
    return clean;
}

// Whether every watched file is as the run without faults left it.
bool AsTheCleanRun(test::MemoryFileSystem& folder, const CleanRun& clean) {
    for (std::size_t i = 0; i < clean.names.size(); ++i) {
        if (folder.Get(clean.names[i]) != clean.finals[i]) {
            return false;
        }
    }
    return true;
}

std::string Shown(const Version& version) {
    return version ? "\"" + *version + "\"" : "(no file)";
}

bool OneOf(const Version& version, const std::vector<Version>& versions) {
    return std::find(versions.begin(), versions.end(), version) != versions.end();
}

bool IsTemporary(const std::string& name) {
    return name.starts_with(".");
}

class CommandFaultSweep : public ::testing::TestWithParam<SweepCase> {
  protected:
    // The files a failed command may leave besides the user's: backups and
    // outputs always, the files the folder held and the watched ones, scratch
    // files where the row says so.
    bool MayBeLeft(const std::string& name) const {
        static const std::vector<std::string> kAlways = {
            "Obcat.txt",     "Thdat.txt",     "Obcat.bak",    "Thdat.bak", "Thlst.txt",
            "Vemra.txt",     "Vemra.txt.doc", "Vemra.svg",    "Vemra.csv", "Vemra.dxf",
            "Thlst_mnk.txt", "Vemra_mnk.txt", "Vemra_mnk.svg"};
        const SweepCase& row = GetParam();
        const auto held = [&name](const auto& file) { return file.first == name; };
        return std::find(kAlways.begin(), kAlways.end(), name) != kAlways.end() ||
               std::find(row.mayStay.begin(), row.mayStay.end(), name) != row.mayStay.end() ||
               std::find(row.watched.begin(), row.watched.end(), name) != row.watched.end() ||
               std::any_of(row.files.begin(), row.files.end(), held);
    }

    bool RunWithFault(const CleanRun& clean, const std::function<void(FaultyFileSystem&)>& arrange,
                      const std::string& message);

    void ExpectTidy(test::MemoryFileSystem& folder) const {
        EXPECT_EQ(folder.OpenHandles(), 0U) << "a handle was left open";
        for (const std::string& name : folder.Names()) {
            EXPECT_FALSE(IsTemporary(name)) << "temporary file left: " << name;
            EXPECT_TRUE(MayBeLeft(name)) << "file left: " << name;
        }
    }
};

// One click with the fault `arrange` sets up, then the same click without
// faults; true when the fault reached the error box. `message` is the one of
// the error table the fault must give.
bool CommandFaultSweep::RunWithFault(const CleanRun& clean,
                                     const std::function<void(FaultyFileSystem&)>& arrange,
                                     const std::string& message) {
    const SweepCase& row = GetParam();
    Workplace place(row);
    FaultyFileSystem faulty(place.Folder());
    arrange(faulty);
    place.Bind(faulty);
    place.Click(true);

    // The user's files and the watched outputs: complete versions only.
    for (std::size_t i = 0; i < clean.names.size(); ++i) {
        const Version now = place.Folder().Get(clean.names[i]);
        EXPECT_TRUE(OneOf(now, clean.versions[i])) << clean.names[i] << ": " << Shown(now);
    }
    const bool unchanged = AsTheCleanRun(place.Folder(), clean);

    // The failure is told with its exact message, or it was harmless.
    const std::vector<std::string> errors = place.ErrorBoxes();
    EXPECT_LE(errors.size(), 1U);
    const bool refused = !place.Boxes().empty() && place.Boxes().back().kind == BoxKind::Refusal;
    if (!errors.empty()) {
        std::vector<Version> allowed = {ErrorBoxText(message)};
        for (const std::string& other : row.otherMessages) {
            allowed.emplace_back(ErrorBoxText(other));
        }
        EXPECT_TRUE(OneOf(errors.front(), allowed)) << "error box: " << errors.front();
    } else {
        EXPECT_TRUE(refused || unchanged) << "a failure changed the outcome without a word";
    }
    ExpectTidy(place.Folder());
    EXPECT_FALSE(place.Window().EndRequested());

    // The same click, without faults, succeeds. A command that had finished
    // its work before it failed, or that refused, may have closed its button
    // as its next step or its refusal says.
    if (!place.Window().IsEnabled(row.button)) {
        EXPECT_TRUE(refused || unchanged)
            << "the button closed before the command had done its work";
    } else {
        place.Bind(place.Folder());
        place.Click(false, true);
        EXPECT_TRUE(place.ErrorBoxes().empty()) << "the click after the failure failed";
        if (!row.retryRepeats) {
            for (std::size_t i = 0; i < clean.names.size(); ++i) {
                EXPECT_EQ(place.Folder().Get(clean.names[i]), clean.finals[i])
                    << clean.names[i] << " after the retry";
            }
        }
        ExpectTidy(place.Folder());
    }
    return !errors.empty();
}

TEST_P(CommandFaultSweep, EachFailedCallLeavesCompleteFilesAndAUsableWindow) {
    const CleanRun clean = RunClean(GetParam());
    ASSERT_FALSE(clean.calls.empty());
    int shown = 0;
    for (std::size_t k = 1; k <= clean.calls.size() && !HasFailure(); ++k) {
        const FileCall kind = clean.calls[k - 1].kind;
        const int error = ErrnoFor(kind);
        SCOPED_TRACE("call " + std::to_string(k) + " of " + std::to_string(clean.calls.size()) +
                     ": " + KindName(kind) + " " + clean.calls[k - 1].name + " fails with " +
                     OsErrorMessage(error));
        const auto fail = [&](FaultyFileSystem& faulty) {
            faulty.FailAnyCall(static_cast<int>(k), error);
        };
        shown += RunWithFault(clean, fail, OsErrorMessage(error)) ? 1 : 0;
    }
    EXPECT_GT(shown, 0) << "no failure reached the error box";
}

// A write that takes fewer bytes than asked, without an error, is a full
// disk, wherever it happens.
TEST_P(CommandFaultSweep, EachShortWriteIsAFullDisk) {
    const CleanRun clean = RunClean(GetParam());
    const auto writes = std::count_if(clean.calls.begin(), clean.calls.end(), [](const auto& call) {
        return call.kind == FileCall::Write;
    });
    // A new sheet is an empty file: nothing to write short.
    for (int k = 1; k <= writes && !HasFailure(); ++k) {
        SCOPED_TRACE("write " + std::to_string(k) + " of " + std::to_string(writes) +
                     " takes one byte");
        const auto shorten = [k](FaultyFileSystem& faulty) { faulty.ShortWrite(k, 1); };
        EXPECT_TRUE(RunWithFault(clean, shorten, "Disk Full"));
    }
}

// The start of an entered sheet and the sheet after one entered point, as
// the guided entry writes them with the initial field texts.
const std::string kEnteredStart = "pp2222\r\npp1111  56 25 48\r\n                    125.122\r\n";
const std::string kEnteredPoint = kEnteredStart + "T1 232 31 48\r\n                    68.781\r\n";

void Type(RecordingWindow& window, std::initializer_list<std::pair<ControlId, const char*>> texts) {
    for (const auto& [edit, text] : texts) {
        window.SetText(edit, text);
    }
}

std::function<void(RecordingWindow&)> Enable(std::initializer_list<ControlId> controls) {
    std::vector<ControlId> list(controls);
    return [list](RecordingWindow& window) {
        for (const ControlId control : list) {
            window.SetEnabled(control, true);
        }
    };
}

// The import reads its raw file wherever it lies, through a folder the
// working folder's file system opens: a GSI file of the known traverse in a
// folder of its own, named to the command as the console does.
constexpr const char* kRawFilePath = "/field/job.gsi";

std::function<void(RecordingWindow&)> ChooseRawFile() {
    return [](RecordingWindow& window) { window.SetOption("file", kRawFilePath); };
}

// A station oriented on X with one side shot B and no traverse: the import
// writes the field book "Thpik.txt" and its listing alone.
std::string SideShotsOnlyGsiFile() {
    return "110001+0000000A 84..10+00000000 85..10+00000000 86..10+00000000 88..10+00001500 \r\n"
           "110002+0000000X 21.104+01000000 22.104+09000000 \r\n"
           "110003+0000000B 21.104+10000000 22.104+09000000 31..00+00100000 \r\n";
}

std::vector<SweepCase> Rows() {
    using enum ControlId;
    const std::string catalogInput = Fixture("Obcat.input.txt");
    const std::string catalog = Fixture("Obcat.normalised.txt");
    const std::string sheetInput = Fixture("Thdat.input.txt");
    const std::string sheet = Fixture("Thdat.normalised.txt");
    const auto typePoint = [](RecordingWindow& window) {
        Type(window, {{Edit1, "pp6666"}, {Edit2, "500.5"}, {Edit3, "700.25"}, {Edit4, "200"}});
    };
    const std::function<void(RecordingWindow&)> none;
    const std::vector<bool> noAnswers;
    const std::vector<std::string> nothing;
    const std::vector<std::string> normalisationScratch = {"Vemra_v.txt"};
    // name, button, folder, prepare, answers, answers again, scratch left,
    // other messages, retry repeats
    return {
        {"AddPoint",
         Button4,
         {{"Obcat.txt", catalog}},
         typePoint,
         noAnswers,
         noAnswers,
         nothing,
         nothing,
         true},
        {"AddPointToNewCatalog",
         Button4,
         {},
         typePoint,
         noAnswers,
         noAnswers,
         nothing,
         nothing,
         false},
        {"DeletePoint",
         Button5,
         {{"Obcat.txt", catalog}},
         [](RecordingWindow& window) {
             window.SetEnabled(Button5, true);
             Type(window, {{Edit5, "pp3333"}});
         },
         noAnswers,
         noAnswers,
         nothing,
         nothing,
         false},
        {"NormaliseCatalog",
         Button7,
         {{"Obcat.txt", catalogInput}},
         none,
         noAnswers,
         noAnswers,
         nothing,
         nothing,
         false},
        {"NormaliseSheet",
         Button8,
         {{"Thdat.txt", sheetInput}},
         none,
         noAnswers,
         noAnswers,
         normalisationScratch,
         nothing,
         false},
        {"TestExampleInEmptyFolder",
         Button10,
         {},
         none,
         {true},
         {true, true, true},
         nothing,
         nothing,
         false},
        {"TestExampleKeepsCatalog",
         Button10,
         {{"Obcat.txt", catalog}, {"Thdat.txt", sheet}},
         none,
         {true, false, true},
         {true, false, true},
         nothing,
         nothing,
         false},
        {"WriteStart",
         Button13,
         {{"Thdat.txt", "old sheet\r\n"}},
         Enable({Button13}),
         noAnswers,
         noAnswers,
         nothing,
         nothing,
         false},
        {"AddEnteredPoint",
         Button14,
         {{"Thdat.txt", kEnteredStart}},
         Enable({Button14}),
         noAnswers,
         noAnswers,
         nothing,
         nothing,
         true},
        {"WriteClosing",
         Button15,
         {{"Thdat.txt", kEnteredPoint}},
         Enable({Button15}),
         noAnswers,
         noAnswers,
         nothing,
         nothing,
         true},
        {"SaveEditedSheet",
         Button17,
         {{"Thdat.txt", sheetInput}},
         [](RecordingWindow& window) {
             window.SetEnabled(Button17, true);
             window.SetReadOnly(Memo2, false);
             window.SetLines(
                 Memo2, {"pp2222", "pp1111 56 25 48", "125.122", "pp5555 219 53 24", "pp4444"});
         },
         noAnswers,
         noAnswers,
         nothing,
         nothing,
         false},
        {"ImportComputedPoints",
         Button18,
         {{"Obcat.txt", catalog}, {"Vemra.txt", Fixture("Vemra.txt")}},
         Enable({Button18}),
         noAnswers,
         noAnswers,
         nothing,
         nothing,
         true},
        {"CreateSheetReplacing",
         Button19,
         {{"Thdat.txt", sheet}},
         none,
         {true},
         {true},
         nothing,
         nothing,
         false},
        {"CreateSheetKeeping",
         Button19,
         {{"Thdat.txt", sheet}},
         none,
         {false},
         {false},
         nothing,
         nothing,
         false},
        {"Compute",
         Button3,
         {{"Obcat.txt", catalogInput}, {"Thdat.txt", sheetInput}},
         none,
         noAnswers,
         noAnswers,
         normalisationScratch,
         nothing,
         false},
        {"PrintableReport",
         Button6,
         {{"Obcat.txt", catalog}, {"Thdat.txt", sheet}, {"Thlst.txt", Fixture("Thlst.txt")}},
         [](RecordingWindow& window) {
             window.SetEnabled(Button6, true);
             Type(window, {{Edit13, "П.П. Проверов"}});
         },
         noAnswers,
         noAnswers,
         {"Vemra_v.txt"},
         {"Unable to create file \"Thlst.txt\"", "Unable to write to file \"Thlst.txt\""},
         true},
        {"ExportCsv",
         MenuItem2,
         {{"Obcat.txt", catalog}, {"Thdat.txt", sheet}, {"Vemra.txt", Fixture("Vemra.txt")}},
         Enable({MenuItem2}),
         noAnswers,
         noAnswers,
         nothing,
         nothing,
         false},
        {"ExportDxf",
         MenuItem3,
         {{"Obcat.txt", catalog}, {"Thdat.txt", sheet}, {"Vemra.txt", Fixture("Vemra.txt")}},
         Enable({MenuItem3}),
         noAnswers,
         noAnswers,
         nothing,
         nothing,
         false},
        {"RigorousAdjustment",
         MenuItem4,
         {{"Obcat.txt", catalog}, {"Thdat.txt", sheet}, {"Vemra.txt", Fixture("Vemra.txt")}},
         Enable({MenuItem4}),
         noAnswers,
         noAnswers,
         nothing,
         nothing,
         false},
        {"WordReport",
         Button12,
         {{"Obcat.txt", catalog}, {"Thdat.txt", sheet}, {"Thlst.txt", "a report\r\n"}},
         Enable({Button12}),
         noAnswers,
         noAnswers,
         nothing,
         {"Unable to create file \"Vemra.txt.doc\"", "Unable to write to file \"Vemra.txt.doc\""},
         true},
        {"ImportRawFile",
         MenuItem5,
         {},
         ChooseRawFile(),
         noAnswers,
         {true},
         nothing,
         nothing,
         false,
         {"Thlst_raw.txt", "Thprv.txt"},
         {{kRawFilePath, SampleGsiFile()}}},
        {"ImportRawFileReplacingTheSheet",
         MenuItem5,
         {{"Thdat.txt", sheet}},
         ChooseRawFile(),
         {true},
         {true},
         nothing,
         nothing,
         false,
         {"Thlst_raw.txt", "Thprv.txt"},
         {{kRawFilePath, SampleGsiFile()}}},
        // The height differences merged into a height sheet of other legs,
        // the old one kept as "Thprv.bak".
        {"ImportRawFileMergingHeights",
         MenuItem5,
         {{"Thprv.txt", "A1 A2 1.234\r\nCP2 N1 9.999 -9.999\r\n"}},
         ChooseRawFile(),
         noAnswers,
         {true},
         nothing,
         {"Unable to create file \"Thprv.bak\"", "Unable to write to file \"Thprv.bak\""},
         false,
         {"Thlst_raw.txt", "Thprv.bak"},
         {{kRawFilePath, SampleGsiFile()}}},
        {"SystemJunctionMethod",
         MenuItem6,
         OneJunctionMeasured(),
         Enable({MenuItem6}),
         noAnswers,
         noAnswers,
         nothing,
         nothing,
         false,
         {"Thlst_sys.txt", "Vemra_sys.txt", "Vemra_sys.svg"}},
        {"SystemRigorousAdjustment",
         MenuItem7,
         OneJunctionMeasured(),
         Enable({MenuItem7}),
         noAnswers,
         noAnswers,
         nothing,
         nothing,
         false,
         {"Thlst_sys_mnk.txt", "Vemra_sys_mnk.txt", "Vemra_sys_mnk.svg"}},
        {"DetailSurvey",
         MenuItem10,
         {{"Obcat.txt",
           "Каталог\r\n  S1  1000.000  2000.000  130.000\r\n"
           "  B1  1100.000  2000.000  120.000\r\n"},
          {"Thpik.txt",
           "ST S1 1.5\r\nBS B1 0 00 00\r\nP1 90 00 00 90 00 00 50 1.5 угол\r\n"
           "P2 45 00 00 88 30 00 70.25 1.5\r\n"}},
         none,
         noAnswers,
         noAnswers,
         nothing,
         nothing,
         false,
         {"Thlst_pik.txt", "Vemra_pik.txt", "Vemra_pik.csv", "Vemra_pik.dxf"}},
        {"ImportRawFileWithSideShots",
         MenuItem5,
         {{"Thpik.txt", "ST A 1.5\r\n"}},
         ChooseRawFile(),
         {true},
         {true},
         nothing,
         nothing,
         false,
         {"Thlst_raw.txt", "Thpik.txt"},
         {{kRawFilePath, SideShotsOnlyGsiFile()}}},
    };
}

INSTANTIATE_TEST_SUITE_P(WritingCommands, CommandFaultSweep, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<SweepCase>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace vemra::test
