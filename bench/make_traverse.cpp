// make_traverse FOLDER N: writes a traverse of N new points into FOLDER
// ("Obcat.txt" and "Thdat.txt"), the input of the whole-program
// measurements of bench/programs.sh.

#include <charconv>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "TraverseFiles.h"

int main(int argc, char* argv[]) {
    int newPoints = -1;
    if (argc == 3) {
        const char* end = argv[2] + std::strlen(argv[2]);
        const auto [stop, error] = std::from_chars(argv[2], end, newPoints);
        if (error != std::errc() || stop != end) {
            newPoints = -1;
        }
    }
    if (newPoints < 0 || !std::filesystem::is_directory(argv[1])) {
        std::cerr << "usage: make_traverse FOLDER NEW_POINTS\n";
        return 64;
    }
    vemra::bench::WriteTraverse(argv[1], newPoints);
    return 0;
}
