#include "ui/PaneLines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "window/PaneText.h"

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

void SetPaneText(QPlainTextEdit& pane, const PaneText& lines, bool showEnd) {
    // The old document goes first, and the text is made at its final size,
    // so that a long listing is never held three times over.
    pane.clear();
    {
        QString text;
        text.reserve(static_cast<qsizetype>(lines.ByteCount() + lines.size()));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string_view line = lines[i];
            text += QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
            text += u'\n';
        }
        pane.setPlainText(text);
    }
    if (showEnd) {
        QTextCursor cursor(pane.document());
        cursor.movePosition(QTextCursor::End);
        pane.setTextCursor(cursor);
        pane.ensureCursorVisible();
    }
}

void AddPaneLine(QPlainTextEdit& pane, std::string_view line) {
    const QTextDocument& document = *pane.document();
    const bool endsWithLineEnd =
        document.isEmpty() || (document.blockCount() > 1 && document.lastBlock().text().isEmpty());
    QTextCursor cursor(pane.document());
    cursor.movePosition(QTextCursor::End);
    QString text = endsWithLineEnd ? QString() : QStringLiteral("\n");
    text += QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    text += u'\n';
    cursor.insertText(text);
    pane.setTextCursor(cursor);
    pane.ensureCursorVisible();
}

}  // namespace vemra
