#pragma once
// The values behind button_enum zones: reading, storing and stepping the
// three enumerated settings, what a change owes the application, and which
// action a click on such a zone asks for. The option lists and the zone's
// per-value looks live with the profile records (ui/model/button_enum_options).

#include "ui/model/button_enum_options.hpp"
#include "ui/model/click_binding.hpp"
#include "ui/model/zone_definition.hpp"

#include <functional>
#include <optional>
#include <string_view>

// The targeting scheme belongs to the controls, above the interface; the
// application fills the runtime's owners with its getter and setter. Empty
// slots: the key reads nothing and refuses stores.
struct KivaUiButtonEnumOwners {
    std::function<int()> getTargetScheme;
    std::function<void(int)> setTargetScheme;
};

std::optional<int> buttonEnumValue(const KivaUiButtonEnumOwners& owners, std::string_view key);
bool setButtonEnumValue(const KivaUiButtonEnumOwners& owners, std::string_view key, int value);
// Moves delta places through the option list, wrapping at both ends.
bool stepButtonEnumValue(const KivaUiButtonEnumOwners& owners, std::string_view key, int delta);
// 1 save the settings, 2 drop the item sprite caches then save, 3 the
// interface scale changed; 0 for any other key.
int buttonEnumEffect(std::string_view key);

enum KivaUiEnumAction : int { enum_action_none = 0, enum_action_next = 1, enum_action_prev = 2, enum_action_open = 3 };
int buttonEnumActionFor(const KivaUiZoneDefinition& zone, KivaUiMouseButton button, KivaUiModifiers modifiers);
