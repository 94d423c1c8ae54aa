#include "reports/ProjectData.h"

#include <array>
#include <string>

#include "text/Text.h"
#include "window/Window.h"

namespace vemra {

namespace {

constexpr std::string_view kRequiredFieldMessage =
    "Для авторизации необходимо заполнить обязательные поля: ";

// A required field and the text that still counts as not filled in.
struct RequiredField {
    ControlId edit;
    std::string_view unfilledText;
    std::string_view label;  // named in the message
};

// In the order the checks run. The computed-by field is compared with the
// name of the person who computed the test example, not with its sample text
// (a blank line to sign on), so the sample data pass this check.
constexpr std::array<RequiredField, 4> kRequiredFields{{
    {ControlId::Edit9, "ИП Примеров И.И.", "Подрядчик"},
    {ControlId::Edit11, "635246, 2008 г.в.", "Прибор"},
    {ControlId::Edit12, "Я.Я. Тестов", kComputedByLabel},
    {ControlId::Edit13, kVerifiedBySample, kVerifiedByLabel},
}};

bool HoldsText(const Window& window, ControlId edit, std::string_view text) {
    return Trim(window.Text(edit)) == text;
}

}  // namespace

bool VerifiedByIsSample(const Window& window) {
    return HoldsText(window, ControlId::Edit13, kVerifiedBySample);
}

void Button9Click(Window& window) {
    window.SetRightLayout(RightLayout::ProjectData);
}

void Button11Click(Window& window) {
    for (const RequiredField& field : kRequiredFields) {
        if (HoldsText(window, field.edit, field.unfilledText)) {
            window.ShowInformation(BoxRole::Notice,
                                   std::string(kRequiredFieldMessage) + std::string(field.label));
        }
    }
    if (!VerifiedByIsSample(window)) {
        window.SetRightLayout(RightLayout::Listing);
    }
}

}  // namespace vemra
