#pragma once
// The "Assign hotkey" prompt: capturing a key combination (and, for gesture
// cells, a mouse button or wheel step), its clash and reserved-key notes,
// OK, Clear and Cancel, and applying a controls table result.

#include <SFML/Graphics/Rect.hpp>

#include "widgets/draw_text_fn.hpp"

struct KivaControlBindings;
struct KivaInputEvent;
struct KivaModalPrompt;

namespace sf {
class RenderTarget;
}

// The panel and its buttons in the owner's area.
struct KivaHotkeyPromptLayout {
    sf::FloatRect panel;
    sf::FloatRect ok;
    sf::FloatRect clear;
    sf::FloatRect cancel;
};
KivaHotkeyPromptLayout hotkeyPromptLayout(const sf::FloatRect& area);

// OK allowed (no chat, reserved or protected key), Clear allowed, clashes.
void refreshAssignHotkeyModal(const KivaControlBindings& controls, KivaModalPrompt& prompt);
void showAssignHotkeyModal(const KivaControlBindings& controls, const KivaModalPrompt& prompt, sf::RenderTarget& target,
                           const sf::FloatRect& area, const KivaDrawTextFn& drawText);
// False when the prompt is closed; while open it takes every event.
bool handleAssignHotkeyModalEvent(KivaModalPrompt& prompt, const KivaInputEvent& event, const sf::FloatRect& area);
// After an event: an accepted controls table request takes the combination
// from its other owners, stores it in its cell and closes the prompt; a
// cleared one stores the empty combination at once.
void applyHotkeyModalResult(KivaControlBindings& controls, KivaModalPrompt& prompt);
