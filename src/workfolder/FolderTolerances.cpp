#include "workfolder/FolderTolerances.h"

#include <algorithm>
#include <array>
#include <utility>

#include "errors/RunTimeError.h"
#include "numbers/TypedNumber.h"
#include "text/Text.h"
#include "window/FormDefinition.h"
#include "window/InitialText.h"
#include "window/Window.h"
#include "workfolder/RecentFolders.h"

namespace vemra {
namespace {

constexpr std::string_view kSectionLead = "[Tolerances:";

// Each tolerance: its edit, its key in the settings and its member.
struct ToleranceField {
    ControlId edit;
    std::string_view key;
    std::string Tolerances::*text;
};
constexpr std::array<ToleranceField, 3> kFields = {{
    {ControlId::Edit24, "mb", &Tolerances::angle},
    {ControlId::Edit26, "fabs", &Tolerances::absolute},
    {ControlId::Edit25, "frel", &Tolerances::relative},
}};

bool IsNumber(std::string_view text, const NumberSeparators& separators) {
    try {
        static_cast<void>(NumberFromEdit(text, separators));
        return true;
    } catch (const RunTimeError&) {
        return false;
    }
}

// A kept tolerance: a number written with ".", of no unlikely length.
bool IsKeptNumber(std::string_view text) {
    return text.size() <= kToleranceTextLimit && IsNumber(text, NumberSeparators{});
}

bool Complete(const Tolerances& tolerances) {
    return std::all_of(kFields.begin(), kFields.end(), [&tolerances](const ToleranceField& field) {
        return IsKeptNumber(tolerances.*field.text);
    });
}

}  // namespace

Tolerances FormTolerances() {
    Tolerances tolerances;
    for (const ToleranceField& field : kFields) {
        tolerances.*field.text = std::string(FormControlOf(field.edit).text);
    }
    return tolerances;
}

std::optional<Tolerances> TolerancesShown(const Window& window) {
    const NumberSeparators separators = window.Separators();
    const std::string decimal = separators.decimal.empty() ? "." : separators.decimal;
    Tolerances tolerances;
    for (const ToleranceField& field : kFields) {
        std::string text = window.Text(field.edit);
        if (!IsNumber(text, separators)) {
            return std::nullopt;
        }
        // A number typed holds no "." where the separator is another, so
        // the separator read as "." gives the same number with ".".
        if (const std::size_t at = text.find(decimal); at != std::string::npos) {
            text = text.substr(0, at) + '.' + text.substr(at + decimal.size());
        }
        tolerances.*field.text = std::move(text);
    }
    return tolerances;
}

void ShowTolerances(Window& window, const Tolerances& tolerances) {
    const NumberSeparators separators = window.Separators();
    for (const ToleranceField& field : kFields) {
        FormControl row = FormControlOf(field.edit);
        row.text = tolerances.*field.text;
        window.SetText(field.edit, InitialText(row, separators));
    }
}

std::vector<FolderTolerances> RememberTolerances(std::vector<FolderTolerances> list,
                                                 std::string_view folder,
                                                 const Tolerances& tolerances) {
    if (!IsStorableFolder(folder)) {
        return list;
    }
    std::erase_if(list, [folder](const FolderTolerances& kept) { return kept.folder == folder; });
    if (tolerances != FormTolerances() && Complete(tolerances)) {
        list.insert(list.begin(), {std::string(folder), tolerances});
    }
    if (list.size() > kToleranceFoldersKept) {
        list.resize(kToleranceFoldersKept);
    }
    return list;
}

Tolerances TolerancesOf(const std::vector<FolderTolerances>& list, std::string_view folder) {
    for (const FolderTolerances& kept : list) {
        if (kept.folder == folder) {
            return kept.tolerances;
        }
    }
    return FormTolerances();
}

std::string TolerancesSettings(const std::vector<FolderTolerances>& list) {
    std::string text;
    for (const FolderTolerances& kept : list) {
        if (!IsStorableFolder(kept.folder) || !Complete(kept.tolerances)) {
            continue;
        }
        text += kSectionLead;
        text += kept.folder;
        text += "]\r\n";
        for (const ToleranceField& field : kFields) {
            text += field.key;
            text += '=';
            text += kept.tolerances.*field.text;
            text += "\r\n";
        }
    }
    return text;
}

std::vector<FolderTolerances> ParseTolerances(std::string_view settings) {
    std::vector<FolderTolerances> list;
    std::optional<FolderTolerances> section;
    const auto close = [&list, &section] {
        if (section && Complete(section->tolerances) && list.size() < kToleranceFoldersKept &&
            std::none_of(list.begin(), list.end(), [&section](const FolderTolerances& kept) {
                return kept.folder == section->folder;
            })) {
            list.push_back(std::move(*section));
        }
        section.reset();
    };
    for (const std::string_view line : SettingsLines(settings)) {
        const std::string_view trimmed = TrimmedView(line);
        if (trimmed.starts_with('[')) {
            close();
            // The path is everything between the lead and the closing
            // bracket, byte for byte (a path may hold "]" itself).
            if (trimmed.starts_with(kSectionLead) && trimmed.ends_with(']')) {
                const std::string_view folder =
                    trimmed.substr(kSectionLead.size(), trimmed.size() - kSectionLead.size() - 1);
                if (IsStorableFolder(folder)) {
                    section = FolderTolerances{std::string(folder), {}};
                }
            }
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!section || equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = TrimmedView(line.substr(0, equals));
        for (const ToleranceField& field : kFields) {
            if (key == field.key) {
                section->tolerances.*field.text = std::string(TrimmedView(line.substr(equals + 1)));
            }
        }
    }
    close();
    return list;
}

}  // namespace vemra
