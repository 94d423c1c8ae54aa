// RunProgram on Windows: CreateProcessW with the standard streams redirected
// to files, the command line and the environment in UTF-16.

#include <windows.h>

#include <stdexcept>
#include <string>

#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"
#include "text/WideText.h"

namespace vemra::test {
namespace {

std::wstring Wide(std::string_view utf8) {
    return WideFromUtf8Lenient(utf8);
}

// One argument quoted as CommandLineToArgvW reads it back.
std::wstring Quoted(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    quoted += L'"';
    return quoted;
}

// The test's environment with the entries "NAME=VALUE" added or replaced,
// as a block of NUL-ended strings.
std::wstring EnvironmentBlock(const std::vector<std::string>& extra) {
    std::vector<std::wstring> entries;
    wchar_t* block = ::GetEnvironmentStringsW();
    for (const wchar_t* entry = block; *entry != L'\0'; entry += wcslen(entry) + 1) {
        entries.emplace_back(entry);
    }
    ::FreeEnvironmentStringsW(block);
    for (const std::string& each : extra) {
        const std::wstring entry = Wide(each);
        const std::wstring name = entry.substr(0, entry.find(L'=') + 1);
        std::erase_if(entries, [&](const std::wstring& old) {
            return _wcsnicmp(old.c_str(), name.c_str(), name.size()) == 0;
        });
        entries.push_back(entry);
    }
    std::wstring result;
    for (const std::wstring& entry : entries) {
        result += entry;
        result += L'\0';
    }
    result += L'\0';
    return result;
}

HANDLE InheritableFile(const std::filesystem::path& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE handle = ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot open a stream file of the program");
    }
    return handle;
}

}  // namespace

ProgramResult RunProgram(const std::filesystem::path& program,
                         const std::filesystem::path& workingFolder,
                         const std::vector<std::string>& arguments, std::string_view input,
                         const std::vector<std::string>& environment) {
    const TemporaryFolder streams;
    streams.WriteBytes("in", input);
    const HANDLE in = InheritableFile(streams.Path() / "in", GENERIC_READ, OPEN_EXISTING);
    const HANDLE out = InheritableFile(streams.Path() / "out", GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = InheritableFile(streams.Path() / "err", GENERIC_WRITE, CREATE_ALWAYS);

    std::wstring commandLine = Quoted(program.wstring());
    for (const std::string& argument : arguments) {
        commandLine += L' ';
        commandLine += Quoted(Wide(argument));
    }
    std::wstring block = EnvironmentBlock(environment);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr,
                                          TRUE, CREATE_UNICODE_ENVIRONMENT, block.data(),
                                          workingFolder.c_str(), &startup, &process);
    ::CloseHandle(in);
    ::CloseHandle(out);
    ::CloseHandle(err);
    if (!started) {
        throw std::runtime_error("cannot start " + program.string());
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);

    ProgramResult result;
    result.status = static_cast<int>(exitCode);
    result.out = streams.ReadBytes("out");
    result.err = streams.ReadBytes("err");
    return result;
}

}  // namespace vemra::test
