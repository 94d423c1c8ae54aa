#include "ui/LinePane.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringDecoder>
#include <algorithm>
#include <climits>
#include <utility>

#include "ui/PaneLines.h"
#include "window/WrapLine.h"

namespace vemra {
namespace {

// The blank room around the text, as a text document leaves it, so that
// the pane reads as the edit it turns into when it is made editable.
constexpr int kMargin = 4;

int ToInt(std::size_t value) {
    return value > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::vector<RowSpan> RowsOfText(const QString& text, int columns) {
    return WrapLine(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                        static_cast<std::size_t>(text.size())),
                    static_cast<std::size_t>(columns));
}

}  // namespace

LinePane::LinePane(bool wrap, QWidget* parent) : QAbstractScrollArea(parent), rows_(wrap) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    Relayout(true);
}

LinePane::~LinePane() = default;

// --- Lines -------------------------------------------------------------------

void LinePane::Clear() {
    SetLines(PaneText());
}

void LinePane::AddLine(std::string_view line) {
    if (editor_) {
        AddPaneLine(*editor_, line);
        return;
    }
    lines_.push_back(line);
    if (rows_.Wraps()) {
        rows_.Append(RowsOf(line));
    } else {
        widestLine_ = std::max(widestLine_, Utf16Length(line));
    }
    UpdateScrollBars();
    MakeLineVisible(lines_.size() - 1);
    viewport()->update();
}

void LinePane::SetLines(PaneText lines, bool showEnd) {
    if (editor_) {
        SetPaneLines(*editor_, lines.ToVector());
        return;
    }
    lines_ = std::move(lines);
    selection_.Reset();
    Relayout(true);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(showEnd ? verticalScrollBar()->maximum() : 0);
    viewport()->update();
}

std::vector<std::string> LinePane::Lines() const {
    return editor_ ? PaneLines(*editor_) : lines_.ToVector();
}

std::optional<std::string> LinePane::FirstLine() const {
    if (editor_) {
        std::vector<std::string> lines = PaneLines(*editor_);
        return lines.empty() ? std::nullopt : std::optional<std::string>(std::move(lines[0]));
    }
    return lines_.empty() ? std::nullopt : std::optional<std::string>(lines_[0]);
}

std::size_t LinePane::LineCount() const {
    return editor_ ? PaneLines(*editor_).size() : lines_.size();
}

void LinePane::SetEditable(bool editable) {
    if (editable == IsEditable()) {
        return;
    }
    if (editable) {
        const bool hadFocus = hasFocus();
        editor_ = new QPlainTextEdit(this);
        editor_->setFont(font());
        editor_->setPalette(palette());
        // The sheet wraps as the read-only pane does.
        editor_->setLineWrapMode(rows_.Wraps() ? QPlainTextEdit::WidgetWidth
                                               : QPlainTextEdit::NoWrap);
        editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor_->setTabChangesFocus(true);
        if (contextMenuPolicy() == Qt::CustomContextMenu) {
            // The window's menu of the pane, with the edit's own entries.
            editor_->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(editor_, &QWidget::customContextMenuRequested, this,
                    [this](const QPoint& position) {
                        emit customContextMenuRequested(
                            viewport()->mapFromGlobal(editor_->viewport()->mapToGlobal(position)));
                    });
        }
        SetPaneLines(*editor_, lines_.ToVector());
        editor_->setGeometry(rect());
        editor_->show();
        // Tab goes from the edit where it went from the pane.
        setTabOrder(this, editor_);
        setFocusProxy(editor_);
        if (hadFocus) {
            editor_->setFocus();
        }
        return;
    }
    std::vector<std::string> typed = PaneLines(*editor_);
    const bool hadFocus = editor_->hasFocus();
    setFocusProxy(nullptr);
    delete std::exchange(editor_, nullptr);
    SetLines(PaneText(typed));
    if (hadFocus) {
        setFocus();
    }
}

// --- Layout and scrolling ----------------------------------------------------

int LinePane::RowsOf(std::string_view line) const {
    // A line that fits is not converted.
    if (FitsColumns(line, static_cast<std::size_t>(columns_))) {
        return 1;
    }
    return ToInt(RowsOfText(FromUtf8(line), columns_).size());
}

void LinePane::Relayout(bool linesChanged) {
    // Rows break where a text edit of the same width breaks them: as many
    // characters as fit at the font's exact advance.
    const QFontMetricsF metrics(font());
    charWidth_ = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('0')));
    lineHeight_ = std::max(1, QFontMetrics(font()).lineSpacing());
    ascent_ = QFontMetrics(font()).ascent();
    const int columns = std::max(
        1, static_cast<int>(static_cast<qreal>(viewport()->width() - 2 * kMargin) / charWidth_));
    const bool rowsChanged = linesChanged || (rows_.Wraps() && columns != columns_);
    columns_ = columns;
    if (rowsChanged) {
        widestLine_ = 0;
        rows_.Measure(lines_.size(), [this](std::size_t i) { return RowsOf(lines_[i]); });
        if (!rows_.Wraps()) {
            for (std::size_t i = 0; i < lines_.size(); ++i) {
                widestLine_ = std::max(widestLine_, Utf16Length(lines_[i]));
            }
        }
    }
    UpdateScrollBars();
    viewport()->update();
}

int LinePane::RowCount() const {
    return rows_.RowCount(lines_.size());
}

int LinePane::RowsInView() const {
    return std::max(1, (viewport()->height() - kMargin) / lineHeight_);
}

QRect LinePane::RowRect(int rowInView) const {
    return {0, kMargin + rowInView * lineHeight_, viewport()->width(), lineHeight_};
}

int LinePane::TopRow() const {
    return verticalScrollBar()->value();
}

int LinePane::FirstRowOf(std::size_t line) const {
    return rows_.FirstRowOf(line);
}

std::size_t LinePane::LineAtRow(int row) const {
    return rows_.LineAtRow(row);
}

std::size_t LinePane::LineAtPoint(int y) const {
    return rows_.LineAtOffset(TopRow(), y - kMargin, lineHeight_, lines_.size());
}

std::size_t LinePane::TopLine() const {
    return LineAtRow(TopRow());
}

void LinePane::UpdateScrollBars() {
    QScrollBar& vertical = *verticalScrollBar();
    vertical.setRange(0, std::max(RowCount() - RowsInView(), 0));
    vertical.setPageStep(RowsInView());
    vertical.setSingleStep(1);
    QScrollBar& horizontal = *horizontalScrollBar();
    horizontal.setRange(0, rows_.Wraps() ? 0 : std::max(ToInt(widestLine_) + 1 - columns_, 0));
    horizontal.setPageStep(columns_);
    horizontal.setSingleStep(1);
}

void LinePane::ScrollToRow(int row) {
    verticalScrollBar()->setValue(row);  // clamped to the bar's range
}

void LinePane::MakeLineVisible(std::size_t line) {
    const int top = rows_.TopRowShowing(line, TopRow(), RowsInView());
    if (top != TopRow()) {
        ScrollToRow(top);
    }
}

void LinePane::scrollContentsBy(int /*dx*/, int /*dy*/) {
    viewport()->update();
}

void LinePane::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (editor_) {
        editor_->setGeometry(rect());
    }
    Relayout(false);
}

void LinePane::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        if (editor_) {
            editor_->setFont(font());
        }
        Relayout(true);
    } else if (event->type() == QEvent::PaletteChange && editor_) {
        editor_->setPalette(palette());
    }
}

// --- Selection and keyboard --------------------------------------------------

void LinePane::ShowCaret() {
    MakeLineVisible(selection_.Caret());
    viewport()->update();
}

void LinePane::SelectAll() {
    if (editor_) {
        editor_->selectAll();
        return;
    }
    if (selection_.SelectAll(lines_.size())) {
        viewport()->update();
    }
}

QString LinePane::SelectedText() const {
    if (editor_) {
        return editor_->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    }
    const std::optional<PaneSelection::Range> selected = selection_.Selected();
    if (!selected || lines_.empty()) {
        return {};
    }
    const std::size_t first = selected->first;
    const std::size_t last = std::min(selected->last, lines_.size() - 1);
    // Decoded straight into a text of its final size (a line never takes
    // more UTF-16 units than UTF-8 bytes), so that copying a whole listing
    // holds it once more, not twice.
    std::size_t bytes = last - first;
    for (std::size_t i = first; i <= last; ++i) {
        bytes += lines_[i].size();
    }
    QString text(static_cast<qsizetype>(bytes), Qt::Uninitialized);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QChar* end = text.data();
    for (std::size_t i = first; i <= last; ++i) {
        if (i > first) {
            *end++ = u'\n';
        }
        end = decoder.appendToBuffer(
            end, QByteArrayView(lines_[i].data(), static_cast<qsizetype>(lines_[i].size())));
    }
    text.truncate(end - text.constData());
    return text;
}

void LinePane::CopySelection() const {
    if (editor_) {
        editor_->copy();
        return;
    }
    if (selection_.Any()) {
        QGuiApplication::clipboard()->setText(SelectedText());
    }
}

void LinePane::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    std::optional<CaretMove> move;
    switch (event->key()) {
        case Qt::Key_Up:
            move = CaretMove::LineUp;
            break;
        case Qt::Key_Down:
            move = CaretMove::LineDown;
            break;
        case Qt::Key_PageUp:
            move = CaretMove::PageUp;
            break;
        case Qt::Key_PageDown:
            move = CaretMove::PageDown;
            break;
        case Qt::Key_Home:
            move = CaretMove::FirstLine;
            break;
        case Qt::Key_End:
            move = CaretMove::LastLine;
            break;
        case Qt::Key_Left:
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - 1);
            return;
        case Qt::Key_Right:
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + 1);
            return;
        default:
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    if (selection_.Move(*move, shift, lines_.size(), static_cast<std::size_t>(RowsInView()))) {
        ShowCaret();
    }
}

void LinePane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    if (selection_.MoveTo(LineAtPoint(event->position().toPoint().y()),
                          (event->modifiers() & Qt::ShiftModifier) != 0, lines_.size())) {
        ShowCaret();
    }
    dragging_ = true;
}

void LinePane::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void LinePane::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton) &&
        selection_.MoveTo(LineAtPoint(event->position().toPoint().y()), true, lines_.size())) {
        ShowCaret();
    }
}

void LinePane::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
    }
}

void LinePane::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void LinePane::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

QMenu* LinePane::CreateStandardContextMenu() {
    if (editor_) {
        return editor_->createStandardContextMenu();
    }
    // The entries and their names as a text edit's own menu has them, so
    // that the toolkit's Russian names them.
    auto* menu = new QMenu(this);
    QAction* copy =
        menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy") + u'\t' +
                        QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
    copy->setObjectName(QStringLiteral("edit-copy"));
    copy->setEnabled(selection_.Any());
    connect(copy, &QAction::triggered, this, [this] { CopySelection(); });
    QAction* all =
        menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All") + u'\t' +
                        QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText));
    all->setObjectName(QStringLiteral("select-all"));
    all->setEnabled(!lines_.empty());
    connect(all, &QAction::triggered, this, [this] { SelectAll(); });
    return menu;
}

void LinePane::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// --- Drawing -----------------------------------------------------------------

void LinePane::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    painter.setFont(font());
    const QPalette& colours = palette();
    const QColor text = colours.color(QPalette::Text);
    // The selection keeps its colours when the pane loses the focus.
    const QColor selectedBackground = colours.color(QPalette::Active, QPalette::Highlight);
    const QColor selectedText = colours.color(QPalette::Active, QPalette::HighlightedText);
    const std::optional<PaneSelection::Range> selection = selection_.Selected();
    const int width = viewport()->width();
    const int topRow = TopRow();
    // The rows in view, the last one perhaps in part.
    const int lastRow = std::min(
        topRow + (viewport()->height() - kMargin + lineHeight_ - 1) / lineHeight_, RowCount() - 1);
    const qreal x = kMargin - (rows_.Wraps() ? 0 : horizontalScrollBar()->value() * charWidth_);
    int row = topRow;
    for (std::size_t line = LineAtRow(topRow); row <= lastRow && line < lines_.size(); ++line) {
        const QString shown = FromUtf8(lines_[line]);
        const bool selected = selection && selection->Contains(line);
        const int lineFirstRow = FirstRowOf(line);
        const int lineRows = rows_.Wraps() ? FirstRowOf(line + 1) - lineFirstRow : 1;
        const QRect lineRect(0, kMargin + (lineFirstRow - topRow) * lineHeight_, width,
                             lineRows * lineHeight_);
        if (selected) {
            painter.fillRect(lineRect, selectedBackground);
        }
        painter.setPen(selected ? selectedText : text);
        const std::vector<RowSpan> spans =
            rows_.Wraps() ? RowsOfText(shown, columns_) : std::vector<RowSpan>{{0, 0}};
        for (int part = row - lineFirstRow; part < lineRows && row <= lastRow; ++part, ++row) {
            const qreal y = kMargin + (row - topRow) * lineHeight_ + ascent_;
            if (rows_.Wraps()) {
                const RowSpan span =
                    spans[std::min(static_cast<std::size_t>(part), spans.size() - 1)];
                painter.drawText(QPointF(x, y), shown.mid(static_cast<qsizetype>(span.start),
                                                          static_cast<qsizetype>(span.count)));
            } else {
                painter.drawText(QPointF(x, y), shown);
            }
        }
        if (hasFocus() && selection && line == selection_.Caret()) {
            QPen dotted(selected ? selectedText : text);
            dotted.setStyle(Qt::DotLine);
            painter.setPen(dotted);
            painter.drawRect(lineRect.adjusted(0, 0, -1, -1));
        }
    }
}

}  // namespace vemra
