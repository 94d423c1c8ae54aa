#pragma once

#include <vector>

#include "heights/HeightLine.h"
#include "heights/JunctionHeights.h"

namespace vemra {

class FileSystem;
class TextFile;

namespace heights {

// The listing of the height lines "Thlst_vys.txt": UTF-8, CR LF after every
// line. Each line of heights is a section:
//
//   the title: "Высоты по ходу <title>" and the method;
//   the column header between two rules of 98 dashes;
//   the start station: its name right-aligned in columns 1-8, its height in
//     columns 89-98;
//   one row per leg, right-aligned fields, metres, all to 3 decimals:
//     columns  1-8   FROM          columns 10-17  TO
//              18-27 length        28-36 h forward     37-45 h back
//              46-54 |h_forward + h_back|              55-62 its tolerance
//              63-71 mean h        72-79 correction    80-88 corrected h
//              89-98 H of TO
//     (back, difference and tolerance blank when the leg was measured one
//     way or levelled);
//   a rule, then the sums and the misclosure: [S] and n, the sum of the h
//     and H_end - H_start, f_h, f_h,доп with its formula and coefficient,
//     the verdict on f_h, the legs over their difference tolerance, the
//     legs measured one way.
//
// A system's listing begins with its junctions: name, height, the lines
// that meet there and the sum of their weights.
void WriteHeightLines(TextFile& file, const std::vector<HeightLine>& lines,
                      const std::vector<JunctionHeight>& junctions = {});

// The listing written over "Thlst_vys.txt" of the working folder through a
// safe rewrite: complete, or the old file left exactly as it was.
void WriteHeightListing(FileSystem& files, const std::vector<HeightLine>& lines,
                        const std::vector<JunctionHeight>& junctions = {});

}  // namespace heights
}  // namespace vemra
