#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

#include "ui/MessageBoxes.h"

namespace vemra {

// Boxes that answer from a script and log what they were asked, so that the
// window tests run without a user. An unscripted question is answered No and
// an unscripted error box OK; the log shows them all the same.
class ScriptedBoxes : public MessageBoxes {
  public:
    struct Shown {
        QString kind;  // "information", "question", "error"; the dialogs "file", "folder", "text"
        QString text;  // a folder dialog's: the folder it opens in
        QString caption;
        QWidget* parent = nullptr;  // the window the box stands over
    };

    std::deque<bool> questionAnswers;
    std::deque<ErrorBoxAnswer> errorAnswers;
    // A file or folder dialog's and a text question's answers; a null
    // QString (or none scripted) is Cancel.
    std::deque<QString> fileAnswers;
    std::deque<QString> folderAnswers;
    std::deque<QString> textAnswers;
    std::vector<Shown> shown;
    // The folder each file dialog opened in, the text each text question
    // started with, in order.
    std::vector<QString> fileDialogFolders;
    std::vector<QString> textInitials;

    void Information(QWidget* parent, const QString& text) override {
        shown.push_back({QStringLiteral("information"), text, {}, parent});
    }
    bool Question(QWidget* parent, const QString& text, const QString& caption) override {
        shown.push_back({QStringLiteral("question"), text, caption, parent});
        return Next(questionAnswers, false);
    }
    ErrorBoxAnswer Error(QWidget* parent, const QString& text) override {
        shown.push_back({QStringLiteral("error"), text, {}, parent});
        return Next(errorAnswers, ErrorBoxAnswer::Ok);
    }

    std::optional<QString> ChooseFileToOpen(QWidget* parent, const QString& caption,
                                            const QString& filter,
                                            const QString& initial) override {
        shown.push_back({QStringLiteral("file"), filter, caption, parent});
        fileDialogFolders.push_back(initial);
        return Optional(Next(fileAnswers, QString()));
    }
    std::optional<QString> ChooseFolder(QWidget* parent, const QString& caption,
                                        const QString& initial) override {
        shown.push_back({QStringLiteral("folder"), initial, caption, parent});
        return Optional(Next(folderAnswers, QString()));
    }
    std::optional<QString> AskText(QWidget* parent, const QString& prompt, const QString& caption,
                                   const QString& initial) override {
        shown.push_back({QStringLiteral("text"), prompt, caption, parent});
        textInitials.push_back(initial);
        return Optional(Next(textAnswers, QString()));
    }

  private:
    static std::optional<QString> Optional(const QString& answer) {
        if (answer.isNull()) {
            return std::nullopt;
        }
        return answer;
    }

    template <typename T>
    static T Next(std::deque<T>& answers, T unscripted) {
        if (answers.empty()) {
            return unscripted;
        }
        const T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace vemra
