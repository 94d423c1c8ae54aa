#pragma once

#include <string_view>

namespace vemra::cli {

// What an information box tells about the command that showed it. The
// commands show notices, refusals and tolerance verdicts through the same
// OK box; the console tells them apart by their texts (BoxOutcome.cpp), so
// that a script can tell them apart by the exit status.
enum class BoxOutcome {
    Notice,   // the command goes on: a file was created, a name was not found to delete
    Verdict,  // a tolerance failed; the computation went on to its end
    Refusal,  // the command ended early: a missing file, a missing control point, ...
};

// The outcome of the information box with exactly this text. A text the
// table does not know counts as a refusal: a script had better stop at a box
// nobody classified than carry on past a failure.
BoxOutcome OutcomeOfBox(std::string_view text);

}  // namespace vemra::cli
