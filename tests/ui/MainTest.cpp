#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QUrl>
#include <QWindow>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>

#include "ScriptedBoxes.h"
#include "commands/RegisterCommands.h"
#include "errors/RunTimeError.h"
#include "files/LocalFileSystem.h"
#include "files/WorkingFolder.h"
#include "ui/CommandLine.h"
#include "ui/LinePane.h"
#include "ui/Main.h"
#include "ui/WindowFonts.h"
#include "window/FormDefinition.h"
#include "window/HelpTexts.h"
#include "window/WindowContract.h"
#include "workfolder/FolderCommands.h"

namespace vemra {
namespace {

// A menu entry's text as the menu shows it: "&&" is an "&", a single "&"
// marks the entry's key and is not shown.
QString ShownEntryText(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

// A tooltip as the tooltip shows it: markup rendered, plain text as it is.
QString ShownToolTip(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) {
        return tip;
    }
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

// The submenu "Недавние папки" of a menu; null when there is none.
QMenu* RecentFoldersOf(const QMenu& menu) {
    for (const QAction* action : menu.actions()) {
        if (action->menu() != nullptr &&
            action->text() ==
                QString::fromUtf8(kRecentFoldersText.data(),
                                  static_cast<qsizetype>(kRecentFoldersText.size()))) {
            return action->menu();
        }
    }
    return nullptr;
}

// An entry chosen in a menu: its command runs once the menu's handling of
// the click has returned, when the window's queued calls are delivered.
void Choose(QAction& entry, QObject& window) {
    entry.trigger();
    QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
}

}  // namespace

// The Qt window under the window contract: clicks and keys as the toolkit
// gives them, the boxes scripted; the caption, the tooltips and the submenu
// of recent folders read from the widgets and the menu the window builds.
class QtDriver : public ContractDriver {
  public:
    QtDriver() : window_(boxes_) { window_.show(); }
    Window& Subject() override { return window_; }
    Dispatcher& Commands() override { return window_.Commands(); }
    void Click(ControlId button) override {
        if (IsMenuItem(button)) {
            ChooseMenuEntry(button);
            return;
        }
        // A click with the mouse gives an enabled button the focus first.
        auto* pushButton = static_cast<QPushButton*>(window_.Control(button));
        if (pushButton->isEnabled()) {
            pushButton->setFocus(Qt::MouseFocusReason);
        }
        pushButton->click();
    }
    // The window's focus widget, also while the window is not active.
    std::optional<ControlId> FocusedControl() override {
        const QWidget* focused = window_.focusWidget();
        for (std::size_t i = 0; i < kControlCount; ++i) {
            const auto control = static_cast<ControlId>(i);
            if ((IsButton(control) || IsEdit(control)) && window_.Control(control) == focused) {
                return control;
            }
        }
        return std::nullopt;
    }
    std::string SelectedText(ControlId edit) override {
        return static_cast<QLineEdit*>(window_.Control(edit))->selectedText().toStdString();
    }
    void Type(ControlId edit, std::string_view characters) override {
        QTest::keyClicks(
            window_.Control(edit),
            QString::fromUtf8(characters.data(), static_cast<qsizetype>(characters.size())));
    }
    bool IsOpen() override { return window_.isVisible(); }
    void AnswerQuestion(bool yes) override { boxes_.questionAnswers.push_back(yes); }
    void AnswerErrorBox(ErrorBoxAnswer answer) override { boxes_.errorAnswers.push_back(answer); }
    std::vector<ShownBox> Shown() override {
        std::vector<ShownBox> shown;
        for (const auto& box : boxes_.shown) {
            if (box.kind == QStringLiteral("file") || box.kind == QStringLiteral("folder") ||
                box.kind == QStringLiteral("text")) {
                continue;  // dialogs, not boxes
            }
            shown.push_back(
                {box.kind.toStdString(), box.text.toStdString(), box.caption.toStdString()});
        }
        return shown;
    }
    std::filesystem::path TestExampleFixtures() override {
        return std::filesystem::path(VEMRA_FIXTURES_DIR) / "test_example";
    }
    void AnswerFolderDialog(std::optional<std::string> path) override {
        boxes_.folderAnswers.push_back(path ? QString::fromStdString(*path) : QString());
    }
    // The title the window system is given.
    std::string Caption() override { return window_.windowHandle()->title().toStdString(); }
    std::string ToolTip(ControlId control) override {
        return ShownToolTip(window_.Control(control)->toolTip()).toStdString();
    }
    bool RecentFolderMenuEnabled(ControlId pane) override {
        const std::unique_ptr<QMenu> menu(window_.CreatePaneMenu(pane));
        const QMenu* recent = RecentFoldersOf(*menu);
        return recent != nullptr && recent->menuAction()->isEnabled();
    }
    std::vector<RecentFolder> RecentFolderMenu(ControlId pane) override {
        const std::unique_ptr<QMenu> menu(window_.CreatePaneMenu(pane));
        std::vector<RecentFolder> entries;
        if (const QMenu* recent = RecentFoldersOf(*menu)) {
            for (const QAction* entry : recent->actions()) {
                entries.push_back(
                    {ShownEntryText(entry->text()).toStdString(), entry->isEnabled()});
            }
        }
        return entries;
    }
    // The entry's own action triggered, as a click on it does.
    void ChooseRecentFolder(ControlId pane, std::size_t index) override {
        const std::unique_ptr<QMenu> menu(window_.CreatePaneMenu(pane));
        QMenu* recent = RecentFoldersOf(*menu);
        if (recent == nullptr) {
            throw std::logic_error("no submenu of recent folders");
        }
        Choose(*recent->actions().at(static_cast<qsizetype>(index)), window_);
    }

  private:
    // A menu entry chosen in the context menu of the first pane that shows it.
    void ChooseMenuEntry(ControlId item) {
        for (const PaneMenu& paneMenu : PaneMenus()) {
            const std::unique_ptr<QMenu> menu(window_.CreatePaneMenu(paneMenu.pane));
            for (QAction* action : menu->actions()) {
                const std::string_view name = ControlName(item);
                if (action->objectName() ==
                    QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))) {
                    Choose(*action, window_);  // a disabled entry does nothing
                    return;
                }
            }
        }
        throw std::logic_error("no menu shows " + std::string(ControlName(item)));
    }

    ScriptedBoxes boxes_;
    TfMain window_;
};

class MainTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ScriptedBoxes> boxes_;
    std::unique_ptr<TfMain> window_;

    TfMain& fMain() { return *window_; }
    QPushButton& Button(ControlId id) { return *static_cast<QPushButton*>(fMain().Control(id)); }
    QLineEdit& Edit(ControlId id) { return *static_cast<QLineEdit*>(fMain().Control(id)); }
    LinePane& Pane(ControlId id) { return *static_cast<LinePane*>(fMain().Control(id)); }
    QWidget& Named(const char* name) {
        return *fMain().findChild<QWidget*>(QString::fromUtf8(name));
    }
    // The next control the Tab key moves to.
    static QWidget* NextByTab(QWidget& from) {
        QWidget* next = from.nextInFocusChain();
        while (next != &from && !(next->focusPolicy() & Qt::TabFocus)) {
            next = next->nextInFocusChain();
        }
        return next;
    }
    // The topmost control at the centre of another one.
    bool Covers(const QWidget& top, const QWidget& under) {
        const QWidget* hit = fMain().centralWidget()->childAt(under.geometry().center());
        return hit == &top || top.isAncestorOf(hit);
    }

  private slots:
    void init() {
        boxes_ = std::make_unique<ScriptedBoxes>();
        window_ = std::make_unique<TfMain>(*boxes_);
    }
    void cleanup() {
        window_.reset();
        boxes_.reset();
    }

    // The listing pane's menu: the pane's own entries, a separator, then the
    // form's entries, enabled as the commands say and run through the
    // dispatcher.
    void listingPaneMenu() {
        std::unique_ptr<QMenu> menu(fMain().CreatePaneMenu(ControlId::Memo3));
        const QList<QAction*> actions = menu->actions();
        QVERIFY(actions.size() > 5);
        const qsizetype ours =
            actions.size() - static_cast<qsizetype>(PaneMenuOf(ControlId::Memo3)->items.size());
        QVERIFY(actions[ours - 1]->isSeparator());
        QStringList own;
        for (qsizetype i = 0; i < ours - 1; ++i) {
            own << actions[i]->objectName();
        }
        QVERIFY2(own.contains("edit-copy") && own.contains("select-all"),
                 own.join(' ').toUtf8().constData());
        QCOMPARE(actions[ours]->text(), QStringLiteral("Открыть схему хода"));
        QCOMPARE(actions[ours + 1]->text(), QStringLiteral("Экспорт точек в CSV"));
        QCOMPARE(actions[ours + 2]->text(), QStringLiteral("Экспорт в DXF"));
        QCOMPARE(actions[ours + 3]->text(), QStringLiteral("Строгое уравнивание (МНК)"));
        QCOMPARE(actions[ours + 4]->text(), QStringLiteral("Система ходов (Thsys.txt)"));
        QCOMPARE(actions[ours + 5]->text(),
                 QStringLiteral("Система ходов: строгое уравнивание (МНК)"));
        QCOMPARE(actions[ours + 6]->text(), QStringLiteral("Высоты: способ и допуски…"));
        QCOMPARE(actions[ours + 7]->text(), QStringLiteral("Съёмочные точки (пикеты)"));
        // The detail survey reads its own field book, at any time.
        QVERIFY(actions[ours + 7]->isEnabled());
        for (qsizetype i = ours; i < ours + 4; ++i) {
            QVERIFY(!actions[i]->isEnabled());
        }
        // The systems of traverses read their own files.
        QVERIFY(actions[ours + 4]->isEnabled());
        QVERIFY(actions[ours + 5]->isEnabled());
        fMain().SetEnabled(ControlId::MenuItem2, true);
        QVERIFY(actions[ours + 1]->isEnabled());
        QVERIFY(fMain().IsEnabled(ControlId::MenuItem2));
        bool ran = false;
        fMain().Commands().Bind(ControlId::MenuItem2, [&ran] { ran = true; });
        Choose(*actions[ours + 1], fMain());
        QVERIFY(ran);
        QCOMPARE(Pane(ControlId::Memo3).contextMenuPolicy(), Qt::CustomContextMenu);
    }

    // The window's file dialog and text question hand their answers to the
    // commands in UTF-8; Cancel is nothing.
    void fileDialogAndTextQuestionAnswerInUtf8() {
        boxes_->fileAnswers = {QStringLiteral("/данные/ход.gsi"), QString()};
        boxes_->textAnswers = {QStringLiteral("pp2222,Т1,pp5555,pp4444"), QString()};
        QCOMPARE(fMain().ChooseFileToOpen("Файл", "Все (*)", "/данные"),
                 std::optional<std::string>("/данные/ход.gsi"));
        QCOMPARE(fMain().ChooseFileToOpen("Файл", "Все (*)", ""), std::optional<std::string>());
        QCOMPARE(fMain().AskText("Порядок хода", "Импорт", "pp2222,Т1"),
                 std::optional<std::string>("pp2222,Т1,pp5555,pp4444"));
        QCOMPARE(fMain().AskText("Порядок хода", "Импорт", ""), std::optional<std::string>());
        QCOMPARE(boxes_->shown.size(), std::size_t{4});
        QCOMPARE(boxes_->shown[0].caption, QStringLiteral("Файл"));
        QCOMPARE(boxes_->shown[2].text, QStringLiteral("Порядок хода"));
        QCOMPARE(boxes_->fileDialogFolders, (std::vector<QString>{QStringLiteral("/данные"), {}}));
        QCOMPARE(boxes_->textInitials, (std::vector<QString>{QStringLiteral("pp2222,Т1"), {}}));
    }

    // The sheet pane's menu: the import of a total station's file, through
    // the file dialog; a file that is not there is refused by name, a
    // cancelled dialog does nothing.
    void sheetPaneMenuImportsThroughTheFileDialog() {
        std::unique_ptr<QMenu> menu(fMain().CreatePaneMenu(ControlId::Memo2));
        QAction* import = fMain().Action(ControlId::MenuItem5);
        QVERIFY(menu->actions().contains(import));
        QCOMPARE(import->text(), QStringLiteral("Импорт измерений тахеометра…"));
        QVERIFY(import->isEnabled());
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        {
            LocalFileSystem files(folder.path().toStdString());
            RegisterCommands(fMain().Commands(), fMain(), files);
            boxes_->fileAnswers = {QString()};
            Choose(*import, fMain());
            QCOMPARE(boxes_->shown.size(), std::size_t{1});
            QCOMPARE(boxes_->shown[0].kind, QStringLiteral("file"));
            QCOMPARE(boxes_->shown[0].caption, QStringLiteral("Файл измерений тахеометра"));
            // In the working folder, raw files and ".txt" in the filter.
            QCOMPARE(boxes_->fileDialogFolders, std::vector<QString>{folder.path()});
            QVERIFY(boxes_->shown[0].text.startsWith(QStringLiteral(
                "Измерения тахеометра (*.gsi *.GSI *.sdr *.SDR *.raw *.RAW *.rw5 "
                "*.RW5 *.gt7 *.GT7 *.fbk *.FBK *.r5 *.R5 *.rec *.REC *.are *.ARE *.job *.JOB "
                "*.csv *.CSV *.txt *.TXT);;")));
            const QString missing = folder.path() + QStringLiteral("/нет.gsi");
            boxes_->fileAnswers = {missing};
            Choose(*import, fMain());
            QCOMPARE(boxes_->shown.size(), std::size_t{3});
            QCOMPARE(boxes_->shown[2].kind, QStringLiteral("information"));
            QCOMPARE(boxes_->shown[2].text, QStringLiteral("Нет файла ") + missing);
            QVERIFY(QDir(folder.path()).isEmpty());
            for (std::size_t i = 0; i < kControlCount; ++i) {  // `files` ends here
                fMain().Commands().Bind(static_cast<ControlId>(i), nullptr);
            }
        }
    }

    // The rigorous adjustment from the listing pane's menu, after the test
    // example was computed: its listing in the pane, its files beside the
    // computation's.
    void rigorousAdjustmentFromTheListingMenu() {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() /
            ("vemra_ui_adjust_" + std::to_string(QCoreApplication::applicationPid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        {
            LocalFileSystem files(folder);
            RegisterCommands(fMain().Commands(), fMain(), files);
            boxes_->questionAnswers = {true};  // write the test example
            Button(ControlId::Button10).click();
            Button(ControlId::Button3).click();
            std::unique_ptr<QMenu> menu(fMain().CreatePaneMenu(ControlId::Memo3));
            QAction* adjust = fMain().Action(ControlId::MenuItem4);
            QVERIFY(menu->actions().contains(adjust));
            QCOMPARE(adjust->text(), QStringLiteral("Строгое уравнивание (МНК)"));
            QVERIFY(adjust->isEnabled());
            boxes_->shown.clear();
            Choose(*adjust, fMain());
            QVERIFY(boxes_->shown.empty());
            QVERIFY(fMain().Lines(ControlId::Memo3).front().find("Строгое уравнивание") !=
                    std::string::npos);
            for (const char* name :
                 {"Thlst_mnk.txt", "Vemra_mnk.txt", "Vemra_mnk.svg", "Thlst.txt"}) {
                QVERIFY2(std::filesystem::exists(folder / name), name);
            }
            for (std::size_t i = 0; i < kControlCount; ++i) {  // `files` ends here
                fMain().Commands().Bind(static_cast<ControlId>(i), nullptr);
            }
        }
        std::filesystem::remove_all(folder);
    }

    // With a sheet of height differences beside the test example the
    // listing pane ends with the line of the heights, below the listing, in
    // the pane's place and size.
    void computeWithHeightsShowsTheirLineBelowTheListing() {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() /
            ("vemra_ui_heights_" + std::to_string(QCoreApplication::applicationPid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        {
            LocalFileSystem files(folder);
            RegisterCommands(fMain().Commands(), fMain(), files);
            boxes_->questionAnswers = {true};  // write the test example
            Button(ControlId::Button10).click();
            std::ofstream(folder / "Thprv.txt", std::ios::binary)
                << "pp1111 T1 2.512 -2.508\r\nT1 T2 1.204 -1.206\r\nT2 T3 -0.815 0.811\r\n"
                   "T3 T4 4.370 -4.366\r\nT4 T5 0.921\r\nT5 T6 -1.107 1.103\r\n"
                   "T6 T7 2.008 -2.012\r\nT7 pp5555 0.997 -1.001\r\n";
            boxes_->shown.clear();
            Button(ControlId::Button3).click();
            QVERIFY(boxes_->shown.empty());
            const std::string last = fMain().Lines(ControlId::Memo3).back();
            QCOMPARE(QString::fromStdString(last),
                     QStringLiteral("Высоты точек хода в Thlst_vys.txt: невязка fh = -0.004 м, "
                                    "fh доп = 0.093 м, невязка допустима"));
            // The pane takes the lines when the event loop turns.
            const LinePane& pane = Pane(ControlId::Memo3);
            QTRY_COMPARE(pane.LineCount(), fMain().Lines(ControlId::Memo3).size());
            const std::vector<std::string> shown = pane.Lines();
            QCOMPARE(shown.back(), last);
            QCOMPARE(pane.geometry(), QRect(519, 50, 774, 500));
            QVERIFY(std::filesystem::exists(folder / "Thlst_vys.txt"));
            for (std::size_t i = 0; i < kControlCount; ++i) {  // `files` ends here
                fMain().Commands().Bind(static_cast<ControlId>(i), nullptr);
            }
        }
        std::filesystem::remove_all(folder);
    }

    // "Съёмочные точки (пикеты)" of the listing pane's menu: the side shots
    // of the folder's field book from a station of the catalog, the listing
    // in the pane and the four files beside it.
    void detailSurveyFromTheListingMenu() {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() /
            ("vemra_ui_detail_" + std::to_string(QCoreApplication::applicationPid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        {
            std::ofstream(folder / "Obcat.txt", std::ios::binary)
                << "Каталог\r\n  S1  1000.000  2000.000  150.000\r\n"
                << "  B1  1100.000  2000.000  120.000\r\n";
            std::ofstream(folder / "Thpik.txt", std::ios::binary)
                << "ST S1 1.5\r\nBS B1 0 00 00\r\nP1 90 00 00 90 00 00 50.000 1.5 угол\r\n";
            LocalFileSystem files(folder);
            RegisterCommands(fMain().Commands(), fMain(), files);
            QAction* detail = fMain().Action(ControlId::MenuItem10);
            std::unique_ptr<QMenu> menu(fMain().CreatePaneMenu(ControlId::Memo3));
            QVERIFY(menu->actions().contains(detail));
            QVERIFY(detail->isEnabled());
            boxes_->shown.clear();
            Choose(*detail, fMain());
            QVERIFY(boxes_->shown.empty());
            QVERIFY(fMain().Lines(ControlId::Memo3).front().find("Тахеометрическая съёмка") !=
                    std::string::npos);
            for (const char* name :
                 {"Thlst_pik.txt", "Vemra_pik.txt", "Vemra_pik.csv", "Vemra_pik.dxf"}) {
                QVERIFY2(std::filesystem::exists(folder / name), name);
            }
            for (std::size_t i = 0; i < kControlCount; ++i) {  // `files` ends here
                fMain().Commands().Bind(static_cast<ControlId>(i), nullptr);
            }
        }
        std::filesystem::remove_all(folder);
    }

    // A command chosen with the mouse in a pane's menu runs once the menu's
    // click has been handled, when the event loop turns: its painting and
    // its boxes turn the loop, which deletes the closed menu, and closing
    // the sheet's editor deletes the editor's menu with the editor. A button
    // the command presses in code still runs at once, inside it.
    void menuEntryRunsAfterTheMenuHasClosed_data() {
        QTest::addColumn<int>("pane");
        QTest::addColumn<QString>("entry");  // a form item; empty: the first recent folder
        QTest::addColumn<bool>("editLock");  // the sheet's editor open, closed by the command
        const auto row = [](const char* name, ControlId pane, const char* entry, bool editLock) {
            QTest::newRow(name) << static_cast<int>(pane) << QString::fromUtf8(entry) << editLock;
        };
        row("import from the sheet", ControlId::Memo2, "MenuItem5", false);
        row("object folder from the catalog", ControlId::Memo1, "MenuItem8", false);
        row("object folder from the sheet's editor", ControlId::Memo2, "MenuItem8", true);
        row("sketch from the listing", ControlId::Memo3, "MenuItem1", false);
        row("recent folder from the catalog", ControlId::Memo1, "", false);
        row("recent folder from the sheet's editor", ControlId::Memo2, "", true);
    }
    void menuEntryRunsAfterTheMenuHasClosed() {
        QFETCH(int, pane);
        QFETCH(QString, entry);
        QFETCH(bool, editLock);
        const auto id = static_cast<ControlId>(pane);
        ShowWindow();
        QStringList log;
        bool clicking = false;
        const auto command = [this, &log, &clicking, editLock] {
            log << (clicking ? QStringLiteral("chosen, inside the click")
                             : QStringLiteral("chosen"));
            fMain().KeepPainting();  // paints at once: the event loop turns
            fMain().Press(ControlId::Button1);
            if (editLock) {
                fMain().SetReadOnly(ControlId::Memo2, true);
            }
            log << QStringLiteral("done");
        };
        fMain().Commands().Bind(ControlId::Button1, [&log] { log << QStringLiteral("pressed"); });
        fMain().Commands().BindFolders(
            [] {
                return std::vector<RecentFolder>{{"/объекты/А", true}};
            },
            [&command](const std::string&) { command(); });
        if (!entry.isEmpty()) {
            const ControlId item = *ControlFromName(entry.toStdString());
            fMain().Commands().Bind(item, command);
            fMain().SetEnabled(item, true);
        }
        if (editLock) {
            fMain().SetReadOnly(ControlId::Memo2, false);
        }
        // The right click on the pane (or its editor) opens the real menu.
        QWidget* clicked = editLock ? Pane(id).Editor()->viewport() : Pane(id).viewport();
        QTest::mouseClick(fMain().windowHandle(), Qt::RightButton, {},
                          clicked->mapTo(&fMain(), clicked->rect().center()));
        QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QMenu* chosenFrom = menu;
        QAction* chosen = nullptr;
        if (entry.isEmpty()) {
            QMenu* recent = RecentFoldersOf(*menu);
            QVERIFY(recent != nullptr);
            menu->setActiveAction(recent->menuAction());
            QTRY_VERIFY(recent->isVisible());
            chosenFrom = recent;
            chosen = recent->actions().front();
        } else {
            chosen = fMain().Action(*ControlFromName(entry.toStdString()));
            QVERIFY(menu->actions().contains(chosen));
        }
        clicking = true;
        // Straight to the menu's own mouse handlers, which the flag spans.
        QTest::mouseClick(chosenFrom, Qt::LeftButton, {},
                          chosenFrom->actionGeometry(chosen).center());
        clicking = false;
        QCoreApplication::processEvents();  // the event loop turns after the click
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(log, (QStringList{"chosen", "pressed", "done"}));
        QVERIFY(menu.isNull());                               // closed and deleted
        QVERIFY(Pane(ControlId::Memo2).Editor() == nullptr);  // the edit lock closed
        Unbind();
    }

    void windowIsFixedAndTitled() {
        QCOMPARE(fMain().centralWidget()->size(), QSize(1293, 582));
        QCOMPARE(fMain().minimumSize(), QSize(1293, 582));
        QCOMPARE(fMain().maximumSize(), QSize(1293, 582));
        QCOMPARE(fMain().windowTitle(),
                 QStringLiteral("Vemra_r, v 5.2 - Вычисление координат точек отдельного "
                                "теодолитного хода (рулетка, инвар)"));
    }

    void controlsWhereASlipIsLikely() {
        QCOMPARE(Button(ControlId::Button6).geometry(), QRect(690, 552, 282, 19));
        QCOMPARE(Button(ControlId::Button6).text(),
                 QStringLiteral("Сформировать отчет для печати в файл  Thlst.txt"));
        QCOMPARE(Button(ControlId::Button2).text(), QStringLiteral("Читать из файлаThdat.txt"));
        QCOMPARE(Button(ControlId::Button12).text(), QStringLiteral("То же, в файл  Vemra.doc"));
        QCOMPARE(Button(ControlId::BitBtn1).geometry(), QRect(1216, 12, 75, 25));
        QCOMPARE(Edit(ControlId::Edit1).maxLength(), 8);
        QCOMPARE(Edit(ControlId::Edit5).maxLength(), 8);
        QVERIFY(Edit(ControlId::Edit3).alignment() & Qt::AlignRight);
        QVERIFY(!(Edit(ControlId::Edit1).alignment() & Qt::AlignRight));
        QCOMPARE(Edit(ControlId::Edit23).geometry(), QRect(350, 442, 58, 21));
        QCOMPARE(static_cast<QLabel&>(Named("Label23")).text(), QStringLiteral("Исх. 2-й:"));
    }

    void tabOrderFollowsTheForm() {
        // Button1 (0), Button2 (1), Button3 (2), Memo1 (3) ...
        QCOMPARE(NextByTab(Button(ControlId::Button1)), &Button(ControlId::Button2));
        QCOMPARE(NextByTab(Button(ControlId::Button3)), &Pane(ControlId::Memo1));
        QCOMPARE(NextByTab(Edit(ControlId::Edit25)), &Edit(ControlId::Edit26));
        QCOMPARE(NextByTab(Button(ControlId::Button19)), &Button(ControlId::BitBtn1));
    }

    void layoutsOfTheRightHandArea() {
        QWidget& memo3 = Pane(ControlId::Memo3);
        QLabel& label6 = *fMain().Label6();
        QCOMPARE(memo3.geometry(), QRect(519, 50, 774, 500));
        QCOMPARE(label6.geometry(), QRect(517, 36, 754, 13));
        QVERIFY(Covers(memo3, Button(ControlId::Button11)));
        QVERIFY(Covers(memo3, Edit(ControlId::Edit6)));
        QVERIFY(Covers(memo3, Edit(ControlId::Edit13)));
        QVERIFY(Covers(label6, Named("Label9")));

        fMain().SetRightLayout(RightLayout::ProjectData);
        QCOMPARE(fMain().CurrentRightLayout(), RightLayout::ProjectData);
        QCOMPARE(memo3.geometry(), QRect(519, 200, 774, 250));
        QCOMPARE(label6.geometry(), QRect(517, 185, 754, 13));
        QVERIFY(Covers(Button(ControlId::Button11), Button(ControlId::Button11)));
        QVERIFY(Covers(Edit(ControlId::Edit6), Edit(ControlId::Edit6)));
        QVERIFY(Covers(Edit(ControlId::Edit13), Edit(ControlId::Edit13)));
        QVERIFY(Covers(Named("Label9"), Named("Label9")));

        fMain().SetRightLayout(RightLayout::Listing);
        QCOMPARE(memo3.geometry(), QRect(519, 50, 774, 500));
        QCOMPARE(label6.geometry(), QRect(517, 36, 754, 13));
    }

    void label6IsOpaque() {
        QLabel& label6 = *fMain().Label6();
        QVERIFY(label6.autoFillBackground());
        QVERIFY(label6.palette().color(QPalette::Window) !=
                fMain().palette().color(QPalette::Window));
    }

    void panes() {
        const struct {
            ControlId id;
            bool wraps;
        } cases[] = {
            {ControlId::Memo1, false},
            {ControlId::Memo2, true},
            {ControlId::Memo3, true},
        };
        for (const auto& c : cases) {
            LinePane& pane = Pane(c.id);
            QCOMPARE(pane.Wraps(), c.wraps);
            QVERIFY(fMain().IsReadOnly(c.id));
            QVERIFY(!pane.IsEditable());
            QCOMPARE(pane.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(pane.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QVERIFY(QFontInfo(pane.font()).fixedPitch());
            QCOMPARE(pane.font().pixelSize(), 11);
            QCOMPARE(pane.palette().color(QPalette::Inactive, QPalette::Highlight),
                     pane.palette().color(QPalette::Active, QPalette::Highlight));
        }
        fMain().SetReadOnly(ControlId::Memo2, false);
        QVERIFY(!fMain().IsReadOnly(ControlId::Memo2));
        fMain().SetReadOnly(ControlId::Memo2, true);
        QVERIFY(fMain().IsReadOnly(ControlId::Memo2));
    }

    // The catalog pane shows a normalised record whole, its H column too
    // (41 characters), without scrolling sideways.
    void catalogPaneShowsANormalisedRecordWhole() {
        fMain().show();
        fMain().SetLines(ControlId::Memo1, {"     2", "   Helen 588240.000 2254100.000   325.000",
                                            "  pp1111 593718.950 2324953.470 12345.123"});
        QCoreApplication::processEvents();
        QVERIFY(Pane(ControlId::Memo1).Columns() >= 41);
    }

    // What the user types under the edit lock counts, also a last line
    // without a line end.
    void typedUnderTheEditLock() {
        using Lines = std::vector<std::string>;
        fMain().SetReadOnly(ControlId::Memo2, false);
        Pane(ControlId::Memo2).Editor()->setPlainText(QStringLiteral("a\nb"));
        QCOMPARE(fMain().Lines(ControlId::Memo2), (Lines{"a", "b"}));
        fMain().AddLine(ControlId::Memo2, "c");
        QCOMPARE(fMain().Lines(ControlId::Memo2), (Lines{"a", "b", "c"}));
    }

    // The cases every window keeps alike (testing/window/WindowContract).
    void windowContract_data() {
        QTest::addColumn<int>("index");
        const auto& cases = WindowContractCases();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            QTest::newRow(cases[i].name.c_str()) << static_cast<int>(i);
        }
    }
    void windowContract() {
        QFETCH(int, index);
        QtDriver driver;
        const std::vector<std::string> failures =
            RunContractCase(WindowContractCases()[static_cast<std::size_t>(index)], driver);
        std::string all;
        for (const std::string& failure : failures) {
            all += "\n" + failure;
        }
        if (!failures.empty()) {
            for (const ShownBox& box : driver.Shown()) {  // what the window said
                all += "\n  box " + box.kind + ": " + box.text;
            }
        }
        if (!failures.empty()) {
            std::fprintf(stderr, "%s\n", all.c_str());  // in full: QVERIFY2 cuts its message
        }
        QVERIFY2(failures.empty(), all.c_str());
    }

    // A file's lines reach the view when the event loop turns; until then
    // the pane's lines are the file's, and what a command adds follows them.
    void paneFilledFromAFileShowsItsLinesOnce() {
        using Lines = std::vector<std::string>;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::filesystem::path path = folder.path().toStdString();
        std::ofstream(path / "Thlst.txt", std::ios::binary) << "first\r\n\r\nthird\r\n";
        LocalFileSystem files(path);
        fMain().SetLinesFromFile(ControlId::Memo3, files, "Thlst.txt");
        fMain().AddLine(ControlId::Memo3, "added");
        QCOMPARE(fMain().Lines(ControlId::Memo3), (Lines{"first", "", "third", "added"}));
        QCOMPARE(fMain().FirstLine(ControlId::Memo3), std::optional<std::string>("first"));
        QCoreApplication::processEvents();
        QCOMPARE(Pane(ControlId::Memo3).Lines(), (Lines{"first", "", "third", "added"}));
        QCOMPARE(fMain().Lines(ControlId::Memo3), (Lines{"first", "", "third", "added"}));

        // A file that cannot be read leaves the pane as it was.
        QVERIFY_THROWS_EXCEPTION(RunTimeError,
                                 fMain().SetLinesFromFile(ControlId::Memo3, files, "Vemra.txt"));
        QCOMPARE(fMain().Lines(ControlId::Memo3), (Lines{"first", "", "third", "added"}));
        // Cleared before the loop turns, the pane shows nothing of the file.
        fMain().SetLinesFromFile(ControlId::Memo3, files, "Thlst.txt");
        fMain().ClearLines(ControlId::Memo3);
        QCoreApplication::processEvents();
        QCOMPARE(fMain().Lines(ControlId::Memo3), Lines{});

        // Loaded again, the file is kept only when it is shown: the lines
        // added after it follow it, and the last load is the one shown.
        std::ofstream(path / "Thlst.txt", std::ios::binary) << "pass 1\r\n";
        fMain().SetLinesFromFile(ControlId::Memo3, files, "Thlst.txt");
        fMain().AddLine(ControlId::Memo3, "after pass 1");
        std::ofstream(path / "Thlst.txt", std::ios::binary) << "pass 1\r\npass 2\r\n";
        fMain().SetLinesFromFile(ControlId::Memo3, files, "Thlst.txt");
        fMain().AddLine(ControlId::Memo3, "after pass 2");
        QCOMPARE(fMain().FirstLine(ControlId::Memo3), std::optional<std::string>("pass 1"));
        QCoreApplication::processEvents();
        QCOMPARE(Pane(ControlId::Memo3).Lines(), (Lines{"pass 1", "pass 2", "after pass 2"}));

        // A file gone by the time it is shown: the error box as for a
        // command, and the pane keeps what it shows.
        const std::size_t boxesBefore = boxes_->shown.size();
        fMain().SetLinesFromFile(ControlId::Memo3, files, "Thlst.txt");
        std::filesystem::remove(path / "Thlst.txt");
        QCoreApplication::processEvents();
        QCOMPARE(boxes_->shown.size(), boxesBefore + 1);
        QCOMPARE(boxes_->shown.back().kind, QStringLiteral("error"));
        QCOMPARE(fMain().Lines(ControlId::Memo3), (Lines{"pass 1", "pass 2", "after pass 2"}));
    }

    // Every command and the folders unbound: what they refer to ends here.
    void Unbind() {
        for (std::size_t i = 0; i < kControlCount; ++i) {
            fMain().Commands().Bind(static_cast<ControlId>(i), nullptr);
        }
        fMain().Commands().BindFolders(nullptr, nullptr);
    }

    void ShowWindow() {
        fMain().show();
        QVERIFY(QTest::qWaitForWindowExposed(&fMain()));
    }
    static void DragTo(LinePane& pane, int rowInView) {
        const QPoint at = pane.RowRect(rowInView).center();
        QMouseEvent move(QEvent::MouseMove, at, pane.viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane.viewport(), &move);
    }

    // Whole lines are selected with the mouse and the keyboard and copied
    // as lines; the selection stays when the focus moves on.
    void paneSelectsAndCopiesWholeLines() {
        ShowWindow();
        LinePane& pane = Pane(ControlId::Memo1);
        std::vector<std::string> lines;
        for (int i = 0; i < 100; ++i) {
            lines.push_back("T" + std::to_string(i) + "   232 31 48");
        }
        fMain().SetLines(ControlId::Memo1, lines);
        QWidget* view = pane.viewport();
        QTest::mouseClick(view, Qt::LeftButton, {}, pane.RowRect(2).center());
        QCOMPARE(pane.SelectedText(), QStringLiteral("T2   232 31 48"));
        QCOMPARE(fMain().focusWidget(), &pane);
        QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, pane.RowRect(4).center());
        const QString three = QStringLiteral("T2   232 31 48\nT3   232 31 48\nT4   232 31 48");
        QCOMPARE(pane.SelectedText(), three);
        QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), three);

        // A drag upwards selects from the line pressed to the line reached.
        QTest::mousePress(view, Qt::LeftButton, {}, pane.RowRect(6).center());
        DragTo(pane, 5);
        QTest::mouseRelease(view, Qt::LeftButton, {}, pane.RowRect(5).center());
        QCOMPARE(pane.SelectedText(), QStringLiteral("T5   232 31 48\nT6   232 31 48"));

        QTest::keyClick(&pane, Qt::Key_Home);
        QTest::keyClick(&pane, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(pane.SelectedText(), QStringLiteral("T0   232 31 48\nT1   232 31 48"));
        QTest::keyClick(&pane, Qt::Key_PageDown);
        QCOMPARE(pane.SelectedText(),
                 QString::fromStdString(lines[static_cast<std::size_t>(1 + pane.RowsInView())]));
        QTest::keyClick(&pane, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(pane.SelectedText().count(u'\n'), 99);

        QTest::keyClick(&pane, Qt::Key_Tab);
        QVERIFY(fMain().focusWidget() != &pane);
        QCOMPARE(pane.SelectedText().count(u'\n'), 99);
        // Painted in the selection's colours still, left of the text.
        const QImage shot = pane.viewport()->grab().toImage();
        const QColor highlight = pane.palette().color(QPalette::Active, QPalette::Highlight);
        QCOMPARE(shot.pixelColor(1, pane.RowRect(1).center().y()), highlight);
        // The pane's own menu entries copy and select through the pane.
        std::unique_ptr<QMenu> menu(pane.CreateStandardContextMenu());
        QCOMPARE(menu->actions().size(), 2);
        QVERIFY(menu->actions()[0]->text().startsWith(QStringLiteral("&Copy")));
        QVERIFY(menu->actions()[0]->isEnabled());
        // New lines come without a selection.
        fMain().SetLines(ControlId::Memo1, lines);
        QCOMPARE(pane.viewport()->grab().toImage().pixelColor(1, pane.RowRect(1).center().y()),
                 pane.palette().color(QPalette::Base));
    }

    // The sheet and the listing wrap a long line at the pane's width, onto
    // as many rows as it needs; the catalog scrolls sideways instead.
    void panesWrapOrScrollSideways() {
        ShowWindow();
        for (ControlId id : {ControlId::Memo1, ControlId::Memo2, ControlId::Memo3}) {
            LinePane& pane = Pane(id);
            const auto columns = static_cast<std::size_t>(pane.Columns());
            QVERIFY(columns > 20);
            // Three rows wrapped: two full ones, broken after the blank.
            const std::string words =
                std::string(columns - 3, 'a') + " bb " + std::string(columns - 1, 'c') + " dd";
            fMain().SetLines(id, {words, "next"});
            QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, pane.RowRect(2).center());
            QCOMPARE(pane.SelectedText(),
                     QString::fromStdString(pane.Wraps() ? words : std::string("next")));
            QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, pane.RowRect(1).center());
            QCOMPARE(pane.SelectedText(),
                     QString::fromStdString(pane.Wraps() ? words : std::string("next")));
            QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, pane.RowRect(3).center());
            QCOMPARE(pane.SelectedText(), QStringLiteral("next"));
            QCOMPARE(pane.horizontalScrollBar()->maximum() > 0, !pane.Wraps());
        }
    }

    // 600 000 lines: End shows and selects the last one, Shift+Home takes
    // every line, a line added is scrolled into view, new lines show from
    // the top.
    void largePaneScrollsToItsLastLine() {
        ShowWindow();
        LinePane& pane = Pane(ControlId::Memo3);
        constexpr std::size_t kCount = 600000;
        PaneText text;
        for (std::size_t i = 0; i < kCount; ++i) {
            text.push_back("  Line " + std::to_string(i));
        }
        pane.SetLines(std::move(text));
        QCOMPARE(pane.TopLine(), std::size_t{0});
        pane.setFocus();
        QTest::keyClick(&pane, Qt::Key_End);
        QCOMPARE(pane.SelectedText(), QStringLiteral("  Line 599999"));
        QVERIFY(pane.TopLine() > kCount - 100);
        QCOMPARE(pane.TopLine() + static_cast<std::size_t>(pane.RowsInView()), kCount);
        QTest::keyClick(&pane, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(pane.TopLine(), std::size_t{0});
        QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied.count(u'\n'), static_cast<qsizetype>(kCount - 1));
        QVERIFY(copied.endsWith(QStringLiteral("\n  Line 599999")));

        fMain().AddLine(ControlId::Memo3, "added");
        QCOMPARE(pane.TopLine() + static_cast<std::size_t>(pane.RowsInView()), kCount + 1);
        fMain().SetLines(ControlId::Memo3, {"a", "b"});
        QCOMPARE(pane.TopLine(), std::size_t{0});
        QCOMPARE(pane.verticalScrollBar()->maximum(), 0);

        // A listing read from a file with a line added after it shows its
        // end, as if every line had been added.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::filesystem::path path = folder.path().toStdString();
        {
            std::ofstream file(path / "Thlst.txt", std::ios::binary);
            for (int i = 0; i < 1000; ++i) {
                file << "  Line " << i << "\r\n";
            }
        }
        LocalFileSystem files(path);
        fMain().SetLinesFromFile(ControlId::Memo3, files, "Thlst.txt");
        fMain().AddLine(ControlId::Memo3, "added");
        QCoreApplication::processEvents();
        QCOMPARE(pane.TopLine() + static_cast<std::size_t>(pane.RowsInView()), std::size_t{1001});
        fMain().SetLinesFromFile(ControlId::Memo3, files, "Thlst.txt");
        QCoreApplication::processEvents();
        QCOMPARE(pane.TopLine(), std::size_t{0});
        QCOMPARE(pane.LineCount(), std::size_t{1000});
    }

    // Under the edit lock the sheet is an edit filling the pane, with the
    // edit's menu; locked again, the pane shows what was typed.
    void editLockRoundTrip() {
        ShowWindow();
        using Lines = std::vector<std::string>;
        LinePane& pane = Pane(ControlId::Memo2);
        fMain().SetLines(ControlId::Memo2, {"     pp2222", "  T1   232 31 48  "});
        QCOMPARE(NextByTab(pane), fMain().Control(ControlId::Memo3));
        pane.setFocus();
        fMain().SetReadOnly(ControlId::Memo2, false);
        QPlainTextEdit* editor = pane.Editor();
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->geometry(), pane.rect());
        QCOMPARE(editor->font(), pane.font());
        QCOMPARE(editor->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(fMain().focusWidget(), editor);
        QSet<QString> names;
        {
            std::unique_ptr<QMenu> menu(fMain().CreatePaneMenu(ControlId::Memo2));
            for (const QAction* action : menu->actions()) {
                names << action->objectName();
            }
        }
        QVERIFY(names.contains("edit-paste"));
        QVERIFY(names.contains("MenuItem8"));
        // Tab leaves the sheet's edit for the control after the pane, as it
        // leaves the locked pane.
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(fMain().focusWidget(), fMain().Control(ControlId::Memo3));
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, "T2");
        QCOMPARE(fMain().Lines(ControlId::Memo2),
                 (Lines{"     pp2222", "  T1   232 31 48  ", "T2"}));
        QCOMPARE(fMain().FirstLine(ControlId::Memo2), std::optional<std::string>("     pp2222"));

        fMain().SetReadOnly(ControlId::Memo2, true);
        QVERIFY(pane.Editor() == nullptr);
        QCOMPARE(fMain().focusWidget(), &pane);
        QCOMPARE(pane.Lines(), (Lines{"     pp2222", "  T1   232 31 48  ", "T2"}));
        // Copy and select all, then the sheet pane's own entries after a
        // separator, the submenu of recent folders last.
        std::unique_ptr<QMenu> menu(fMain().CreatePaneMenu(ControlId::Memo2));
        QCOMPARE(menu->actions().size(), 6);
        QVERIFY(menu->actions()[2]->isSeparator());
        QCOMPARE(menu->actions()[3]->objectName(), QStringLiteral("MenuItem5"));
        QCOMPARE(menu->actions()[4]->objectName(), QStringLiteral("MenuItem8"));
        QCOMPARE(menu->actions()[5]->menu(), RecentFoldersOf(*menu));
    }

    // The catalog's and the sheet's menus: the pane's own entries, a
    // separator, the form's entries ("Открыть папку объекта…" on both, the
    // import before it on the sheet's), then the submenu of recent folders,
    // disabled while it has no entry. The listing's menu has neither.
    void folderEntriesOfThePaneMenus_data() {
        QTest::addColumn<int>("pane");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("Memo1") << static_cast<int>(ControlId::Memo1)
                               << QStringList{QStringLiteral("Открыть папку объекта…"),
                                              QStringLiteral("Недавние папки")};
        QTest::newRow("Memo2") << static_cast<int>(ControlId::Memo2)
                               << QStringList{QStringLiteral("Импорт измерений тахеометра…"),
                                              QStringLiteral("Открыть папку объекта…"),
                                              QStringLiteral("Недавние папки")};
    }
    void folderEntriesOfThePaneMenus() {
        QFETCH(int, pane);
        QFETCH(QStringList, entries);
        const auto id = static_cast<ControlId>(pane);
        std::unique_ptr<QMenu> menu(fMain().CreatePaneMenu(id));
        const QList<QAction*> actions = menu->actions();
        const qsizetype ours = actions.size() - entries.size();
        QVERIFY(ours > 1);
        QVERIFY(actions[ours - 1]->isSeparator());
        QStringList own;
        for (qsizetype i = 0; i < ours - 1; ++i) {
            own << actions[i]->objectName();
        }
        QCOMPARE(own, (QStringList{QStringLiteral("edit-copy"), QStringLiteral("select-all")}));
        QStringList texts;
        for (qsizetype i = ours; i < actions.size(); ++i) {
            texts << actions[i]->text();
        }
        QCOMPARE(texts, entries);
        QCOMPARE(actions[actions.size() - 2], fMain().Action(ControlId::MenuItem8));
        QVERIFY(fMain().Action(ControlId::MenuItem8)->isEnabled());
        const QMenu* recent = actions.back()->menu();
        QVERIFY(recent != nullptr);
        QVERIFY(recent->actions().isEmpty());
        QVERIFY(!actions.back()->isEnabled());

        std::unique_ptr<QMenu> listing(fMain().CreatePaneMenu(ControlId::Memo3));
        QVERIFY(RecentFoldersOf(*listing) == nullptr);
        QVERIFY(!listing->actions().contains(fMain().Action(ControlId::MenuItem8)));
    }

    // The entries of "Недавние папки" are the dispatcher's as the menu is
    // built: the full path as it is ("&" shown, not a key), a missing
    // folder disabled, and choosing one opens that very path.
    void recentFolderEntriesOpenTheirFolder() {
        std::vector<RecentFolder> folders = {
            {"/объекты/Участок 1 & 2", true}, {"/объекты/снесён", false}, {"/объекты/&&x", true}};
        std::vector<std::string> opened;
        fMain().Commands().BindFolders(
            [&folders] { return folders; },
            [&opened](const std::string& path) { opened.push_back(path); });
        for (ControlId pane : {ControlId::Memo1, ControlId::Memo2}) {
            std::unique_ptr<QMenu> menu(fMain().CreatePaneMenu(pane));
            QMenu* recent = RecentFoldersOf(*menu);
            QVERIFY(recent != nullptr);
            QVERIFY(recent->menuAction()->isEnabled());
            const QList<QAction*> entries = recent->actions();
            QCOMPARE(entries.size(), 3);
            QCOMPARE(entries[0]->text(), QStringLiteral("/объекты/Участок 1 && 2"));
            QCOMPARE(ShownEntryText(entries[0]->text()), QStringLiteral("/объекты/Участок 1 & 2"));
            QCOMPARE(ShownEntryText(entries[2]->text()), QStringLiteral("/объекты/&&x"));
            QVERIFY(entries[0]->isEnabled());
            QVERIFY(!entries[1]->isEnabled());
            Choose(*entries[1], fMain());  // disabled: nothing
            QVERIFY(opened.empty());
            Choose(*entries[2], fMain());
            Choose(*entries[0], fMain());
            QCOMPARE(opened, (std::vector<std::string>{"/объекты/&&x", "/объекты/Участок 1 & 2"}));
            opened.clear();
        }
        // Read again for every menu.
        folders = {{"/объекты/новый", true}};
        std::unique_ptr<QMenu> menu(fMain().CreatePaneMenu(ControlId::Memo1));
        QCOMPARE(RecentFoldersOf(*menu)->actions().size(), 1);
        QCOMPARE(RecentFoldersOf(*menu)->actions()[0]->text(), QStringLiteral("/объекты/новый"));
        folders.clear();
        menu.reset(fMain().CreatePaneMenu(ControlId::Memo2));
        QVERIFY(!RecentFoldersOf(*menu)->menuAction()->isEnabled());
        fMain().Commands().BindFolders(nullptr, nullptr);
    }

    // The folder dialog opens in the folder it is given, over the window,
    // and hands the folder chosen to the commands in UTF-8; Cancel is nothing.
    void folderDialogAnswersInUtf8() {
        boxes_->folderAnswers = {QStringLiteral("/данные/Объект 1"), QString()};
        QCOMPARE(fMain().ChooseFolder("Открыть папку объекта", "/дом/старт"),
                 std::optional<std::string>("/данные/Объект 1"));
        QCOMPARE(fMain().ChooseFolder("Открыть папку объекта", "/дом/старт"),
                 std::optional<std::string>());
        QCOMPARE(boxes_->shown.size(), std::size_t{2});
        QCOMPARE(boxes_->shown[0].kind, QStringLiteral("folder"));
        QCOMPARE(boxes_->shown[0].caption, QStringLiteral("Открыть папку объекта"));
        QCOMPARE(boxes_->shown[0].text, QStringLiteral("/дом/старт"));
        QCOMPARE(boxes_->shown[0].parent, &fMain());
    }

    // The caption and the tooltips show the folder's path character for
    // character, also where the toolkit would read it otherwise ("[*]" the
    // mark of a modified document, "<b>" markup); the window keeps its size.
    void captionAndToolTipsShowTheFolderAsItIs_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("Cyrillic, blank") << QStringLiteral("/home/геодезист/Объект 1");
        QTest::newRow("modified mark") << QStringLiteral("/tmp/a[*]b[*][*]c");
        QTest::newRow("markup") << QStringLiteral("/tmp/<b>жирный</b> &amp;");
        QTest::newRow("blanks") << QStringLiteral("/tmp/x  y ");
        QTest::newRow("long") << QStringLiteral("/") + QString(400, u'ж');
    }
    void captionAndToolTipsShowTheFolderAsItIs() {
        QFETCH(QString, folder);
        ShowWindow();
        const std::string path = folder.toStdString();
        fMain().ShowWorkingFolder(path);
        QCOMPARE(fMain().windowHandle()->title(),
                 QString::fromStdString(std::string(WindowCaption()) + " — " + path));
        for (ControlId control : {ControlId::Button1, ControlId::Button2, ControlId::Button3}) {
            QCOMPARE(ShownToolTip(fMain().Control(control)->toolTip()),
                     QStringLiteral("Папка объекта: ") + folder);
        }
        QVERIFY(fMain().Control(ControlId::Button4)->toolTip().isEmpty());
        QVERIFY(fMain().Control(ControlId::Memo1)->toolTip().isEmpty());
        QCOMPARE(fMain().size(), QSize(1293, 582));
        QCOMPARE(fMain().centralWidget()->size(), QSize(1293, 582));
    }

    // One local folder dragged onto the window is taken as a link (never a
    // move, which would have the file manager remove it), also over an edit,
    // and opened once the drop has ended; anything else is refused, and the
    // edits still take text.
    void droppedFolderIsOpened() {
        QVERIFY(fMain().acceptDrops());
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        std::ofstream(std::filesystem::path(folder.path().toStdString()) / "Obcat.txt") << "x";
        std::vector<std::string> opened;
        fMain().Commands().BindFolders(
            nullptr, [&opened](const std::string& path) { opened.push_back(path); });
        const auto mime = [](const QList<QUrl>& urls) {
            // As file managers give it: the addresses, and their text too.
            auto data = std::make_unique<QMimeData>();
            data->setUrls(urls);
            QStringList text;
            for (const QUrl& url : urls) {
                text << url.toString();
            }
            data->setText(text.join(u'\n'));
            return data;
        };
        const QUrl local = QUrl::fromLocalFile(folder.path());
        const Qt::DropActions all = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        const auto enter = [this](QWidget& target, const QMimeData& data,
                                  Qt::DropActions actions) -> std::optional<Qt::DropAction> {
            QDragEnterEvent event(target.rect().center(), actions, &data, Qt::LeftButton, {});
            QApplication::sendEvent(&target, &event);
            if (!event.isAccepted()) {
                return std::nullopt;
            }
            return event.dropAction();
        };
        QWidget& window = fMain();
        QWidget& edit = *fMain().Control(ControlId::Edit1);
        QCOMPARE(enter(window, *mime({local}), all), std::optional(Qt::LinkAction));
        QCOMPARE(enter(edit, *mime({local}), all), std::optional(Qt::LinkAction));
        QCOMPARE(enter(window, *mime({local}), Qt::CopyAction | Qt::MoveAction),
                 std::optional(Qt::CopyAction));
        QCOMPARE(enter(window, *mime({local}), Qt::MoveAction), std::optional<Qt::DropAction>());
        const QUrl file = QUrl::fromLocalFile(folder.filePath(QStringLiteral("Obcat.txt")));
        const QUrl missing = QUrl::fromLocalFile(folder.filePath(QStringLiteral("нет")));
        for (const QList<QUrl>& urls :
             {QList<QUrl>{local, local}, QList<QUrl>{file}, QList<QUrl>{missing},
              QList<QUrl>{QUrl(QStringLiteral("sftp://host/home/объект"))}, QList<QUrl>{}}) {
            QCOMPARE(enter(window, *mime(urls), all), std::optional<Qt::DropAction>());
        }
        QMimeData text;
        text.setText(QStringLiteral("T1"));
        QCOMPARE(enter(window, text, all), std::optional<Qt::DropAction>());
        QVERIFY(enter(edit, text, Qt::CopyAction).has_value());  // the edit's own

        const auto drop = [&](QWidget& target) {
            const std::unique_ptr<QMimeData> data = mime({local});
            QCOMPARE(enter(target, *data, all), std::optional(Qt::LinkAction));  // as a drag does
            QDropEvent event(QPointF(target.rect().center()), all, data.get(), Qt::LeftButton, {});
            QApplication::sendEvent(&target, &event);
            QVERIFY(event.isAccepted());
            QCOMPARE(event.dropAction(), Qt::LinkAction);
            QVERIFY(opened.empty());  // not inside the drop
            QCoreApplication::processEvents();
            QCOMPARE(opened, std::vector<std::string>{folder.path().toStdString()});
            opened.clear();
        };
        drop(window);
        drop(edit);
        QCOMPARE(Edit(ControlId::Edit1).text(), QString());
        fMain().SetReadOnly(ControlId::Memo2, false);  // the sheet's editor
        drop(*Pane(ControlId::Memo2).Editor()->viewport());
        QVERIFY(enter(*Pane(ControlId::Memo2).Editor()->viewport(), text, Qt::CopyAction));
        fMain().Commands().BindFolders(nullptr, nullptr);
    }

    // `Vemra_r FOLDER` (OpenStartFolder, as the program's start calls it):
    // a folder that opens is in the caption; one that does not is refused in
    // a box over the window, which says where the program works instead.
    void startFolderFromTheCommandLine() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const std::filesystem::path base = root.path().toStdString();
        for (const char* name : {"старт", "Объект 1"}) {
            std::filesystem::create_directories(base / name);
        }
        const FolderSettings settings{base / "config"};
        const std::string start = (base / "старт").string();
        const std::string object = (base / "Объект 1").string();
        const std::string caption = std::string(WindowCaption()) + " — ";
        ShowWindow();
        {
            WorkingFolder folder(base / "старт");
            RegisterCommands(fMain().Commands(), fMain(), folder, settings);
            OpenStartFolder(fMain(), folder, settings, std::vector<std::string>{object});
            QCOMPARE(fMain().windowHandle()->title().toStdString(), caption + object);
            QCOMPARE(folder.Path(), object);
            QVERIFY(boxes_->shown.empty());
            QVERIFY(std::filesystem::exists(base / "config" / "Vemra_r.ini"));
            Unbind();
        }
        {
            WorkingFolder folder(base / "старт");
            RegisterCommands(fMain().Commands(), fMain(), folder, settings);
            const std::string bad = (base / "нет такой").string();
            OpenStartFolder(fMain(), folder, settings, std::vector<std::string>{bad});
            QCOMPARE(fMain().windowHandle()->title().toStdString(), caption + start);
            QCOMPARE(boxes_->shown.size(), std::size_t{1});
            QCOMPARE(boxes_->shown[0].kind, QStringLiteral("information"));
            QCOMPARE(
                boxes_->shown[0].text.toStdString(),
                FolderRefusal(bad, ENOENT) + "\r\nПрограмма работает в папке «" + start + "».");
            QCOMPARE(boxes_->shown[0].parent, &fMain());
            Unbind();
        }
    }

    // The program's own arguments: the toolkit reads only those before
    // "--"; after it everything is the program's, "-reverse" too.
    void commandLineSplitAtTheDashes_data() {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<int>("toolkitCount");
        QTest::addColumn<QStringList>("program");
        QTest::newRow("none") << QStringList{"Vemra_r"} << 1 << QStringList{};
        QTest::newRow("folder") << QStringList{"Vemra_r", "/дом/Объект 1"} << 2
                                << QStringList{"/дом/Объект 1"};
        QTest::newRow("after the dashes")
            << QStringList{"Vemra_r", "--", "-reverse"} << 1 << QStringList{"-reverse"};
        QTest::newRow("only the first dashes")
            << QStringList{"Vemra_r", "a", "--", "--", "-b"} << 2 << QStringList{"a", "--", "-b"};
        QTest::newRow("dashes alone") << QStringList{"Vemra_r", "--"} << 1 << QStringList{};
    }
    void commandLineSplitAtTheDashes() {
        QFETCH(QStringList, given);
        QFETCH(int, toolkitCount);
        QFETCH(QStringList, program);
        std::vector<std::string> strings;
        for (const QString& each : given) {
            strings.push_back(each.toStdString());
        }
        std::vector<char*> argv;
        for (std::string& each : strings) {
            argv.push_back(each.data());
        }
        argv.push_back(nullptr);
        CommandLine line(static_cast<int>(strings.size()), argv.data());
        QCOMPARE(line.ToolkitCount(), toolkitCount);
        std::vector<std::string> expected;
        for (const QString& each : program) {
            expected.push_back(each.toStdString());
        }
        QCOMPARE(line.ProgramArguments(argv.data()), expected);
        // The toolkit removing an option before the dashes: what is left.
        if (toolkitCount == 2) {
            line.ToolkitCount() = 1;
            expected.erase(expected.begin());
            QCOMPARE(line.ProgramArguments(argv.data()), expected);
        }
    }

    // A listing loaded but not yet shown when another object's folder is
    // opened is dropped with the rest: the start state, no box, nothing read
    // from the new folder under the old folder's file name.
    void listingNotYetShownIsDroppedWithTheFolder() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const std::filesystem::path base = root.path().toStdString();
        std::filesystem::create_directories(base / "А");
        std::filesystem::create_directories(base / "Б");
        std::ofstream(base / "А" / "Thlst.txt", std::ios::binary) << "listing\r\n";
        WorkingFolder folder(base / "А");
        const FolderSettings settings{base / "config"};
        RegisterCommands(fMain().Commands(), fMain(), folder, settings);
        fMain().SetLinesFromFile(ControlId::Memo3, folder, "Thlst.txt");
        boxes_->folderAnswers = {QString::fromStdString((base / "Б").string())};
        Choose(*fMain().Action(ControlId::MenuItem8), fMain());
        QCOMPARE(folder.Path(), (base / "Б").string());
        QCoreApplication::processEvents();
        QCOMPARE(boxes_->shown.size(), std::size_t{1});  // the folder dialog alone
        QCOMPARE(boxes_->shown[0].kind, QStringLiteral("folder"));
        std::vector<std::string> help;
        for (std::string_view line : HelpLines(ControlId::Memo3)) {
            help.emplace_back(line);
        }
        QCOMPARE(fMain().Lines(ControlId::Memo3), help);
        Unbind();
    }

    // After another object's folder is opened the window looks as at start:
    // the panes at their first line without a selection, scrolled fully
    // left, the sheet's editor closed, the listing layout, the caption with
    // the new folder.
    void startStateAfterAFolderChange() {
        ShowWindow();
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const std::filesystem::path base = root.path().toStdString();
        std::filesystem::create_directories(base / "А");
        std::filesystem::create_directories(base / "Б");
        WorkingFolder folder(base / "А");
        const FolderSettings settings{base / "config"};
        RegisterCommands(fMain().Commands(), fMain(), folder, settings);
        std::vector<std::string> lines;
        for (int i = 0; i < 300; ++i) {
            lines.push_back("T" + std::to_string(i) + std::string(200, ' ') + "232 31 48");
        }
        for (ControlId id : {ControlId::Memo1, ControlId::Memo3}) {
            fMain().SetLines(id, lines);
            LinePane& pane = Pane(id);
            pane.setFocus();
            QTest::keyClick(&pane, Qt::Key_End);
            QTest::keyClick(&pane, Qt::Key_Up, Qt::ShiftModifier);
            pane.horizontalScrollBar()->setValue(pane.horizontalScrollBar()->maximum());
            QVERIFY(pane.TopLine() > 0);
            QVERIFY(!pane.SelectedText().isEmpty());
        }
        fMain().SetRightLayout(RightLayout::ProjectData);
        fMain().SetReadOnly(ControlId::Memo2, false);  // the edit lock open
        boxes_->questionAnswers = {true};              // leave it
        boxes_->folderAnswers = {QString::fromStdString((base / "Б").string())};
        Choose(*fMain().Action(ControlId::MenuItem8), fMain());
        QCoreApplication::processEvents();
        QCOMPARE(folder.Path(), (base / "Б").string());
        for (ControlId id : {ControlId::Memo1, ControlId::Memo2, ControlId::Memo3}) {
            LinePane& pane = Pane(id);
            QCOMPARE(pane.TopLine(), std::size_t{0});
            QCOMPARE(pane.SelectedText(), QString());
            QCOMPARE(pane.horizontalScrollBar()->value(), 0);
            QCOMPARE(pane.verticalScrollBar()->value(), 0);
            QVERIFY(fMain().IsReadOnly(id));
        }
        QVERIFY(Pane(ControlId::Memo2).Editor() == nullptr);
        QCOMPARE(Pane(ControlId::Memo3).geometry(), QRect(519, 50, 774, 500));
        QCOMPARE(fMain().Label6()->geometry(), QRect(517, 36, 754, 13));
        QCOMPARE(fMain().windowHandle()->title().toStdString(),
                 std::string(WindowCaption()) + " — " + (base / "Б").string());
        Unbind();
    }

    void theBoxesAsBuilt() {
        const auto error = MessageBoxes::BuildError(
            &fMain(), QString::fromStdString(ErrorBoxText("File not found")));
        QCOMPARE(error->windowTitle(), QStringLiteral("Vemra_r"));
        QCOMPARE(error->icon(), QMessageBox::Critical);
        QCOMPARE(error->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(error->text(),
                 QStringLiteral("File not found.\n\nPress OK to ignore and risk "
                                "data corruption.\nPress Cancel to kill the program."));
        QCOMPARE(error->escapeButton(), error->button(QMessageBox::Ok));

        const auto question = MessageBoxes::BuildQuestion(&fMain(), QStringLiteral("Перезаписать?"),
                                                          QStringLiteral("TEST"));
        QCOMPARE(question->windowTitle(), QStringLiteral("TEST"));
        QCOMPARE(question->icon(), QMessageBox::NoIcon);
        QCOMPARE(question->standardButtons(), QMessageBox::Yes | QMessageBox::No);

        const auto information =
            MessageBoxes::BuildInformation(&fMain(), QStringLiteral("<b>не разметка</b>"));
        QCOMPARE(information->standardButtons(), QMessageBox::Ok);
        QCOMPARE(information->textFormat(), Qt::PlainText);

        const auto startUp = MessageBoxes::BuildStartUpError(QStringLiteral("Access denied"));
        QCOMPARE(startUp->windowTitle(), QStringLiteral("Vemra_r"));
        QCOMPARE(startUp->icon(), QMessageBox::Critical);
        QCOMPARE(startUp->standardButtons(), QMessageBox::Ok);
        QCOMPARE(startUp->text(), QStringLiteral("Access denied"));
    }

    void everyCaptionFitsItsControl() {
        for (const FormControl& row : FormControls()) {
            if (row.kind != ControlKind::Label && row.kind != ControlKind::Button &&
                row.kind != ControlKind::CloseButton) {
                continue;
            }
            QWidget& widget = Named(std::string(row.name).c_str());
            QCOMPARE(widget.font(), InterfaceFont());
            const int textWidth =
                QFontMetrics(widget.font()).horizontalAdvance(QString::fromUtf8(row.text));
            int room = row.geometry.width;
            if (row.kind != ControlKind::Label) {
                room -= InterfaceButtonMargin();
            }
            QVERIFY2(textWidth <= room, qPrintable(QStringLiteral("%1: %2 > %3")
                                                       .arg(QString::fromUtf8(row.name))
                                                       .arg(textWidth)
                                                       .arg(room)));
        }
    }
};

}  // namespace vemra

QTEST_MAIN(vemra::MainTest)
#include "MainTest.moc"
