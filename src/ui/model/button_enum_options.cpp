/*
 * Holds three fixed tables of values, translation keys and fallback texts, and turns the table for
 * a key into labelled options. A zone names its table through entity_id, and syncButtonEnumOptions
 * uses the options to rebuild the zone's stored looks.
 */
#include "ui/model/button_enum_options.hpp"

#include "base/localisation.hpp"

#include <array>

namespace {

struct OptionText {
    int value;
    std::string_view trKey;
    std::string_view defaultText;
};

constexpr std::array<OptionText, 3> kGreenSpill{{
    {0, "game.setting.item_green_spill.off", "Green fringe: OFF  (click)"},
    {1, "game.setting.item_green_spill.transparent", "Green fringe: transparent  (click)"},
    {2, "game.setting.item_green_spill.despill", "Green fringe: from item  (click)"},
}};

constexpr std::array<OptionText, 6> kUiScale{{
    {80, "game.setting.ui_scale.80", "80%"},
    {100, "game.setting.ui_scale.100", "100%"},
    {125, "game.setting.ui_scale.125", "125%"},
    {150, "game.setting.ui_scale.150", "150%"},
    {175, "game.setting.ui_scale.175", "175%"},
    {200, "game.setting.ui_scale.200", "200%"},
}};

constexpr std::array<OptionText, 3> kTargetScheme{{
    {0, "game.controls.scheme.classic", "Классическое"},
    {1, "game.controls.scheme.default", "По умолчанию"},
    {2, "game.controls.scheme.custom", "Своё"},
}};

template <std::size_t N>
std::vector<KivaUiEnumOption> labelled(const std::array<OptionText, N>& table) {
    std::vector<KivaUiEnumOption> out;
    out.reserve(N);
    for (const auto& entry : table) {
        std::string label = tr(entry.trKey, entry.defaultText);
        // One text fills the name and both language labels, so labelRu and labelEn are equal here
        // whatever language tr answered in.
        out.push_back({entry.value, label, label, label});
    }
    return out;
}

}  // namespace

std::vector<KivaUiEnumOption> buttonEnumOptions(std::string_view key) {
    if (key == "Client.ItemGreenSpillMode") return labelled(kGreenSpill);
    if (key == "ui_scale") return labelled(kUiScale);
    if (key == "target_scheme") return labelled(kTargetScheme);
    return {};
}

// Repeats the keys tested in buttonEnumOptions, so a new table has to be added in both places.
bool isButtonEnumKey(std::string_view key) {
    return key == "Client.ItemGreenSpillMode" || key == "ui_scale" || key == "target_scheme";
}

// The result points into zone.enum_states and goes stale once that vector is replaced.
const KivaUiEnumState* findEnumState(const KivaUiZoneDefinition& zone, int value) {
    for (const auto& state : zone.enum_states)
        if (state.value == value) return &state;
    return nullptr;
}

// For example, a ui_scale zone with looks for 90 and 100 ends up with six looks, 80 to 200: the
// one for 100 is kept, 90 is gone and five are new.
void syncButtonEnumOptions(KivaUiZoneDefinition& zone) {
    if (zone.entity_id.empty()) return;
    const std::vector<KivaUiEnumOption> options = buttonEnumOptions(zone.entity_id);
    if (options.empty()) return;
    std::vector<KivaUiEnumState> states;
    states.reserve(options.size());
    for (const auto& option : options) {
        if (const KivaUiEnumState* kept = findEnumState(zone, option.value)) {
            // Copied whole, so a kept look also keeps its old label texts, even if tr now gives
            // others.
            states.push_back(*kept);
            continue;
        }
        KivaUiEnumState state;
        state.value = option.value;
        state.style.label = option.labelEn;
        state.style.label_texts.ru = option.labelRu;
        state.style.label_texts.en = option.labelEn;
        // Value 0 gets its own background. The ui_scale table has no 0, so its new looks all share
        // the other colour.
        state.style.bg_color =
            option.value != 0 ? KivaUiColor{72, 100, 68, true, 255} : KivaUiColor{45, 50, 58, true, 255};
        states.push_back(std::move(state));
    }
    zone.enum_states = std::move(states);
}
