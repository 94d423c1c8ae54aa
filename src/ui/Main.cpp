#include "ui/Main.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ui/LinePane.h"
#include "ui/MessageBoxes.h"
#include "ui/WindowFonts.h"
#include "window/FormDefinition.h"
#include "window/HelpTexts.h"
#include "window/InitialText.h"
#include "window/WindowPlacement.h"

namespace vemra {
namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect RectOf(const ControlGeometry& geometry) {
    return {geometry.left, geometry.top, geometry.width, geometry.height};
}

// The separators of the user's regional settings as the toolkit reads them
// from the operating system (on Windows with the user's own choices).
NumberSeparators SystemSeparators() {
    const QLocale system = QLocale::system();
    return {system.decimalPoint().toStdString(), system.groupSeparator().toStdString()};
}

LinePane* MakePane(QWidget& client, const FormControl& row, ControlId pane) {
    // The catalog keeps its columns on one line; the sheet and the listing
    // wrap at the pane's width.
    auto* view = new LinePane(Has(row, ControlRole::WrapsLines), &client);
    view->setFont(PaneFont());
    // The selection stays visible when the pane loses the focus (the edit
    // of the editable sheet takes the same palette).
    QPalette palette = view->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    }
    view->setPalette(palette);
    PaneText help;
    for (std::string_view line : HelpLines(pane)) {
        help.push_back(line);
    }
    view->SetLines(std::move(help));
    return view;
}

QLineEdit* MakeEdit(QWidget& client, const FormControl& row, const NumberSeparators& separators) {
    auto* edit = new QLineEdit(FromUtf8(InitialText(row, separators)), &client);
    if (row.maxLength > 0) {
        edit->setMaxLength(row.maxLength);
    }
    if (row.rightAligned) {
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return edit;
}

QPushButton* MakeButton(QWidget& client, const FormControl& row) {
    auto* button = new QPushButton(FromUtf8(row.text), &client);
    button->setAutoDefault(false);
    if (row.kind == ControlKind::CloseButton) {
        button->setIcon(button->style()->standardIcon(QStyle::SP_DialogCloseButton));
    }
    return button;
}

// The one local folder a drag carries; nothing for anything else (files,
// several folders, an address on another machine).
std::optional<QString> DraggedFolder(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return std::nullopt;
    }
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) {
        return std::nullopt;
    }
    const QString path = urls.front().toLocalFile();
    if (!QFileInfo(path).isDir()) {
        return std::nullopt;
    }
    return path;
}

// The drop's action for a folder the window only opens: a link, or a copy
// where the source offers no link, never a move, after which a file manager
// would remove the folder it believes moved.
std::optional<Qt::DropAction> FolderDropAction(Qt::DropActions possible) {
    if (possible & Qt::LinkAction) {
        return Qt::LinkAction;
    }
    if (possible & Qt::CopyAction) {
        return Qt::CopyAction;
    }
    return std::nullopt;
}

QLabel* MakeLabel(QWidget& client, const FormControl& row) {
    auto* label = new QLabel(FromUtf8(row.text), &client);
    label->setTextFormat(Qt::PlainText);
    // Centred in its 13 pixels, the text keeps a blank row above it as the
    // original font did; Label10 shows one row between Label6 and Memo3.
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

}  // namespace

TfMain::TfMain(MessageBoxes& boxes, QWidget* parent)
    : QMainWindow(parent), boxes_(boxes), separators_(SystemSeparators()) {
    setWindowTitle(FromUtf8(WindowCaption()));
    auto* client = new QWidget(this);
    client->setFont(InterfaceFont());
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);
    CreateControls(*client);
    CreateMenuItems();
    ConnectHandlers();
    SetTabOrder();
    // A folder dropped on the window opens it (dropEvent).
    setAcceptDrops(true);
    // Fixed border: the user cannot resize the window.
    setFixedSize(kClientWidth, kClientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const PixelPoint corner = Centred(
            {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()},
            {width(), height()}, Centring::CentrePixels);
        move(corner.x, corner.y);
    }
}

TfMain::~TfMain() = default;

void TfMain::CreateControls(QWidget& client) {
    for (const FormControl& row : FormControls()) {
        QWidget* widget = nullptr;
        const std::optional<ControlId> control = ControlFromName(row.name);
        switch (row.kind) {
            case ControlKind::Label:
                widget = MakeLabel(client, row);
                if (Has(row, ControlRole::ListingHeader)) {
                    label6_ = static_cast<QLabel*>(widget);
                }
                break;
            case ControlKind::Button:
            case ControlKind::CloseButton:
                widget = MakeButton(client, row);
                break;
            case ControlKind::Edit:
                widget = MakeEdit(client, row, separators_);
                widget->installEventFilter(this);  // a folder dropped on it is the window's
                break;
            case ControlKind::Pane: {
                LinePane* pane = MakePane(client, row, *control);
                AttachPane(*control, *pane, [this] { KeepPainting(); });
                widget = pane;
                break;
            }
            case ControlKind::MenuItem:
                // Menu items are no widgets: CreateMenuItems makes them.
                continue;
        }
        widget->setObjectName(FromUtf8(row.name));
        widget->setGeometry(RectOf(row.geometry));
        widget->setEnabled(row.enabledAtStart);
        if (control) {
            controls_[IndexOf(*control)] = widget;
        }
        if (Has(row, ControlRole::Listing) || Has(row, ControlRole::ListingHeader)) {
            placedByLayout_.emplace_back(&row, widget);
        }
    }
    // Label6, the listing's column header, is opaque in the colour of the
    // system's scroll bars (a light grey; Midlight is the palette's nearest
    // role) so that it hides the title of the project data block.
    label6_->setAutoFillBackground(true);
    QPalette palette = label6_->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Midlight));
    label6_->setPalette(palette);
    // The project data block lies under the listing pane and the header.
    for (const auto& [row, widget] : placedByLayout_) {
        if (Has(*row, ControlRole::Listing)) {
            widget->raise();
        }
    }
    label6_->raise();
}

void TfMain::CreateMenuItems() {
    for (const FormControl& row : FormMenuItems()) {
        auto* action = new QAction(FromUtf8(row.text), this);
        action->setObjectName(FromUtf8(row.name));
        action->setEnabled(row.enabledAtStart);
        actions_[IndexOf(*ControlFromName(row.name))] = action;
    }
    for (const PaneMenu& menu : PaneMenus()) {
        QWidget& pane = *Control(menu.pane);
        pane.setContextMenuPolicy(Qt::CustomContextMenu);
        connect(&pane, &QWidget::customContextMenuRequested, this,
                [this, &pane, id = menu.pane](const QPoint& position) {
                    QMenu* shown = CreatePaneMenu(id);
                    shown->setAttribute(Qt::WA_DeleteOnClose);
                    shown->popup(pane.mapToGlobal(position));
                });
    }
}

QMenu* TfMain::CreatePaneMenu(ControlId pane) {
    QMenu* menu = PaneOf(pane).CreateStandardContextMenu();
    if (const PaneMenu* paneMenu = PaneMenuOf(pane)) {
        menu->addSeparator();
        for (ControlId item : paneMenu->items) {
            menu->addAction(Action(item));
        }
        if (paneMenu->recentFolders) {
            AddRecentFolders(*menu);
        }
    }
    return menu;
}

void TfMain::AddRecentFolders(QMenu& menu) {
    QMenu* recent = menu.addMenu(FromUtf8(kRecentFoldersText));
    recent->setObjectName(QStringLiteral("RecentFolders"));
    // Read now: another window of the program may have opened a folder
    // since this menu was last shown.
    const std::vector<RecentFolder> folders = Commands().RecentFolders();
    for (const RecentFolder& folder : folders) {
        QAction* entry = recent->addAction(FromUtf8(RecentFolderEntryText(folder.path)));
        entry->setEnabled(folder.present);
        connect(entry, &QAction::triggered, this, [this, path = folder.path] {
            RunOnceMenuClosed([this, path] { Commands().OpenFolder(path); });
        });
    }
    recent->menuAction()->setEnabled(!folders.empty());
}

void TfMain::ConnectHandlers() {
    for (const FormControl& row : FormControls()) {
        const std::optional<ControlId> control = ControlFromName(row.name);
        if (!control) {
            continue;
        }
        const ControlId id = *control;
        switch (row.kind) {
            case ControlKind::Button:
                connect(static_cast<QPushButton*>(Control(id)), &QPushButton::clicked, this,
                        [this, id] { Commands().Run(id); });
                break;
            case ControlKind::Edit:
                // A change made by the user; SetText runs the handler itself.
                connect(&EditOf(id), &QLineEdit::textChanged, this,
                        [this, id] { Commands().Run(id); });
                break;
            case ControlKind::CloseButton:
                // "Выход" closes the window and so ends the program, without
                // a question.
                connect(static_cast<QPushButton*>(Control(id)), &QPushButton::clicked, this,
                        &QWidget::close);
                break;
            case ControlKind::Label:
            case ControlKind::Pane:
            case ControlKind::MenuItem:  // connected below, from the menu table
                break;
        }
    }
    // The entries of the panes' context menus, as the form table lists them.
    for (const FormControl& row : FormMenuItems()) {
        const ControlId id = ControlFromName(row.name).value();
        connect(Action(id), &QAction::triggered, this,
                [this, id] { RunOnceMenuClosed([this, id] { Commands().Run(id); }); });
    }
}

void TfMain::RunOnceMenuClosed(std::function<void()> command) {
    // Queued behind the menu's own handling of the click: the command's
    // boxes and its painting turn the event loop, which deletes the closed
    // menu (and, when the command closes the sheet's editor, the editor's
    // menu with it), while the menu's mouse handler would still go on in it.
    QMetaObject::invokeMethod(this, std::move(command), Qt::QueuedConnection);
}

void TfMain::SetTabOrder() {
    std::vector<std::pair<int, QWidget*>> order;
    for (const FormControl& row : FormControls()) {
        if (row.kind != ControlKind::Label) {
            order.emplace_back(row.tabOrder, Control(*ControlFromName(row.name)));
        }
    }
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1].second, order[i].second);
    }
}

// --- Window --------------------------------------------------------------------

QLineEdit& TfMain::EditOf(ControlId edit) const {
    if (!IsEdit(edit)) {
        throw std::invalid_argument(std::string(ControlName(edit)) + " is not an edit");
    }
    return *static_cast<QLineEdit*>(Control(edit));
}

LinePane& TfMain::PaneOf(ControlId pane) const {
    if (!IsPane(pane)) {
        throw std::invalid_argument(std::string(ControlName(pane)) + " is not a pane");
    }
    return *static_cast<LinePane*>(Control(pane));
}

void TfMain::EnableControl(ControlId control, bool enabled) {
    Control(control)->setEnabled(enabled);
}

bool TfMain::IsControlEnabled(ControlId control) const {
    return Control(control)->isEnabled();
}

void TfMain::MenuItemEnabled(ControlId item, bool enabled) {
    Action(item)->setEnabled(enabled);
}

std::string TfMain::Text(ControlId edit) const {
    return EditOf(edit).text().toStdString();
}

void TfMain::SetText(ControlId edit, std::string_view text) {
    QLineEdit& field = EditOf(edit);
    const QString before = field.text();
    {
        // The change handler is run here rather than from the toolkit's
        // signal, so that a run-time error in it passes up to the command
        // that set the text without unwinding through the toolkit.
        const QSignalBlocker quiet(field);
        field.setText(FromUtf8(text));
    }
    if (field.text() != before) {
        Commands().Run(edit);
    }
}

bool TfMain::ScheduleShowPending() {
    QTimer::singleShot(0, this, [this] { ShowAllPending(); });
    return true;
}

void TfMain::ShowAllPending() {
    if (painting_.Painting()) {
        // Still inside the command: what it loads now may be replaced before
        // it ends (the listing after each pass). Shown once it has ended.
        return;
    }
    ShowPendingLines();
}

void TfMain::SetPaneEditable(ControlId pane, bool editable) {
    PaneOf(pane).SetEditable(editable);
    if (QPlainTextEdit* editor = PaneOf(pane).Editor()) {
        editor->viewport()->installEventFilter(this);  // a folder dropped on it is the window's
    }
}

bool TfMain::IsPaneEditable(ControlId pane) const {
    return PaneOf(pane).IsEditable();
}

void TfMain::ShowInformation(BoxRole role, std::string_view text) {
    RequireBoxRole(role);  // the window shows every role alike
    boxes_.Information(this, FromUtf8(text));
}

bool TfMain::AskQuestion(std::string_view text, std::string_view caption) {
    return boxes_.Question(this, FromUtf8(text), FromUtf8(caption));
}

ErrorBoxAnswer TfMain::ShowErrorBox(std::string_view text) {
    return boxes_.Error(this, FromUtf8(text));
}

void TfMain::PaintNow() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (PendingLinesScheduled()) {
        // A show passed over above, or still to come: once more when the
        // event loop next turns, after the command.
        QTimer::singleShot(0, this, [this] { ShowAllPending(); });
    }
}

void TfMain::closeEvent(QCloseEvent* event) {
    if (painting_.Painting()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool TfMain::TakeFolderDrag(QEvent& event) {
    switch (event.type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto& drag = static_cast<QDragMoveEvent&>(event);
            const std::optional<Qt::DropAction> action = FolderDropAction(drag.possibleActions());
            if (!action || !DraggedFolder(drag.mimeData())) {
                return false;
            }
            drag.setDropAction(*action);
            drag.accept();
            return true;
        }
        case QEvent::Drop: {
            auto& drop = static_cast<QDropEvent&>(event);
            const std::optional<Qt::DropAction> action = FolderDropAction(drop.possibleActions());
            const std::optional<QString> folder = DraggedFolder(drop.mimeData());
            if (!action || !folder) {
                return false;
            }
            drop.setDropAction(*action);
            drop.accept();
            // Opened once the drop has ended, so that the program the folder
            // came from is not held while a question or a refusal waits.
            QTimer::singleShot(
                0, this, [this, path = folder->toStdString()] { Commands().OpenFolder(path); });
            return true;
        }
        default:
            return false;
    }
}

void TfMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!TakeFolderDrag(*event)) {
        event->ignore();
    }
}

void TfMain::dragMoveEvent(QDragMoveEvent* event) {
    if (!TakeFolderDrag(*event)) {
        event->ignore();
    }
}

void TfMain::dropEvent(QDropEvent* event) {
    if (!TakeFolderDrag(*event)) {
        event->ignore();
    }
}

bool TfMain::eventFilter(QObject* watched, QEvent* event) {
    if (TakeFolderDrag(*event)) {
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfMain::EndProgram() {
    close();
}

void TfMain::FocusControl(ControlId control) {
    if (IsMenuItem(control) || !Control(control)->isEnabled()) {
        return;
    }
    Control(control)->setFocus(Qt::TabFocusReason);
    if (IsEdit(control)) {
        EditOf(control).selectAll();
    }
}

bool TfMain::OpenInViewer(std::string_view fullPath) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(FromUtf8(fullPath)));
}

std::optional<std::string> TfMain::ChooseFileToOpen(std::string_view caption,
                                                    std::string_view filter,
                                                    std::string_view initial) {
    const std::optional<QString> path =
        boxes_.ChooseFileToOpen(this, FromUtf8(caption), FromUtf8(filter), FromUtf8(initial));
    if (!path) {
        return std::nullopt;
    }
    return path->toStdString();
}

std::optional<std::string> TfMain::ChooseFolder(std::string_view caption,
                                                std::string_view initial) {
    const std::optional<QString> path =
        boxes_.ChooseFolder(this, FromUtf8(caption), FromUtf8(initial));
    if (!path) {
        return std::nullopt;
    }
    return path->toStdString();
}

void TfMain::ShowWorkingFolder(std::string_view fullPath) {
    QString caption = FromUtf8(CaptionWithFolder(fullPath));
    // "[*]" in a caption is the toolkit's mark of a modified document, which
    // it leaves out; doubled, it is shown as it is.
    caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(caption);
    // A tooltip that looks like markup ("<b>" in a folder's name) would be
    // shown as markup: such a one is given as the markup of its plain text.
    QString tip = FromUtf8(FolderToolTip(fullPath));
    if (Qt::mightBeRichText(tip)) {
        tip = Qt::convertFromPlainText(tip, Qt::WhiteSpacePre);
    }
    for (ControlId control : kFolderToolTipControls) {
        Control(control)->setToolTip(tip);
    }
}

std::optional<std::string> TfMain::AskText(std::string_view prompt, std::string_view caption,
                                           std::string_view initial) {
    const std::optional<QString> text =
        boxes_.AskText(this, FromUtf8(prompt), FromUtf8(caption), FromUtf8(initial));
    if (!text) {
        return std::nullopt;
    }
    return text->toStdString();
}

void TfMain::SetRightLayout(RightLayout layout) {
    for (const auto& [row, widget] : placedByLayout_) {
        widget->setGeometry(RectOf(GeometryIn(*row, layout)));
    }
    layout_ = layout;
}

void TfMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        separators_ = SystemSeparators();
    }
    QMainWindow::changeEvent(event);
}

}  // namespace vemra
