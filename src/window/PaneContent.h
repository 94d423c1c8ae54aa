#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileSystem.h"
#include "window/PaneText.h"

namespace vemra {

// A pane of a window as its content sees it: the toolkit's pane (the Qt and
// the native LinePane), which shows lines and hands them back.
class PaneView {
  public:
    virtual ~PaneView() = default;

    // Replaces every line; the view goes back to the first line, or with
    // `showEnd` to the last one, as after AddLine.
    virtual void SetLines(PaneText lines, bool showEnd) = 0;
    // Appends a line and scrolls it into view.
    virtual void AddLine(std::string_view line) = 0;
    // The lines as shown, with what the user typed while editable.
    virtual std::vector<std::string> Lines() const = 0;
    virtual std::optional<std::string> FirstLine() const = 0;

  protected:
    PaneView() = default;
    PaneView(const PaneView&) = default;
    PaneView& operator=(const PaneView&) = default;
};

// The lines a window's pane holds, as the commands see them: the pane's
// own, or lines the pane does not show yet.
//
// A pane filled from a file takes its lines into the view only when the
// window shows them (ShowPending, when the event loop turns): the compute
// command replaces the listing after each of its passes, and only the last
// of these is ever painted. The file itself is read to its end at once, so
// that a failure to read it is met by the command that loads it, but is kept
// only when its lines are shown or asked for (Lines): of the three listings
// the compute command loads, only the last is ever kept. Until then the
// content holds the file's first line and the folder to read it from again;
// lines added meanwhile follow the file's, and the pane then shows its end.
class PaneContent {
  public:
    // `view` shows the lines and must outlive the content; `keepPainting`
    // is called every few thousand lines while a long file is read.
    PaneContent(PaneView& view, std::function<void()> keepPainting);

    void Clear();
    void AddLine(std::string_view line);
    void SetLines(PaneText lines);
    // Reads the file to its end and keeps its first line until its lines
    // are shown. A failure to read it (RunTimeError) leaves the content as
    // it was.
    void SetLinesFromFile(FileSystem& files, std::string_view name);

    // Lines the view does not show yet.
    bool HasPending() const { return pending_.has_value(); }
    // The pending lines into the view, the file read again. A failure to
    // read it (RunTimeError) is thrown, and the view keeps the lines it
    // shows; nothing is pending after, either way.
    void ShowPending();

    // The lines, a pending file read into memory (a failure is thrown and
    // the file stays pending).
    std::vector<std::string> Lines() const;
    // The first line, without reading a pending file: of a file without
    // lines, the first line added after it.
    std::optional<std::string> FirstLine() const;

  private:
    struct Pending {
        PaneText lines;               // the file's first line until the file is read
        bool showEnd = false;         // lines were added after the file's
        FileSystem* files = nullptr;  // null once the file is read
        std::string fileName;
        PaneText added;  // after the file's lines, while they are in it
    };
    // The pending file's lines read into `pending.lines`, if they are still
    // in their file.
    void ReadFile(Pending& pending) const;

    PaneView& view_;
    std::function<void()> keepPainting_;
    mutable std::optional<Pending> pending_;  // Lines() reads the file in a const call
};

}  // namespace vemra
