#pragma once

#include <string>
#include <utility>

#include "errors/RunTimeError.h"

namespace vemra::test {

inline constexpr const char* kNoError = "(no error)";

// The message of the RunTimeError that `action` throws, or kNoError; so that
// a test asserts the exact text the error box would show.
template <class Action>
std::string RunTimeErrorOf(Action&& action) {
    try {
        std::forward<Action>(action)();
    } catch (const RunTimeError& error) {
        return error.what();
    }
    return kNoError;
}

}  // namespace vemra::test
