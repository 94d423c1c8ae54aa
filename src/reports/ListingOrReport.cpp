#include "reports/ListingOrReport.h"

#include <string>

#include "compute/Listing.h"
#include "textio/TextFile.h"
#include "textio/WorkingFiles.h"

namespace vemra {

ListingFileContent WhatListingFileHolds(FileSystem& files) {
    if (!UserFileIsPresent(files, kListingFile)) {
        return ListingFileContent::None;
    }
    TextFile file(files, std::string(kListingFile));
    file.OpenForReading();
    const std::string firstLine = file.EndOfData() ? std::string() : file.ReadLine();
    file.Close();

    const std::string listingTitle =
        std::string(listing::kAngularTitleWidth - listing::kAngularTitle.size(), ' ') +
        std::string(listing::kAngularTitle);
    return firstLine == listingTitle ? ListingFileContent::Listing : ListingFileContent::Other;
}

}  // namespace vemra
