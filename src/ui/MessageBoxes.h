#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "window/Window.h"

class QMessageBox;
class QWidget;

namespace vemra {

// The modal boxes of the window, behind one small class: TfMain receives an
// instance, and the window tests give it a subclass that answers from a
// script instead of waiting for a user.
//
// The buttons are named in Russian by the program itself, the same with or
// without the toolkit's translation: "&Да" / "&Нет", "ОК" / "Отмена" (Cyrillic
// "ОК"). Enter answers the default button (Yes, OK), Escape and the close
// button the safe one (No; OK in the error box, never Cancel).
class MessageBoxes {
  public:
    // The caption of the information and error boxes: the program file's
    // name without its extension, the only title the program has.
    static constexpr const char* kProgramTitle = "Vemra_r";

    MessageBoxes() = default;
    virtual ~MessageBoxes() = default;
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    // A notice or refusal with an OK button.
    virtual void Information(QWidget* parent, const QString& text);
    // Yes/No, no icon, the question's own caption; true on Yes.
    virtual bool Question(QWidget* parent, const QString& text, const QString& caption);
    // The error box of an abandoned command: error icon, OK and Cancel.
    virtual ErrorBoxAnswer Error(QWidget* parent, const QString& text);
    // The error that keeps the program from starting (the working folder
    // cannot be opened): error icon, OK only, shown before any window.
    virtual void StartUpError(const QString& text);
    // The toolkit's dialog for a file to open (QFileDialog), opened in the
    // folder `initial`: the path chosen, nothing on Cancel. `filter` in the
    // toolkit's form ("Text (*.txt);;All (*)").
    virtual std::optional<QString> ChooseFileToOpen(QWidget* parent, const QString& caption,
                                                    const QString& filter, const QString& initial);
    // The toolkit's dialog for a folder (QFileDialog, folders only), opened
    // in `initial`: the folder chosen, nothing on Cancel.
    virtual std::optional<QString> ChooseFolder(QWidget* parent, const QString& caption,
                                                const QString& initial);
    // A line of text with OK ("ОК") and "Отмена": the text on OK, nothing on
    // Cancel, Escape or the close button.
    virtual std::optional<QString> AskText(QWidget* parent, const QString& prompt,
                                           const QString& caption, const QString& initial);

    // The boxes as they are shown, built but not run (the tests look at them).
    static std::unique_ptr<QMessageBox> BuildInformation(QWidget* parent, const QString& text);
    static std::unique_ptr<QMessageBox> BuildQuestion(QWidget* parent, const QString& text,
                                                      const QString& caption);
    static std::unique_ptr<QMessageBox> BuildError(QWidget* parent, const QString& text);
    static std::unique_ptr<QMessageBox> BuildStartUpError(const QString& text);
};

}  // namespace vemra
