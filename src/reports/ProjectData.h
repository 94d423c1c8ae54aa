#pragma once

#include <string_view>

namespace vemra {

class Window;

// The project data that head the printable report: Edit6 (object) to Edit13
// (verified by). They start with sample texts; filling them in is what the
// window calls authorising the project.

// The sample text of the verified-by field (Edit13). While the field, trimmed,
// still holds it, the project is not authorised and the printable report is
// refused.
inline constexpr std::string_view kVerifiedBySample = "И.И. Примеров";

// True while the verified-by field, trimmed, is byte for byte its sample text
// (blanks around it do not count; letter case does).
// The names of the two signature fields, Edit12 and Edit13, as the
// authorisation names them and the printable report signs with them.
inline constexpr std::string_view kComputedByLabel = "Вычислил";
inline constexpr std::string_view kVerifiedByLabel = "Проверил";

bool VerifiedByIsSample(const Window& window);

// "Авторизация проекта: qrx": uncovers the project data block (the project
// data layout of the right-hand area). Nothing else changes.
void Button9Click(Window& window);

// "Записать данные авторизации в форму отчета": names, one box each, every
// required field that still holds its sample text, then covers the block
// again when the verified-by field is filled in. The checks are independent
// and all run; the layout depends on the verified-by field alone.
void Button11Click(Window& window);

}  // namespace vemra
