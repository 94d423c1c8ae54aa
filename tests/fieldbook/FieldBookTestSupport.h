#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "fieldbook/FieldBook.h"

// What the tables of the readers' tests share.
namespace vemra::test {

// The file's first setup's first reading; fails the test when there is none.
inline fieldbook::RawReading FirstReading(std::string_view file) {
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(file);
    if (book.setups.empty() || book.setups.front().readings.empty()) {
        ADD_FAILURE() << "no reading in the file";
        return {};
    }
    return book.setups.front().readings.front();
}

// The refusal of a file: its line and message; line 0 and "" when it is read.
struct Refusal {
    std::size_t line = 0;
    std::string message;
};

inline Refusal RefusalOf(std::string_view file) {
    try {
        fieldbook::ReadFieldBook(file);
    } catch (const fieldbook::FieldBookError& error) {
        return {error.line(), error.what()};
    }
    return {};
}

// A value that the record may leave out: the expected NaN stands for none.
inline void ExpectValue(const std::optional<double>& value, double expected, const char* what) {
    if (expected != expected) {
        EXPECT_FALSE(value.has_value()) << what;
        return;
    }
    ASSERT_TRUE(value.has_value()) << what;
    EXPECT_NEAR(*value, expected, 1e-9) << what;
}

inline constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

}  // namespace vemra::test
