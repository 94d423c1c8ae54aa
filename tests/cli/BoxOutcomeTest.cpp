/*
 * Checks which outcome OutcomeOfBox gives for the text of a message box. Each row of a table pairs
 * a text with the expected outcome, and one parameterised test compares the two. The rows sit
 * close together on purpose, since a blank, a mark or a longer ending can decide between a
 * refusal, a verdict and a notice.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "cli/BoxOutcome.h"

namespace vemra::cli {
namespace {

struct OutcomeCase {
    std::string text;
    BoxOutcome outcome;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OutcomeCase. The quotes make the empty text and a trailing blank visible in a failure message.
void PrintTo(const OutcomeCase& row, std::ostream* out) {
    *out << '"' << row.text << '"';
}

class OutcomeOfBoxTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(OutcomeOfBoxTest, ByTheExactText) {
    EXPECT_EQ(OutcomeOfBox(GetParam().text), GetParam().outcome);
}

using enum BoxOutcome;

// A match by prefix would fail here: the bare "В каталоге нет файла Obcat.txt" is a Refusal, but
// the same words followed by ", будет создан новый" are a Notice.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutcomeOfBoxTest,
    ::testing::Values(
        OutcomeCase{"В каталоге нет файла Obcat.txt", Refusal},
        OutcomeCase{"В каталоге нет файла  Obcat.txt", Refusal},
        OutcomeCase{"В каталоге нет файла  Vemra.txt", Refusal},
        OutcomeCase{"В каталоге нет файла Thdat.txt", Refusal},
        OutcomeCase{"В каталоге нет файла  Thdat.txt", Refusal},
        OutcomeCase{"В каталоге нет файла  Thlst.txt", Refusal},
        OutcomeCase{"В каталоге нет файла  Thlst.txt ", Refusal},
        OutcomeCase{"В каталоге нет файла  Thlst.txt.lst ", Refusal},
        OutcomeCase{"Необходимо авторизовать проект", Refusal},
        OutcomeCase{"Чтобы добавить точку, необходимо ввести данные в поля Имя X Y Z", Refusal},
        OutcomeCase{"В файле Obcat.txt уже есть точка с именем: pp1111", Refusal},
        OutcomeCase{"Пункт с именем :\"pp9999\" в каталоге не найден !!!", Refusal},
        OutcomeCase{"Пункт с именем :\"\" в каталоге не найден !!!", Refusal},
        OutcomeCase{"Углы не в допуске !!!", Verdict},
        OutcomeCase{"Линии не в допуске !!!", Verdict},
        OutcomeCase{"В каталоге созданы тестовые файлы Obcat.txt и Thdat.txt", Notice},
        OutcomeCase{"В каталоге нет файла Obcat.txt, будет создан новый", Notice},
        OutcomeCase{"В файле Obcat.txt нет точки с именем pp9999", Notice},
        OutcomeCase{"Для начала работы с программой необходимо выполнить \"Читать из файла "
                    "Obcat.txt\" и \"Упорядочить файл Obcat.txt\"",
                    Notice},
        OutcomeCase{"Для авторизации необходимо заполнить обязательные поля: Подрядчик", Notice},
        // Texts nobody classified stop a script.
        OutcomeCase{"Линии не в допуске !!", Refusal}, OutcomeCase{"", Refusal},
        OutcomeCase{"В файле Obcat.txt нет точки", Refusal}));

}  // namespace
}  // namespace vemra::cli
