#include "game/commands/routing_hooks.hpp"

#include "game/game.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/zone_action.hpp"
#include "ui/runtime/zone_renderer.hpp"
// Minimal until the game interface is built.
void handleInterfaceClickFollowUp(KivaGame&, const KivaInputEvent&) {}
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
