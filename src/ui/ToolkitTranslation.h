#pragma once

#include <QString>
#include <memory>
#include <span>

class QTranslator;

namespace vemra {

// One text of the toolkit in Russian: the toolkit asks for `source` in
// `context` (the class that shows it) and is given `russian`.
struct ToolkitText {
    const char* context;
    const char* source;
    const char* russian;
};

// The program's own Russian for the toolkit's texts that its window can
// show: the entries of the context menus of the edits, of the panes (read
// only and editable) and of their scroll bars. They are the texts of the
// toolkit's Russian translation, qtbase_ru.qm, word for word, so that the
// window reads the same with the file and without it.
std::span<const ToolkitText> BuiltInToolkitTexts();

// The toolkit's own texts in Russian, whatever the locale of the machine,
// since the whole interface of the program is Russian.
//
// Installs into the running application (a QApplication must exist) the
// table above and, over it, the toolkit's translation qtbase_ru.qm from
// `folder` when the file is there; a text the file lacks is taken from the
// table. Both are removed when the object is destroyed. The buttons of the
// boxes do not depend on either: MessageBoxes names them itself.
class ToolkitTranslation {
  public:
    // Where the toolkit keeps its translations (Debian's package
    // qt6-translations-l10n installs them there).
    static QString SystemFolder();

    explicit ToolkitTranslation(const QString& folder = SystemFolder());
    ~ToolkitTranslation();
    ToolkitTranslation(const ToolkitTranslation&) = delete;
    ToolkitTranslation& operator=(const ToolkitTranslation&) = delete;

    // True when qtbase_ru.qm was found and loaded.
    bool FromFile() const { return file_ != nullptr; }

  private:
    std::unique_ptr<QTranslator> builtIn_;
    std::unique_ptr<QTranslator> file_;
};

}  // namespace vemra
