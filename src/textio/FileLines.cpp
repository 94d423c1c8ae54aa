#include "textio/FileLines.h"

#include "textio/TextFile.h"

namespace vemra {

void ForEachLine(FileSystem& files, std::string_view name, ByteOrderMark mark,
                 const std::function<void(std::string_view)>& take) {
    TextFile file(files, std::string(name));
    file.OpenForReading();
    if (mark == ByteOrderMark::Skip) {
        file.SkipByteOrderMark();
    }
    while (!file.EndOfData()) {
        const std::string_view line = file.ReadLineView();
        take(line);
        file.NextLine();
    }
    file.Close();
}

std::optional<std::string> FirstLineOf(FileSystem& files, std::string_view name) {
    TextFile file(files, std::string(name));
    file.OpenForReading();
    std::optional<std::string> first;
    if (!file.EndOfData()) {
        first = file.ReadLine();
        file.SkipToEndOfData();
    }
    file.Close();
    return first;
}

std::vector<std::string> LoadLines(FileSystem& files, std::string_view name, ByteOrderMark mark) {
    std::vector<std::string> lines;
    ForEachLine(files, name, mark, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

}  // namespace vemra
