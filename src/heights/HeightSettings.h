#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "geometry/Sight.h"
#include "heights/HeightLine.h"

namespace vemra {

class Dispatcher;
class Window;

namespace heights {

// How the commands compute heights: the method the height differences of
// "Thprv.txt" were measured by, the tolerances they are judged by, and the
// coefficient of refraction with which the import reduces a zenith sight.
struct HeightSettings {
    HeightMethod method = HeightMethod::Trigonometric;
    HeightTolerances tolerances;
    double refraction = kDefaultRefraction;
};

// The names of the options that carry the settings: the console's, and the
// window's choice of "Высоты: способ и допуски…" for the rest of its run.
// The method is "trigonometric" or "levelling".
inline constexpr std::string_view kMethodOption = "heights-method";
inline constexpr std::string_view kTrigonometricToleranceOption = "tolerance-fh";
inline constexpr std::string_view kLegDifferenceOption = "tolerance-dh";
inline constexpr std::string_view kLevellingToleranceOption = "tolerance-levelling";
inline constexpr std::string_view kRefractionOption = "refraction";

// The settings the window's options give, each option over its default;
// or the refusal of an option's value (a method of another name, a
// tolerance of zero or below, k outside [0, 1)), in Russian.
std::variant<HeightSettings, std::string> HeightSettingsOf(const Window& window);

// The settings as one line the user edits: the method's letter (Т for the
// trigonometric levelling, Н for the technical levelling), the coefficient of
// f_h,доп in centimetres, the forward/back difference in metres per 100 m,
// the levelling tolerance in millimetres per sqrt(km) and k, with ".":
// "Т 0.04 0.04 50 0.14".
std::string SettingsLine(const HeightSettings& settings);
// That line read back (Latin T and N, lower case, "," as the decimal
// separator taken too); nothing when it is no such line.
std::variant<HeightSettings, std::string> ParseSettingsLine(std::string_view line);

// MenuItem9Click "Высоты: способ и допуски…": the settings shown as their
// line and asked of the user; the line typed becomes the window's options
// for the commands that follow, and a notice says what they are. A
// line that cannot be read is refused and changes nothing.
void MenuItem9Click(Window& window);
void RegisterHeightCommands(Dispatcher& dispatcher, Window& window);

}  // namespace heights
}  // namespace vemra
