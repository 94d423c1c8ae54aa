/*
 * Converts between a text pane's document and a list of UTF-8 lines, where both writers close each
 * line with a line end, so that the document ends in an empty block which reading leaves out.
 */
#include "ui/PaneLines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vemra {

std::vector<std::string> PaneLines(const QPlainTextEdit& pane) {
    std::vector<std::string> lines;
    const QTextDocument& document = *pane.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A line break typed with Shift+Enter stays inside a block; it ends a
        // line all the same.
        for (const QString& part : block.text().split(QChar::LineSeparator)) {
            lines.push_back(part.toStdString());
        }
    }
    // What follows the last line end is not a line.
    if (!lines.empty() && lines.back().empty()) {
        // Only one empty entry goes: "a\n\n" splits into "a", "" and "", and keeps its empty
        // second line.
        lines.pop_back();
    }
    return lines;
}

void SetPaneLines(QPlainTextEdit& pane, const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines) {
        text += QString::fromStdString(line);
        text += u'\n';
    }
    pane.setPlainText(text);
}

void AddPaneLine(QPlainTextEdit& pane, std::string_view line) {
    const QTextDocument& document = *pane.document();
    // An empty document still has one block, so it is tested apart; otherwise its first added line
    // would follow an empty one. After a typed "a" without a line end, adding "b" inserts "\nb\n".
    const bool endsWithLineEnd =
        document.isEmpty() || (document.blockCount() > 1 && document.lastBlock().text().isEmpty());
    QTextCursor cursor(pane.document());
    cursor.movePosition(QTextCursor::End);
    QString text = endsWithLineEnd ? QString() : QStringLiteral("\n");
    text += QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    text += u'\n';
    cursor.insertText(text);
    // The pane's own caret must move to the end first, since ensureCursorVisible scrolls to that
    // one.
    pane.setTextCursor(cursor);
    pane.ensureCursorVisible();
}

}  // namespace vemra
