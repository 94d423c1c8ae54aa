#include "catalog/CatalogAppend.h"

#include <string>

#include "catalog/CatalogFormat.h"
#include "catalog/CatalogRecords.h"
#include "files/FileBytes.h"
#include "files/FileSystem.h"
#include "text/Utf8.h"
#include "textio/InputFile.h"

namespace vemra {
namespace {

constexpr char kCtrlZ = 26;
// The catalog's bytes, unchanged, up to the end of its data (the last byte
// or the first Ctrl-Z).
std::string CatalogData(FileSystem& files) {
    std::string bytes = ReadAllBytes(files, kCatalogFile);
    if (const auto end = bytes.find(kCtrlZ); end != std::string::npos) {
        bytes.resize(end);
    }
    // A file that holds nothing but the mark becomes empty here, so the constructor gives it a
    // header.
    if (std::string_view(bytes).starts_with(kByteOrderMark)) {
        bytes.erase(0, kByteOrderMark.size());
    }
    return bytes;
}

bool IsLineEnd(char byte) {
    return byte == '\r' || byte == '\n';
}

}  // namespace

CatalogAppend::CatalogAppend(FileSystem& files) : rewrite_(files, std::string(kCatalogFile)) {
    const std::string data = CatalogData(files);
    TextFile& catalog = rewrite_.File();
    if (data.empty()) {
        WriteCatalogHeader(catalog, 0);
        return;
    }
    catalog.WriteText(data);
    // back() needs at least one byte, which the early return above guarantees. Data ending in a
    // lone LF counts as ended and gets no second line end.
    if (!IsLineEnd(data.back())) {
        catalog.EndLine();
    }
}

std::optional<std::string> CatalogAppendRefusal(FileSystem& files, std::string_view codePage) {
    const InputVerdict verdict = JudgeInputFile(files, kCatalogFile, codePage);
    switch (verdict.kind) {
        case InputVerdict::Kind::Utf8:
            // A record the normalisation after the append could not read:
            // refused now, before the catalog changes.
            if (const auto fault = FirstCatalogFault(files, codePage)) {
                return CatalogFaultMessage(*fault);
            }
            return std::nullopt;
        case InputVerdict::Kind::Convert:
            return "Файл Obcat.txt записан не в кодировке UTF-8. Выполните «Упорядочить файл "
                   "Obcat.txt»: каталог будет преобразован в UTF-8. Затем повторите команду.";
        case InputVerdict::Kind::Refuse:
            break;
    }
    return verdict.message;
}

}  // namespace vemra
