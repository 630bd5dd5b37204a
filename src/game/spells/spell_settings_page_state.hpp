#pragma once
// What the spell panel settings page keeps between frames: the value field
// being edited, the held step button, the one drop-down list, the delete
// confirmation and the two colour dialogs.

#include "widgets/color_picker.hpp"
#include "widgets/list_box.hpp"
#include "widgets/text_field.hpp"
#include "widgets/widget_clock.hpp"

#include <SFML/Graphics/Font.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The minus or plus button held on a value field.
struct KivaSettingsStepHold {
    std::int8_t field = 0;  // 0 none, 1 panel opacity, 2 buff panel opacity, 3 buff icon opacity
    bool minus = false;
    std::int32_t repeats = 0;
};

struct KivaSpellSettingsPageState {
    std::int8_t editedValueField = 0;  // 0 none, 1 panel opacity, 2 buff panel opacity, 3 buff icon opacity
    KivaSettingsStepHold stepHeld;
    KivaWidgetClock stepClock;
    std::int8_t dropdownKind = 0;  // 0 nothing, 1 fonts, 2 font sizes, 3 panels, 4 placements
    KivaTextField panelOpacityField;
    KivaTextField buffOpacityField;
    KivaTextField buffIconOpacityField;
    KivaListBox settingsList;  // its `focused` is the keyboard-focus flag
    std::vector<std::string> fontItemTexts;
    std::vector<std::string> panelItemTexts;
    std::vector<std::string> placementItemTexts;
    bool deleteConfirmOpen = false;
    std::int32_t panelToDelete = -1;
    KivaWidgetClock caretClock;
    KivaColorPicker backgroundPicker;
    KivaColorPicker hotkeyColorPicker;
    const sf::Font* listFont = nullptr;  // the font table's "default", stored by the application
};
