#include "support/ProgramRun.h"

// RunProgram on POSIX; the Windows one is in ProgramRunWindows.cpp.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "support/TemporaryFolder.h"

extern char** environ;
#endif

namespace vemra::test {

#ifndef _WIN32
namespace {

bool IsLocaleVariable(std::string_view entry) {
    return entry.starts_with("LANG=") || entry.starts_with("LANGUAGE=") || entry.starts_with("LC_");
}

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!IsLocaleVariable(*entry)) {
            entries.emplace_back(*entry);
        }
    }
    // getenv takes the first entry of a name: the default only when the
    // test sets no LC_ALL of its own.
    const bool setsLocale = std::ranges::any_of(
        extra, [](const std::string& entry) { return entry.starts_with("LC_ALL="); });
    if (!setsLocale) {
        entries.emplace_back("LC_ALL=C");
    }
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
}

std::vector<char*> NullTerminated(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& each : strings) {
        pointers.push_back(each.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// In the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void ExecChild(const char* folder, const char* in, const char* out, const char* err,
                            char* const* argv, char* const* envp) {
    const int streams[] = {::open(in, O_RDONLY), ::open(out, O_WRONLY | O_TRUNC),
                           ::open(err, O_WRONLY | O_TRUNC)};
    for (int target = 0; target < 3; ++target) {
        if (streams[target] < 0 || ::dup2(streams[target], target) < 0) {
            ::_exit(126);
        }
        ::close(streams[target]);
    }
    if (::chdir(folder) != 0) {
        ::_exit(126);
    }
    ::execve(argv[0], argv, envp);
    ::_exit(127);
}

}  // namespace

ProgramResult RunProgram(const std::filesystem::path& program,
                         const std::filesystem::path& workingFolder,
                         const std::vector<std::string>& arguments, std::string_view input,
                         const std::vector<std::string>& environment) {
    // The streams live in a folder of their own, so that the working folder
    // holds only what the program wrote there.
    const TemporaryFolder streams;
    streams.WriteBytes("in", input);
    streams.WriteBytes("out", "");
    streams.WriteBytes("err", "");
    const std::string folder = workingFolder.string();
    const std::string in = (streams.Path() / "in").string();
    const std::string out = (streams.Path() / "out").string();
    const std::string err = (streams.Path() / "err").string();

    std::vector<std::string> argvStrings{program.string()};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envStrings = ChildEnvironment(environment);
    const std::vector<char*> argv = NullTerminated(argvStrings);
    const std::vector<char*> envp = NullTerminated(envStrings);

    const pid_t child = ::fork();
    if (child < 0) {
        throw std::system_error(errno, std::generic_category(), "fork");
    }
    if (child == 0) {
        ExecChild(folder.c_str(), in.c_str(), out.c_str(), err.c_str(), argv.data(), envp.data());
    }
    int waitStatus = 0;
    while (::waitpid(child, &waitStatus, 0) < 0) {
        if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "waitpid");
        }
    }
    ProgramResult result;
    result.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -WTERMSIG(waitStatus);
    result.out = streams.ReadBytes("out");
    result.err = streams.ReadBytes("err");
    return result;
}
#endif

std::vector<std::string> OutputLines(std::string_view output) {
    std::vector<std::string> lines;
    while (!output.empty()) {
        const std::size_t end = output.find('\n');
        lines.emplace_back(output.substr(0, end));
        output.remove_prefix(end == std::string_view::npos ? output.size() : end + 1);
    }
    return lines;
}

}  // namespace vemra::test
