#include "game/commands/routing_hooks.hpp"

#include "game/commands/gesture_bindings.hpp"
#include "game/game.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "game/admin/admin_setstat_captions.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/zone_action.hpp"
#include "ui/runtime/zone_renderer.hpp"

#include <algorithm>
#include <vector>

// A clicked spell slot casts its spell.
void handleInterfaceClickFollowUp(KivaGame& game, const KivaInputEvent&) {
    const KivaUiRuntime* rt = game.appLinks.runtime;
    const KivaUiCommandSource* source = rt ? currentCommandSource(*rt) : nullptr;
    if (!source || !source->window || !source->zone || source->zone->kind != KivaUiZoneKind::spell_slot) return;
    if (const std::string words = spellCellCaption(game, *source->window, *source->zone); !words.empty())
        castSpellByWords(game, words);
}
bool rotateCharacterPreview(KivaGame& game, int delta) {
    const KivaPendingEditSelection& pick = game.pendingEdit;
    KivaUiRuntime* runtime = game.appLinks.runtime;
    if (runtime && pick.state == 1 && !pick.windowName.empty() && !pick.zoneName.empty())
        if (KivaUiWindowDefinition* window = findWindowDefinitionMutable(*runtime, pick.windowName))
            for (KivaUiZoneDefinition& zone : window->zones)
                if (zone.system_name == pick.zoneName && isRaceBoundGraphicZone(zone)) {
                    rotateFigureDirection(zone, delta);
                    return true;
                }
    clearPendingEditState(game);
    return false;
}
bool applyAdminSetstatValue(KivaGame& game, int delta) {
    KivaUiRuntime* runtime = game.appLinks.runtime;
    const KivaPendingEditSelection pick = game.pendingEdit;
    if (!runtime || game.valueEditMode != 2 || pick.valueKey.empty()) return false;
    if (!pick.windowName.empty() && !isWindowOpen(*runtime, pick.windowName)) {
        clearPendingEditState(game);
        return false;
    }
    const std::vector<KivaEnumChoice> choices = adminEnumOptions(pick.valueKey, game.admin.values.setstatPos);
    if (choices.empty()) return false;
    const KivaUiEditableOwners& owners = runtime->editableOwners;
    const int previous = getEditableNumber(owners, pick.valueKey, nullptr, 0).value_or(0);
    const auto found = std::find_if(choices.begin(), choices.end(),
                                    [previous](const KivaEnumChoice& c) { return c.value == previous; });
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
    game.valueEditMode = 0;
}
