#include "exports/PointsCsv.h"

#include "numbers/NumberFormat.h"
#include "text/Utf8.h"
#include "textio/SafeRewrite.h"

namespace vemra {

std::string CsvNumberCell(double value, std::string_view decimalSeparator) {
    std::string text = FormatFixed(value, 3);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        text.replace(point, 1, decimalSeparator);
    }
    return text;
}

namespace {

// A name as a cell. A spreadsheet takes a cell beginning with "=", "+", "-",
// "@", a tab or a carriage return for a formula, and a name comes from a
// sheet that may have come from anywhere: such a name gets an apostrophe in
// front, which keeps it text (a name such as "-5" too, which would otherwise
// become a number). The cell is quoted when it holds the separator, a double
// quote (doubled) or a line break, or begins with a blank, which a
// spreadsheet would drop.
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

std::string NameField(std::string_view name) {
    std::string cell;
    if (!name.empty() && kFormulaStarts.find(name.front()) != std::string_view::npos) {
        cell += '\'';
    }
    cell += name;
    if (cell.find_first_of(";\"\r\n") == std::string::npos && !cell.starts_with(' ')) {
        return cell;
    }
    std::string quoted = "\"";
    for (char c : cell) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

}  // namespace

std::string CsvTextCell(std::string_view text) {
    return NameField(text);
}

std::string_view CsvDecimalSeparator(std::string_view decimalSeparator) {
    // An empty or ";" separator would merge or split the fields.
    return decimalSeparator.empty() || decimalSeparator == ";" ? "." : decimalSeparator;
}

std::string PointsCsv(std::span<const ComputedPoint> points, std::string_view decimalSeparator) {
    decimalSeparator = CsvDecimalSeparator(decimalSeparator);
    std::string csv = std::string(kByteOrderMark) + "Имя;X;Y;H;Тип\r\n";
    for (const ComputedPoint& point : points) {
        csv += NameField(point.name);
        csv += ';';
        csv += CsvNumberCell(point.x, decimalSeparator);
        csv += ';';
        csv += CsvNumberCell(point.y, decimalSeparator);
        csv += ';';
        if (point.h) {
            csv += CsvNumberCell(*point.h, decimalSeparator);
        }
        csv += ';';
        csv += point.control ? "исходный" : "новый";
        csv += "\r\n";
    }
    return csv;
}

void WritePointsCsv(FileSystem& files, std::span<const ComputedPoint> points,
                    std::string_view decimalSeparator) {
    const std::string csv = PointsCsv(points, decimalSeparator);
    SafeRewrite rewrite(files, std::string(kPointsCsvFile), 1 << 16);
    rewrite.File().WriteText(csv);
    rewrite.Commit();
}

}  // namespace vemra
