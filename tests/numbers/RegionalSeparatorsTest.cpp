#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "numbers/RegionalSeparators.h"
#include "numbers/TypedNumber.h"
#include "support/RunTimeErrorOf.h"

namespace vemra {
namespace {

// The user's decimal and thousands separators changed in the regional
// settings, and put back as they were when the test ends.
class UserSeparators {
  public:
    UserSeparators(const wchar_t* decimal, const wchar_t* thousands)
        : decimal_(Read(LOCALE_SDECIMAL)), thousands_(Read(LOCALE_STHOUSAND)) {
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal);
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousands);
    }
    ~UserSeparators() {
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal_.c_str());
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousands_.c_str());
    }
    UserSeparators(const UserSeparators&) = delete;
    UserSeparators& operator=(const UserSeparators&) = delete;

  private:
    static std::wstring Read(LCTYPE item) {
        wchar_t text[16] = {};
        ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, text, 16);
        return text;
    }

    std::wstring decimal_;
    std::wstring thousands_;
};

// A Russian office: decimal comma, a no-break space between thousands.
TEST(RegionalSeparators, ADecimalCommaIsReadFromTheSystem) {
    const UserSeparators russian(L",", L"\u00A0");

    const NumberSeparators separators = RegionalSeparators();

    EXPECT_EQ(separators.decimal, ",");
    EXPECT_EQ(separators.thousands, "\xC2\xA0");
    EXPECT_DOUBLE_EQ(static_cast<double>(NumberFromEdit("0,10", separators)), 0.1);
    EXPECT_EQ(test::RunTimeErrorOf([&] { static_cast<void>(NumberFromEdit("0.10", separators)); }),
              "\"0.10\" is an invalid float");
}

TEST(RegionalSeparators, ADecimalPointIsReadFromTheSystem) {
    const UserSeparators english(L".", L",");

    const NumberSeparators separators = RegionalSeparators();

    EXPECT_EQ(separators.decimal, ".");
    EXPECT_EQ(separators.thousands, ",");
    EXPECT_DOUBLE_EQ(static_cast<double>(NumberFromEdit("0.10", separators)), 0.1);
}

}  // namespace
}  // namespace vemra
