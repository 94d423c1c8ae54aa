// Stands in for the readers of the total-station formats until they are
// part of the program; delete this file (and its line in
// src/rawimport/CMakeLists.txt) when FieldBook.cpp and the readers land.

#include "fieldbook/FieldBook.h"

namespace vemra::fieldbook {

std::string_view FormatName(RawFormat format) {
    switch (format) {
        case RawFormat::LeicaGsi8:
            return "Leica GSI-8";
        case RawFormat::LeicaGsi16:
            return "Leica GSI-16";
        case RawFormat::SokkiaSdr33:
            return "Sokkia SDR33";
        case RawFormat::NikonRaw:
            return "Nikon RAW";
        case RawFormat::CarlsonRw5:
            return "Carlson RW5";
    }
    return "?";
}

FieldBook ReadFieldBook(std::string_view /*bytes*/) {
    throw FieldBookError(0, "чтение файлов тахеометра ещё не подключено");
}

}  // namespace vemra::fieldbook
