#include "catalog/CatalogRecords.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "catalog/CatalogFormat.h"
#include "numbers/NumberFormat.h"
#include "numbers/NumberSyntax.h"
#include "text/DisplayName.h"
#include "text/Text.h"
#include "text/Words.h"
#include "textio/InputFile.h"
#include "textio/TextReader.h"
#include "textio/WorkingFiles.h"

namespace vemra {
namespace {

constexpr std::string_view kRecordLayout = " (запись каталога: имя, X, Y, H)";

// The value the normalised field holds: the number written with 3 decimals
// by the number rule, read back. A value the rule cannot write back as a
// number is no coordinate either.
std::optional<double> AsWritten(double value) {
    const std::string field = FormatFixed(value, kCoordinateDecimals);
    double read = 0.0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), read);
    if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(read)) {
        return std::nullopt;
    }
    return read;
}

}  // namespace

std::string CatalogFaultMessage(const CatalogFault& fault) {
    return "Файл " + std::string(kCatalogFile) + ", строка " + std::to_string(fault.line) + ": " +
           fault.reason;
}

std::variant<std::vector<ControlPoint>, CatalogFault> NormalisedCatalogRecords(
    const std::vector<std::string>& lines) {
    std::vector<ControlPoint> records;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> words = SplitWords(lines[i]);
        if (words.empty()) {
            continue;
        }
        if (words.size() < 3) {
            return CatalogFault{i + 1, "меньше трёх чисел" + std::string(kRecordLayout)};
        }
        double values[3] = {};
        for (std::size_t k = 0; k < 3; ++k) {
            const std::string_view word = words[words.size() - 3 + k];
            // The rewrite's reader takes no token beyond its longest.
            const std::optional<double> number =
                word.size() > TextReader::kMaxTokenBytes ? std::nullopt : ParseNumber(word);
            const std::optional<double> written =
                number ? AsWritten(*number) : std::optional<double>();
            if (!written) {
                return CatalogFault{
                    i + 1, QuotedInMessage(word) + " - не число" + std::string(kRecordLayout)};
            }
            values[k] = *written;
        }
        // The name words as the normalisation leaves them: reversed once by
        // its scratch pass, read back as the rest of the line.
        std::string name;
        for (std::size_t k = words.size() - 3; k-- > 0;) {
            if (!name.empty()) {
                name += ' ';
            }
            name += words[k];
        }
        records.push_back({BoundedText(name, kNameWidth), values[0], values[1], values[2]});
    }
    return records;
}

std::optional<CatalogFault> FirstCatalogFault(FileSystem& files, std::string_view codePage) {
    auto records = NormalisedCatalogRecords(LoadInputLines(files, kCatalogFile, codePage));
    if (auto* fault = std::get_if<CatalogFault>(&records)) {
        return std::move(*fault);
    }
    return std::nullopt;
}

CatalogPoints::CatalogPoints(std::vector<ControlPoint> records) : records_(std::move(records)) {
    first_.reserve(records_.size());
    for (std::size_t i = 0; i < records_.size(); ++i) {
        first_.try_emplace(records_[i].name, i);
    }
}

const ControlPoint* CatalogPoints::Find(std::string_view name) const {
    const auto found = first_.find(name);
    return found == first_.end() ? nullptr : &records_[found->second];
}

std::variant<CatalogPoints, std::string> ReadCatalogPoints(FileSystem& files,
                                                           std::string_view codePage) {
    InputText text = ReadInputText(files, kCatalogFile, codePage);
    if (text.verdict.kind == InputVerdict::Kind::Refuse) {
        return std::move(text.verdict.message);
    }
    auto records = NormalisedCatalogRecords(text.lines);
    if (const auto* fault = std::get_if<CatalogFault>(&records)) {
        return CatalogFaultMessage(*fault);
    }
    return CatalogPoints(std::move(std::get<std::vector<ControlPoint>>(records)));
}

}  // namespace vemra
