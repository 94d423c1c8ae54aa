/*
 * Plays scripted scenarios against a window and reports where it behaves differently from the
 * script. RunContractCase builds one CaseRun per scenario; its Run hands the steps in order to Do,
 * which either acts on the window through the driver or compares what the window shows with what
 * the step expects. A mismatch or an exception becomes a line of text and the next step still
 * runs, so an empty result means the whole scenario held. Steps share run counts, file snapshots
 * and temporary folders, so order matters: UseCommands or UseFolders comes before steps that touch
 * files, and an answer to a box before the step that opens it.
 */
#include "window/WindowContract.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

#include "commands/RegisterCommands.h"
#include "errors/RunTimeError.h"
#include "files/LocalFileSystem.h"
#include "files/SystemReason.h"
#include "files/WorkingFolder.h"
#include "window/FormDefinition.h"
#include "window/InitialText.h"
#include "workfolder/FolderCommands.h"

namespace vemra {
namespace {

using Act = ContractAct;
using Lines = std::vector<std::string>;

// Gives the whole text expected in an error box for a bare message, so "Disk Full" becomes "Disk
// Full." followed by a blank line and the two key hints. Box steps compare the text exactly: pass
// the message without its final period and keep the CR LF pairs.
std::string ErrorText(const std::string& message) {
    return message +
           ".\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the "
           "program.";
}

// The controls disabled at start: every other one is enabled.
const Lines kDisabledAtStart = {"Button4",  "Button5",   "Button6",   "Button9",   "Button12",
                                "Button13", "Button14",  "Button15",  "Button16",  "Button17",
                                "Button18", "Edit14",    "Edit15",    "Edit16",    "Edit17",
                                "Edit18",   "Edit19",    "Edit20",    "Edit21",    "Edit22",
                                "Edit23",   "MenuItem1", "MenuItem2", "MenuItem3", "MenuItem4"};

// A step lists its act, control, text, lines, value and caption, and trailing fields it does not
// need are left out. The value's meaning depends on the act: a yes/no flag, a count, a zero-based
// index, or an enumerator cast to int. Text in braces stands for something known only at run time:
// Do fills in {decimal} for Text steps, and Expand fills in {folder:...} and {reason:...} for
// boxes, captions, tooltips and folder answers. The table copies kDisabledAtStart while it is
// being initialised, so that list has to stay above it.
const std::vector<ContractCase> kCases = {
    {"StartState",
     {
         {Act::OnlyDisabled, {}, {}, kDisabledAtStart},
         {Act::FormTexts},
         {Act::Text, ControlId::Edit24, "20"},
         {Act::Text, ControlId::Edit26, "0{decimal}10"},
         {Act::Text, ControlId::Edit14, "pp2222"},
         {Act::Text, ControlId::Edit13, "И.И. Примеров"},
         {Act::Text, ControlId::Edit1, ""},
         {Act::Layout, {}, {}, {}, static_cast<int>(RightLayout::Listing)},
         {Act::PointCount, {}, {}, {}, 0},
         {Act::FirstLine, ControlId::Memo1, "Работает с разрешением экрана 1600х900"},
         {Act::ReadOnly, ControlId::Memo1, {}, {}, 1},
         {Act::ReadOnly, ControlId::Memo2, {}, {}, 1},
         {Act::ReadOnly, ControlId::Memo3, {}, {}, 1},
         {Act::Open, {}, {}, {}, 1},
     }},
    {"PaneLinesAsTheyStand",
     {
         {Act::SetLines,
          ControlId::Memo2,
          {},
          {"     pp2222", "", "  T1   232 31 48  ", "Всего точек:     7"}},
         {Act::AddLine, ControlId::Memo2, "-----------------------"},
         {Act::Lines,
          ControlId::Memo2,
          {},
          {"     pp2222", "", "  T1   232 31 48  ", "Всего точек:     7",
           "-----------------------"}},
         {Act::ClearLines, ControlId::Memo1},
         {Act::Lines, ControlId::Memo1, {}, {}},
         {Act::AddLine, ControlId::Memo1, ""},
         {Act::Lines, ControlId::Memo1, {}, {""}},
         {Act::SetLines, ControlId::Memo1, {}, {}},
         {Act::Lines, ControlId::Memo1, {}, {}},
         // Bytes that are not UTF-8 come back as they went in.
         {Act::SetLines, ControlId::Memo3, {}, {"\xcf\xf0\xe8\xec\xe5\xf0"}},
         {Act::Lines, ControlId::Memo3, {}, {"\xcf\xf0\xe8\xec\xe5\xf0"}},
         // The sheet under the edit lock and locked again keeps its lines.
         {Act::SetLines, ControlId::Memo2, {}, {"pp2222", "pp1111 56 25 48"}},
         {Act::SetReadOnly, ControlId::Memo2, {}, {}, 0},
         {Act::ReadOnly, ControlId::Memo2, {}, {}, 0},
         {Act::AddLine, ControlId::Memo2, "c"},
         {Act::Lines, ControlId::Memo2, {}, {"pp2222", "pp1111 56 25 48", "c"}},
         {Act::SetReadOnly, ControlId::Memo2, {}, {}, 1},
         {Act::ReadOnly, ControlId::Memo2, {}, {}, 1},
         {Act::Lines, ControlId::Memo2, {}, {"pp2222", "pp1111 56 25 48", "c"}},
     }},
    // A pane switched to the state it is in is left alone: lines loaded
    // from a file and not shown yet are not read again then.
    {"SwitchToTheSameStateLeavesPendingLinesAlone",
     {
         {Act::UseCommands},
         {Act::WriteFile, {}, "Thdat.txt", {"pp2222", "pp1111 56 25 48"}},
         {Act::LoadFile, ControlId::Memo2, "Thdat.txt"},
         {Act::WriteFile, {}, "Thdat.txt", {}, 1},
         {Act::SetReadOnly, ControlId::Memo2, {}, {}, 1},
         {Act::BoxCount, {}, {}, {}, 0},
         {Act::ReadOnly, ControlId::Memo2, {}, {}, 1},
         {Act::WriteFile, {}, "Thdat.txt", {"pp2222", "pp1111 56 25 48"}},
         {Act::FirstLine, ControlId::Memo2, "pp2222"},
         {Act::Lines, ControlId::Memo2, {}, {"pp2222", "pp1111 56 25 48"}},
         {Act::BoxCount, {}, {}, {}, 0},
     }},
    {"EditChangesRunTheirHandlerOncePerChange",
     {
         {Act::CountRuns, ControlId::Edit2},
         {Act::SetText, ControlId::Edit2, "593000.000"},
         {Act::SetText, ControlId::Edit2, "593000.000"},
         {Act::Runs, ControlId::Edit2, {}, {}, 1},
         {Act::Text, ControlId::Edit2, "593000.000"},
         {Act::CountRuns, ControlId::Edit3},
         {Act::Type, ControlId::Edit3, "59"},
         {Act::Runs, ControlId::Edit3, {}, {}, 2},
         {Act::Text, ControlId::Edit3, "59"},
     }},
    // Point names: eight characters, not bytes, typed or set.
    {"NameEditsKeepEightCharacters",
     {
         {Act::Type, ControlId::Edit1, "Helen123456"},
         {Act::Text, ControlId::Edit1, "Helen123"},
         {Act::SetText, ControlId::Edit5, "Пункт12345"},
         {Act::Text, ControlId::Edit5, "Пункт123"},
     }},
    {"ClicksRunOnlyEnabledButtonsAndCommandsPressAny",
     {
         {Act::CountRuns, ControlId::Button1},
         {Act::Click, ControlId::Button1},
         {Act::Runs, ControlId::Button1, {}, {}, 1},
         {Act::CountRuns, ControlId::Button18},
         {Act::Click, ControlId::Button18},
         {Act::Runs, ControlId::Button18, {}, {}, 0},
         {Act::Press, ControlId::Button18},
         {Act::Runs, ControlId::Button18, {}, {}, 1},
     }},
    {"ErrorInANestedChangeAbandonsTheCommandThatSetTheText",
     {
         {Act::Fail, ControlId::Edit1, "Invalid input"},
         {Act::SetTextAndFinish,
          ControlId::Button1,
          {},
          {"T8"},
          static_cast<int>(ControlId::Edit1)},
         {Act::AnswerErrorBox, {}, {}, {}, 0},
         {Act::Click, ControlId::Button1},
         {Act::Finished, {}, {}, {}, 0},
         {Act::BoxCount, {}, {}, {}, 1},
         {Act::Box, {}, ErrorText("Invalid input"), {"error"}, 0},
         {Act::Open, {}, {}, {}, 1},
         {Act::Idle},
     }},
    {"ErrorBoxOkKeepsTheWindowAndCancelEndsIt",
     {
         {Act::Fail, ControlId::Button7, "Disk Full"},
         {Act::AnswerErrorBox, {}, {}, {}, 0},
         {Act::AnswerErrorBox, {}, {}, {}, 1},
         {Act::Click, ControlId::Button7},
         {Act::BoxCount, {}, {}, {}, 1},
         {Act::Box, {}, ErrorText("Disk Full"), {"error"}, 0},
         {Act::Open, {}, {}, {}, 1},
         {Act::Idle},
         {Act::Click, ControlId::Button7},
         {Act::BoxCount, {}, {}, {}, 2},
         {Act::Open, {}, {}, {}, 0},
     }},
    {"ExitEndsTheProgramWithoutAQuestion",
     {
         {Act::Click, ControlId::BitBtn1},
         {Act::Open, {}, {}, {}, 0},
         {Act::BoxCount, {}, {}, {}, 0},
     }},
    {"QuestionsAndInformationGoThroughTheBoxes",
     {
         {Act::AnswerQuestion, {}, {}, {}, 1},
         {Act::AnswerQuestion, {}, {}, {}, 0},
         {Act::Ask, {}, "Создать тестовый пример в файлах Obcat.txt и Thdat.txt ?", {}, 1, "TEST"},
         {Act::Ask,
          {},
          "В каталоге уже есть файл Thdat.txt Перезаписать?",
          {},
          0,
          "Создание нового файла Thdat.txt"},
         {Act::Inform, {}, "В каталоге нет файла Obcat.txt"},
         {Act::BoxCount, {}, {}, {}, 3},
         {Act::Box,
          {},
          "В каталоге уже есть файл Thdat.txt Перезаписать?",
          {"question"},
          1,
          "Создание нового файла Thdat.txt"},
         {Act::Box, {}, "В каталоге нет файла Obcat.txt", {"information"}, 2},
     }},
    {"TypingTheNewPointEnablesButton4",
     {
         {Act::UseCommands},
         {Act::Type, ControlId::Edit1, "T8"},
         {Act::Type, ControlId::Edit2, "593000"},
         {Act::Type, ControlId::Edit3, "2325000"},
         {Act::Enabled, ControlId::Button4, {}, {}, 0},
         {Act::Type, ControlId::Edit4, "0"},
         {Act::Enabled, ControlId::Button4, {}, {}, 1},
         {Act::SetText, ControlId::Edit1, ""},
         {Act::Enabled, ControlId::Button4, {}, {}, 1},
     }},
    // The guided entry of a sheet: after each step the focus stands in the
    // field typed next, its text selected so that typing replaces it (never
    // in a tolerance the next keys would overwrite); after the closing, on
    // the computation.
    {"SheetEntryFocusesTheFieldTypedNext",
     {
         {Act::UseCommands},
         {Act::Click, ControlId::Button19},
         {Act::Focus, ControlId::Edit14},
         {Act::Click, ControlId::Button13},
         {Act::Focus, ControlId::Edit18},
         {Act::Click, ControlId::Button14},
         {Act::Focus, ControlId::Edit18},
         {Act::Click, ControlId::Button15},
         {Act::Focus, ControlId::Button3},
         {Act::Text, ControlId::Edit24, "20"},
     }},
    // The test example and its computation by clicks: the listing and the
    // coordinate file of the worked example byte for byte, the listing in
    // its pane, the report commands and the listing's menu opened up.
    {"TestExampleAndItsComputation",
     {
         {Act::UseCommands},
         {Act::AnswerQuestion, {}, {}, {}, 1},
         {Act::Click, ControlId::Button10},
         {Act::BoxCount, {}, {}, {}, 2},
         {Act::Box,
          {},
          "Создать тестовый пример в файлах Obcat.txt и Thdat.txt ?",
          {"question"},
          0,
          "TEST"},
         {Act::Box,
          {},
          "В каталоге созданы тестовые файлы Obcat.txt и Thdat.txt",
          {"information"},
          1},
         {Act::Click, ControlId::Button3},
         {Act::SameAsFixture, {}, "Thlst.txt"},
         {Act::SameAsFixture, {}, "Vemra.txt"},
         {Act::LinesOfFile, ControlId::Memo3, "Thlst.txt"},
         {Act::Enabled, ControlId::Button6, {}, {}, 1},
         {Act::Enabled, ControlId::Button9, {}, {}, 1},
         {Act::Enabled, ControlId::Button18, {}, {}, 1},
         {Act::Enabled, ControlId::MenuItem1, {}, {}, 1},
         {Act::Enabled, ControlId::MenuItem4, {}, {}, 1},
         {Act::Enabled, ControlId::Button12, {}, {}, 0},
     }},
    // --- The object folders ---------------------------------------------
    // Another object's folder: the window starts afresh there, and the
    // object left keeps every file as it was.
    {"OpenedFolderStartsAfresh",
     {
         {Act::UseFolders, {}, {}, {"Объект А", "Объект Б"}},
         {Act::Caption, {}, std::string(WindowCaption()) + " — {folder:Объект А}"},
         {Act::ToolTip, ControlId::Button1, "Папка объекта: {folder:Объект А}"},
         {Act::ToolTip, ControlId::Button3, "Папка объекта: {folder:Объект А}"},
         {Act::AnswerQuestion, {}, {}, {}, 1},
         {Act::Click, ControlId::Button10},
         {Act::Click, ControlId::Button3},
         {Act::SameAsFixture, {}, "Thlst.txt"},
         {Act::Enabled, ControlId::Button6, {}, {}, 1},
         {Act::Click, ControlId::Button9},
         {Act::Type, ControlId::Edit1, "T9"},
         {Act::Type, ControlId::Edit6, " 2"},
         {Act::KeepFiles, {}, "Объект А"},
         {Act::AnswerFolderDialog, {}, "{folder:Объект Б}"},
         {Act::Click, ControlId::MenuItem8},
         {Act::BoxCount, {}, {}, {}, 2},
         {Act::Caption, {}, std::string(WindowCaption()) + " — {folder:Объект Б}"},
         {Act::ToolTip, ControlId::Button2, "Папка объекта: {folder:Объект Б}"},
         {Act::OnlyDisabled, {}, {}, kDisabledAtStart},
         {Act::FormTexts},
         {Act::Layout, {}, {}, {}, static_cast<int>(RightLayout::Listing)},
         {Act::PointCount, {}, {}, {}, 0},
         {Act::FirstLine, ControlId::Memo1, "Работает с разрешением экрана 1600х900"},
         {Act::ReadOnly, ControlId::Memo2, {}, {}, 1},
         {Act::SameFiles, {}, "Объект А"},
         // The commands work in the new folder: no catalog there yet.
         {Act::Click, ControlId::Button1},
         {Act::BoxCount, {}, {}, {}, 3},
         {Act::FileIn, {}, "Объект Б/Obcat.txt", {}, 0},
         {Act::AnswerQuestion, {}, {}, {}, 1},
         {Act::Click, ControlId::Button10},
         {Act::FileIn, {}, "Объект Б/Obcat.txt", {}, 1},
         {Act::SameFiles, {}, "Объект А"},
     }},
    // The tolerances typed for an object come back when its folder is
    // opened again; another folder opens with the form's own, and a
    // tolerance that is no number is not kept.
    {"TolerancesKeptPerObjectFolder",
     {
         {Act::UseFolders, {}, {}, {"Объект А", "Объект Б"}},
         {Act::SetText, ControlId::Edit24, ""},
         {Act::Type, ControlId::Edit24, "15"},
         {Act::Type, ControlId::Edit25, "0"},
         {Act::AnswerFolderDialog, {}, "{folder:Объект Б}"},
         {Act::Click, ControlId::MenuItem8},
         {Act::Caption, {}, std::string(WindowCaption()) + " — {folder:Объект Б}"},
         {Act::Text, ControlId::Edit24, "20"},
         {Act::Text, ControlId::Edit25, "3000"},
         {Act::Text, ControlId::Edit26, "0{decimal}10"},
         {Act::Type, ControlId::Edit26, "x"},
         {Act::AnswerFolderDialog, {}, "{folder:Объект А}"},
         {Act::Click, ControlId::MenuItem8},
         {Act::Text, ControlId::Edit24, "15"},
         {Act::Text, ControlId::Edit25, "30000"},
         {Act::Text, ControlId::Edit26, "0{decimal}10"},
         {Act::ChooseRecent, ControlId::Memo1, {}, {}, 0},
         {Act::Caption, {}, std::string(WindowCaption()) + " — {folder:Объект Б}"},
         {Act::Text, ControlId::Edit24, "20"},
         {Act::Text, ControlId::Edit26, "0{decimal}10"},
         {Act::BoxCount, {}, {}, {}, 0},
     }},
    {"FolderDialogCancelledOrRefusedChangesNothing",
     {
         {Act::UseFolders, {}, {}, {"Объект А"}},
         {Act::AnswerQuestion, {}, {}, {}, 1},
         {Act::Click, ControlId::Button10},
         {Act::Click, ControlId::Button2},
         {Act::BoxCount, {}, {}, {}, 2},
         {Act::AnswerFolderDialog, {}, {}, {}, 1},
         {Act::Click, ControlId::MenuItem8},
         {Act::BoxCount, {}, {}, {}, 2},
         {Act::AnswerFolderDialog, {}, "{folder:нет такой}"},
         {Act::Click, ControlId::MenuItem8},
         {Act::Box,
          {},
          "Не удалось открыть папку объекта «{folder:нет такой}»: {reason:ENOENT}.",
          {"information"},
          2},
         {Act::AnswerFolderDialog, {}, "{folder:Объект А}/Obcat.txt"},
         {Act::Click, ControlId::MenuItem8},
         {Act::Box,
          {},
          "Не удалось открыть папку объекта «{folder:Объект А}/Obcat.txt»: {reason:ENOTDIR}.",
          {"information"},
          3},
         {Act::Caption, {}, std::string(WindowCaption()) + " — {folder:Объект А}"},
         {Act::Enabled, ControlId::Button16, {}, {}, 0},
         {Act::LinesOfFile, ControlId::Memo2, "Thdat.txt"},
         {Act::RecentMenu, ControlId::Memo1, {}, {}, 0},
     }},
    // An open edit lock is asked about first; leaving drops the edit and
    // writes nothing.
    {"OpenEditLockIsAskedAboutFirst",
     {
         {Act::UseFolders, {}, {}, {"Объект А", "Объект Б"}},
         {Act::AnswerQuestion, {}, {}, {}, 1},
         {Act::Click, ControlId::Button10},
         {Act::Click, ControlId::Button8},
         {Act::AnswerQuestion, {}, {}, {}, 1},
         {Act::Click, ControlId::Button16},
         {Act::ReadOnly, ControlId::Memo2, {}, {}, 0},
         {Act::KeepFiles, {}, "Объект А"},
         {Act::BoxCount, {}, {}, {}, 4},
         {Act::AnswerQuestion, {}, {}, {}, 0},
         {Act::Click, ControlId::MenuItem8},
         {Act::Box,
          {},
          std::string(kLeaveEditQuestion),
          {"question"},
          4,
          std::string(kOpenFolderCaption)},
         {Act::BoxCount, {}, {}, {}, 5},
         {Act::ReadOnly, ControlId::Memo2, {}, {}, 0},
         {Act::Enabled, ControlId::Button17, {}, {}, 1},
         {Act::Caption, {}, std::string(WindowCaption()) + " — {folder:Объект А}"},
         {Act::AnswerQuestion, {}, {}, {}, 1},
         {Act::AnswerFolderDialog, {}, "{folder:Объект Б}"},
         {Act::Click, ControlId::MenuItem8},
         {Act::Caption, {}, std::string(WindowCaption()) + " — {folder:Объект Б}"},
         {Act::ReadOnly, ControlId::Memo2, {}, {}, 1},
         {Act::FirstLine, ControlId::Memo2,
          "2. Создать файл Thdat.txt - Ведомость линейно-угловых измерений с полевыми данными "
          "хода: вручную в текстовом редакторе или панелью ввода под этим окном."},
         {Act::Enabled, ControlId::Button17, {}, {}, 0},
         {Act::Enabled, ControlId::Button2, {}, {}, 1},
         {Act::SameFiles, {}, "Объект А"},
     }},
    // The folders opened last, newest first, without the working folder; a
    // folder gone is shown disabled.
    {"RecentFoldersNewestFirst",
     {
         {Act::UseFolders, {}, {}, {"Объект А", "Объект Б", "Объект В"}},
         {Act::RecentMenu, ControlId::Memo2, {}, {}, 0},
         {Act::AnswerFolderDialog, {}, "{folder:Объект Б}"},
         {Act::Click, ControlId::MenuItem8},
         {Act::AnswerFolderDialog, {}, "{folder:Объект В}"},
         {Act::Click, ControlId::MenuItem8},
         {Act::RecentMenu, ControlId::Memo1, {}, {"{folder:Объект Б}", "{folder:Объект А}"}, 1},
         {Act::RemoveFolder, {}, "Объект А"},
         {Act::RecentMenu,
          ControlId::Memo2,
          {},
          {"{folder:Объект Б}", "{folder:Объект А} (нет)"},
          1},
         {Act::ChooseRecent, ControlId::Memo2, {}, {}, 0},
         {Act::Caption, {}, std::string(WindowCaption()) + " — {folder:Объект Б}"},
         {Act::RecentMenu,
          ControlId::Memo1,
          {},
          {"{folder:Объект В}", "{folder:Объект А} (нет)"},
          1},
         {Act::BoxCount, {}, {}, {}, 0},
     }},
};

// Renders lines for a failure message, for example {"a", "", "b"}. The quotes make empty lines and
// trailing blanks visible, and an empty list shows as {}. Quotes inside a line are not escaped.
std::string Show(const Lines& lines) {
    std::string shown = "{";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        shown += (i ? ", \"" : "\"") + lines[i] + "\"";
    }
    return shown + "}";
}

// Reads in binary mode so that CR LF pairs survive, since files are compared byte for byte. A file
// that cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A file's lines as a pane shows them: CR LF or LF ends a line.
Lines LinesOf(const std::string& bytes) {
    Lines lines;
    std::size_t start = 0;
    // For "a\r\nb" the first pass finds the LF at 2, cuts the CR and stores "a"; the second starts
    // at 3, finds no LF and stores "b". Text that ends with a line break gives no extra empty
    // line, so "a\r\n" is one line and an empty file is none.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::size_t cut = end;
        // The test against start keeps the look-back inside the current line. Without it an empty
        // first line would index before the beginning of the string.
        if (cut > start && bytes[cut - 1] == '\r') {
            --cut;
        }
        lines.push_back(bytes.substr(start, cut - start));
        start = end + 1;
    }
    return lines;
}

// One run of a case: the state its bound commands share.
class CaseRun {
  public:
    // Both arguments are kept as references, so the case and the driver must outlive the run.
    CaseRun(const ContractCase& contractCase, ContractDriver& driver)
        : case_(contractCase), driver_(driver) {}

    // Cleans up however the steps went. The order matters: first the handlers are unbound, then
    // the file objects are released, and last the folders those objects worked in are deleted.
    ~CaseRun() {
        // The commands bound here refer to this run and its folder.
        for (std::size_t i = 0; i < kControlCount; ++i) {
            // The run keeps no list of what it bound, so it clears the handler of each control. A
            // handler left behind would hold a pointer to this destroyed object or a reference to
            // its file objects.
            driver_.Commands().Bind(static_cast<ControlId>(i), nullptr);
        }
        driver_.Commands().BindFolders(nullptr, nullptr);
        std::error_code ignored;
        // An empty path means that UseCommands never ran and there is nothing to delete. The error
        // code overload is used because an exception leaving a destructor would end the program.
        if (!folder_.empty()) {
            files_.reset();
            std::filesystem::remove_all(folder_, ignored);
        }
        if (!root_.empty()) {
            workingFolder_.reset();
            std::filesystem::remove_all(root_, ignored);
        }
    }
    // Bound handlers hold the address of this object and its destructor deletes the folders, so a
    // copy would pull the folders away from under the other one.
    CaseRun(const CaseRun&) = delete;
    CaseRun& operator=(const CaseRun&) = delete;

    // The step index is a member because Fail reads it to name the step. An exception counts as a
    // failure of its step and the loop goes on, so one broken step can bring further failures in
    // the steps that build on it.
    std::vector<std::string> Run() {
        for (step_ = 0; step_ < case_.steps.size(); ++step_) {
            try {
                Do(case_.steps[step_]);
            } catch (const std::exception& error) {
                Fail(std::string("threw ") + error.what());
            }
        }
        return failures_;
    }

  private:
    // Produces lines such as "StartState, step 3 (Edit24): ..." with steps counted from 1. A step
    // written with {} for its control still prints a control name, that of ControlId zero, which
    // says nothing about the step.
    void Fail(const std::string& what) {
        failures_.push_back(case_.name + ", step " + std::to_string(step_ + 1) + " (" +
                            std::string(ControlName(case_.steps[step_].control)) + "): " + what);
    }
    // Both values must have the same type, which is why the callers cast sizes and enumerators to
    // int first. The message is built before the comparison, even when the step holds, and by
    // convention it tells what was found.
    template <typename T>
    void Expect(const T& found, const T& expected, const std::string& what) {
        if (!(found == expected)) {
            Fail(what);
        }
    }
    // Compares number, order and exact bytes of the lines, and shows both lists in full when they
    // differ.
    void ExpectLines(const Lines& found, const Lines& expected) {
        if (found != expected) {
            Fail("lines " + Show(found) + " instead of " + Show(expected));
        }
    }

    // Carries out one step. Acts that change something go through the driver or the window, while
    // checks report through Expect or Fail and do not stop the case. An exception thrown here is
    // caught in Run and charged to the step at hand.
    void Do(const ContractStep& s) {
        Window& window = driver_.Subject();
        switch (s.act) {
            case Act::Click:
                driver_.Click(s.control);
                break;
            case Act::Type:
                // Typed keys are added to the text already in the field: the tolerance case types
                // "0" into "3000" and expects "30000". Each key is a change of its own, so typing
                // "59" must run the change handler twice.
                driver_.Type(s.control, s.text);
                break;
            case Act::Press:
                // Goes to the window directly, not through the driver's click. The Button18 case
                // relies on the difference: a click on the disabled button must run nothing, while
                // Press must run its command.
                window.Press(s.control);
                break;
            case Act::SetText:
                // The whole text counts as one change. Setting "593000.000" twice must run the
                // change handler once, because the second call changes nothing.
                window.SetText(s.control, s.text);
                break;
            case Act::SetLines:
                window.SetLines(s.control, s.lines);
                break;
            case Act::AddLine:
                window.AddLine(s.control, s.text);
                break;
            case Act::ClearLines:
                window.ClearLines(s.control);
                break;
            case Act::SetReadOnly:
                window.SetReadOnly(s.control, s.value != 0);
                break;
            case Act::LoadFile:
                // Needs UseCommands earlier in the case, since UseFolders does not create files_.
                window.SetLinesFromFile(s.control, *files_, s.text);
                break;
            case Act::WriteFile:
                // A nonzero value removes the file instead of writing it.
                WriteFile(s.text, s.lines, s.value != 0);
                break;
            case Act::Ask: {
                // The answer has to be given by an earlier AnswerQuestion step. A value of 1
                // expects yes and 0 expects no.
                const bool yes = window.AskQuestion(s.text, s.caption);
                Expect(yes, s.value != 0, "answered " + std::to_string(yes));
                break;
            }
            case Act::Inform:
                window.ShowInformation(BoxRole::Refusal, s.text);
                break;
            case Act::CountRuns:
                // Replaces the control's command with a counter that a later Runs step reads. The
                // control is captured by value, while the count lives in this object, so the
                // handler must be unbound before the run ends.
                driver_.Commands().Bind(s.control,
                                        [this, control = s.control] { ++runs_[control]; });
                break;
            case Act::Fail:
                // Nothing is thrown at this step; the error leaves the handler when the control is
                // later clicked or changed. The message is copied into the handler, and the box
                // expected then shows it as ErrorText builds it.
                driver_.Commands().Bind(s.control,
                                        [message = s.text] { throw RunTimeError(message); });
                break;
            case Act::SetTextAndFinish:
                // The fields take on other meanings here: value is the control whose text is set
                // and the first line is the text. If the handler of that nested change throws, the
                // assignment to finished_ is never reached, which is what a Finished step with
                // value 0 checks. The step is captured by copy and the window by reference.
                driver_.Commands().Bind(s.control, [this, &window, s] {
                    window.SetText(static_cast<ControlId>(s.value), s.lines.at(0));
                    finished_ = true;
                });
                break;
            case Act::UseCommands:
                UseCommands(window);
                break;
            case Act::AnswerQuestion:
                // Several answers can be given ahead and are expected to be used in the order
                // given: the case that stores 1 and then 0 expects yes to its first question and
                // no to its second.
                driver_.AnswerQuestion(s.value != 0);
                break;
            case Act::AnswerErrorBox:
                // A value of 0 answers OK, and any other value answers Cancel.
                driver_.AnswerErrorBox(s.value != 0 ? ErrorBoxAnswer::Cancel : ErrorBoxAnswer::Ok);
                break;
            case Act::OnlyDisabled:
                // Checks both directions: a listed control must be disabled and an unlisted one
                // enabled. Equality of the two flags is the mismatch: with Button4 listed but
                // enabled, both are true and the failure reads "Button4 enabled".
                for (std::size_t i = 0; i < kControlCount; ++i) {
                    const auto control = static_cast<ControlId>(i);
                    bool disabled = false;
                    for (const std::string& name : s.lines) {
                        disabled = disabled || name == ControlName(control);
                    }
                    if (window.IsEnabled(control) == disabled) {
                        Fail(std::string(ControlName(control)) +
                             (disabled ? " enabled" : " disabled"));
                    }
                }
                break;
            case Act::FormTexts:
                // Takes the expected texts from the form definition instead of the table and looks
                // at the edit fields alone. InitialText receives the window's separators, so
                // numbers are expected with the separators in use there.
                for (const FormControl& row : FormControls()) {
                    if (row.kind == ControlKind::Edit) {
                        // The result is dereferenced unchecked, so the name of an edit row has to
                        // be one that ControlFromName knows.
                        const ControlId edit = *ControlFromName(row.name);
                        const std::string expected = InitialText(row, window.Separators());
                        Expect(window.Text(edit), expected,
                               std::string(row.name) + " reads \"" + window.Text(edit) + "\"");
                    }
                }
                break;
            case Act::Enabled:
                // The message names the state found, which is the opposite of the expected one:
                // "disabled" is reported when the step wanted the control enabled. ReadOnly and
                // Open steps word theirs the same way.
                Expect(window.IsEnabled(s.control), s.value != 0,
                       s.value != 0 ? "disabled" : "enabled");
                break;
            case Act::Text: {
                std::string expected = s.text;
                // Replaces the first {decimal} alone; 9 is the length of that placeholder. With a
                // comma as separator "0{decimal}10" is expected as "0,10". Expand is not applied
                // here, so folder placeholders do not work in Text steps.
                if (const auto at = expected.find("{decimal}"); at != std::string::npos) {
                    expected.replace(at, 9, window.Separators().decimal);
                }
                const std::string found = window.Text(s.control);
                Expect(found, expected, "\"" + found + "\" instead of \"" + expected + "\"");
                break;
            }
            case Act::Lines:
                ExpectLines(window.Lines(s.control), s.lines);
                break;
            case Act::FirstLine: {
                // A pane without lines reads as "(none)", so the step fails with a readable
                // message instead of using an empty optional.
                const std::string first = window.FirstLine(s.control).value_or("(none)");
                Expect(first, s.text, "first line \"" + first + "\"");
                break;
            }
            case Act::LinesOfFile:
                // The expected lines come from the file in the working folder at this moment, not
                // from the table.
                ExpectLines(window.Lines(s.control), LinesOf(ReadBytes(WorkingPath() / s.text)));
                break;
            case Act::ReadOnly:
                Expect(window.IsReadOnly(s.control), s.value != 0,
                       s.value != 0 ? "editable" : "read-only");
                break;
            case Act::Layout:
                // The table stores the layout as an int, so the window's enumerator is cast to
                // match.
                Expect(static_cast<int>(window.CurrentRightLayout()), s.value, "another layout");
                break;
            case Act::PointCount:
                Expect(window.PointCount(), s.value,
                       "point count " + std::to_string(window.PointCount()));
                break;
            case Act::Runs:
                // Indexing the map creates a zero for a control whose handler has not run, so a
                // step may expect 0 runs.
                Expect(runs_[s.control], s.value, "ran " + std::to_string(runs_[s.control]));
                break;
            case Act::Finished:
                Expect(finished_, s.value != 0, finished_ ? "finished" : "not finished");
                break;
            case Act::BoxCount: {
                // The count adds up over the case and is not reset between steps: the error box
                // case expects 1 after the first click and 2 after the second.
                const auto shown = static_cast<int>(driver_.Shown().size());
                Expect(shown, s.value, std::to_string(shown) + " boxes");
                break;
            }
            case Act::Box: {
                const std::vector<ShownBox> shown = driver_.Shown();
                const auto index = static_cast<std::size_t>(s.value);
                // The index comes from the table and the list from the window, so a box that was
                // never shown must be reported here before it is used as a subscript.
                if (index >= shown.size()) {
                    Fail("no box " + std::to_string(index));
                    break;
                }
                const ShownBox& box = shown[index];
                // Kind, text and caption are checked one by one, so a single box can give up to
                // three failures. The text alone is expanded, because it may name a temporary
                // folder or a system error.
                Expect(box.kind, s.lines.at(0), "a box of kind " + box.kind);
                Expect(box.text, Expand(s.text), "the box says \"" + box.text + "\"");
                Expect(box.caption, s.caption, "the box's caption \"" + box.caption + "\"");
                break;
            }
            case Act::Open:
                Expect(driver_.IsOpen(), s.value != 0, s.value != 0 ? "ended" : "still open");
                break;
            case Act::Focus: {
                const std::optional<ControlId> focused = driver_.FocusedControl();
                // When nothing has the focus the optional is empty and differs from any control.
                // For an edit field the selection must also equal its whole text, so that the next
                // key replaces it; for other controls the focus is enough.
                if (focused != s.control) {
                    Fail("the focus is on " +
                         (focused ? std::string(ControlName(*focused)) : std::string("none")));
                } else if (IsEdit(s.control)) {
                    const std::string selected = driver_.SelectedText(s.control);
                    Expect(selected, window.Text(s.control), "\"" + selected + "\" selected");
                }
                break;
            }
            case Act::Idle:
                // After an error has broken off a command, no command may still count as running.
                Expect(driver_.Commands().IsRunning(), false, "a command still running");
                break;
            case Act::SameAsFixture:
                // The files are compared before the call and only the result is passed on, so a
                // failure names the file without printing its contents.
                Expect(ReadBytes(WorkingPath() / s.text) ==
                           ReadBytes(driver_.TestExampleFixtures() / s.text),
                       true, s.text + " differs from the hand-made file");
                break;
            case Act::UseFolders:
                UseFolders(window, s.lines);
                break;
            case Act::AnswerFolderDialog:
                // A nonzero value stands for a cancelled dialog and is passed as an empty
                // optional. The path is expanded now, not when the dialog opens, so the folder
                // should already be in the state the case means.
                driver_.AnswerFolderDialog(s.value != 0 ? std::nullopt
                                                        : std::optional(Expand(s.text)));
                break;
            case Act::Caption: {
                const std::string found = driver_.Caption();
                Expect(found, Expand(s.text), "the caption \"" + found + "\"");
                break;
            }
            case Act::ToolTip: {
                const std::string found = driver_.ToolTip(s.control);
                Expect(found, Expand(s.text), "the tooltip \"" + found + "\"");
                break;
            }
            case Act::RecentMenu: {
                // The enabled state and the entries are checked separately. An empty menu is
                // expected to be disabled, which the cases write as no lines and value 0.
                Expect(driver_.RecentFolderMenuEnabled(s.control), s.value != 0,
                       s.value != 0 ? "the recent folders disabled" : "the recent folders enabled");
                Lines found;
                for (const RecentFolder& entry : driver_.RecentFolderMenu(s.control)) {
                    // The mark for a folder that is gone is added here from the entry's flag, so
                    // that a plain list of strings can express both path and presence. Expected
                    // lines in the table must end with the same mark.
                    found.push_back(entry.path + (entry.present ? "" : " (нет)"));
                }
                Lines expected;
                for (const std::string& line : s.lines) {
                    expected.push_back(Expand(line));
                }
                ExpectLines(found, expected);
                break;
            }
            case Act::ChooseRecent:
                // The value is a zero-based position in the menu as it stands now. Opening a
                // folder reorders the menu, so the same 0 can mean another folder later in the
                // case.
                driver_.ChooseRecentFolder(s.control, static_cast<std::size_t>(s.value));
                break;
            case Act::RemoveFolder:
                // This overload throws when the deletion fails, and Run reports that as a failure
                // of the step.
                std::filesystem::remove_all(FolderOf(s.text));
                break;
            case Act::KeepFiles:
                // The snapshot is stored under the folder's name, and keeping the same folder
                // again replaces it.
                kept_[s.text] = FilesOf(FolderOf(s.text));
                break;
            case Act::SameFiles:
                // Whole snapshots are compared, so an added, a removed and a changed file all
                // count. KeepFiles has to run first for the same name, since the lookup otherwise
                // yields an empty snapshot.
                Expect(FilesOf(FolderOf(s.text)) == kept_[s.text], true,
                       "the files of " + s.text + " changed");
                break;
            case Act::FileIn: {
                // The text must have the form folder/file and is split at its first slash: "Объект
                // Б/Obcat.txt" becomes the folder "Объект Б" and the file "Obcat.txt".
                const auto slash = s.text.find('/');
                const std::filesystem::path file =
                    FolderOf(s.text.substr(0, slash)) / s.text.substr(slash + 1);
                Expect(std::filesystem::exists(file), s.value != 0,
                       s.text + (s.value != 0 ? " missing" : " present"));
                break;
            }
        }
    }

    // The folder of the case, or the working folder of UseFolders.
    std::filesystem::path WorkingPath() const {
        // The working folder is asked for its path on each call, so file steps follow the window
        // when it opens another object's folder. The folder of UseCommands stays the same for the
        // whole case.
        return workingFolder_ ? PathFromUtf8(workingFolder_->Path()) : folder_;
    }

    // Makes sense after UseFolders has set root_. The names in the table are UTF-8 and go through
    // PathFromUtf8, because a path built from a plain string would be read in the platform's own
    // encoding.
    std::filesystem::path FolderOf(const std::string& name) const {
        return root_ / PathFromUtf8(name);
    }

    // The full path as the program shows it: the folder's own, as the file
    // layer opens it; a missing folder's as the case names it.
    std::string FullPathOf(const std::string& name) const {
        const std::filesystem::path folder = FolderOf(name);
        if (std::filesystem::is_directory(folder)) {
            // A short-lived file system object supplies the path in the program's own spelling,
            // which may differ from the one put together from the temporary folder.
            return LocalFileSystem(folder).FolderPath();
        }
        // In C++20 u8string returns char8_t characters, a type of its own, so the bytes are copied
        // over into an ordinary string.
        const std::u8string path = folder.u8string();
        return {path.begin(), path.end()};
    }

    // Replaces the known placeholders and leaves other text as it is. In "{folder:Объект
    // А}/Obcat.txt" the braces enclose "folder:Объект А", substr(7) drops the prefix, and the full
    // path takes the place of the braces in front of "/Obcat.txt". System reasons are looked up at
    // run time because their wording depends on the system. A placeholder needs its closing brace.
    std::string Expand(std::string text) const {
        for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at)) {
            const std::size_t end = text.find('}', at);
            const std::string inside = text.substr(at + 1, end - at - 1);
            std::string by;
            if (inside.starts_with("folder:")) {
                by = FullPathOf(inside.substr(7));
            } else if (inside == "reason:ENOENT") {
                by = SystemReason(ENOENT);
            } else if (inside == "reason:ENOTDIR") {
                by = SystemReason(ENOTDIR);
            } else {
                // An unknown placeholder stays in the text. Stepping past its opening brace is
                // what keeps the loop from finding the same one for ever.
                ++at;
                continue;
            }
            text.replace(at, end - at + 1, by);
            // The search resumes behind the inserted text, so a brace inside a folder path is not
            // taken for a placeholder.
            at += by.size();
        }
        return text;
    }

    // Maps file names to contents for one folder, without descending into subfolders. The map
    // sorts by name, so the order in which the directory is listed does not affect a comparison. A
    // missing folder throws, which fails the step.
    static std::map<std::string, std::string> FilesOf(const std::filesystem::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::u8string name = entry.path().filename().u8string();
            files[std::string(name.begin(), name.end())] = ReadBytes(entry.path());
        }
        return files;
    }

    // Creates the named folders under a fresh root and opens the first of them, so the list must
    // not be empty. From then on WorkingPath follows workingFolder_.
    void UseFolders(Window& window, const Lines& names) {
        // The counter outlives the single run. A later run may sit at the same address, and the
        // number still gives its folder another name within this process.
        static int made = 0;
        std::ostringstream name;
        name << "vemra-folders-" << static_cast<const void*>(this) << "-" << ++made;
        root_ = std::filesystem::temp_directory_path() / name.str();
        // Clears what an earlier process may have left under the same name, so the case starts
        // with empty folders.
        std::filesystem::remove_all(root_);
        for (const std::string& folder : names) {
            std::filesystem::create_directories(FolderOf(folder));
        }
        workingFolder_ = std::make_unique<WorkingFolder>(FolderOf(names.at(0)));
        // The settings lie beside the object folders under the case's own root. Remembered folders
        // and tolerances therefore start out empty and disappear with the root.
        const FolderSettings settings{root_ / "settings"};
        RegisterCommands(driver_.Commands(), window, *workingFolder_, settings);
        // Right after this step the cases expect the window's caption and tooltips to name the
        // first folder.
        OpenStartFolder(window, *workingFolder_, settings, {});
    }

    // A file of the case's folder written with its lines (CR LF after
    // each), or removed.
    void WriteFile(const std::string& name, const Lines& lines, bool removed) const {
        const std::filesystem::path path = WorkingPath() / PathFromUtf8(name);
        if (removed) {
            // Removing a file that does not exist is no error, so the step can be used whether or
            // not the file is there.
            std::filesystem::remove(path);
            return;
        }
        // Binary mode keeps the CR LF written below from being translated again on Windows. The
        // lines "a" and "b" give "a\r\nb\r\n", and an empty list gives an empty file.
        std::ofstream file(path, std::ios::binary);
        for (const std::string& line : lines) {
            file << line << "\r\n";
        }
    }

    // The simpler setup: one temporary folder, no settings and no change of folder. The name is
    // made unique by address and counter in the same way as in UseFolders.
    void UseCommands(Window& window) {
        static int made = 0;
        std::ostringstream name;
        name << "vemra-contract-" << static_cast<const void*>(this) << "-" << ++made;
        folder_ = std::filesystem::temp_directory_path() / name.str();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        files_ = std::make_unique<LocalFileSystem>(folder_);
        // The commands work on files_ from here on, so it must stay alive until the destructor has
        // unbound them.
        RegisterCommands(driver_.Commands(), window, *files_);
    }

    const ContractCase& case_;
    ContractDriver& driver_;
    // Index of the step being run, counted from 0; Fail adds 1 for the reader.
    std::size_t step_ = 0;
    std::vector<std::string> failures_;
    // Handler runs per control, counted since its CountRuns step as long as the control is bound
    // once in a case.
    std::map<ControlId, int> runs_;
    // Set by the last statement of a SetTextAndFinish command, so it tells whether that command
    // ran to its end.
    bool finished_ = false;
    // Empty until UseCommands has run; the destructor takes that as the sign that there is nothing
    // to delete.
    std::filesystem::path folder_;
    std::unique_ptr<LocalFileSystem> files_;
    std::filesystem::path root_;  // of the folders of UseFolders
    // Null unless the case ran UseFolders, and so also the switch by which WorkingPath chooses
    // between the two setups.
    std::unique_ptr<WorkingFolder> workingFolder_;
    // Snapshots from KeepFiles: folder name, then file name, then the file's bytes.
    std::map<std::string, std::map<std::string, std::string>> kept_;
};

}  // namespace

// Returns the table itself, not a copy. It is filled during static initialisation, so code that
// runs at that stage in another source file must not count on it being ready.
const std::vector<ContractCase>& WindowContractCases() {
    return kCases;
}

// The cases count boxes from zero and expect the state a window has at start, so each run needs a
// driver whose window is fresh. The failures are copied into the result before the run is
// destroyed, which then unbinds the handlers and deletes the temporary folders.
std::vector<std::string> RunContractCase(const ContractCase& contractCase, ContractDriver& driver) {
    CaseRun run(contractCase, driver);
    return run.Run();
}

}  // namespace vemra
