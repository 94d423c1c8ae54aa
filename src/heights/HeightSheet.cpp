#include "heights/HeightSheet.h"

#include <map>
#include <set>
#include <utility>

#include "numbers/NumberSyntax.h"
#include "text/DisplayName.h"
#include "text/Words.h"
#include "textio/InputFile.h"
#include "textio/TextFile.h"
#include "textio/WorkingFiles.h"

namespace vemra::heights {
namespace {

// A leg's key whatever its direction: the two names in order.
std::pair<std::string, std::string> LegKey(std::string_view a, std::string_view b) {
    return a < b ? std::pair{std::string(a), std::string(b)}
                 : std::pair{std::string(b), std::string(a)};
}

std::string Name(std::string_view word, std::size_t line) {
    if (word.size() > TextFile::kNameBytes) {
        throw LineRefused(line, "имя " + QuotedInMessage(word) + " длиннее " +
                                    std::to_string(TextFile::kNameBytes) + " байт");
    }
    return std::string(word);
}

double Number(std::string_view word, std::size_t line) {
    const std::optional<double> value = ParseNumber(word);
    if (!value) {
        throw LineRefused(line, QuotedInMessage(word) + " - не число");
    }
    return *value;
}

}  // namespace

std::optional<DirectedLeg> FindLeg(const HeightSheet& sheet, std::string_view from,
                                   std::string_view to) {
    if (const auto ahead = sheet.index.find({std::string(from), std::string(to)});
        ahead != sheet.index.end()) {
        const HeightLeg& leg = sheet.legs[ahead->second];
        return DirectedLeg{leg.forward, leg.back, leg.line};
    }
    if (const auto turned = sheet.index.find({std::string(to), std::string(from)});
        turned != sheet.index.end()) {
        const HeightLeg& leg = sheet.legs[turned->second];
        DirectedLeg directed{-leg.forward, std::nullopt, leg.line};
        if (leg.back) {
            directed.back = -*leg.back;
        }
        return directed;
    }
    return std::nullopt;
}

HeightSheet ParseHeightSheet(const std::vector<std::string>& lines) {
    HeightSheet sheet;
    std::map<std::pair<std::string, std::string>, std::size_t> lineOf;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string_view> words = SplitWords(lines[i]);
        if (words.empty()) {
            continue;
        }
        const std::size_t line = i + 1;
        if (words.size() < 3 || words.size() > 4) {
            throw LineRefused(line,
                              "нужно 3 или 4 поля (ОТКУДА КУДА h_прямое [h_обратное]), а их " +
                                  std::to_string(words.size()));
        }
        HeightLeg leg;
        leg.from = Name(words[0], line);
        leg.to = Name(words[1], line);
        leg.line = line;
        if (leg.from == leg.to) {
            throw LineRefused(line,
                              "сторона от пункта " + QuotedInMessage(leg.from) + " к нему же");
        }
        leg.forward = Number(words[2], line);
        if (words.size() == 4) {
            leg.back = Number(words[3], line);
        }
        const auto [seen, added] = lineOf.emplace(LegKey(leg.from, leg.to), line);
        if (!added) {
            throw LineRefused(line, "сторона " + QuotedInMessage(leg.from) + " - " +
                                        QuotedInMessage(leg.to) + " уже дана в строке " +
                                        std::to_string(seen->second));
        }
        sheet.index.emplace(std::pair{leg.from, leg.to}, sheet.legs.size());
        sheet.legs.push_back(std::move(leg));
    }
    return sheet;
}

std::variant<HeightSheet, std::string> ReadHeightSheet(FileSystem& files,
                                                       std::string_view codePage) {
    const InputText text = ReadInputText(files, kHeightSheetFile, codePage);
    if (text.verdict.kind == InputVerdict::Kind::Refuse) {
        return text.verdict.message;
    }
    try {
        return ParseHeightSheet(text.lines);
    } catch (const LineRefused& refused) {
        return Located(kHeightSheetFile, refused.Refusal());
    }
}

std::optional<LineRefusal> CheckSheetStations(
    const HeightSheet& sheet, const std::vector<std::vector<std::string>>& traverses) {
    std::set<std::string, std::less<>> stations;
    for (const std::vector<std::string>& names : traverses) {
        stations.insert(names.begin(), names.end());
    }
    for (const HeightLeg& leg : sheet.legs) {
        for (const std::string* end : {&leg.from, &leg.to}) {
            if (!stations.contains(*end)) {
                return LineRefusal{leg.line, "пункт " + QuotedInMessage(*end) +
                                                 " не станция ни одного вычисляемого хода"};
            }
        }
    }
    return std::nullopt;
}

}  // namespace vemra::heights
