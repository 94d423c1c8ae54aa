#include "window/FormDefinition.h"

#include <stdexcept>
#include <string>

namespace vemra {
namespace {

// The form as it is drawn: catalog area on the left, measurement sheet in
// the middle, listing and reports on the right. The project data block
// (Label9 to Label19 without Label6, Edit6 to Edit13, Button11) lies under
// Memo3 and Label6; the front ends stack them so.
// clang-format off
constexpr FormControl kControls[] = {
    {"Label1", ControlKind::Label, {80, 0, 198, 13}, -1, "Каталог координат исходных пунктов", true, 0, false},
    {"Button10", ControlKind::Button, {5, 12, 63, 25}, 25, "TEST", true, 0, false},
    {"Button1", ControlKind::Button, {72, 18, 227, 19}, 0, "Читать из файла Obcat.txt", true, 0, false},
    {"Label4", ControlKind::Label, {18, 36, 251, 13}, -1, "      Имя       |          X, м      |       Y, м           |       H, м", true, 0, false},
    {"Memo1", ControlKind::Pane, {1, 50, 299, 390}, 3, "", true, 0, false},
    {"Button7", ControlKind::Button, {5, 440, 267, 19}, 9, "Упорядочить файл Obcat.txt", true, 0, false},
    {"Label8", ControlKind::Label, {24, 462, 221, 13}, -1, "Имя       |          X, м      |       Y, м           |   H, м", true, 0, false},
    {"Edit1", ControlKind::Edit, {2, 474, 64, 21}, 12, "", true, 8, false},
    {"Edit2", ControlKind::Edit, {66, 474, 68, 21}, 13, "", true, 0, true},
    {"Edit3", ControlKind::Edit, {138, 474, 74, 21}, 14, "", true, 0, true},
    {"Edit4", ControlKind::Edit, {213, 474, 56, 21}, 15, "", true, 0, true},
    {"Button4", ControlKind::Button, {5, 492, 267, 25}, 6, "Добавить точку в файл Obcat.txt", false, 0, false},
    {"Button5", ControlKind::Button, {1, 522, 218, 25}, 7, "Удалить из файла Obcat.txt точку:", false, 0, false},
    {"Edit5", ControlKind::Edit, {218, 524, 55, 21}, 16, "", true, 8, false},
    {"Label7", ControlKind::Label, {12, 558, 284, 13}, -1, "Vemra_r, версия 5.2 (рулетка, инвар)", true, 0, false},
    {"Label2", ControlKind::Label, {307, 0, 202, 13}, -1, "Ведомость линейно-угловых измерений", true, 0, false},
    {"Button2", ControlKind::Button, {303, 18, 206, 19}, 1, "Читать из файлаThdat.txt", true, 0, false},
    {"Label5", ControlKind::Label, {301, 36, 210, 13}, -1, "        Имя     |ГУ (Град Мин Сек)| S гор., м|", true, 0, false},
    {"Memo2", ControlKind::Pane, {301, 50, 213, 154}, 4, "", true, 0, false, InitialTextKind::Plain, ControlRole::WrapsLines},
    {"Button8", ControlKind::Button, {303, 204, 206, 19}, 10, "Упорядочить файл Thdat.txt", true, 0, false},
    {"Button19", ControlKind::Button, {303, 240, 206, 15}, 47, "Создать файл Thdat.txt", true, 0, false},
    {"Label21", ControlKind::Label, {338, 255, 177, 13}, -1, "|    Имя    |ГУ(ГГГ ММ СС)| Sгор., м|", true, 0, false},
    {"Edit14", ControlKind::Edit, {350, 270, 58, 21}, 28, "pp2222", false, 0, false},
    {"Label22", ControlKind::Label, {303, 274, 42, 13}, -1, "Исх.1-й:", true, 0, false},
    {"Edit15", ControlKind::Edit, {350, 292, 58, 21}, 29, "pp1111", false, 0, false},
    {"Edit16", ControlKind::Edit, {410, 292, 60, 21}, 30, "56 25 48", false, 0, false},
    {"Label23", ControlKind::Label, {303, 295, 45, 13}, -1, "Исх. 2-й:", true, 0, false},
    {"Edit17", ControlKind::Edit, {448, 318, 65, 21}, 31, "125.122", false, 0, false},
    {"Label24", ControlKind::Label, {303, 324, 142, 13}, -1, "Гор. расст. на 1-ю точку ТХ", true, 0, false},
    {"Button13", ControlKind::Button, {303, 342, 206, 15}, 32, "Записать отмыкание в Thdat.txt", false, 0, false},
    {"Edit18", ControlKind::Edit, {350, 358, 58, 21}, 33, "T1", false, 0, false},
    {"Edit19", ControlKind::Edit, {410, 358, 60, 21}, 34, "232 31 48", false, 0, false},
    {"Label25", ControlKind::Label, {303, 360, 49, 13}, -1, "i-я точка:", true, 0, false},
    {"Edit20", ControlKind::Edit, {448, 378, 65, 21}, 35, "68.781", false, 0, false},
    {"Label26", ControlKind::Label, {303, 384, 133, 13}, -1, "Гор. расс. на i+1 точку ТХ", true, 0, false},
    {"Button14", ControlKind::Button, {303, 402, 206, 15}, 36, "Добавить i-ю точку в Vemra.dat", false, 0, false},
    {"Edit21", ControlKind::Edit, {350, 420, 58, 21}, 37, "pp5555", false, 0, false},
    {"Edit22", ControlKind::Edit, {410, 420, 60, 21}, 38, "219 53 24", false, 0, false},
    {"Label27", ControlKind::Label, {303, 425, 45, 13}, -1, "Исх. 3-й:", true, 0, false},
    {"Edit23", ControlKind::Edit, {350, 442, 58, 21}, 39, "pp4444", false, 0, false},
    {"Label28", ControlKind::Label, {303, 444, 45, 13}, -1, "Исх. 4-й:", true, 0, false},
    {"Button15", ControlKind::Button, {303, 468, 206, 15}, 40, "Записать примыкание в Thdat.txt", false, 0, false},
    {"Label29", ControlKind::Label, {322, 486, 177, 13}, -1, "Редактирование файла Vemra.dat", true, 0, false},
    {"Button16", ControlKind::Button, {303, 501, 90, 15}, 41, "Правка: РАЗР", false, 0, false},
    {"Button17", ControlKind::Button, {419, 501, 90, 15}, 42, "Правка: ЗАПР", false, 0, false},
    {"Edit24", ControlKind::Edit, {426, 518, 36, 21}, 43, "20", true, 0, false, InitialTextKind::TypedNumber},
    {"Label30", ControlKind::Label, {303, 522, 107, 13}, -1, "Допуски: mb, сек <=", true, 0, false},
    {"Edit26", ControlKind::Edit, {426, 538, 44, 21}, 45, "0.10", true, 0, false, InitialTextKind::TypedNumber},
    {"Label31", ControlKind::Label, {353, 540, 57, 13}, -1, "fабс., м <=", true, 0, false},
    {"Label32", ControlKind::Label, {359, 558, 51, 13}, -1, "f(отн.), 1:", true, 0, false},
    {"Edit25", ControlKind::Edit, {426, 558, 44, 21}, 44, "3000", true, 0, false, InitialTextKind::TypedNumber},
    {"Label3", ControlKind::Label, {780, 0, 255, 13}, -1, "Вычисление координат точек теодолитного хода", true, 0, false},
    {"BitBtn1", ControlKind::CloseButton, {1216, 12, 75, 25}, 48, "Выход", true, 0, false},
    {"Button3", ControlKind::Button, {516, 18, 697, 19}, 2, "ВЫЧИСЛИТЬ в файл Vemra.txt", true, 0, false},
    {"Label6", ControlKind::Label, {517, 36, 754, 13}, -1, "        Имя      |  ГУ(ГГММСС)  |  dU,сек.  |  ДирУ(ГГММСС)   |    S гор., м    |        dX, м        |        dY, м        |          X, м        |           Y, м            |      H, м        |", true, 0, false, InitialTextKind::Plain, ControlRole::ListingHeader},
    {"Label9", ControlKind::Label, {936, 36, 63, 13}, -1, "ВЕДОМОСТЬ", true, 0, false},
    {"Label10", ControlKind::Label, {828, 48, 299, 13}, -1, "вычисления координат и высот тахеометрической съемки", true, 0, false},
    {"Memo3", ControlKind::Pane, {519, 50, 774, 500}, 5, "", true, 0, false, InitialTextKind::Plain, ControlRole::WrapsLines | ControlRole::Listing},
    {"Label11", ControlKind::Label, {684, 66, 43, 13}, -1, "Объект:", true, 0, false},
    {"Edit6", ControlKind::Edit, {730, 66, 540, 21}, 17, "Многоэтажный многоквартирный жилой дом с подземной автопарковкой и аквапарком", true, 0, false},
    {"Label12", ControlKind::Label, {604, 90, 123, 13}, -1, "Расположение объекта:", true, 0, false},
    {"Edit7", ControlKind::Edit, {730, 90, 540, 21}, 18, "по ул. Водная в Советском районе г. Челябинска", true, 0, false},
    {"Label13", ControlKind::Label, {676, 114, 51, 13}, -1, "Заказчик:", true, 0, false},
    {"Edit8", ControlKind::Edit, {730, 114, 540, 21}, 19, "ООО Строители", true, 0, false},
    {"Label14", ControlKind::Label, {666, 138, 61, 13}, -1, "Подрядчик:", true, 0, false},
    {"Edit9", ControlKind::Edit, {730, 138, 540, 21}, 20, "ИП Примеров И.И.", true, 0, false},
    {"Label15", ControlKind::Label, {680, 162, 47, 13}, -1, "Договор:", true, 0, false},
    {"Edit10", ControlKind::Edit, {730, 162, 263, 21}, 21, "Договор № 210 от 30 января 2015 г.", true, 0, false},
    {"Edit11", ControlKind::Edit, {1170, 162, 101, 21}, 22, "635246, 2008 г.в.", true, 0, false},
    {"Label16", ControlKind::Label, {1002, 168, 165, 13}, -1, "Прибор: Leica TCR 405 Pover, s/n", true, 0, false},
    {"Label17", ControlKind::Label, {780, 462, 53, 13}, -1, "Вычислил:", true, 0, false},
    {"Edit12", ControlKind::Edit, {1026, 462, 110, 21}, 23, "_____________", true, 0, false},
    {"Label18", ControlKind::Label, {780, 486, 53, 13}, -1, "Проверил:", true, 0, false},
    {"Edit13", ControlKind::Edit, {1026, 486, 110, 21}, 24, "И.И. Примеров", true, 0, false},
    {"Button11", ControlKind::Button, {768, 510, 368, 16}, 26, "Записать данные авторизации в форму отчета", true, 0, false},
    {"Label19", ControlKind::Label, {648, 534, 401, 13}, -1, "Зорвикан-5, Vemra.txt_r  -  Теодолитный ход (рулетка, инвар)  -  v 5.2", true, 0, false},
    {"Button6", ControlKind::Button, {690, 552, 282, 19}, 8, "Сформировать отчет для печати в файл  Thlst.txt", false, 0, false},
    {"Button12", ControlKind::Button, {972, 552, 195, 19}, 27, "То же, в файл  Vemra.doc", false, 0, false},
    {"Button9", ControlKind::Button, {522, 558, 162, 25}, 11, "Авторизация проекта: qrx", false, 0, false},
    {"Button18", ControlKind::Button, {1170, 558, 108, 25}, 46, "Точки ТТ в Obcat.txt", false, 0, false},
};
// clang-format on

// The listing pane's context menu: the sketch of the computed traverse, the
// exports of its points and the rigorous adjustment of the same traverse.
// Usable once a computation has completed; the system of traverses, which
// reads its own sheets, at any time.
constexpr FormControl kMenuItems[] = {
    {"MenuItem1", ControlKind::MenuItem, {0, 0, 0, 0}, -1, "Открыть схему хода", false, 0, false},
    {"MenuItem2", ControlKind::MenuItem, {0, 0, 0, 0}, -1, "Экспорт точек в CSV", false, 0, false},
    {"MenuItem3", ControlKind::MenuItem, {0, 0, 0, 0}, -1, "Экспорт в DXF", false, 0, false},
    {"MenuItem4",
     ControlKind::MenuItem,
     {0, 0, 0, 0},
     -1,
     "Строгое уравнивание (МНК)",
     false,
     0,
     false},
    // The sheet pane's menu: a new sheet from the file of a total station,
    // usable at any time, as the test example is.
    {"MenuItem5",
     ControlKind::MenuItem,
     {0, 0, 0, 0},
     -1,
     "Импорт измерений тахеометра…",
     true,
     0,
     false},
    {"MenuItem6",
     ControlKind::MenuItem,
     {0, 0, 0, 0},
     -1,
     "Система ходов (Thsys.txt)",
     true,
     0,
     false},
    // As MenuItem6, it reads its own files: usable from the start.
    {"MenuItem7",
     ControlKind::MenuItem,
     {0, 0, 0, 0},
     -1,
     "Система ходов: строгое уравнивание (МНК)",
     true,
     0,
     false},
    // The catalog's and the sheet's menu: another object's folder becomes
    // the working folder. Usable at any time; an open edit lock is asked
    // about first.
    {"MenuItem8",
     ControlKind::MenuItem,
     {0, 0, 0, 0},
     -1,
     "Открыть папку объекта…",
     true,
     0,
     false},
    // The listing pane's menu: the heights' method and tolerances for the
    // commands that follow; usable from the start.
    {"MenuItem9",
     ControlKind::MenuItem,
     {0, 0, 0, 0},
     -1,
     "Высоты: способ и допуски…",
     true,
     0,
     false},
    // The listing pane's menu: the side shots of "Thpik.txt" from the
    // stations of the latest results; it reads its own files: usable from
    // the start.
    {"MenuItem10",
     ControlKind::MenuItem,
     {0, 0, 0, 0},
     -1,
     "Съёмочные точки (пикеты)",
     true,
     0,
     false},
};

constexpr ControlId kListingMenu[] = {
    ControlId::MenuItem1, ControlId::MenuItem2, ControlId::MenuItem3, ControlId::MenuItem4,
    ControlId::MenuItem6, ControlId::MenuItem7, ControlId::MenuItem9, ControlId::MenuItem10};
constexpr ControlId kCatalogMenu[] = {ControlId::MenuItem8};
constexpr ControlId kSheetMenu[] = {ControlId::MenuItem5, ControlId::MenuItem8};
constexpr PaneMenu kPaneMenus[] = {{ControlId::Memo1, kCatalogMenu, true},
                                   {ControlId::Memo2, kSheetMenu, true},
                                   {ControlId::Memo3, kListingMenu, false}};

}  // namespace

std::string_view WindowCaption() {
    return "Vemra_r, v 5.2 - Вычисление координат точек отдельного теодолитного хода (рулетка, "
           "инвар)";
}

std::string CaptionWithFolder(std::string_view folder) {
    std::string caption(WindowCaption());
    caption += kFolderAfterCaption;
    caption += folder;
    return caption;
}

std::string FolderToolTip(std::string_view folder) {
    std::string tip(kFolderToolTipLead);
    tip += folder;
    return tip;
}

std::string RecentFolderEntryText(std::string_view path) {
    std::string text;
    for (const char byte : path) {
        text += byte;
        if (byte == '&') {
            text += '&';
        }
    }
    return text;
}

std::span<const FormControl> FormControls() {
    return kControls;
}

std::span<const FormControl> FormMenuItems() {
    return kMenuItems;
}

std::span<const PaneMenu> PaneMenus() {
    return kPaneMenus;
}

ControlGeometry GeometryIn(const FormControl& row, RightLayout layout) {
    ControlGeometry geometry = row.geometry;
    const RightLayoutGeometry placed = GeometryOf(layout);
    if (Has(row, ControlRole::Listing)) {
        geometry.top = placed.memo3Top;
        geometry.height = placed.memo3Height;
    } else if (Has(row, ControlRole::ListingHeader)) {
        geometry.top = placed.label6Top;
    }
    return geometry;
}

const FormControl& FormControlOf(ControlId control) {
    const std::string_view name = ControlName(control);
    for (const FormControl& row : kControls) {
        if (row.name == name) {
            return row;
        }
    }
    for (const FormControl& row : kMenuItems) {
        if (row.name == name) {
            return row;
        }
    }
    // Every control of the enumeration has its row; reaching this is a slip
    // in the table above.
    throw std::logic_error("no form row for " + std::string(name));
}

}  // namespace vemra
