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

// A clicked spell slot casts its spell.
void handleInterfaceClickFollowUp(KivaGame& game, KivaSpellRuntimeContext& spells) {
    const std::optional<KivaFeatureContext> c = featureContext(game);
    const KivaUiCommandSource* source = c ? currentCommandSource(c->runtime) : nullptr;
    if (!source || !source->window || !source->zone || source->zone->kind != KivaUiZoneKind::spell_slot) return;
    if (const std::string words = spellCellCaption(game, *source->window, *source->zone); !words.empty())
        castSpellByWords(words, spells);
}
bool rotateCharacterPreview(KivaGame& game, int delta) {
    const KivaPendingEditSelection& pick = game.pendingEdit;
    const std::optional<KivaFeatureContext> c = featureContext(game);
    if (c && pick.state == 1 && !pick.windowName.empty() && !pick.zoneName.empty())
        if (KivaUiWindowDefinition* window = findWindowDefinitionMutable(c->runtime, pick.windowName))
            for (KivaUiZoneDefinition& zone : window->zones)
                if (zone.system_name == pick.zoneName && isRaceBoundGraphicZone(c->runtime.editableOwners, zone)) {
                    rotateFigureDirection(zone, delta);
                    return true;
                }
    clearPendingEditState(game);
    return false;
}
bool applyAdminSetstatValue(KivaGame& game, int delta) {
    const std::optional<KivaFeatureContext> c = featureContext(game);
    const KivaPendingEditSelection pick = game.pendingEdit;
    if (!c || game.valueEditMode != KivaValueEditMode::setstatValue || pick.valueKey.empty()) return false;
    if (!pick.windowName.empty() && !isWindowOpen(c->runtime, pick.windowName)) {
        clearPendingEditState(game);
        return false;
    }
    const std::vector<KivaEnumChoice> choices = adminEnumOptions(pick.valueKey, game.admin.values.setstatPos);
    if (choices.empty()) return false;
    const KivaUiEditableOwners& owners = c->runtime.editableOwners;
    const int previous = getEditableNumber(owners, pick.valueKey, nullptr, 0).value_or(0);
    const auto found = std::find_if(choices.begin(), choices.end(),
                                    [previous](const KivaEnumChoice& choice) { return choice.value == previous; });
    const int count = static_cast<int>(choices.size());
    const int at = found == choices.end() ? 0 : static_cast<int>(found - choices.begin());
    const int next = ((at + delta) % count + count) % count;
    if (setEditableNumber(owners, pick.valueKey, choices[static_cast<std::size_t>(next)].value, nullptr, 0) &&
        game.appLinks.applyEditedValue)
        game.appLinks.applyEditedValue(pick.valueKey, previous);
    return true;
}

void clearPendingEditState(KivaGame& game) {
    game.pendingEdit = {};
    game.valueEditMode = KivaValueEditMode::none;
}

void followFocusedWindow(KivaGame& game, const std::optional<std::string>& focused) {
    if (!focused || *focused != "forge") endForgeSelection(game.forge);
}

namespace {

bool textEntryTakesKeys(const KivaGame& game) {
    const KivaUiZoneTextEdit* zoneEdit = game.textFields.zoneEdit;
    return anyChatComposerFocused(game.chat) || (zoneEdit && isZoneTextEditing(*zoneEdit)) ||
           (game.appLinks.valueChoiceOpen && game.appLinks.valueChoiceOpen());
}

}  // namespace

bool valueEditKey(KivaGame& game, const KivaInputEvent& key) {
    if (game.valueEditMode == KivaValueEditMode::none || textEntryTakesKeys(game)) return false;
    int delta = 0;
    if (key.key == sf::Keyboard::Left || key.key == sf::Keyboard::Up) delta = -1;
    if (key.key == sf::Keyboard::Right || key.key == sf::Keyboard::Down) delta = 1;
    if (delta != 0) {
        if (game.valueEditMode == KivaValueEditMode::characterPreview) (void)rotateCharacterPreview(game, delta);
        if (game.valueEditMode == KivaValueEditMode::setstatValue) (void)applyAdminSetstatValue(game, delta);
        return true;
    }
    if (key.key == sf::Keyboard::Escape) {
        clearPendingEditState(game);
        game.valueEditMode = KivaValueEditMode::none;
        return true;
    }
    return false;
}
