/*
 * Fills the game's link slots and one interface draw hook with access to the application's state.
 * Installing computes nothing: each callback reads the application when it is called, so its
 * answer follows the current state. The pointer query runs through a chain of refusals before it
 * converts any coordinate.
 */
#include "app/game_screen_links.hpp"

#include "app/application.hpp"
#include "app/playfield_pointer.hpp"
#include "app/walking.hpp"
#include "app/zone_edit_wiring.hpp"
#include "game/commands/game_screen.hpp"
#include "ui/runtime/transient_popups.hpp"

namespace {

// Gestures reach the game only where no editor, modal window, busy spell
// panel, window or popup takes the point.
bool gestureWorldPoint(const KivaApplication& app, float x, float y, float& worldX, float& worldY) {
    if (!app.inGame || app.interfaceEditorOpen || app.particleEditor.open) return false;
    if (isModalWindowOpen(app.runtime) || gameHoldsPointer(app.game)) return false;
    if (findTransientEntryAt(app.transients, x, y) || !playfieldConditionHolds(app, {x, y})) return false;
    sf::Vector2f world;
    // The outputs are written only after this succeeds; on false the caller's worldX and worldY
    // stay untouched.
    if (!pointerWorldPixel(app, {x, y}, world)) return false;
    worldX = world.x;
    worldY = world.y;
    return true;
}

}  // namespace

void installGameScreenLinks(KivaApplication& app) {
    KivaGameAppLinks& links = app.game.appLinks;
    // A raw pointer into app, as the lambdas below hold references to it: app must keep its
    // address while these links are in use.
    links.attackTargetId = &app.world.attackTargetId;
    links.playfieldWorldPoint = [&app](float x, float y, float& worldX, float& worldY) {
        return gestureWorldPoint(app, x, y, worldX, worldY);
    };
    links.beginFocusZoneEdit = [&app](const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                                      const sf::FloatRect& rect, float x, float y) {
        beginFocusZoneEdit(app, window, zone, rect, {x, y});
    };
    app.uiDrawHooks.teamInviteTargetName = [&app] { return app.game.targets.shownName; };
}
