// Start-up: the application object, the toolkit's Russian texts, the main
// window fMain with its commands in the working folder, and the event loop
// until the window is closed. None of the user's files is read at start.
//
//     Vemra_r [Qt's options] [--] [FOLDER]
//
// starts in FOLDER, an object's folder, instead of the current folder.

#include "ui/Main.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "commands/RegisterCommands.h"
#include "errors/RunTimeError.h"
#include "files/WorkingFolder.h"
#include "ui/CommandLine.h"
#include "ui/MessageBoxes.h"
#include "ui/ToolkitTranslation.h"
#include "workfolder/FolderCommands.h"
#include "workfolder/Settings.h"

int main(int argc, char* argv[]) {
    vemra::CommandLine commandLine(argc, argv);
    QApplication application(commandLine.ToolkitCount(), argv);
    // The desktop's menu entry (vemra.desktop) and its icon: Wayland finds the
    // entry by this name, X11 window managers show the window's own icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vemra"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vemra")));
    // The toolkit's own texts (context menus) in Russian, whatever the locale.
    const vemra::ToolkitTranslation translation;
    vemra::MessageBoxes boxes;

    // Every file of the program lives in the working folder: the folder it
    // was started in, until the user opens another object's.
    std::unique_ptr<vemra::WorkingFolder> folder;
    try {
        folder = std::make_unique<vemra::WorkingFolder>(".");
    } catch (const vemra::RunTimeError& error) {
        boxes.StartUpError(QString::fromUtf8(error.what()));
        return 1;
    }

    vemra::TfMain fMain(boxes);
    const vemra::FolderSettings settings{vemra::UserSettingsFolder()};
    vemra::RegisterCommands(fMain.Commands(), fMain, *folder, settings);
    fMain.show();
    // The folder named on the command line once the window is there, so
    // that a refusal's box stands over it; as the user's action, so that
    // nothing else runs meanwhile and any failure has the error box.
    const std::vector<std::string> arguments = commandLine.ProgramArguments(argv);
    QTimer::singleShot(0, &fMain, [&fMain, &folder, &settings, &arguments] {
        fMain.Commands().RunAction([&] { OpenStartFolder(fMain, *folder, settings, arguments); });
    });
    const int status = application.exec();
    // The window, closed, still holds what was typed; Cancel in the error
    // box ends the program keeping nothing.
    if (!fMain.Commands().EndedByErrorBox()) {
        vemra::KeepTypedTolerances(*folder, settings);
    }
    return status;
}
