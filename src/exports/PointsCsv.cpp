#include "exports/PointsCsv.h"

#include "numbers/NumberFormat.h"
#include "text/Utf8.h"
#include "textio/SafeRewrite.h"

namespace vemra {
namespace {

std::string Number(double value, std::string_view decimalSeparator) {
    std::string text = FormatFixed(value, 3);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        text.replace(point, 1, decimalSeparator);
    }
    return text;
}

std::string NameField(std::string_view name) {
    if (name.find_first_of(";\"") == std::string_view::npos && !name.starts_with(' ')) {
        return std::string(name);
    }
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

}  // namespace

std::string PointsCsv(std::span<const ComputedPoint> points, std::string_view decimalSeparator) {
    // An empty or ";" separator would merge or split the fields.
    if (decimalSeparator.empty() || decimalSeparator == ";") {
        decimalSeparator = ".";
    }
    std::string csv = std::string(kByteOrderMark) + "Имя;X;Y;H;Тип\r\n";
    for (const ComputedPoint& point : points) {
        csv += NameField(point.name);
        csv += ';';
        csv += Number(point.x, decimalSeparator);
        csv += ';';
        csv += Number(point.y, decimalSeparator);
        csv += ';';
        if (point.h) {
            csv += Number(*point.h, decimalSeparator);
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
