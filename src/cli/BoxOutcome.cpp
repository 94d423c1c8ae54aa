#include "cli/BoxOutcome.h"

#include <algorithm>

namespace vemra::cli {
namespace {

// A box text: exact when `name` is false; otherwise `before`, a name (of a
// point or a field) and `after`.
struct BoxText {
    std::string_view before;
    bool name;
    std::string_view after;
    BoxOutcome outcome;

    bool Matches(std::string_view text) const {
        if (!name) {
            return text == before;
        }
        return text.size() >= before.size() + after.size() && text.starts_with(before) &&
               text.ends_with(after);
    }
};

using enum BoxOutcome;

// Every information box of the window's commands, as the commands word it.
// Keep it in step with the commands: a new box text belongs here.
constexpr BoxText kBoxTexts[] = {
    // Missing input files: the command does nothing.
    {"В каталоге нет файла Obcat.txt", false, "", Refusal},    // show, normalise, delete, compute
    {"В каталоге нет файла  Obcat.txt", false, "", Refusal},   // import of computed points
    {"В каталоге нет файла  Vemra.txt", false, "", Refusal},   // import of computed points
    {"В каталоге нет файла Thdat.txt", false, "", Refusal},    // normalise the sheet, compute
    {"В каталоге нет файла  Thdat.txt", false, "", Refusal},   // show the sheet
    {"В каталоге нет файла  Thlst.txt ", false, "", Refusal},  // printable report
    {"Необходимо выполнить \"ВЫЧИСЛИТЬ в файл Vemra.txt\"", false, "", Refusal},
    {"В каталоге нет файла  Thlst.txt.lst ", false, "", Refusal},  // word report
    {"Необходимо выполнить \"ВЫЧИСЛИТЬ в файл Thlst.txt\" и \"Сформировать отчет для печати в "
     "файл Lombrit.lst\"",
     false, "", Refusal},
    // The computation goes on but the listing it has just written is gone:
    // something else works in the folder, and the result cannot be trusted.
    {"В каталоге нет файла  Thlst.txt", false, "", Refusal},
    // The input does not allow the command.
    {"Чтобы добавить точку, необходимо ввести данные в поля Имя X Y Z", false, "", Refusal},
    {"В файле Obcat.txt уже есть точка с именем: ", true, "", Refusal},
    {"Пункт с именем :\"", true, "\" в каталоге не найден !!!", Refusal},
    {"Необходимо авторизовать проект", false, "", Refusal},
    // Tolerances: reported, never enforced.
    {"Углы не в допуске !!!", false, "", Verdict},
    {"Линии не в допуске !!!", false, "", Verdict},
    // Notices: the command goes on to its end.
    {"В каталоге созданы тестовые файлы Obcat.txt и Thdat.txt", false, "", Notice},
    {"В каталоге нет файла Obcat.txt, будет создан новый", false, "", Notice},
    {"В файле Obcat.txt нет точки с именем ", true, "", Notice},
    {"Для начала работы с программой необходимо выполнить \"Читать из файла Obcat.txt\" и "
     "\"Упорядочить файл Obcat.txt\"",
     false, "", Notice},
    // Boxes of window-only commands (edit lock, project data block), listed
    // so that the table covers every box of the program.
    {"Доступ к редактированию Ведомости линейно-угловых измерений открыт. Выполните необходимые "
     "изменения, строго придерживаясь структуры записей, и завершите редактирование нажатием "
     "кнопки Правка: ЗАПР",
     false, "", Notice},
    {"Для авторизации необходимо заполнить обязательные поля: ", true, "", Notice},
};

}  // namespace

BoxOutcome OutcomeOfBox(std::string_view text) {
    const auto found =
        std::ranges::find_if(kBoxTexts, [text](const BoxText& row) { return row.Matches(text); });
    return found == std::ranges::end(kBoxTexts) ? Refusal : found->outcome;
}

}  // namespace vemra::cli
