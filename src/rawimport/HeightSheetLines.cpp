#include "rawimport/HeightSheetLines.h"

#include <algorithm>
#include <utility>

#include "numbers/NumberFormat.h"
#include "rawimport/RawListing.h"
#include "text/Utf8.h"
#include "textio/WorkingFiles.h"

namespace vemra::rawimport {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr int kHeightWidth = 11;

std::string NameField(std::string_view name) {
    std::string field = SheetName(name);
    field.resize(std::max<std::size_t>(field.size(), 8), ' ');
    return field + " ";
}

std::string Height(double metres) {
    return RightJustify(FormatFixed(metres, 3), kHeightWidth);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The first two words of a line (blanks and tabs between them, as the
// height sheet's reader takes them); nothing for a line of fewer.
std::optional<std::pair<std::string_view, std::string_view>> LegNames(std::string_view line) {
    std::string_view words[2];
    std::size_t at = 0;
    for (std::string_view& word : words) {
        while (at < line.size() && IsBlank(line[at])) {
            ++at;
        }
        const std::size_t start = at;
        while (at < line.size() && !IsBlank(line[at])) {
            ++at;
        }
        if (start == at) {
            return std::nullopt;
        }
        word = line.substr(start, at - start);
    }
    return std::pair{words[0], words[1]};
}

bool SameLeg(const std::pair<std::string_view, std::string_view>& a,
             const std::pair<std::string_view, std::string_view>& b) {
    return (a.first == b.first && a.second == b.second) ||
           (a.first == b.second && a.second == b.first);
}

}  // namespace

std::optional<std::string> HeightSheetLine(const LegHeights& leg) {
    const std::optional<ReducedSight>& ahead = leg.forward.reduced;
    const std::optional<ReducedSight>& behind = leg.back.reduced;
    if (ahead) {
        std::string line = NameField(leg.from) + NameField(leg.to) + Height(ahead->height);
        if (behind) {
            line += Height(behind->height);
        }
        return line;
    }
    if (behind) {
        return NameField(leg.to) + NameField(leg.from) + Height(behind->height);
    }
    return std::nullopt;
}

std::variant<std::string, std::string> MergeHeightSheet(const std::optional<std::string>& old,
                                                        const std::vector<std::string>& lines) {
    std::string_view rest = old ? std::string_view(*old) : std::string_view();
    std::string merged;
    if (rest.starts_with(kUtf8Mark)) {
        merged += kUtf8Mark;
        rest.remove_prefix(kUtf8Mark.size());
    }
    if (!IsWellFormedUtf8(rest) || rest.find('\0') != std::string_view::npos) {
        return std::variant<std::string, std::string>(
            std::in_place_index<1>,
            "файл " + std::string(kHeightSheetFile) +
                " не в кодировке UTF-8: превышения в него не дописать, не меняя его строк. "
                "Сохраните его в UTF-8 и повторите импорт");
    }
    std::vector<std::pair<std::string_view, std::string_view>> legs;
    for (const std::string& line : lines) {
        legs.push_back(*LegNames(line));
    }
    // A leg the route runs twice (out and back along a spur) is written
    // once, as first measured: the sheet holds each leg on one line.
    std::vector<bool> written(lines.size(), false);
    for (std::size_t i = 0; i < legs.size(); ++i) {
        for (std::size_t j = 0; j < i && !written[i]; ++j) {
            written[i] = SameLeg(legs[i], legs[j]);
        }
    }
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::size_t length = end == std::string_view::npos ? rest.size() : end + 1;
        const std::string_view whole = rest.substr(0, length);
        rest.remove_prefix(length);
        std::string_view text = whole;
        if (text.ends_with('\n')) {
            text.remove_suffix(1);
        }
        if (text.ends_with('\r')) {
            text.remove_suffix(1);
        }
        const auto names = LegNames(text);
        const auto found =
            names ? std::ranges::find_if(legs,
                                         [&names](const auto& leg) { return SameLeg(leg, *names); })
                  : legs.end();
        if (found == legs.end()) {
            merged += whole;
            continue;
        }
        const auto index = static_cast<std::size_t>(found - legs.begin());
        if (!written[index]) {
            merged += lines[index];
            merged += whole.substr(text.size());  // the line's own end
            written[index] = true;
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (written[i]) {
            continue;
        }
        if (!merged.empty() && merged != kUtf8Mark && !merged.ends_with('\n')) {
            merged += "\r\n";
        }
        merged += lines[i] + "\r\n";
    }
    return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(merged));
}

}  // namespace vemra::rawimport
