#include <gtest/gtest.h>

#include "errors/RunTimeError.h"

namespace vemra {
namespace {

struct ErrorBoxCase {
    const char* message;
    const char* text;
};

TEST(ErrorBoxText, AddsTheFullStopOnlyWhenMissingAndTheTwoFixedLines) {
    const ErrorBoxCase cases[] = {
        {"File not found",
         "File not found.\r\n\r\nPress OK to ignore and risk data corruption.\r\n"
         "Press Cancel to kill the program."},
        {"Unable to open file \"Thdat.txt\".",
         "Unable to open file \"Thdat.txt\".\r\n\r\nPress OK to ignore and risk data "
         "corruption.\r\n"
         "Press Cancel to kill the program."},
        {"\"0.10\" is an invalid float",
         "\"0.10\" is an invalid float.\r\n\r\nPress OK to ignore and risk data corruption.\r\n"
         "Press Cancel to kill the program."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorBoxText(c.message), c.text) << c.message;
    }
}

}  // namespace
}  // namespace vemra
