// Start-up: the application object, the toolkit's Russian texts, the main
// window fMain with its commands, and the event loop until the window is
// closed. None of the user's files is read at start.

#include "ui/Main.h"

#include <QApplication>
#include <QIcon>
#include <memory>

#include "commands/RegisterCommands.h"
#include "errors/RunTimeError.h"
#include "files/LocalFileSystem.h"
#include "ui/MessageBoxes.h"
#include "ui/ToolkitTranslation.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The desktop's menu entry (vemra.desktop) and its icon: Wayland finds the
    // entry by this name, X11 window managers show the window's own icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vemra"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vemra")));
    // The toolkit's own texts (context menus) in Russian, whatever the locale.
    const vemra::ToolkitTranslation translation;
    vemra::MessageBoxes boxes;

    // Every file of the program lives in the working folder.
    std::unique_ptr<vemra::LocalFileSystem> files;
    try {
        files = std::make_unique<vemra::LocalFileSystem>(".");
    } catch (const vemra::RunTimeError& error) {
        boxes.StartUpError(QString::fromUtf8(error.what()));
        return 1;
    }

    vemra::TfMain fMain(boxes);
    vemra::RegisterCommands(fMain.Commands(), fMain, *files);
    fMain.show();
    return application.exec();
}
