// fieldbook_dump FILE: reads a total-station file as the program does
// (ReadFieldBook) and prints what it read, for the comparison with another
// reader of the same file (tests/fieldbook/tos). Not installed.
//
// Output on stdout, lines ended by LF, fields separated by one TAB:
//   format<TAB>NAME                      first line: the format recognised
//   then one line per reading, in file order:
//   SETUP STATION IH TARGET HZ V SD HD TH
//     SETUP    1-based index of the setup in the file
//     STATION  the setup's station, bytes as in the file
//     IH       instrument height, metres
//     TARGET   the reading's target, bytes as in the file
//     HZ       horizontal direction, decimal degrees
//     V        zenith angle, decimal degrees
//     SD       slope distance, metres
//     HD       horizontal distance, metres
//     TH       target height, metres
//   A quantity the file does not hold is an empty field. Angles are printed
//   with 10 decimals, lengths with 6. A setup without readings gives one
//   line with TARGET and the quantities empty.
// Exit status 0; 1 when the file is refused (the refusal, with its line, on
// stderr); 2 when the file cannot be read or the command line is wrong.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "errors/LineRefusal.h"
#include "fieldbook/FieldBook.h"
#include "files/FileBytes.h"
#include "files/LocalFileSystem.h"

namespace {

std::string Field(const std::optional<double>& value, int decimals) {
    if (!value) {
        return {};
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, *value);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: fieldbook_dump FILE\n", stderr);
        return 2;
    }
    std::string bytes;
    try {
        // The file system is rooted at the file's folder and takes a name in it.
        const std::filesystem::path path(argv[1]);
        vemra::LocalFileSystem files(path.has_parent_path() ? path.parent_path()
                                                            : std::filesystem::path("."));
        bytes = vemra::ReadAllBytes(files, path.filename().string());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
        return 2;
    }
    vemra::fieldbook::FieldBook book;
    try {
        book = vemra::fieldbook::ReadFieldBook(bytes);
    } catch (const vemra::fieldbook::FieldBookError& error) {
        std::fprintf(stderr, "%s\n", vemra::Located(argv[1], error.Refusal()).c_str());
        return 1;
    }
    std::string out = "format\t" + std::string(vemra::fieldbook::FormatName(book.format)) + "\n";
    constexpr int kAngle = 10;
    constexpr int kLength = 6;
    std::size_t index = 0;
    for (const vemra::fieldbook::RawSetup& setup : book.setups) {
        ++index;
        const std::string head = std::to_string(index) + "\t" + setup.station + "\t" +
                                 Field(setup.instrumentHeight, kLength) + "\t";
        if (setup.readings.empty()) {
            out += head + "\t\t\t\t\t\n";
        }
        for (const vemra::fieldbook::RawReading& reading : setup.readings) {
            out += head + reading.target + "\t" + Field(reading.direction, kAngle) + "\t" +
                   Field(reading.zenith, kAngle) + "\t" + Field(reading.slopeDistance, kLength) +
                   "\t" + Field(reading.horizontalDistance, kLength) + "\t" +
                   Field(reading.targetHeight, kLength) + "\n";
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 2;
}
