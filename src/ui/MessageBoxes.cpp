#include "ui/MessageBoxes.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace vemra {
namespace {

// The buttons' texts in Russian, set by the program whatever translation the
// toolkit has: "Да", "Нет" and "Отмена" as the toolkit's Russian translation
// writes them (with the letter of Alt+Д and Alt+Н), and "ОК" in Cyrillic
// letters as Russian systems write it, where that translation keeps the
// Latin "OK".
struct ButtonText {
    QMessageBox::StandardButton button;
    const char* text;
};
constexpr ButtonText kButtonTexts[] = {
    {QMessageBox::Yes, "&Да"},
    {QMessageBox::No, "&Нет"},
    {QMessageBox::Ok, "ОК"},
    {QMessageBox::Cancel, "Отмена"},
};

std::unique_ptr<QMessageBox> BuildBox(QWidget* parent, QMessageBox::Icon icon,
                                      const QString& caption, const QString& text,
                                      QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton defaultButton,
                                      QMessageBox::StandardButton escapeButton) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(icon);
    box->setWindowTitle(caption);
    // Texts are shown as they are: no rich text is guessed from a "<", and
    // the CR LF of the error box's text becomes the toolkit's line break.
    box->setTextFormat(Qt::PlainText);
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    box->setText(shown);
    box->setStandardButtons(buttons);
    for (const ButtonText& name : kButtonTexts) {
        if (QAbstractButton* button = box->button(name.button)) {
            button->setText(QString::fromUtf8(name.text));
        }
    }
    // Enter answers the default button, Escape the safe one.
    box->setDefaultButton(defaultButton);
    box->setEscapeButton(escapeButton);
    return box;
}

}  // namespace

std::unique_ptr<QMessageBox> MessageBoxes::BuildInformation(QWidget* parent, const QString& text) {
    return BuildBox(parent, QMessageBox::NoIcon, QString::fromUtf8(kProgramTitle), text,
                    QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

std::unique_ptr<QMessageBox> MessageBoxes::BuildQuestion(QWidget* parent, const QString& text,
                                                         const QString& caption) {
    // Escape and the close button answer No: the command then does nothing.
    return BuildBox(parent, QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No,
                    QMessageBox::Yes, QMessageBox::No);
}

std::unique_ptr<QMessageBox> MessageBoxes::BuildError(QWidget* parent, const QString& text) {
    // Escape and the box's close button return to the window: only a
    // deliberate Cancel ends the program (and may lose an unsaved edit).
    return BuildBox(parent, QMessageBox::Critical, QString::fromUtf8(kProgramTitle), text,
                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Ok);
}

std::unique_ptr<QMessageBox> MessageBoxes::BuildStartUpError(const QString& text) {
    return BuildBox(nullptr, QMessageBox::Critical, QString::fromUtf8(kProgramTitle), text,
                    QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBoxes::Information(QWidget* parent, const QString& text) {
    BuildInformation(parent, text)->exec();
}

bool MessageBoxes::Question(QWidget* parent, const QString& text, const QString& caption) {
    return BuildQuestion(parent, text, caption)->exec() == QMessageBox::Yes;
}

ErrorBoxAnswer MessageBoxes::Error(QWidget* parent, const QString& text) {
    return BuildError(parent, text)->exec() == QMessageBox::Cancel ? ErrorBoxAnswer::Cancel
                                                                   : ErrorBoxAnswer::Ok;
}

void MessageBoxes::StartUpError(const QString& text) {
    BuildStartUpError(text)->exec();
}

std::optional<QString> MessageBoxes::ChooseFileToOpen(QWidget* parent, const QString& caption,
                                                      const QString& filter,
                                                      const QString& initial) {
    // Given its folder, the dialog never opens where it was left last.
    const QString path = QFileDialog::getOpenFileName(parent, caption, initial, filter);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

std::optional<QString> MessageBoxes::ChooseFolder(QWidget* parent, const QString& caption,
                                                  const QString& initial) {
    const QString path =
        QFileDialog::getExistingDirectory(parent, caption, initial, QFileDialog::ShowDirsOnly);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

std::optional<QString> MessageBoxes::AskText(QWidget* parent, const QString& prompt,
                                             const QString& caption, const QString& initial) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(QStringLiteral("ОК"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue();
}

}  // namespace vemra
