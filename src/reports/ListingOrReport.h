#pragma once

#include "files/FileSystem.h"

namespace vemra {

// What "Thlst.txt" holds: the computation writes its listing there, and the
// printable report later replaces the listing in the same file.
enum class ListingFileContent {
    None,     // there is no "Thlst.txt"
    Listing,  // the computation listing, as the computation wrote it
    Other,    // anything else: the printable report (in whatever code page it
              // was written), or a file that is no listing at all
};

// Tells the listing by its first line, which the computation always writes
// first and always in UTF-8: the title of the angular section, right-
// justified in its field. A report starts with its own title block in the
// code page of the report, so no code page can make it look like a listing.
// A failed look-up or read throws RunTimeError.
ListingFileContent WhatListingFileHolds(FileSystem& files);

}  // namespace vemra
