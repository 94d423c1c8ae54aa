#include "textio/OutputSet.h"

#include <utility>

namespace vemra {

TextFile& OutputSet::Add(std::string target, std::size_t bufferSize) {
    return outputs_.emplace_back(files_, std::move(target), bufferSize).File();
}

void OutputSet::Commit() {
    // Every byte on the disk first: after this only the renames can fail.
    for (SafeRewrite& output : outputs_) {
        output.File().FlushToDisk();
    }
    for (SafeRewrite& output : outputs_) {
        output.Commit();
    }
}

}  // namespace vemra
