#include "game/spells/spell_settings_input.hpp"

#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_runtime.hpp"

#include <functional>

// Minimal until the settings page input is built: a picker's Save sets
// the colour, the delete confirmation takes no event.
bool handleSettingsColorPickerEvent(KivaSpellHudRuntime& runtime, const KivaInputEvent& event, float x, float y,
                                    const sf::FloatRect& viewRect, const sf::Font* font,
                                    KivaSpellRuntimeContext& context) {
    KivaSpellSettingsPageState& page = runtime.settingsPage;
    const bool background = page.backgroundPicker.open;
    if (!background && !page.hotkeyColorPicker.open) return false;
    KivaColorPicker& picker = background ? page.backgroundPicker : page.hotkeyColorPicker;
    (void)handleColorPickerEvent(picker, event, x, y, viewRect, font);
    if (picker.result == 1 && context.hud) {
        KivaSpellPanel& panel = activeSpellPanel(*context.hud);
        const KivaUiColor& picked = picker.resultColor.color;
        (background ? panel.background : panel.hotkeyColour) = {picked.r, picked.g, picked.b};
        if (context.hudChanged) context.hudChanged();
    }
    picker.result = 0;
    return true;
}
bool handleDeleteConfirmEvent(KivaSpellHudRuntime&, const KivaInputEvent&, float, float, KivaSpellRuntimeContext&) {
    return false;
}

void releaseOpacityStep(KivaSpellHudRuntime& runtime) { runtime.settingsPage.stepHeld = {}; }
