/*
 * Reads, stores and steps three settings by key: two through plain getters and setters,
 * target_scheme through callbacks in the owners struct, which may be unset. A step reads the
 * current value, finds its place in the option list and stores the neighbour through the same
 * setter as a direct choice. The click mapping only names an action; carrying it out, and acting
 * on the effect code, is left to the caller.
 */
#include "ui/runtime/values/enum_button.hpp"

#include "base/settings.hpp"

#include <algorithm>

std::optional<int> buttonEnumValue(const KivaUiButtonEnumOwners& owners, std::string_view key) {
    if (key == "Client.ItemGreenSpillMode") return getItemGreenSpill();
    if (key == "ui_scale") return getUiScale();
    if (key == "target_scheme") {
        if (!owners.getTargetScheme) return std::nullopt;
        return owners.getTargetScheme();
    }
    return std::nullopt;
}

bool setButtonEnumValue(const KivaUiButtonEnumOwners& owners, std::string_view key, int value) {
    if (key == "Client.ItemGreenSpillMode") {
        // Out-of-range input lands on the nearest end: 7 is stored as 2, -1 as 0.
        setItemGreenSpill(std::clamp(value, 0, 2));
        return true;
    }
    if (key == "ui_scale") {
        setUiScale(value);
        return true;
    }
    if (key == "target_scheme") {
        if (!owners.setTargetScheme) return false;
        owners.setTargetScheme(std::clamp(value, 0, 2));
        return true;
    }
    return false;
}

bool stepButtonEnumValue(const KivaUiButtonEnumOwners& owners, std::string_view key, int delta) {
    const std::optional<int> current = buttonEnumValue(owners, key);
    const std::vector<KivaUiEnumOption> options = buttonEnumOptions(key);
    if (!current || options.empty() || delta == 0) return false;
    const long long n = static_cast<long long>(options.size());
    // Stays 0 when the stored value is not among the options, so the step then counts from the
    // first one.
    long long i = 0;
    for (long long k = 0; k < n; ++k)
        if (options[static_cast<std::size_t>(k)].value == *current) {
            i = k;
            break;
        }
    // 64-bit so that a huge delta cannot overflow the sum.
    long long j = (i + static_cast<long long>(delta)) % n;
    // The remainder keeps the sign of the sum: one step back from the first of three options gives
    // -1, which becomes index 2.
    if (j < 0) j += n;
    return setButtonEnumValue(owners, key, options[static_cast<std::size_t>(j)].value);
}

int buttonEnumEffect(std::string_view key) {
    if (key == "Client.ItemGreenSpillMode") return 2;
    if (key == "ui_scale") return 3;
    if (key == "target_scheme") return 1;
    return 0;
}

int buttonEnumActionFor(const KivaUiZoneDefinition& zone, KivaUiMouseButton button, KivaUiModifiers modifiers) {
    if (zone.kind != KivaUiZoneKind::button_enum || !isButtonEnumKey(zone.entity_id)) return enum_action_none;
    const bool open = findClickBinding(zone.enum_open, button, modifiers) != nullptr;
    const bool next = findClickBinding(zone.enum_next, button, modifiers) != nullptr;
    const bool prev = findClickBinding(zone.enum_prev, button, modifiers) != nullptr;
    const bool plainLeft = button == KivaUiMouseButton::left && !modifiers.ctrl && !modifiers.alt && !modifiers.shift;
    if (zone.enum_display == 1) return open || plainLeft ? enum_action_open : enum_action_none;
    if (zone.enum_display == 2) {
        // Tested before next and prev, so a plain left click opens even where the zone binds it to
        // stepping.
        if (open || plainLeft) return enum_action_open;
    } else if (open) {
        return enum_action_open;
    }
    if (next) return enum_action_next;
    if (prev) return enum_action_prev;
    return enum_action_none;
}
