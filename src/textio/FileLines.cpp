#include "textio/FileLines.h"

#include "textio/TextFile.h"

namespace vemra {

std::vector<std::string> LoadLines(FileSystem& files, std::string_view name, ByteOrderMark mark) {
    TextFile file(files, std::string(name));
    file.OpenForReading();
    if (mark == ByteOrderMark::Skip) {
        file.SkipByteOrderMark();
    }
    std::vector<std::string> lines;
    while (!file.EndOfData()) {
        lines.push_back(file.ReadLine());
        file.NextLine();
    }
    file.Close();
    return lines;
}

}  // namespace vemra
