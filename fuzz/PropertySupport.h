#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzWindow.h"
#include "support/MemoryFileSystem.h"

namespace vemra::fuzz {

using test::MemoryFileSystem;

// The system's code page of the fuzz sessions: a catalog or sheet that is
// not UTF-8 is read in it, so the conversion is fuzzed too. A session of
// code page UTF-8 refuses such a file.
inline constexpr std::string_view kFuzzCodePage = "CP1251";

// One working folder in memory and a fresh window whose buttons run the
// program's commands on it, with `codePage` as the system's code page.
class Session {
  public:
    explicit Session(std::string_view codePage = kFuzzCodePage);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    MemoryFileSystem files;
    FuzzWindow window;
};

// Gathers the broken parts of a property, each with what was seen.
class Findings {
  public:
    void Expect(bool holds, std::string_view what);
    void ExpectEqual(std::string_view seen, std::string_view expected, std::string_view what);
    void ExpectLines(const std::vector<std::string>& seen, const std::vector<std::string>& expected,
                     std::string_view what);
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// Bytes as C escapes, for reports.
std::string Escaped(std::string_view bytes);

// The error box text of a message.
std::string ErrorBoxOf(std::string_view message);

// Every box of the window that is an error box.
std::vector<std::string> ErrorBoxes(const FuzzWindow& window);

// A file of the folder as a command found it: its bytes (nothing when there
// is no such file) and its modification time.
struct FileState {
    std::optional<std::string> bytes;
    FileTime modified{};
    friend bool operator==(const FileState&, const FileState&) = default;
};

FileState StateOf(MemoryFileSystem& files, std::string_view name);

// The names among `names` whose bytes or time differ from `before`, the
// states taken in the same order: what a run wrote, as against a file of
// the same name that was there before it and is left alone.
std::vector<std::string_view> ChangedFiles(MemoryFileSystem& files,
                                           std::span<const std::string_view> names,
                                           const std::vector<FileState>& before);

// What every command must leave whatever happened: every handle closed, no
// temporary file of a safe rewrite (".NAME.XXXXXX"), no "obv.txt", and only
// names from `allowed` in the folder.
void ExpectTidyFolder(Findings& findings, const MemoryFileSystem& files,
                      std::initializer_list<std::string_view> allowed);

}  // namespace vemra::fuzz
