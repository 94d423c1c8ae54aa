#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "catalog/CatalogCommandTest.h"

namespace vemra::test::catalog {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// pp6666 at X 500.5, Y 700.25, H 200: as the add writes it (name 8, X 14,
// Y 14, H 10) and as the normalisation then writes it (8, 11, 12, 10).
const std::string kPp6666Entry = "  pp6666       500.500       700.250   200.000";
const std::string kPp6666Normalised = "  pp6666    500.500     700.250   200.000";

std::vector<std::string> WithRecord(std::vector<std::string> records, const std::string& record) {
    records.push_back(record);
    return records;
}

class AddControlPoint : public CatalogCommandTest {
  protected:
    void TypePoint(const std::string& name, const std::string& x, const std::string& y,
                   const std::string& h) {
        window_.Type(ControlId::Edit1, name);
        window_.Type(ControlId::Edit2, x);
        window_.Type(ControlId::Edit3, y);
        window_.Type(ControlId::Edit4, h);
    }
};

struct TypedPointCase {
    const char* name;
    NumberSeparators separators;
    std::string x, y, h;
};

void PrintTo(const TypedPointCase& row, std::ostream* out) {
    *out << row.name;
}

class AddTypedPoint : public AddControlPoint,
                      public ::testing::WithParamInterface<TypedPointCase> {};

TEST_P(AddTypedPoint, AppendsTheRecordAndNormalises) {
    const std::string normalised = TestExampleFixture("Obcat.normalised.txt");
    WriteCatalog(normalised);
    window_.SetSeparators(GetParam().separators);
    TypePoint("pp6666", GetParam().x, GetParam().y, GetParam().h);

    ClickEnabled(ControlId::Button4);

    const std::string expected =
        NormalisedCatalog(WithRecord(kNormalisedRecords, kPp6666Normalised));
    EXPECT_EQ(Catalog(), expected);
    EXPECT_TRUE(Catalog().starts_with("     8\r\n"));
    EXPECT_EQ(Memo1(), ShownWithCount(expected, 8));
    // The backup of the normalisation holds the catalog as the add left it.
    EXPECT_EQ(folder_.ReadBytes(kBackup), normalised + kPp6666Entry + "\r\n");
    EXPECT_THAT(window_.Presses(), ElementsAre(ControlId::Button7));
    EXPECT_TRUE(window_.IsEnabled(ControlId::Button5));
    EXPECT_THAT(window_.Boxes(), IsEmpty());
    EXPECT_THAT(folder_.Names(), ElementsAre("Obcat.bak", "Obcat.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddTypedPoint,
    ::testing::Values(TypedPointCase{"PointSeparator", {".", ","}, "500.5", "700.25", "200"},
                      TypedPointCase{"CommaSeparator", {",", "\xC2\xA0"}, "500,5", "700,25", "200"},
                      TypedPointCase{
                          "BlanksAroundNumbers", {".", ","}, " 500.5", "700.25 ", " 200 "}),
    [](const ::testing::TestParamInfo<TypedPointCase>& row) { return row.param.name; });

TEST_F(AddControlPoint, NameIsTrimmedBeforeTheCheckAndTheRecord) {
    WriteCatalog(TestExampleFixture("Obcat.normalised.txt"));
    TypePoint(" pp6666 ", "500.5", "700.25", "200");

    ClickEnabled(ControlId::Button4);

    EXPECT_EQ(Catalog(), NormalisedCatalog(WithRecord(kNormalisedRecords, kPp6666Normalised)));
}

struct DuplicateCase {
    const char* name;
    std::string typedName;
};

void PrintTo(const DuplicateCase& row, std::ostream* out) {
    *out << row.name;
}

class AddDuplicate : public AddControlPoint, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(AddDuplicate, IsRefusedAndChangesNothing) {
    const std::string normalised = TestExampleFixture("Obcat.normalised.txt");
    WriteCatalog(normalised);
    TypePoint(GetParam().typedName, "500.5", "700.25", "200");

    ClickEnabled(ControlId::Button4);

    EXPECT_THAT(window_.Boxes(),
                ElementsAre(Refusal("В файле Obcat.txt уже есть точка с именем: pp1111")));
    EXPECT_EQ(Catalog(), normalised);
    EXPECT_THAT(window_.Presses(), IsEmpty());  // no normalisation
    EXPECT_THAT(folder_.Names(), ElementsAre("Obcat.txt"));
}

INSTANTIATE_TEST_SUITE_P(Cases, AddDuplicate,
                         ::testing::Values(DuplicateCase{"SameName", "pp1111"},
                                           DuplicateCase{"TypedWithBlanks", "  pp1111"}),
                         [](const ::testing::TestParamInfo<DuplicateCase>& row) {
                             return row.param.name;
                         });

TEST_F(AddControlPoint, DuplicateIsFoundOnlyByPosition) {
    // The check reads the trimmed name field (the first 8 bytes): it finds a
    // name typed there in the input layout, not one that reaches past it.
    const std::string input = CrLfFile({"1", "pp1111   1 2 3", "    long_name 4 5 6"});
    WriteCatalog(input);
    TypePoint("pp1111", "500.5", "700.25", "200");
    ClickEnabled(ControlId::Button4);
    EXPECT_THAT(window_.Informations(),
                ElementsAre("В файле Obcat.txt уже есть точка с именем: pp1111"));
    EXPECT_EQ(Catalog(), input);

    window_.Type(ControlId::Edit1, "long_nam");
    window_.Click(ControlId::Button4);
    EXPECT_THAT(window_.Presses(), ElementsAre(ControlId::Button7));
    EXPECT_EQ(CrLfLines(Catalog()).back(), "long_nam    500.500     700.250   200.000");
}

TEST_F(AddControlPoint, NameWithBlankComesOutReversed) {
    WriteCatalog(TestExampleFixture("Obcat.normalised.txt"));
    TypePoint("pp 1", "500.5", "700.25", "200");

    ClickEnabled(ControlId::Button4);

    EXPECT_EQ(CrLfLines(Catalog()).back(), "    1 pp    500.500     700.250   200.000");
}

TEST_F(AddControlPoint, WithoutCatalogANewOneIsCreated) {
    TypePoint("pp6666", "500.5", "700.25", "200");

    ClickEnabled(ControlId::Button4);

    EXPECT_THAT(window_.Boxes(),
                ElementsAre(Notice("В каталоге нет файла Obcat.txt, будет создан новый")));
    EXPECT_EQ(Catalog(), CrLfFile({"   1", kPp6666Entry}));
    EXPECT_THAT(Memo1(), ElementsAre("   1", kPp6666Entry, "", "- Всего пунктов: 1"));
    EXPECT_THAT(window_.Presses(), IsEmpty());  // not normalised
    EXPECT_THAT(folder_.Names(), ElementsAre("Obcat.txt"));
    EXPECT_FALSE(window_.IsEnabled(ControlId::Button5));
}

TEST_F(AddControlPoint, UnpreparedCatalogIsRemindedAndTheAddGoesOn) {
    WriteCatalog(CrLfFile({"  КЖУФ ", "pp1111 593718.95 2324953.47 225.123"}));
    window_.Click(ControlId::Button1);
    TypePoint("pp6666", "500.5", "700.25", "200");

    ClickEnabled(ControlId::Button4);

    EXPECT_THAT(window_.Boxes(),
                ElementsAre(Notice("Для начала работы с программой необходимо выполнить "
                                   "\"Читать из файла Obcat.txt\" и \"Упорядочить файл "
                                   "Obcat.txt\"")));
    EXPECT_EQ(Catalog(),
              CrLfFile({"     2", "  pp1111 593718.950 2324953.470   225.123", kPp6666Normalised}));
}

TEST_F(AddControlPoint, EmptyPaneSkipsTheReminder) {
    WriteCatalog("");
    window_.Click(ControlId::Button1);
    ASSERT_THAT(Memo1(), IsEmpty());
    TypePoint("pp6666", "500.5", "700.25", "200");

    ClickEnabled(ControlId::Button4);

    EXPECT_THAT(window_.Boxes(), IsEmpty());
    // The empty catalog gets a header line first, so the point is not taken
    // for the header.
    EXPECT_EQ(Catalog(), CrLfFile({"     1", kPp6666Normalised}));
}

struct EmptyFieldCase {
    const char* name;
    std::string pointName, x, y, h;
};

void PrintTo(const EmptyFieldCase& row, std::ostream* out) {
    *out << row.name;
}

class AddWithEmptyField : public AddControlPoint,
                          public ::testing::WithParamInterface<EmptyFieldCase> {};

TEST_P(AddWithEmptyField, IsRefusedAndWritesNothing) {
    const std::string normalised = TestExampleFixture("Obcat.normalised.txt");
    WriteCatalog(normalised);
    TypePoint(GetParam().pointName, GetParam().x, GetParam().y, GetParam().h);

    ClickEnabled(ControlId::Button4);

    EXPECT_THAT(
        window_.Boxes(),
        ElementsAre(Refusal("Чтобы добавить точку, необходимо ввести данные в поля Имя X Y Z")));
    EXPECT_EQ(Catalog(), normalised);
    EXPECT_THAT(folder_.Names(), ElementsAre("Obcat.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddWithEmptyField,
    ::testing::Values(EmptyFieldCase{"Name", "", "500.5", "700.25", "200"},
                      EmptyFieldCase{"BlankName", "  ", "500.5", "700.25", "200"},
                      EmptyFieldCase{"X", "pp6666", "", "700.25", "200"},
                      EmptyFieldCase{"Y", "pp6666", "500.5", "\t", "200"},
                      EmptyFieldCase{"H", "pp6666", "500.5", "700.25", ""},
                      // The fields are looked at before any is converted.
                      EmptyFieldCase{"HEmptyAfterABadX", "pp6666", "abc", "700.25", " "},
                      EmptyFieldCase{"All", "", "", "", ""}),
    [](const ::testing::TestParamInfo<EmptyFieldCase>& row) { return row.param.name; });

struct ConversionCase {
    const char* name;
    NumberSeparators separators;
    std::string x, y, h;
    std::string message;
};

void PrintTo(const ConversionCase& row, std::ostream* out) {
    *out << row.name;
}

class AddWithBadNumber : public AddControlPoint,
                         public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(AddWithBadNumber, StopsWithTheConversionErrorAndWritesNothing) {
    const std::string normalised = TestExampleFixture("Obcat.normalised.txt");
    WriteCatalog(normalised);
    window_.SetSeparators(GetParam().separators);
    TypePoint("pp6666", GetParam().x, GetParam().y, GetParam().h);
    window_.AnswerErrorBox(ErrorBoxAnswer::Ok);

    ClickEnabled(ControlId::Button4);

    EXPECT_THAT(window_.Boxes(), ElementsAre(ErrorBox(GetParam().message)));
    EXPECT_EQ(Catalog(), normalised);
    EXPECT_THAT(folder_.Names(), ElementsAre("Obcat.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddWithBadNumber,
    ::testing::Values(
        ConversionCase{
            "Letters", {".", ","}, "abc", "700.25", "200", "\"abc\" is an invalid float"},
        ConversionCase{"CommaWhereThePointIsTheSeparator",
                       {".", ","},
                       "500.5",
                       "700,25",
                       "200",
                       "\"700,25\" is an invalid float"},
        ConversionCase{"PointWhereTheCommaIsTheSeparator",
                       {",", "\xC2\xA0"},
                       "500,5",
                       "700,25",
                       "200.0",
                       "\"200.0\" is an invalid float"}),
    [](const ::testing::TestParamInfo<ConversionCase>& row) { return row.param.name; });

TEST_F(AddControlPoint, LastLineWithoutLineEndIsEndedFirst) {
    WriteCatalog("     1\r\n  pp1111 593718.950 2324953.470   225.123");
    TypePoint("pp6666", "500.5", "700.25", "200");

    ClickEnabled(ControlId::Button4);

    EXPECT_EQ(Catalog(),
              CrLfFile({"     2", "  pp1111 593718.950 2324953.470   225.123", kPp6666Normalised}));
}

TEST_F(AddControlPoint, RecordGoesBeforeACtrlZ) {
    // Nothing after a Ctrl-Z is ever read; a record written after it would
    // be lost at the next normalisation.
    WriteCatalog("     1\r\n  pp1111 593718.950 2324953.470   225.123\r\n\x1A\r\n");
    TypePoint("pp6666", "500.5", "700.25", "200");

    ClickEnabled(ControlId::Button4);

    EXPECT_EQ(Catalog(),
              CrLfFile({"     2", "  pp1111 593718.950 2324953.470   225.123", kPp6666Normalised}));
}

TEST_F(AddControlPoint, ACatalogWithRecordsAfterACtrlZIsRefusedAndKept) {
    const std::string catalog =
        "     1\r\n  pp1111 593718.950 2324953.470   225.123\r\n\x1AJunk 1 2 3\r\n";
    WriteCatalog(catalog);
    TypePoint("pp6666", "500.5", "700.25", "200");

    ClickEnabled(ControlId::Button4);

    ASSERT_EQ(window_.Boxes().size(), 1U);
    EXPECT_EQ(window_.Boxes().front().kind, Refusal("").kind);
    EXPECT_TRUE(window_.Boxes().front().text.starts_with("Файл Obcat.txt, строка 3: "));
    EXPECT_EQ(Catalog(), catalog);
}

}  // namespace
}  // namespace vemra::test::catalog
