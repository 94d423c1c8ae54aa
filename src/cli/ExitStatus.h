#pragma once

namespace vemra::cli {

// The exit status of vemra-cli, worst last: a call's status is the worst
// status of its commands.
enum class ExitStatus {
    Success = 0,         // every command ran to its end, no tolerance verdict
    OutOfTolerance = 1,  // a computation ran to its end but a tolerance failed, or a sheet was
                         // imported with a tolerance failed, only because of --force
    Refused = 2,         // a command's information box ended it early
    Abandoned = 3,       // a run-time error abandoned a command
    Usage = 64,          // the command line was wrong (EX_USAGE of sysexits)
};

constexpr int ToInt(ExitStatus status) {
    return static_cast<int>(status);
}

constexpr ExitStatus Worse(ExitStatus a, ExitStatus b) {
    return ToInt(a) >= ToInt(b) ? a : b;
}

}  // namespace vemra::cli
