#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vemra {

// A failed file operation or typed-number conversion. It abandons the running
// command: nested presses let it pass, and only the dispatcher of the user's
// click catches it and shows the error box with what() as the message.
class RunTimeError : public std::runtime_error {
  public:
    explicit RunTimeError(const std::string& message) : std::runtime_error(message) {}
};

// The text of the error box: the message, a "." when it does not already end
// with one, an empty line, and the two fixed lines that explain OK and Cancel.
std::string ErrorBoxText(std::string_view message);

}  // namespace vemra
