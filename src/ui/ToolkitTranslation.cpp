#include "ui/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstring>

namespace vemra {
namespace {

// Contexts are the toolkit's class names; an "&" marks the letter of the
// keyboard shortcut, as in the toolkit's own texts.
constexpr ToolkitText kTexts[] = {
    // The context menu of an edit (QLineEdit).
    {"QLineEdit", "&Undo", "&Отменить действие"},
    {"QLineEdit", "&Redo", "&Повторить действие"},
    {"QLineEdit", "Cu&t", "&Вырезать"},
    {"QLineEdit", "&Copy", "&Копировать"},
    {"QLineEdit", "&Paste", "В&ставить"},
    {"QLineEdit", "Delete", "Удалить"},
    {"QLineEdit", "Select All", "Выделить всё"},
    // The context menu of a pane: the texts of a text edit's menu, which the
    // read-only pane borrows and the sheet's edit shows under the edit lock.
    {"QWidgetTextControl", "&Undo", "&Отменить действие"},
    {"QWidgetTextControl", "&Redo", "&Повторить действие"},
    {"QWidgetTextControl", "Cu&t", "&Вырезать"},
    {"QWidgetTextControl", "&Copy", "&Копировать"},
    {"QWidgetTextControl", "Copy &Link Location", "Скопировать &адрес ссылки"},
    {"QWidgetTextControl", "&Paste", "В&ставить"},
    {"QWidgetTextControl", "Delete", "Удалить"},
    {"QWidgetTextControl", "Select All", "Выделить всё"},
    // The context menu of a pane's scroll bar.
    {"QScrollBar", "Scroll here", "Прокрутить сюда"},
    {"QScrollBar", "Left edge", "К левой границе"},
    {"QScrollBar", "Top", "Вверх"},
    {"QScrollBar", "Right edge", "К правой границе"},
    {"QScrollBar", "Bottom", "Вниз"},
    {"QScrollBar", "Page left", "На страницу влево"},
    {"QScrollBar", "Page up", "На страницу вверх"},
    {"QScrollBar", "Page right", "На страницу вправо"},
    {"QScrollBar", "Page down", "На страницу вниз"},
    {"QScrollBar", "Scroll left", "Прокрутить влево"},
    {"QScrollBar", "Scroll up", "Прокрутить вверх"},
    {"QScrollBar", "Scroll right", "Прокрутить вправо"},
    {"QScrollBar", "Scroll down", "Прокрутить вниз"},
};

// Answers the toolkit from the table; every other text is left to the
// toolkit (an empty answer), which then shows its own.
class BuiltInTranslator final : public QTranslator {
  public:
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (context == nullptr || sourceText == nullptr) {
            return {};
        }
        for (const ToolkitText& text : kTexts) {
            if (std::strcmp(text.context, context) == 0 &&
                std::strcmp(text.source, sourceText) == 0) {
                return QString::fromUtf8(text.russian);
            }
        }
        return {};
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

std::span<const ToolkitText> BuiltInToolkitTexts() {
    return kTexts;
}

QString ToolkitTranslation::SystemFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

ToolkitTranslation::ToolkitTranslation(const QString& folder)
    : builtIn_(std::make_unique<BuiltInTranslator>()) {
    // The toolkit asks the translator installed last first: the file, then
    // the table.
    QCoreApplication::installTranslator(builtIn_.get());
    // The exact file, never one of the toolkit's guesses by a shorter name.
    const QString path = QDir(folder).filePath(QStringLiteral("qtbase_ru.qm"));
    auto file = std::make_unique<QTranslator>();
    if (QFileInfo(path).isFile() && file->load(path)) {
        file_ = std::move(file);
        QCoreApplication::installTranslator(file_.get());
    }
}

ToolkitTranslation::~ToolkitTranslation() {
    if (file_) {
        QCoreApplication::removeTranslator(file_.get());
    }
    QCoreApplication::removeTranslator(builtIn_.get());
}

}  // namespace vemra
