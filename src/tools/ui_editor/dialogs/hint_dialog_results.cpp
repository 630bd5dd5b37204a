/*
 * Moves the hint dialog's box texts through the working hint into the selected zone, and puts the
 * editor's dialog state back to closed or to the defaults.
 */
#include "tools/ui_editor/dialogs/hint_dialog_results.hpp"

#include "base/text_util.hpp"
#include "widgets/list_box.hpp"

#include <algorithm>

void saveZoneHintDialog(KivaUiWindowSettingsEditor& e) {
    if (KivaUiZoneDefinition* zone = selectedZoneDef(e)) {
        KivaUiZoneHint& hint = e.hintWorking;
        hint.text.ru = e.hintRuField.text;
        hint.text.en = e.hintEnField.text;
        long long opacity = 0;
        // A typed 300 is stored as 255.
        if (readLeadingInteger(e.hintOpacityField.text, opacity))
            hint.bg_opacity = static_cast<int>(std::clamp<long long>(opacity, 0, 255));
        zone->hint = hint;
    }
    closeHintDialog(e);
}

void closeHintDialog(KivaUiWindowSettingsEditor& e) {
    e.hintDialogOpen = false;
    e.hintFocus = 0;
    closeListBox(e.dropdown);
    e.dropdownOpenType = 0;
}

void resetHintDialog(KivaUiWindowSettingsEditor& e) {
    e.hintWorking = KivaUiZoneHint{};  // size 11, light text on a dark, nearly opaque ground
    setTextFieldText(e.hintRuField, std::string());
    setTextFieldText(e.hintEnField, std::string());
    // Saving reads the opacity back from this box, so 245 is what gets stored unless the user
    // types another number.
    setTextFieldText(e.hintOpacityField, "245");
}
