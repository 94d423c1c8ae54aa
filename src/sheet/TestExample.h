#pragma once

namespace vemra {

class FileSystem;
class Window;

// "TEST": writes a complete, ready-to-compute example into the working
// folder: the catalog "Obcat.txt" of seven control points and the sheet
// "Thdat.txt" of a traverse from pp2222, pp1111 through T1 to T7 to pp5555,
// pp4444. Both are in input layouts with irregular blanks, as a user might
// type them, so the two normalisations have something to do.
//
// Questions (caption "TEST"): whether to write the example at all (anything
// but Yes ends the command); whether to replace an existing catalog (No
// keeps it and goes on with the sheet); whether to replace an existing sheet
// (No ends the command there, without the final message). After the sheet
// is written: the final message and Button16 disabled, since the sheet in
// the folder is no longer the one the edit lock was offered for.
//
// Each file is replaced only when written completely; a catalog written
// before a failure of the sheet stays written.
void Button10Click(Window& window, FileSystem& files);

}  // namespace vemra
