// window_compute FOLDER: the Qt window's compute command on the files of
// FOLDER, as a user runs it, measured from inside the one program:
//   - compute: from the click on "ВЫЧИСЛИТЬ в файл Vemra.txt" until the
//     window has painted the listing in its pane;
//   - longest stall: the longest time the event loop did not turn (a frozen
//     window) from the click until then, seen by a 10 ms timer;
//   - end: scrolling the listing to its last line and painting it;
//   - copy: selecting the whole listing and copying it to the clipboard.
// Peak memory: the process's own peak once the listing is shown (before the
// copy, whose clipboard text costs what the whole listing costs), and from
// outside (bench/programs.sh) for the whole run. Boxes are
// counted and answered at once, so the run needs no one at the keyboard.

#include <sys/resource.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "commands/RegisterCommands.h"
#include "files/LocalFileSystem.h"
#include "ui/Main.h"
#include "ui/MessageBoxes.h"

namespace {

class CountedBoxes final : public vemra::MessageBoxes {
  public:
    void Information(QWidget*, const QString&) override { ++shown; }
    bool Question(QWidget*, const QString&, const QString&) override {
        ++shown;
        return true;
    }
    vemra::ErrorBoxAnswer Error(QWidget*, const QString&) override {
        ++shown;
        return vemra::ErrorBoxAnswer::Ok;
    }
    int shown = 0;
};

// The peak resident memory of the process so far, megabytes.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double Seconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Lets the window paint what changed.
void Paint(QWidget& widget) {
    widget.repaint();
    QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2 || !std::filesystem::is_directory(argv[1])) {
        std::fprintf(stderr, "usage: window_compute FOLDER\n");
        return 64;
    }
    vemra::LocalFileSystem files(argv[1]);
    CountedBoxes boxes;
    vemra::TfMain fMain(boxes);
    vemra::RegisterCommands(fMain.Commands(), fMain, files);
    fMain.show();
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestStall = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestStall = std::max(longestStall, now - lastTick);
        lastTick = now;
    });

    QWidget& listing = *fMain.Control(vemra::ControlId::Memo3);
    auto& compute = static_cast<QPushButton&>(*fMain.Control(vemra::ControlId::Button3));
    double computeSeconds = 0.0;
    QTimer::singleShot(0, [&] {
        clock.start();
        heartbeat.start(10);
        compute.click();
        // A pane that loads in the background is shown when the loop turns.
        Paint(fMain);
        computeSeconds = Seconds(clock);
        const qint64 now = clock.nsecsElapsed();
        longestStall = std::max(longestStall, now - lastTick);
        heartbeat.stop();
        application.quit();
    });
    application.exec();

    const double shownPeak = PeakMegabytes();
    QElapsedTimer step;
    step.start();
    auto& scrolled = static_cast<QAbstractScrollArea&>(listing);
    scrolled.verticalScrollBar()->setValue(scrolled.verticalScrollBar()->maximum());
    Paint(listing);
    const double endSeconds = Seconds(step);

    step.start();
    QMetaObject::invokeMethod(&listing, "selectAll");
    QMetaObject::invokeMethod(&listing, "copy");
    Paint(listing);
    const double copySeconds = Seconds(step);

    std::printf(
        "compute %.3f s, longest stall %.3f s, peak with the listing shown %.1f MB, end %.3f s, "
        "copy %.3f s, %d boxes\n",
        computeSeconds, static_cast<double>(longestStall) / 1e9, shownPeak, endSeconds, copySeconds,
        boxes.shown);
    return 0;
}
