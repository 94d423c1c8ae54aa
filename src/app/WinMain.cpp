// Start-up on Windows: the main window fMain with its commands in the folder
// the program was started in, then the folder named on the command line (a
// folder dropped on the program or on its shortcut), and the message loop
// until the window is closed. Nothing of the folder is read at start.

#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "commands/RegisterCommands.h"
#include "errors/RunTimeError.h"
#include "files/WorkingFolder.h"
#include "text/WideText.h"
#include "win32/CommandLine.h"
#include "win32/Dpi.h"
#include "win32/Main.h"
#include "win32/NativeBoxes.h"
#include "workfolder/FolderCommands.h"
#include "workfolder/Settings.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    vemra::win32::DeclareDpiAwareness();
    try {
        // Every file of the program lives in the working folder, the one it
        // was started in until the user opens another object's.
        vemra::WorkingFolder folder(".");
        vemra::win32::NativeBoxes boxes;
        vemra::win32::TfMain fMain(boxes);
        const vemra::FolderSettings settings{vemra::UserSettingsFolder()};
        vemra::RegisterCommands(fMain.Commands(), fMain, folder, settings);
        fMain.Show(showCommand);
        const std::vector<std::string> arguments =
            vemra::win32::ProgramArguments(GetCommandLineW());
        vemra::OpenStartFolder(fMain, folder, settings, arguments);

        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            // The dialog manager moves the focus with Tab and the arrows and
            // presses the focused button with Enter or Space.
            if (fMain.Handle() && IsDialogMessageW(fMain.Handle(), &message)) {
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // The window is gone; the tolerances typed were noted as typed.
        // Cancel in the error box ends the program keeping nothing.
        if (!fMain.Commands().EndedByErrorBox()) {
            vemra::KeepTypedTolerances(folder, settings);
        }
        return static_cast<int>(message.wParam);
    } catch (const std::exception& error) {
        // The working folder cannot be opened, or the window not created.
        MessageBoxW(nullptr, vemra::WideFromUtf8Lenient(error.what()).c_str(),
                    vemra::win32::NativeBoxes::kProgramTitle, MB_OK | MB_ICONERROR);
        return 1;
    }
}
