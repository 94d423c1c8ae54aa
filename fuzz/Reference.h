#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemra::fuzz {

// A second, independent reading of the file rules, written straight from the
// rules of the text files and of the two normalisations, on strings of UTF-8
// (ReferenceEncoding.h reads a file's bytes into one), with none of the
// buffering, temporary files or passes of the program: the field reader
// position by position, the catalog and the sheet as lines of words (an
// angle line's last three words are its angle, the words before them its
// name; a number missing from a line is the next line's first word). The
// fuzz targets hold the program to it byte for byte. Only the number syntax
// and the number rule (ParseNumber, NumberField) are shared with the program;
// the number target checks those on their own.

// The read error ("Invalid input") of the model.
struct ReadError {};

// The field reader on a file's bytes.
class ReferenceReader {
  public:
    explicit ReferenceReader(std::string_view bytes);

    std::string ReadName(std::size_t maxBytes);
    double ReadNumber();               // throws ReadError
    long double ReadNumberExtended();  // throws ReadError
    std::string ReadLine() { return ReadName(std::string::npos); }
    void NextLine();
    bool EndOfData() const { return position_ == data_.size(); }

  private:
    // The token of read number, or nothing when blanks were skipped up to the
    // very end of the file (the value 0 without error).
    std::optional<std::string> Token();

    std::string data_;    // the bytes up to the first Ctrl-Z
    bool ctrlZ_ = false;  // whether a Ctrl-Z ended the data before the last byte
    std::size_t position_ = 0;
};

// The lines of a file as its readers see them: up to the first Ctrl-Z, each
// ended by CR LF, LF or CR; no empty last line after a final line end.
std::vector<std::string> LinesOf(std::string_view bytes);
// Lines joined, each followed by CR LF.
std::string CrLfJoin(const std::vector<std::string>& lines);
// Runs of bytes above 32.
std::vector<std::string> WordsOf(std::string_view line);
// The words in reverse order, single blanks between them.
std::string ReversedWords(std::string_view line);
// Without the bytes of 32 or less at both ends.
std::string Trimmed(std::string_view text);

// What the catalog normalisation must make of a catalog.
struct CatalogResult {
    bool readError = false;
    std::size_t faultLine = 0;  // the line of the record that cannot be read, from 1
    std::string catalog;        // the new "Obcat.txt" (when no read error)
    std::string backup;         // "Obcat.bak"
    long long count = 0;        // the records counted in the scratch pass
};
CatalogResult NormaliseCatalogReference(std::string_view catalog);

// What the sheet normalisation must make of a sheet.
struct SheetResult {
    bool readError = false;
    std::vector<std::string> lines;  // of the new "Thdat.txt" (when no read error)
    std::string backup;              // "Thdat.bak"
    std::string scratch;             // "Vemra_v.txt" as the scratch pass wrote it
    int pointCount = -1;
};
SheetResult NormaliseSheetReference(std::string_view sheet);

// Whether a normalised file keeps every value within the limits of its
// columns, so that normalising it again must give it back unchanged: every
// number has a blank at the left of its field and is written in plain fixed
// notation, and every name is one word (a name of several words comes back
// with its words reversed).
bool CatalogWithinLimits(std::string_view catalog);
bool SheetWithinLimits(std::string_view sheet);

}  // namespace vemra::fuzz
