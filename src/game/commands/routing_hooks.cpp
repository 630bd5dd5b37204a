#include "game/commands/routing_hooks.hpp"

#include "game/commands/gesture_bindings.hpp"
#include "game/core/feature_links.hpp"
#include "game/game.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/zone_action.hpp"
#include "ui/runtime/zone_renderer.hpp"
// A clicked spell slot says its words, which casts the spell.
void handleInterfaceClickFollowUp(KivaGame& game, const KivaInputEvent&) {
    const KivaUiRuntime* rt = game.commands.runtime;
    const KivaUiCommandSource* source = rt ? currentCommandSource(*rt) : nullptr;
    if (!source || !source->window || !source->zone || source->zone->kind != KivaUiZoneKind::spell_slot) return;
    if (const std::string words = spellCellCaption(game, *source->window, *source->zone); !words.empty())
        sayInAreaChatOf(game, words);
}
bool rotateCharacterPreview(KivaGame& game, int delta) {
    const KivaPendingEditSelection& pick = game.pendingEdit;
    KivaUiRuntime* runtime = game.commands.runtime;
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
// Minimal until the game interface is built.
void applyAdminSetstatValue(KivaGame&, int) {}
// Minimal until the game interface is built.
void clearPendingEditState(KivaGame&) {}
