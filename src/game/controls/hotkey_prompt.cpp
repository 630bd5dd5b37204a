/*
 * Runs the modal that captures a combination: input events fill prompt.input, a refresh works out
 * which buttons are enabled and what clashes, and drawing shows that state. The event handler only
 * raises accepted or cleared; applyHotkeyModalResult must run after each event to act on them,
 * because the next event resets both. Drawing and hit testing compute the same layout from the
 * area, so both need the same rectangle.
 */
#include "game/controls/hotkey_prompt.hpp"

#include "base/localisation.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/controls/control_tables.hpp"
#include "game/controls/hotkey_registry.hpp"
#include "game/controls/key_combo.hpp"
#include "platform/input_event.hpp"
#include "widgets/modal_prompt.hpp"
#include "widgets/rect_draw.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <string>

namespace {

// The request kind applied here; a prompt of another kind is left open with its flags as they are.
constexpr int kControlsRequest = 3;
const sf::Color kWarning(255, 120, 120, 255);

void fill(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color colour, sf::Color outline = sf::Color(),
          float thickness = 0.f) {
    drawOutlinedRect(target, rect, colour, outline, thickness);
}

// Gives the held modifiers in the fixed order Ctrl, Alt, Shift with a trailing plus, ready for a
// button or wheel word: Ctrl and Shift with the left button make "Ctrl+Shift+LMB". The prompt's
// own heldModifiers callback, when set, replaces the live keyboard state.
std::string heldModifierText(const KivaModalPrompt& prompt) {
    bool ctrl = false, alt = false, shift = false;
    if (prompt.heldModifiers) {
        prompt.heldModifiers(ctrl, alt, shift);
    } else {
        using K = sf::Keyboard;
        ctrl = K::isKeyPressed(K::LControl) || K::isKeyPressed(K::RControl);
        alt = K::isKeyPressed(K::LAlt) || K::isKeyPressed(K::RAlt);
        shift = K::isKeyPressed(K::LShift) || K::isKeyPressed(K::RShift);
    }
    std::string text;
    if (ctrl) text += "Ctrl+";
    if (alt) text += "Alt+";
    if (shift) text += "Shift+";
    return text;
}

// Input changes go through here so that the prompt is refreshed with each new combination.
void capture(KivaModalPrompt& prompt, std::string combo) {
    prompt.input = std::move(combo);
    refreshModalPrompt(prompt);
}

}  // namespace

// Centres the panel and lays the buttons out from the right edge, each placed from its right
// neighbour. For an 800 by 600 area at the origin the panel starts at 200, 186, the buttons at y
// 378, with Cancel at x 518, Clear at 392 and OK at 328.
KivaHotkeyPromptLayout hotkeyPromptLayout(const sf::FloatRect& area) {
    constexpr float kWidth = 400.f, kHeight = 228.f;
    KivaHotkeyPromptLayout l;
    l.panel = {area.left + (area.width - kWidth) / 2.f, area.top + (area.height - kHeight) / 2.f, kWidth, kHeight};
    const float y = l.panel.top + kHeight - 36.f;
    l.cancel = {l.panel.left + kWidth - 10.f - 72.f, y, 72.f, 26.f};
    l.clear = {l.cancel.left - 8.f - 118.f, y, 118.f, 26.f};
    l.ok = {l.clear.left - 8.f - 56.f, y, 56.f, 26.f};
    return l;
}

void refreshAssignHotkeyModal(const KivaControlBindings& controls, KivaModalPrompt& prompt) {
    const std::string& combo = prompt.input;
    // Clashes do not disable OK: they are only listed, and accepting takes the combination from
    // the other registry owners. Only chat, reserved and protected keys block it.
    prompt.okEnabled = !isChatKeyForPrompt(prompt.request, combo) && !isReservedKeyCombo(combo) &&
                       !isProtectedCombo(controls, combo, prompt.request.ownId);
    prompt.clearEnabled = !combo.empty();
    // Emptied first, so clashes of the previous combination do not remain when the new one is
    // empty or the request has no conflictsFor.
    prompt.conflicts.clear();
    if (prompt.request.conflictsFor && !combo.empty()) prompt.conflicts = prompt.request.conflictsFor(combo);
}

void showAssignHotkeyModal(const KivaControlBindings& controls, const KivaModalPrompt& prompt, sf::RenderTarget& target,
                           const sf::FloatRect& area, const KivaDrawTextFn& drawText) {
    if (!prompt.open || !drawText) return;
    const KivaHotkeyPromptLayout l = hotkeyPromptLayout(area);
    const float left = l.panel.left, top = l.panel.top;
    fill(target, area, sf::Color(0, 0, 0, 120));
    fill(target, l.panel, sf::Color(35, 38, 48, 245), sf::Color(120, 130, 150, 255), 1.f);
    drawText(tr("game.spellbook.hotkey.title", "Assign hotkey"), left + 12.f, top + 10.f, 14,
             sf::Color(230, 235, 245, 255), "default");
    const std::string& combo = prompt.input;
    std::string value = comboDisplayText(combo);
    if (combo.empty())
        value = prompt.request.pointerMode != 0 ? tr("game.spellbook.hotkey.press_pointer", "Нажмите кнопку мыши…")
                                                : tr("game.spellbook.hotkey.press", "Нажмите клавишу…");
    drawText(value, left + 12.f, top + 44.f, 16, sf::Color(255, 220, 120, 255), "default");
    // Notes stack downwards in steps of 16. With two clashes the heading is at top + 78, the names
    // at 94 and 110, and the key note at 126.
    float y = top + 78.f;
    if (!prompt.conflicts.empty()) {
        drawText(tr("game.spellbook.hotkey.conflict_prefix", "Conflict, combination in use:"), left + 12.f, y, 12,
                 kWarning, "default");
        y += 16.f;
        for (const std::string& text : prompt.conflicts) {
            drawText(text, left + 12.f, y, 12, kWarning, "default");
            y += 16.f;
        }
    }
    if (!combo.empty()) {
        // Gives the reason OK is disabled, using the same tests as refreshAssignHotkeyModal; the
        // two must stay in step. The chat note comes first, so at most one note is drawn.
        if (isChatKeyForPrompt(prompt.request, combo))
            drawText(tr("game.spellbook.hotkey.chat", "Key is used by chat"), left + 12.f, y, 12, kWarning, "default");
        else if (isReservedKeyCombo(combo) || isProtectedCombo(controls, combo, prompt.request.ownId))
            drawText(tr("game.spellbook.hotkey.reserved", "Reserved key"), left + 12.f, y, 12, kWarning, "default");
    }
    fill(target, l.ok, prompt.okEnabled ? sf::Color(70, 110, 70, 255) : sf::Color(60, 60, 60, 255));
    drawText(tr("ui.common.ok", "OK"), l.ok.left + 18.f, l.ok.top + 4.f, 13,
             prompt.okEnabled ? sf::Color::White : sf::Color(140, 140, 140, 255), "default");
    fill(target, l.clear, prompt.clearEnabled ? sf::Color(80, 90, 110, 255) : sf::Color(55, 58, 68, 255));
    drawText(tr("game.spellbook.hotkey.clear", "Clear hotkey"), l.clear.left + 8.f, l.clear.top + 5.f, 11,
             prompt.clearEnabled ? sf::Color::White : sf::Color(120, 120, 130, 255), "default");
    fill(target, l.cancel, sf::Color(80, 80, 90, 255));
    drawText(tr("ui.common.cancel", "Cancel"), l.cancel.left + 10.f, l.cancel.top + 4.f, 13, sf::Color::White,
             "default");
}

bool handleAssignHotkeyModalEvent(KivaModalPrompt& prompt, const KivaInputEvent& event, const sf::FloatRect& area) {
    if (!prompt.open) return false;
    // The flags last for a single event, so a result not applied before the next one is lost.
    prompt.accepted = false;
    prompt.cleared = false;
    const bool pointer = prompt.request.pointerMode != 0;
    if (event.kind == KivaInputKind::KeyPressed) {
        // Escape closes the prompt before any capture, so it cannot be assigned from here.
        if (event.key == sf::Keyboard::Escape) {
            closeModalPrompt(prompt);
            return true;
        }
        std::string text = keyPressToComboText(event);
        // A press that yields no text leaves the combination captured so far in place.
        if (!text.empty()) capture(prompt, std::move(text));
    } else if (event.kind == KivaInputKind::MouseWheel) {
        if (pointer && event.wheelDelta != 0.f)
            capture(prompt, heldModifierText(prompt) + (event.wheelDelta > 0.f ? "WheelUp" : "WheelDown"));
    } else if (event.kind == KivaInputKind::MouseButtonPressed) {
        const KivaHotkeyPromptLayout l = hotkeyPromptLayout(area);
        const sf::Vector2f at(static_cast<float>(event.x), static_cast<float>(event.y));
        const bool left = event.button == sf::Mouse::Left;
        // The buttons are tested before the pointer capture, so in pointer mode a click that works
        // a button is not recorded as "LMB".
        if (left && l.cancel.contains(at)) {
            closeModalPrompt(prompt);
        } else if (left && l.clear.contains(at) && prompt.clearEnabled) {
            capture(prompt, {});
            // Set after the capture, so the refresh it runs cannot overwrite these two values.
            prompt.okEnabled = true;
            prompt.cleared = true;
        } else if (left && l.ok.contains(at) && prompt.okEnabled) {
            prompt.accepted = true;
        } else if (pointer) {
            const char* word = event.button == sf::Mouse::Right    ? "RMB"
                               : event.button == sf::Mouse::Middle ? "MMB"
                                                                   : "LMB";
            capture(prompt, heldModifierText(prompt) + word);
        }
    }
    // Unused events are reported as handled too, which keeps them from whatever lies under the
    // open prompt.
    return true;
}

void applyHotkeyModalResult(KivaControlBindings& controls, KivaModalPrompt& prompt) {
    if (!prompt.open || (!prompt.accepted && !prompt.cleared) || prompt.request.kind != kControlsRequest ||
        prompt.request.actionId.empty())
        return;
    // Copies, so the values hold whatever the listeners and change notifications below do to the
    // prompt.
    const std::string combo = prompt.input;
    const KivaModalPromptRequest request = prompt.request;
    // Only combinations without a mouse button are taken from the registry's other owners. An
    // empty one, from Clear, takes nothing from anyone.
    if (!combo.empty() && parseMouseCombo(combo).button == 0)
        clearExternalHotkeyConflicts(controls.registry, combo, request.ownId);
    // For a controls request actionId carries the row key and group the column key.
    setBindingCell(controls, request.actionId, request.group, combo);
    closeModalPrompt(prompt);
}
