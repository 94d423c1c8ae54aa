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
    std::vector<Shown> shown;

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

  private:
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
