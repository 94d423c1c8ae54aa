#include <gtest/gtest.h>

#include <string>

#include "cli/CommandVerbs.h"
#include "fieldbook/FieldBook.h"

namespace vemra::cli {
namespace {

// The help of import-raw's file names the formats read, each family once, in
// the order of the readers' table.
TEST(FormatList, TheHelpOfTheRawFileNamesEveryFamilyRead) {
    std::string families;
    std::string_view previous;
    for (const fieldbook::FieldBookFormat& entry : fieldbook::FieldBookFormats()) {
        if (entry.family != previous) {
            families += families.empty() ? "" : ", ";
            families += entry.family;
            previous = entry.family;
        }
    }
    const Verb* importRaw = FindVerb("import-raw");
    ASSERT_NE(importRaw, nullptr);
    ASSERT_EQ(importRaw->positional.size(), 1u);
    EXPECT_EQ(importRaw->positional[0].help, "файл тахеометра: " + families);
}

}  // namespace
}  // namespace vemra::cli
