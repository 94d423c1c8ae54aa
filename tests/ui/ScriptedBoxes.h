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
        QString kind;  // "information", "question", "error"
        QString text;
        QString caption;
    };

    std::deque<bool> questionAnswers;
    std::deque<ErrorBoxAnswer> errorAnswers;
    // A file dialog's and a text question's answers; a null QString (or
    // none scripted) is Cancel.
    std::deque<QString> fileAnswers;
    std::deque<QString> textAnswers;
    std::vector<Shown> shown;

    void Information(QWidget*, const QString& text) override {
        shown.push_back({QStringLiteral("information"), text, {}});
    }
    bool Question(QWidget*, const QString& text, const QString& caption) override {
        shown.push_back({QStringLiteral("question"), text, caption});
        return Next(questionAnswers, false);
    }
    ErrorBoxAnswer Error(QWidget*, const QString& text) override {
        shown.push_back({QStringLiteral("error"), text, {}});
        return Next(errorAnswers, ErrorBoxAnswer::Ok);
    }

    std::optional<QString> ChooseFileToOpen(QWidget*, const QString& caption,
                                            const QString& filter) override {
        shown.push_back({QStringLiteral("file"), filter, caption});
        return Optional(Next(fileAnswers, QString()));
    }
    std::optional<QString> AskText(QWidget*, const QString& prompt, const QString& caption,
                                   const QString&) override {
        shown.push_back({QStringLiteral("text"), prompt, caption});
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
