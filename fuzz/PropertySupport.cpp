/*
 * Wires the commands to an in-memory folder and window, and turns what a run leaves behind into
 * readable findings. A check takes FileState snapshots before a run, compares them afterwards
 * through ChangedFiles, and records each broken expectation in a Findings. A failed expectation
 * appends to text_ and does not stop the run, so several failures can be gathered, and an empty
 * text means that every expectation held. File contents and names pass through Escaped before they
 * enter a report.
 */
#include "PropertySupport.h"

#include <algorithm>
#include <cstdio>

#include "commands/RegisterCommands.h"
#include "errors/RunTimeError.h"

namespace vemra::fuzz {

Session::Session(std::string_view codePage) {
    // The code page is given, so no command asks the system for it.
    RegisterCommands(window.Commands(), window, files, std::string(codePage));
}

void Findings::Expect(bool holds, std::string_view what) {
    if (!holds) {
        text_ += what;
        text_ += '\n';
    }
}

void Findings::ExpectEqual(std::string_view seen, std::string_view expected,
                           std::string_view what) {
    if (seen != expected) {
        text_ += std::string(what) + ":\n  seen     \"" + Escaped(seen) + "\"\n  expected \"" +
                 Escaped(expected) + "\"\n";
    }
}

void Findings::ExpectLines(const std::vector<std::string>& seen,
                           const std::vector<std::string>& expected, std::string_view what) {
    // Both lists are flattened with a line feed after each line, so an empty list ("") still
    // differs from a list holding one empty line ("\n").
    std::string seenText;
    for (const std::string& line : seen) {
        seenText += line + "\n";
    }
    std::string expectedText;
    for (const std::string& line : expected) {
        expectedText += line + "\n";
    }
    ExpectEqual(seenText, expectedText, what);
}

std::string Escaped(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        // Where char is signed, a UTF-8 byte such as 0xD0 is negative: it would fail the test for
        // 32 and print as "\xffffffd0".
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            text += '\\';
            text += c;
        } else if (byte >= 32 && byte != 127) {
            text += c;  // UTF-8 letters stay readable
        } else if (c == '\r') {
            text += "\\r";
        } else if (c == '\n') {
            text += "\\n";
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            text += hex;
        }
    }
    return text;
}

std::string ErrorBoxOf(std::string_view message) {
    return ErrorBoxText(message);
}

std::vector<std::string> ErrorBoxes(const FuzzWindow& window) {
    std::vector<std::string> texts;
    for (const FuzzWindow::Box& box : window.Boxes()) {
        if (box.kind == FuzzWindow::BoxKind::Error) {
            texts.push_back(box.text);
        }
    }
    return texts;
}

FileState StateOf(MemoryFileSystem& files, std::string_view name) {
    FileState state{files.Get(name)};
    FileStatus status;
    // A missing file keeps the default time, so two snapshots of an absent file compare equal.
    if (state.bytes && files.Stat(name, status) == 0) {
        state.modified = status.modified;
    }
    return state;
}

std::vector<std::string_view> ChangedFiles(MemoryFileSystem& files,
                                           std::span<const std::string_view> names,
                                           const std::vector<FileState>& before) {
    std::vector<std::string_view> changed;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // `before` needs an entry for every name, since it is indexed without a check; a created
        // or deleted file counts as changed because its optional bytes differ.
        if (StateOf(files, names[i]) != before[i]) {
            changed.push_back(names[i]);
        }
    }
    return changed;
}

void ExpectTidyFolder(Findings& findings, const MemoryFileSystem& files,
                      std::initializer_list<std::string_view> allowed) {
    findings.Expect(files.OpenHandles() == 0, "a file handle was left open");
    for (const std::string& name : files.Names()) {
        // Names must match exactly, case included, and each unknown file gets its own finding.
        const bool known = std::find(allowed.begin(), allowed.end(), name) != allowed.end();
        findings.Expect(known, "a file was left behind: \"" + Escaped(name) + "\"");
    }
}

}  // namespace vemra::fuzz
