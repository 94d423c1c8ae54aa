#pragma once

#include <string>
#include <string_view>

namespace vemra {

// A file dialog's filter as the commands give it, "Description (*.a *.b);;All
// (*)", in the form of the Windows common Open dialog: each description, a
// NUL, its patterns separated by ";", a NUL, and one more NUL at the end
// ("Description (*.a *.b)\0*.a;*.b\0All (*)\0*\0\0"). An entry without
// patterns in parentheses takes "*".
std::string WindowsFileFilter(std::string_view filter);

}  // namespace vemra
