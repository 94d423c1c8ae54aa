#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "window/HelpTexts.h"

namespace vemra {
namespace {

std::vector<std::string> LinesOf(ControlId pane) {
    std::vector<std::string> lines;
    for (std::string_view line : HelpLines(pane)) {
        lines.emplace_back(line);
    }
    return lines;
}

// The lines appear whole and in this order, possibly with others between.
void ExpectInOrder(ControlId pane, const std::vector<std::string>& expected) {
    const std::vector<std::string> lines = LinesOf(pane);
    auto from = lines.begin();
    for (const std::string& line : expected) {
        const auto found = std::find(from, lines.end(), line);
        ASSERT_NE(found, lines.end()) << "missing or out of order: \"" << line << "\"";
        from = found + 1;
    }
}

std::size_t Utf8Characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

TEST(HelpTexts, CatalogHelp) {
    ExpectInOrder(ControlId::Memo1, {
                                        "Работает с разрешением экрана 1600х900",
                                        "Невязки приращений координат",
                                        "распределяются пропорционально",
                                        "длинам линий (рулетка, инвар).",
                                        std::string(31, '-'),
                                        "     2",
                                        "Helen  588240.000 2254100.000 322.500",
                                        "BazaQRX0 593500.000 2325500.000 215.700",
                                        std::string(31, '-'),
                                        "В первой строке - количество ",
                                        "пунктов (точек).",
                                        "ИмяПункта далее через пробел X Y Z",
                                        "ИмяПункта писать латиницей.",
                                        "ИменаПунктов должны быть уникальными.",
                                        "Разделитель разрядов в числах - точка. ",
                                        "НЕ запятая, а точка.",
                                        "Подготовленный файл упорядочить,",
                                        "при этом ИмяПункта будет урезано ",
                                        "до 8 символов.",
                                    });
    EXPECT_EQ(LinesOf(ControlId::Memo1).front(), "Работает с разрешением экрана 1600х900");
    // The pane does not wrap and is narrow.
    for (std::string_view line : HelpLines(ControlId::Memo1)) {
        EXPECT_LE(Utf8Characters(line), 40u) << line;
    }
}

TEST(HelpTexts, SheetHelpEndsWithTheStandardTolerances) {
    const std::vector<std::string> standard = {
        "Стандарт:",       "mb(сек.) = 60'' x Sqrt(i)", "f(abs) = P/2000,", "где 2000=Знам f(отн.)",
        "f(отн) = 1:2000",
    };
    const std::vector<std::string> lines = LinesOf(ControlId::Memo2);
    ASSERT_GE(lines.size(), standard.size());
    EXPECT_TRUE(std::equal(standard.begin(), standard.end(), lines.end() - 5));
}

TEST(HelpTexts, SchemeHelp) {
    ExpectInOrder(
        ControlId::Memo3,
        {
            "2.2     Исходных пунктов всегда 4. Если ход  замкнутый, в ob.cat могут набираться 2 "
            "или 3 пункта, но ",
            "в  t_h.dat должны указываться 4 имени исходных пунктов. ",
            "Начало хода (отмыкание) - 2 пункта, конец хода (примыкание) - 2 пункта.  ",
            "3.  Вычисление координат точек отдельного теодолитного хода",
            "         7",
            "      T1    593669.632   2325068.457     0.000",
            "      T2    593602.971   2325085.390     0.000",
            "      T3    593532.064   2325076.923     0.000",
            "      T4    593432.571   2325036.705     0.000",
            "      T5    593374.361   2325038.829     0.000",
            "      T6    593336.256   2325066.352     0.000",
            "      T7    593288.636   2325148.902     0.000",
        });
    // Five schemes, in order, before section 2.2.
    const std::vector<std::string> lines = LinesOf(ControlId::Memo3);
    std::size_t next = 1;
    for (const std::string& line : lines) {
        if (line.starts_with("2.2")) {
            break;
        }
        if (line.starts_with("Вариант " + std::to_string(next))) {
            ++next;
        }
    }
    EXPECT_EQ(next, 6u);
    // The coordinate file stands between two hyphen lines.
    const auto count = std::find(lines.begin(), lines.end(), "         7");
    ASSERT_NE(count, lines.end());
    ASSERT_GT(count - lines.begin(), 0);
    ASSERT_LT(count + 8, lines.end());
    EXPECT_TRUE((count - 1)->find_first_not_of('-') == std::string::npos);
    EXPECT_TRUE((count + 8)->find_first_not_of('-') == std::string::npos);
}

TEST(HelpTexts, OnlyPanesHaveHelp) {
    EXPECT_TRUE(HelpLines(ControlId::Edit1).empty());
}

}  // namespace
}  // namespace vemra
