// Renders the main window into a PNG without a display (run it under the
// offscreen platform): WindowShot <file.png> [listing|project-data|question]
// or WindowShot <file.png> selection <listing file>.
// "question" draws the question box of the test example over the centre of
// the window, as the user sees it after a click on TEST; "selection" shows a
// listing of the current folder in the listing pane, scrolled to its end,
// with its last lines selected.

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#include <cstring>

#include "files/LocalFileSystem.h"
#include "ui/LinePane.h"
#include "ui/Main.h"
#include "ui/MessageBoxes.h"
#include "ui/ToolkitTranslation.h"

namespace {

QPixmap WithQuestionBox(vemra::TfMain& fMain) {
    QPixmap shot = fMain.grab();
    const auto box = vemra::MessageBoxes::BuildQuestion(
        &fMain, QString::fromUtf8("Создать тестовый пример в файлах Obcat.txt и Thdat.txt ?"),
        QStringLiteral("TEST"));
    box->show();
    QApplication::processEvents();
    const QPixmap boxShot = box->grab();
    QPainter painter(&shot);
    painter.drawPixmap(shot.rect().center() - boxShot.rect().center(), boxShot);
    painter.setPen(Qt::darkGray);
    painter.drawRect(QRect(shot.rect().center() - boxShot.rect().center(), boxShot.size())
                         .adjusted(-1, -1, 0, 0));
    return shot;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const bool selection = argc == 4 && std::strcmp(argv[2], "selection") == 0;
    if (argc < 2 || (argc > 3 && !selection)) {
        std::fprintf(stderr,
                     "usage: %s <file.png> [listing|project-data|question]\n"
                     "       %s <file.png> selection <listing file>\n",
                     argv[0], argv[0]);
        return 2;
    }
    const vemra::ToolkitTranslation translation;
    vemra::MessageBoxes boxes;
    vemra::TfMain fMain(boxes);
    const bool question = argc == 3 && std::strcmp(argv[2], "question") == 0;
    if (argc == 3 && std::strcmp(argv[2], "project-data") == 0) {
        fMain.SetRightLayout(vemra::RightLayout::ProjectData);
    }
    fMain.show();
    QApplication::processEvents();
    vemra::LocalFileSystem files(".");
    if (selection) {
        fMain.SetLinesFromFile(vemra::ControlId::Memo3, files, argv[3]);
        QApplication::processEvents();
        // End, then Shift+Up: the last lines selected, as the user does it.
        auto& pane = *static_cast<vemra::LinePane*>(fMain.Control(vemra::ControlId::Memo3));
        pane.setFocus();
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QApplication::sendEvent(&pane, &end);
        for (int i = 0; i < 5; ++i) {
            QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::ShiftModifier);
            QApplication::sendEvent(&pane, &up);
        }
        QApplication::processEvents();
    }
    const QPixmap shot = question ? WithQuestionBox(fMain) : fMain.grab();
    if (!shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
