// The window tests' main: a crash ends the program with a failing status
// (under wine a crashed program may otherwise exit 0 or wait in a dialog).

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

LONG WINAPI EndOnCrash(EXCEPTION_POINTERS* exception) {
    std::fprintf(stderr, "unhandled exception 0x%08lx\n",
                 exception->ExceptionRecord->ExceptionCode);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

int main(int argc, char** argv) {
    SetUnhandledExceptionFilter(&EndOnCrash);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    // The window keeps the folders opened last in the user's AppData: here
    // in a folder of the test's own, never in the profile of the user who
    // runs the tests.
    const std::filesystem::path appData =
        std::filesystem::temp_directory_path() /
        ("vemra-win32-tests-appdata-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(appData);
    _wputenv((L"APPDATA=" + appData.wstring()).c_str());
    const int status = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(appData, ignored);
    return status;
}
