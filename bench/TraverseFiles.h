#pragma once

#include <filesystem>

namespace vemra::bench {

// Writes "Obcat.txt" and "Thdat.txt" into `folder`: a traverse of
// `newPoints` new points that runs round a square of 50 m legs (every angle
// 270 degrees), between control points that close it exactly, in the free
// layouts a surveyor types.
void WriteTraverse(const std::filesystem::path& folder, int newPoints);

}  // namespace vemra::bench
