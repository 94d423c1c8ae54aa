// The window in Russian whatever the locale: the buttons of the boxes, the
// context menus of the edits, panes and scroll bars, each with the toolkit's
// translation and with the file missing; the keys of the boxes; the default
// tolerance in the locale's decimal separator. Run under LANG=C and under
// LANG=ru_RU.UTF-8 (see CMakeLists.txt).

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <clocale>
#include <functional>
#include <memory>
#include <optional>

#include "ScriptedBoxes.h"
#include "ui/LinePane.h"
#include "ui/Main.h"
#include "ui/MessageBoxes.h"
#include "ui/ToolkitTranslation.h"

namespace vemra {
namespace {

bool RussianLocaleAsked() {
    return qEnvironmentVariable("LANG").startsWith(QStringLiteral("ru_RU"));
}

// The entries of a menu and of its submenus, separators left out.
QStringList Entries(const QMenu& menu) {
    QStringList entries;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            continue;
        }
        entries << action->text();
        if (action->menu() != nullptr) {
            entries << Entries(*action->menu());
        }
    }
    return entries;
}

// Right-clicks the widget and returns the entries of the menu that opens
// (an edit or pane opens it and returns, a scroll bar waits in it).
QStringList ContextMenuOf(QWidget& widget) {
    QStringList entries;
    bool taken = false;
    const auto take = [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            menu != nullptr && !taken) {
            entries = Entries(*menu);
            taken = true;
            menu->close();
        }
    };
    QTimer waiting;
    QObject::connect(&waiting, &QTimer::timeout, take);
    waiting.start(10);
    const QPoint at = widget.rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &click);
    take();
    return entries;
}

// Shows a box through `show` (which waits for the answer, as a command does)
// and presses `key` on the control that has the focus in it.
template <typename Answer>
Answer AnswerWithKey(Qt::Key key, const std::function<Answer()>& show) {
    QTimer pressing;
    QObject::connect(&pressing, &QTimer::timeout, [key, &pressing] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            pressing.stop();
            QWidget* focus = box->focusWidget();
            QTest::keyClick(focus != nullptr ? focus : box, key);
        }
    });
    pressing.start(10);
    return show();
}

// The label of a menu entry without its shortcut ("&Копировать\tCtrl+C").
QString Label(const QString& entry) {
    return entry.section(u'\t', 0, 0);
}

}  // namespace

class RussianTextsTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ToolkitTranslation> translation_;
    std::unique_ptr<ScriptedBoxes> boxes_;
    std::unique_ptr<TfMain> window_;
    QTemporaryDir emptyFolder_;

    TfMain& fMain() { return *window_; }
    LinePane& Pane(ControlId id) { return *static_cast<LinePane*>(fMain().Control(id)); }

    // Both ways the program starts: with the toolkit's translation, and
    // with the file missing (an empty folder given instead).
    void TranslationRows() {
        QTest::addColumn<bool>("fromFile");
        QTest::newRow("translation") << true;
        QTest::newRow("translation missing") << false;
    }

    void Start(bool fromFile) {
        window_.reset();
        translation_.reset();
        translation_ = std::make_unique<ToolkitTranslation>(
            fromFile ? ToolkitTranslation::SystemFolder() : emptyFolder_.path());
        QVERIFY2(translation_->FromFile() == fromFile,
                 fromFile ? "qtbase_ru.qm not found: install qt6-translations-l10n "
                            "(scripts/deps.sh)"
                          : "a translation was found in an empty folder");
        window_ = std::make_unique<TfMain>(*boxes_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

  private slots:
    void initTestCase() {
        QVERIFY(emptyFolder_.isValid());
        // The run under the Russian locale really has it, down to the C
        // library (a locale built by the test fixture, found through LOCPATH).
        if (RussianLocaleAsked()) {
            QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
            QCOMPARE(std::localeconv()->decimal_point, ",");
        } else {
            QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral("."));
        }
    }
    void init() { boxes_ = std::make_unique<ScriptedBoxes>(); }
    void cleanup() {
        window_.reset();
        translation_.reset();
        boxes_.reset();
    }

    // The program's own table says what the toolkit's translation says, so
    // the window reads the same with the file and without it.
    void builtInTextsAreTheTranslations() {
        QTranslator file;
        QVERIFY2(file.load(ToolkitTranslation::SystemFolder() + QStringLiteral("/qtbase_ru.qm")),
                 "qtbase_ru.qm not found: install qt6-translations-l10n (scripts/deps.sh)");
        for (const ToolkitText& text : BuiltInToolkitTexts()) {
            QCOMPARE(file.translate(text.context, text.source), QString::fromUtf8(text.russian));
        }
    }

    void boxButtonsAreRussian_data() { TranslationRows(); }
    void boxButtonsAreRussian() {
        QFETCH(bool, fromFile);
        Start(fromFile);
        if (QTest::currentTestFailed()) {
            return;
        }
        const auto question =
            MessageBoxes::BuildQuestion(&fMain(), QStringLiteral("Перезаписать?"), "TEST");
        QCOMPARE(question->button(QMessageBox::Yes)->text(), QStringLiteral("&Да"));
        QCOMPARE(question->button(QMessageBox::No)->text(), QStringLiteral("&Нет"));
        const auto error = MessageBoxes::BuildError(&fMain(), QStringLiteral("Disk Full"));
        // "ОК" in Cyrillic letters: U+041E U+041A.
        QCOMPARE(error->button(QMessageBox::Ok)->text(), QStringLiteral("\u041E\u041A"));
        QCOMPARE(error->button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
        const auto information = MessageBoxes::BuildInformation(&fMain(), QStringLiteral("x"));
        QCOMPARE(information->button(QMessageBox::Ok)->text(), QStringLiteral("\u041E\u041A"));
        QCOMPARE(information->buttons().size(), 1);
    }

    // Every entry of every context menu the window can open is Russian;
    // only the names of the keys after the tab ("Ctrl+C") are Latin.
    void contextMenusAreRussian_data() { TranslationRows(); }
    void contextMenusAreRussian() {
        QFETCH(bool, fromFile);
        Start(fromFile);
        if (QTest::currentTestFailed()) {
            return;
        }
        fMain().SetReadOnly(ControlId::Memo2, false);  // as the sheet edit lock leaves it
        struct Case {
            const char* what;
            QWidget* widget;
            QStringList expected;
        };
        const QString copy = QStringLiteral("&Копировать");
        const QString selectAll = QStringLiteral("Выделить всё");
        const Case cases[] = {
            {"Edit1",
             fMain().Control(ControlId::Edit1),
             {QStringLiteral("&Отменить действие"), copy, QStringLiteral("В&ставить"),
              QStringLiteral("Удалить"), selectAll}},
            {"Edit26", fMain().Control(ControlId::Edit26), {copy, selectAll}},
            {"Edit6", fMain().Control(ControlId::Edit6), {copy, selectAll}},
            {"Memo1", Pane(ControlId::Memo1).viewport(), {copy, selectAll}},
            {"Memo3", Pane(ControlId::Memo3).viewport(), {copy, selectAll}},
            {"Memo2 editable",
             Pane(ControlId::Memo2).Editor()->viewport(),
             {QStringLiteral("&Повторить действие"), QStringLiteral("&Вырезать"),
              QStringLiteral("В&ставить"), QStringLiteral("Удалить")}},
            {"Memo3 vertical scroll bar",
             Pane(ControlId::Memo3).verticalScrollBar(),
             {QStringLiteral("Прокрутить сюда"), QStringLiteral("Вверх"),
              QStringLiteral("На страницу вниз")}},
            {"Memo1 horizontal scroll bar",
             Pane(ControlId::Memo1).horizontalScrollBar(),
             {QStringLiteral("К левой границе"), QStringLiteral("Прокрутить вправо")}},
        };
        // Latin letters only in the names of file formats ("Экспорт точек в
        // CSV") and of files ("Система ходов (Thsys.txt)"), which are written
        // so in Russian too.
        const QRegularExpression latin(
            QStringLiteral("(?!\\b(?:CSV|DXF)\\b)(?!Thsys\\.txt\\b)(?<!\\.)\\b[A-Za-z]+"));
        for (const Case& c : cases) {
            const QStringList entries = ContextMenuOf(*c.widget);
            QVERIFY2(!entries.isEmpty(), c.what);
            for (const QString& entry : entries) {
                QVERIFY2(!Label(entry).contains(latin),
                         qPrintable(QStringLiteral("%1: %2").arg(c.what, entry)));
            }
            QStringList labels;
            for (const QString& entry : entries) {
                labels << Label(entry);
            }
            for (const QString& expected : c.expected) {
                QVERIFY2(labels.contains(expected),
                         qPrintable(QStringLiteral("%1: no %2 in %3")
                                        .arg(c.what, expected, labels.join(u'|'))));
            }
        }
    }

    // Enter answers the default button and Escape the safe one: No in a
    // question, OK (never Cancel, which ends the program) in the error box.
    void keysAnswerTheBoxes_data() { TranslationRows(); }
    void keysAnswerTheBoxes() {
        QFETCH(bool, fromFile);
        Start(fromFile);
        if (QTest::currentTestFailed()) {
            return;
        }
        MessageBoxes boxes;
        QWidget* parent = &fMain();
        const std::function<bool()> question = [&] {
            return boxes.Question(parent, QStringLiteral("Перезаписать?"), QStringLiteral("TEST"));
        };
        const std::function<ErrorBoxAnswer()> error = [&] {
            return boxes.Error(parent, QStringLiteral("Disk Full"));
        };
        const std::function<bool()> information = [&] {
            boxes.Information(parent, QStringLiteral("Файл создан"));
            return true;
        };
        QCOMPARE(AnswerWithKey(Qt::Key_Return, question), true);
        QCOMPARE(AnswerWithKey(Qt::Key_Escape, question), false);
        QCOMPARE(AnswerWithKey(Qt::Key_Return, error), ErrorBoxAnswer::Ok);
        QCOMPARE(AnswerWithKey(Qt::Key_Escape, error), ErrorBoxAnswer::Ok);
        QCOMPARE(AnswerWithKey(Qt::Key_Escape, information), true);
        QCOMPARE(AnswerWithKey(Qt::Key_Return, information), true);
    }

    // The default tolerance in the locale's own decimal separator, so that
    // the first computation with the defaults converts it.
    void defaultToleranceTakesTheLocalesSeparator() {
        Start(true);
        if (QTest::currentTestFailed()) {
            return;
        }
        const auto* edit26 = static_cast<QLineEdit*>(fMain().Control(ControlId::Edit26));
        QCOMPARE(edit26->text(),
                 RussianLocaleAsked() ? QStringLiteral("0,10") : QStringLiteral("0.10"));
        QCOMPARE(fMain().Text(ControlId::Edit24), std::string("20"));
        QCOMPARE(fMain().Text(ControlId::Edit17), std::string("125.122"));
    }
};

}  // namespace vemra

QTEST_MAIN(vemra::RussianTextsTest)
#include "RussianTextsTest.moc"
