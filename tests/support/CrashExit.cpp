// Windows test programs: a crash ends the process with the exception's code.
// Under wine a crashed program may otherwise exit with status 0, and CTest
// would count a crash as a pass.

#include <windows.h>

namespace {

LONG WINAPI EndWithTheExceptionCode(EXCEPTION_POINTERS* exception) {
    ::TerminateProcess(::GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Installed before main, for the whole life of the test program.
const LPTOP_LEVEL_EXCEPTION_FILTER kPrevious =
    ::SetUnhandledExceptionFilter(EndWithTheExceptionCode);

}  // namespace
