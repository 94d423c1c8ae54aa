#pragma once

#include <string>
#include <string_view>
#include <vector>

class QPlainTextEdit;

namespace vemra {

// A text pane as a list of lines, the way a multi-line edit of the original
// window counts them: every line ends with a line end, so the document of
// lines "a", "b" is "a\nb\n"; an empty document holds no line at all and
// "\n" holds one empty line. A last line the user typed without a line end
// still counts. Texts are UTF-8.

std::vector<std::string> PaneLines(const QPlainTextEdit& pane);

// Replaces the lines; the view goes back to the first line.
void SetPaneLines(QPlainTextEdit& pane, const std::vector<std::string>& lines);

// Appends a line after the last one and scrolls it into view.
void AddPaneLine(QPlainTextEdit& pane, std::string_view line);

}  // namespace vemra
