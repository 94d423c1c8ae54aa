#include "textio/SafeAppend.h"

#include "files/FileBytes.h"

namespace vemra {

// The file is read before the new version is started, so a missing file
// fails as open for appending fails and no temporary file is made for it.
SafeAppend::SafeAppend(FileSystem& files, const std::string& target)
    : SafeAppend(files, target, ReadAllBytes(files, target)) {}

SafeAppend::SafeAppend(FileSystem& files, const std::string& target, const std::string& existing)
    : rewrite_(files, target) {
    rewrite_.File().WriteText(existing);
}

}  // namespace vemra
