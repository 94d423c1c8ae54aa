#pragma once

#include <deque>
#include <string>
#include <vector>

#include "text/WideText.h"
#include "win32/NativeBoxes.h"

namespace vemra::win32 {

// Boxes that answer from a script and log what they were asked, so that the
// window tests run without a user. An unscripted question is answered No and
// an unscripted error box OK; the log shows them all the same.
class ScriptedNativeBoxes : public NativeBoxes {
  public:
    struct Shown {
        std::string kind;  // "information", "question", "error"
        std::string text;  // UTF-8
        std::string caption;
    };

    std::deque<bool> questionAnswers;
    std::deque<ErrorBoxAnswer> errorAnswers;
    // A file dialog's and a text question's answers; an empty text (or none
    // scripted) is Cancel.
    std::deque<std::wstring> fileAnswers;
    std::deque<std::wstring> textAnswers;
    std::vector<Shown> shown;
    // The folder dialog's answers (an empty one, or none scripted, is
    // Cancel) and its openings: a dialog, not a box, so apart from `shown`.
    struct FolderDialog {
        std::string caption;  // UTF-8
        std::string initial;
    };
    std::deque<std::wstring> folderAnswers;
    std::vector<FolderDialog> folderDialogs;
    // The file dialogs' filters (the dialog's own form) and folders, and
    // the text each text question started with, in order (UTF-8).
    struct FileDialog {
        std::string filter;
        std::string initial;
    };
    std::vector<FileDialog> fileDialogs;
    std::vector<std::string> textInitials;

    void Information(HWND, const std::wstring& text) override {
        shown.push_back({"information", Utf8FromWide(text), {}});
    }
    bool Question(HWND, const std::wstring& text, const std::wstring& caption) override {
        shown.push_back({"question", Utf8FromWide(text), Utf8FromWide(caption)});
        return Next(questionAnswers, false);
    }
    ErrorBoxAnswer Error(HWND, const std::wstring& text) override {
        shown.push_back({"error", Utf8FromWide(text), {}});
        return Next(errorAnswers, ErrorBoxAnswer::Ok);
    }

    std::optional<std::wstring> ChooseFileToOpen(HWND, const std::wstring& caption,
                                                 const std::wstring& filter,
                                                 const std::wstring& initial) override {
        shown.push_back({"file", {}, Utf8FromWide(caption)});
        fileDialogs.push_back({Utf8FromWide(filter), Utf8FromWide(initial)});
        return Optional(Next(fileAnswers, std::wstring()));
    }
    std::optional<std::wstring> ChooseFolder(HWND, const std::wstring& caption,
                                             const std::wstring& initial) override {
        folderDialogs.push_back({Utf8FromWide(caption), Utf8FromWide(initial)});
        return Optional(Next(folderAnswers, std::wstring()));
    }
    std::optional<std::wstring> AskText(HWND, const std::wstring& prompt,
                                        const std::wstring& caption,
                                        const std::wstring& initial) override {
        shown.push_back({"text", Utf8FromWide(prompt), Utf8FromWide(caption)});
        textInitials.push_back(Utf8FromWide(initial));
        return Optional(Next(textAnswers, std::wstring()));
    }

  private:
    static std::optional<std::wstring> Optional(const std::wstring& answer) {
        if (answer.empty()) {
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

}  // namespace vemra::win32
