#pragma once
// The input of the spell panel settings page and its dialogs.

#include <SFML/Graphics/Rect.hpp>

namespace sf {
class Font;
}
struct KivaInputEvent;
struct KivaSpellHudRuntime;
struct KivaSpellRuntimeContext;

// The open colour picker of the page takes the event; Save gives the active
// panel its colour.
bool handleSettingsColorPickerEvent(KivaSpellHudRuntime& runtime, const KivaInputEvent& event, float x, float y,
                                    const sf::FloatRect& viewRect, const sf::Font* font,
                                    KivaSpellRuntimeContext& context);
// Takes every event while the panel delete confirmation is open.
bool handleDeleteConfirmEvent(KivaSpellHudRuntime& runtime, const KivaInputEvent& event, float x, float y,
                              KivaSpellRuntimeContext& context);
// The held step button of a value field is let go.
void releaseOpacityStep(KivaSpellHudRuntime& runtime);
