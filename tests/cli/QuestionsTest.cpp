// The questions of the commands (overwrite a file?) through the program:
// --yes, --no, and No when standard input is not a terminal.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliProgramTest.h"

namespace vemra::test {
namespace {

using ::testing::ElementsAre;

const std::string kCreate = "TEST: Создать тестовый пример в файлах Obcat.txt и Thdat.txt ?";
const std::string kOverwriteCatalog = "TEST: В каталоге уже есть файл Obcat.txt Перезаписать?";
const std::string kOverwriteSheet = "TEST: В каталоге уже есть файл Thdat.txt Перезаписать?";
const std::string kCreated = "В каталоге созданы тестовые файлы Obcat.txt и Thdat.txt";

class Questions : public CliProgramTest {
  protected:
    // The user's own files, which the test example would replace.
    void WriteOwnFiles() const {
        folder_.WriteBytes("Obcat.txt", "own catalog\r\n");
        folder_.WriteBytes("Thdat.txt", "own sheet\r\n");
    }

    void ExpectOwnFilesUntouched() const {
        EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), "own catalog\r\n");
        EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), "own sheet\r\n");
        EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Obcat.txt", "Thdat.txt"}));
    }
};

TEST_F(Questions, YesOverwrites) {
    WriteOwnFiles();

    const ProgramResult result = Run({"--yes", "test-example"});

    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(OutputLines(result.err),
                ElementsAre(kCreate + " — да (--yes)", kOverwriteCatalog + " — да (--yes)",
                            kOverwriteSheet + " — да (--yes)", kCreated));
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), TestExampleFixture("Obcat.input.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), TestExampleFixture("Thdat.input.txt"));
}

TEST_F(Questions, NoNeverOverwrites) {
    WriteOwnFiles();

    const ProgramResult result = Run({"--no", "test-example"});

    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(OutputLines(result.err), ElementsAre(kCreate + " — нет (--no)"));
    ExpectOwnFilesUntouched();
}

// Without a terminal nobody can answer: No, even with a "y" waiting in a
// pipe or a file, which is not read.
TEST_F(Questions, WithoutTerminalTheAnswerIsNo) {
    WriteOwnFiles();

    const ProgramResult result = Run({"test-example"}, "y\ny\ny\n");

    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(OutputLines(result.err), ElementsAre(kCreate + " — нет (нет терминала)"));
    ExpectOwnFilesUntouched();
}

// A No ends the command as the window's No does; a later command that needs
// the files is refused.
TEST_F(Questions, NoInAnEmptyFolderCreatesNothing) {
    const ProgramResult result = Run({"--no", "test-example", "compute"});

    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(OutputLines(result.err),
                ElementsAre(kCreate + " — нет (--no)", "В каталоге нет файла Obcat.txt",
                            "В каталоге нет файла Thdat.txt", "В каталоге нет файла Obcat.txt"));
    EXPECT_TRUE(folder_.Names().empty());
}

}  // namespace
}  // namespace vemra::test
