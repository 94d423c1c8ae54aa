// Renders the main window into a PNG without a display (run it under the
// offscreen platform): WindowShot <file.png> [listing|project-data].

#include <QApplication>
#include <QPixmap>
#include <cstdio>
#include <cstring>

#include "ui/Main.h"
#include "ui/MessageBoxes.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <file.png> [listing|project-data]\n", argv[0]);
        return 2;
    }
    vemra::MessageBoxes boxes;
    vemra::TfMain fMain(boxes);
    if (argc == 3 && std::strcmp(argv[2], "project-data") == 0) {
        fMain.SetRightLayout(vemra::RightLayout::ProjectData);
    }
    fMain.show();
    QApplication::processEvents();
    if (!fMain.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
