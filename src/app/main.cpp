// Start-up: the application object, the main window fMain with its commands,
// and the event loop until the window is closed. Nothing is read at start.

#include "ui/Main.h"

#include <QApplication>
#include <memory>

#include "commands/RegisterCommands.h"
#include "textio/FileSystem.h"
#include "textio/RunTimeError.h"
#include "ui/MessageBoxes.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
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
