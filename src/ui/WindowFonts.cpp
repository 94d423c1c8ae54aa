#include "ui/WindowFonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include "window/FormDefinition.h"

namespace vemra {
namespace {

// Room a push button leaves around its caption.
constexpr int kButtonMargin = 6;

bool EveryCaptionFits(const QFont& font) {
    const QFontMetrics metrics(font);
    for (const FormControl& row : FormControls()) {
        if (row.kind == ControlKind::Edit || row.kind == ControlKind::Pane) {
            continue;
        }
        const int room = row.geometry.width - (row.kind == ControlKind::Label ? 0 : kButtonMargin);
        const QString caption =
            QString::fromUtf8(row.text.data(), static_cast<qsizetype>(row.text.size()));
        if (metrics.horizontalAdvance(caption) > room) {
            return false;
        }
    }
    return true;
}

}  // namespace

int InterfaceButtonMargin() {
    return kButtonMargin;
}

QFont InterfaceFont() {
    // The font the window was drawn with first, then common sans-serif fonts
    // of similar width; each at the drawn size (11 pixels) or one pixel less,
    // the first that lets every caption fit.
    const QStringList families = {
        QStringLiteral("MS Sans Serif"),
        QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("Tahoma"),
        QStringLiteral("Liberation Sans"),
        QStringLiteral("Arial"),
        QStringLiteral("Nimbus Sans"),
        QStringLiteral("DejaVu Sans Condensed"),
    };
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    for (const QString& family : families) {
        if (!QFontDatabase::hasFamily(family)) {
            continue;
        }
        font.setFamily(family);
        for (int pixels : {11, 10}) {
            font.setPixelSize(pixels);
            if (EveryCaptionFits(font)) {
                return font;
            }
        }
    }
    // Nothing fits: the machine's own sans-serif font at the smaller size.
    font.setFamily(QString());
    font.setPixelSize(10);
    return font;
}

QFont PaneFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Lucida Console"),
                      QFontDatabase::systemFont(QFontDatabase::FixedFont).family(),
                      QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(11);
    return font;
}

}  // namespace vemra
