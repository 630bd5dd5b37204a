/*
 * Follows up clicks the interface has handled and runs the value-edit mode. The mode lives in
 * game.pendingEdit: picking a character figure or a value with choices fills it, the arrow keys
 * then turn the figure or step the value, and Escape empties it. It also empties when the picked
 * figure can no longer be found or the value's window has closed. The interface runtime is reached
 * through featureContext, which may be empty, so the functions that need it test it first.
 */
#include "game/commands/game_screen.hpp"

#include "game/commands/gesture_bindings.hpp"
#include "game/chat/chat_state.hpp"
#include "game/core/feature_context.hpp"
#include "game/features/forge_state.hpp"
#include "game/game.hpp"
#include "game/spells/spell_cast.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "game/admin/admin_setstat_captions.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/zone_action.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "ui/runtime/zone_text_edit.hpp"
#include "platform/input_event.hpp"

#include <algorithm>
#include <vector>

void afterInterfaceClick(KivaGame& game, KivaSpellRuntimeContext& spells) {
    const std::optional<KivaFeatureContext> c = featureContext(game);
    const KivaUiCommandSource* source = c ? currentCommandSource(c->runtime) : nullptr;
    // A clicked spell slot casts its spell.
    if (source && source->window && source->zone && source->zone->kind == KivaUiZoneKind::spell_slot)
        if (const std::string words = spellCellCaption(game, *source->window, *source->zone); !words.empty())
            castSpellByWords(words, spells);
    // The forge search took the keys: the composers let go of theirs. A click
    // that starts a composer is the chat's own and never reaches this point.
    if (game.forge.open && game.forge.searchFocused) resetAllChatComposers(game.chat);
}

void releaseChatComposers(KivaGame& game) { resetAllChatComposers(game.chat); }
namespace {

// The pick is kept as names, not pointers, so the zone is looked up anew each time; one that is
// gone, or no longer race bound, gives null instead of a stale pointer.
KivaUiZoneDefinition* raceBoundZone(KivaUiRuntime& runtime, const std::string& windowName,
                                    const std::string& zoneName) {
    if (windowName.empty() || zoneName.empty()) return nullptr;
    if (KivaUiWindowDefinition* window = findWindowDefinitionMutable(runtime, windowName))
        for (KivaUiZoneDefinition& zone : window->zones)
            if (zone.system_name == zoneName && isRaceBoundGraphicZone(runtime.editableOwners, zone)) return &zone;
    return nullptr;
}

}  // namespace

bool rotateCharacterPreview(KivaGame& game, int delta) {
    const KivaPendingEditSelection& pick = game.pendingEdit;
    const std::optional<KivaFeatureContext> c = featureContext(game);
    if (c && pick.state == KivaValueEditMode::characterPreview)
        if (KivaUiZoneDefinition* zone = raceBoundZone(c->runtime, pick.windowName, pick.zoneName)) {
            rotateFigureDirection(*zone, delta);
            // The zone was changed in place, so the runtime has to be told.
            markUiChanged(c->runtime, 0);
            return true;
        }
    // Also reached when the picked zone has vanished. A pick of the other kind would be dropped
    // here too, which is why valueEditKey tests the state before calling.
    clearPendingEditState(game);
    return false;
}

// A click on a race-bound figure turns it one step and makes it the pick, so the arrow keys can go
// on turning it. False leaves the click to others.
bool turnCharacterPreview(KivaGame& game, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone) {
    const std::optional<KivaFeatureContext> c = featureContext(game);
    if (!c || !isRaceBoundGraphicZone(c->runtime.editableOwners, zone)) return false;
    // The admin's value shows a figure only while it sets the race.
    if (zone.entity_id == "Client.Admin.SetstatValue" && game.admin.values.setstatPos != 1) return false;
    KivaUiZoneDefinition* turned = raceBoundZone(c->runtime, window.system_name, zone.system_name);
    // The click still counts as taken when the zone can't be found by name; an earlier pick stays.
    if (!turned) return true;
    rotateFigureDirection(*turned, 1);
    markUiChanged(c->runtime, 0);
    game.pendingEdit = {KivaValueEditMode::characterPreview, window.system_name, zone.system_name, {}};
    return true;
}

// The names and the key are copied into strings, since the views may not outlive the call while
// the pick does.
void setPendingEditSelection(KivaGame& game, std::string_view windowName, std::string_view zoneName,
                             std::string_view valueKey) {
    game.pendingEdit = {KivaValueEditMode::choiceValue, std::string(windowName), std::string(zoneName),
                        std::string(valueKey)};
}

std::vector<KivaEnumChoice> editableValueChoices(const KivaGame& game, std::string_view key) {
    return adminEnumOptions(key, game.admin.values.setstatPos);
}

bool applyAdminSetstatValue(KivaGame& game, int delta) {
    const std::optional<KivaFeatureContext> c = featureContext(game);
    // A copy, so the names and the key stay usable even if game.pendingEdit is emptied before this
    // function ends.
    const KivaPendingEditSelection pick = game.pendingEdit;
    if (!c || pick.state != KivaValueEditMode::choiceValue || pick.valueKey.empty()) return false;
    // A value whose window has closed can't be stepped, so the mode ends; a pick without a window
    // name skips this test.
    if (!pick.windowName.empty() && !isWindowOpen(c->runtime, pick.windowName)) {
        clearPendingEditState(game);
        return false;
    }
    const std::vector<KivaEnumChoice> choices = editableValueChoices(game, pick.valueKey);
    if (choices.empty()) return false;
    const KivaUiEditableOwners& owners = c->runtime.editableOwners;
    // An unset value reads as 0, which is also what the callback then gets as the previous value.
    const int previous = getEditableNumber(owners, pick.valueKey, nullptr, 0).value_or(0);
    const auto found = std::find_if(choices.begin(), choices.end(),
                                    [previous](const KivaEnumChoice& choice) { return choice.value == previous; });
    const int count = static_cast<int>(choices.size());
    // A value outside the choices counts as standing on the first one, so a step of 1 leads to the
    // second.
    const int at = found == choices.end() ? 0 : static_cast<int>(found - choices.begin());
    // The remainder of a negative number is negative in C++, hence the added count. With 3
    // choices, stepping back from 0 gives -1 % 3 = -1, then 2, the last; stepping on from 2 gives
    // 3 % 3 = 0.
    const int next = ((at + delta) % count + count) % count;
    if (setEditableNumber(owners, pick.valueKey, choices[static_cast<std::size_t>(next)].value, nullptr, 0)) {
        // Runs after the new value is stored, and only if the store succeeded; the old value goes
        // along for comparison.
        if (game.appLinks.applyEditedValue) game.appLinks.applyEditedValue(pick.valueKey, previous);
        markUiChanged(c->runtime, 0);
    }
    // True even when the value was not stored: the step had a valid pick and its choices.
    return true;
}

void clearPendingEditState(KivaGame& game) { game.pendingEdit = {}; }

bool valueEditTakesKey(const KivaGame& game, const KivaInputEvent& key) {
    // Only presses count, so the release of an arrow key is passed on.
    if (game.pendingEdit.state == KivaValueEditMode::none || key.kind != KivaInputKind::KeyPressed) return false;
    return key.key == sf::Keyboard::Left || key.key == sf::Keyboard::Right || key.key == sf::Keyboard::Up ||
           key.key == sf::Keyboard::Down || key.key == sf::Keyboard::Escape;
}

void followFocusedWindow(KivaGame& game, const std::optional<std::string>& focused) {
    if (!focused || *focused != "forge") endForgeSelection(game.forge);
}

namespace {

bool textEntryTakesKeys(const KivaGame& game) {
    // The field edit and the value-list callback are both optional; a missing one counts as not
    // holding the keys.
    const KivaUiZoneTextEdit* zoneEdit = game.textFields.zoneEdit;
    return anyChatComposerFocused(game.chat) || (zoneEdit && isZoneTextEditing(*zoneEdit)) ||
           (game.appLinks.valueChoiceOpen && game.appLinks.valueChoiceOpen());
}

}  // namespace

bool valueEditKey(KivaGame& game, const KivaInputEvent& key) {
    if (!valueEditTakesKey(game, key) || textEntryTakesKeys(game)) return false;
    if (key.key == sf::Keyboard::Escape) {
        clearPendingEditState(game);
        return true;
    }
    // Escape has returned already, so only Right and Down are left for the step of 1.
    const int delta = key.key == sf::Keyboard::Left || key.key == sf::Keyboard::Up ? -1 : 1;
    // Turning may empty the pick when its zone is gone; the next test then matches nothing, and
    // the key still counts as used.
    if (game.pendingEdit.state == KivaValueEditMode::characterPreview) (void)rotateCharacterPreview(game, delta);
    if (game.pendingEdit.state == KivaValueEditMode::choiceValue) (void)applyAdminSetstatValue(game, delta);
    return true;
}
