#include <gtest/gtest.h>

#include <string>

#include "rawimport/ImportRawCommand.h"
#include "window/FileFilter.h"

namespace vemra {
namespace {

using namespace std::string_literals;

TEST(FileFilter, BecomesTheOpenDialogsPairsOfNulTerminatedTexts) {
    EXPECT_EQ(WindowsFileFilter("Text (*.txt *.TXT);;All (*)"),
              "Text (*.txt *.TXT)\0*.txt;*.TXT\0All (*)\0*\0\0"s);
    EXPECT_EQ(WindowsFileFilter("Anything"), "Anything\0*\0\0"s);
    EXPECT_EQ(WindowsFileFilter(""), "\0"s);
}

TEST(FileFilter, OfTheRawFiles) {
    EXPECT_EQ(RawFileFilter(),
              "Измерения тахеометра (*.gsi *.GSI *.sdr *.SDR *.raw *.RAW *.rw5 *.RW5 *.gt7 *.GT7 "
              "*.fbk *.FBK *.r5 *.R5 *.rec *.REC *.are *.ARE *.job *.JOB *.csv *.CSV *.txt "
              "*.TXT);;Все файлы (*)");
    EXPECT_EQ(
        WindowsFileFilter(RawFileFilter()),
        "Измерения тахеометра (*.gsi *.GSI *.sdr *.SDR *.raw *.RAW *.rw5 *.RW5 *.gt7 *.GT7 "
        "*.fbk *.FBK *.r5 *.R5 *.rec *.REC *.are *.ARE *.job *.JOB *.csv *.CSV *.txt "
        "*.TXT)\0*.gsi;*.GSI;*.sdr;*.SDR;*.raw;*.RAW;*.rw5;*.RW5;*.gt7;*.GT7;"
        "*.fbk;*.FBK;*.r5;*.R5;*.rec;*.REC;*.are;*.ARE;*.job;*.JOB;*.csv;*.CSV;*.txt;*.TXT\0Все "
        "файлы (*)\0*\0\0"s);
}

}  // namespace
}  // namespace vemra
