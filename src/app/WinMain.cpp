// Start-up on Windows: the main window fMain with its commands, and the
// message loop until the window is closed. Nothing is read at start.

#include <windows.h>

#include <exception>
#include <memory>

#include "commands/RegisterCommands.h"
#include "errors/RunTimeError.h"
#include "files/LocalFileSystem.h"
#include "text/WideText.h"
#include "win32/Dpi.h"
#include "win32/Main.h"
#include "win32/NativeBoxes.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    vemra::win32::DeclareDpiAwareness();
    try {
        // Every file of the program lives in the working folder.
        vemra::LocalFileSystem files(".");
        vemra::win32::NativeBoxes boxes;
        vemra::win32::TfMain fMain(boxes);
        vemra::RegisterCommands(fMain.Commands(), fMain, files);
        fMain.Show(showCommand);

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
        return static_cast<int>(message.wParam);
    } catch (const std::exception& error) {
        // The working folder cannot be opened, or the window not created.
        MessageBoxW(nullptr, vemra::WideFromUtf8Lenient(error.what()).c_str(),
                    vemra::win32::NativeBoxes::kProgramTitle, MB_OK | MB_ICONERROR);
        return 1;
    }
}
