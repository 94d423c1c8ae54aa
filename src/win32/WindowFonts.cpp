#include "win32/WindowFonts.h"

#include <string>

#include "text/WideText.h"
#include "win32/Dpi.h"
#include "window/FormDefinition.h"

namespace vemra::win32 {
namespace {

UniqueFont MakeFont(const wchar_t* family, int pixels, BYTE pitchAndFamily) {
    LOGFONTW font = {};
    font.lfHeight = -pixels;  // character height, as the form gives it
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    font.lfPitchAndFamily = pitchAndFamily;
    lstrcpynW(font.lfFaceName, family, LF_FACESIZE);
    return UniqueFont(CreateFontIndirectW(&font));
}

// A device context of the screen with a font selected, for measuring.
class Measure {
  public:
    Measure(HFONT font) : dc_(GetDC(nullptr)), old_(SelectObject(dc_, font)) {}
    ~Measure() {
        SelectObject(dc_, old_);
        ReleaseDC(nullptr, dc_);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    // True when the font the system gave is this family (not a stand-in).
    bool IsFamily(const wchar_t* family) const {
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc_, LF_FACESIZE, face);
        return lstrcmpiW(face, family) == 0;
    }
    bool IsFixedPitch() const {
        TEXTMETRICW metrics = {};
        GetTextMetricsW(dc_, &metrics);
        // The bit is named the other way round: set for a variable pitch.
        return (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0;
    }
    int AverageWidth() const {
        TEXTMETRICW metrics = {};
        GetTextMetricsW(dc_, &metrics);
        return metrics.tmAveCharWidth;
    }
    int Width(const std::wstring& text) const {
        SIZE size = {};
        GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

  private:
    HDC dc_;
    HGDIOBJ old_;
};

bool EveryCaptionFits(HFONT font, double scale) {
    const Measure measure(font);
    for (const FormControl& row : FormControls()) {
        if (row.kind == ControlKind::Edit || row.kind == ControlKind::Pane) {
            continue;
        }
        const int room = row.geometry.width - (row.kind == ControlKind::Label ? 0 : kButtonMargin);
        if (measure.Width(WideFromUtf8Lenient(row.text)) > Scaled(room, scale)) {
            return false;
        }
    }
    return true;
}

UniqueFont ChooseInterfaceFont(double scale) {
    // The font the window was drawn with (its TrueType twin) first, then
    // sans-serif fonts of similar width.
    const wchar_t* const families[] = {L"Microsoft Sans Serif", L"Tahoma",
                                       L"Liberation Sans",      L"Arial",
                                       L"Nimbus Sans",          L"DejaVu Sans Condensed"};
    for (const wchar_t* family : families) {
        for (const int pixels : {11, 10}) {
            UniqueFont font = MakeFont(family, Scaled(pixels, scale), VARIABLE_PITCH | FF_SWISS);
            if (font && Measure(font.get()).IsFamily(family) &&
                EveryCaptionFits(font.get(), scale)) {
                return font;
            }
        }
    }
    // Nothing fits: the system's sans-serif font at the smaller size.
    return MakeFont(L"", Scaled(10, scale), VARIABLE_PITCH | FF_SWISS);
}

UniqueFont ChoosePaneFont(double scale) {
    const wchar_t* const families[] = {L"Lucida Console", L"Consolas", L"Courier New",
                                       L"Liberation Mono"};
    const int pixels = Scaled(11, scale);
    for (const wchar_t* family : families) {
        UniqueFont font = MakeFont(family, pixels, FIXED_PITCH | FF_MODERN);
        if (font) {
            const Measure measure(font.get());
            if (measure.IsFamily(family) && measure.IsFixedPitch()) {
                return font;
            }
        }
    }
    return MakeFont(L"", pixels, FIXED_PITCH | FF_MODERN);
}

}  // namespace

WindowFonts ChooseWindowFonts(double scale) {
    return {ChooseInterfaceFont(scale), ChoosePaneFont(scale)};
}

UniqueFont NarrowedToFit(HFONT font, int columns, int room) {
    LOGFONTW narrow = {};
    if (columns <= 0 || GetObjectW(font, sizeof narrow, &narrow) == 0 ||
        Measure(font).AverageWidth() * columns <= room) {
        return nullptr;
    }
    // The width asked for is what the font gives, or near it: narrower
    // until the columns fit.
    for (int width = room / columns; width > 0; --width) {
        narrow.lfWidth = width;
        UniqueFont narrowed(CreateFontIndirectW(&narrow));
        if (narrowed && Measure(narrowed.get()).AverageWidth() * columns <= room) {
            return narrowed;
        }
    }
    return nullptr;
}

}  // namespace vemra::win32
