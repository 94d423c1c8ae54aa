#include "window/PaneContent.h"

#include <utility>

#include "textio/FileLines.h"

namespace vemra {
namespace {

// Lines read from a file between two calls of keepPainting: often enough
// for a 100 ms cadence, rarely enough to cost nothing.
constexpr std::size_t kLinesBetweenPaints = 8192;

}  // namespace

PaneContent::PaneContent(PaneView& view, std::function<void()> keepPainting)
    : view_(view), keepPainting_(std::move(keepPainting)) {}

void PaneContent::Clear() {
    pending_.reset();
    view_.SetLines(PaneText(), false);
}

void PaneContent::AddLine(std::string_view line) {
    if (pending_) {
        (pending_->files != nullptr ? pending_->added : pending_->lines).push_back(line);
        pending_->showEnd = true;
        return;
    }
    view_.AddLine(line);
}

void PaneContent::SetLines(PaneText lines) {
    pending_.reset();
    view_.SetLines(std::move(lines), false);
}

void PaneContent::SetLinesFromFile(FileSystem& files, std::string_view name) {
    Pending read;
    if (const std::optional<std::string> first = FirstLineOf(files, name)) {
        read.lines.push_back(*first);
    }
    read.files = &files;
    read.fileName = std::string(name);
    pending_ = std::move(read);
}

void PaneContent::ReadFile(Pending& pending) const {
    if (pending.files == nullptr) {
        return;
    }
    PaneText read;
    ForEachLine(*pending.files, pending.fileName, ByteOrderMark::Keep,
                [this, &read](std::string_view line) {
                    read.push_back(line);
                    if (read.size() % kLinesBetweenPaints == 0 && keepPainting_) {
                        keepPainting_();
                    }
                });
    for (std::size_t i = 0; i < pending.added.size(); ++i) {
        read.push_back(pending.added[i]);
    }
    read.shrink_to_fit();
    pending.lines = std::move(read);
    pending.added.clear();
    pending.files = nullptr;
}

void PaneContent::ShowPending() {
    if (!pending_) {
        return;
    }
    // Read once more since the command loaded it (and found it readable):
    // on a failure now the view keeps what it shows.
    // The lines stay pending while they are read, so that a line added
    // meanwhile (the read keeps painting) follows them.
    struct Drop {
        std::optional<Pending>& pending;
        ~Drop() { pending.reset(); }
    } drop{pending_};
    ReadFile(*pending_);
    Pending shown = std::move(*pending_);
    pending_.reset();
    view_.SetLines(std::move(shown.lines), shown.showEnd);
}

std::vector<std::string> PaneContent::Lines() const {
    if (pending_) {
        ReadFile(*pending_);
        return pending_->lines.ToVector();
    }
    return view_.Lines();
}

std::optional<std::string> PaneContent::FirstLine() const {
    if (pending_) {
        const PaneText& first = pending_->lines.empty() ? pending_->added : pending_->lines;
        if (first.empty()) {
            return std::nullopt;
        }
        return std::string(first[0]);
    }
    return view_.FirstLine();
}

}  // namespace vemra
