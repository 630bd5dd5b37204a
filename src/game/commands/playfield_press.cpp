/*
 * Decides what a press or wheel turn on the playfield means and answers with an outcome for the
 * application to act on. A left press is offered in a fixed order: an item drag, the armed tool,
 * an object on the cell, and last the gesture binding. A right press first drops a pending forge
 * slot, while middle presses and wheel turns go straight to the gesture. The item drag state is
 * lent by the caller and changed in place.
 */
#include "game/commands/game_screen.hpp"

#include "base/localisation.hpp"
#include "game/commands/playfield_actions.hpp"
#include "game/core/notices.hpp"
#include "game/core/item_drag_state.hpp"
#include "game/features/tool_use.hpp"
#include "game/core/world_view.hpp"
#include "game/game.hpp"
#include "game/items/item_actions.hpp"
#include "game/spells/spell_hud_queries.hpp"
#include "ui/runtime/held_press.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/map_file.hpp"
#include "world/world_snapshot.hpp"

namespace {

bool modifierHeld(const KivaUiRuntime& runtime) {
    const KivaUiModifiers m = readModifierKeys(runtime);
    return m.ctrl || m.alt || m.shift;
}

bool pointActs(const KivaGame& game, const KivaPlayfieldPressEnv& env) {
    // Both halves must agree: the game's view of the pointer and the application's own playfield
    // area.
    return playfieldTakesPointer(game, *env.items->runtime, env.point) && env.inPlayfield;
}

// A gesture result of 1 or 2 walks; another non-zero result used the press.
KivaPlayfieldPressOutcome gestureOutcome(int result) {
    if (result == 1 || result == 2) return KivaPlayfieldPressOutcome::walk;
    return result != 0 ? KivaPlayfieldPressOutcome::used : KivaPlayfieldPressOutcome::none;
}

// A sign, an exit or a non-player character on the cell; none with a
// modifier held.
KivaPlayfieldPressOutcome cellObject(KivaGame& game, const KivaPlayfieldPressEnv& env) {
    const KivaWorldView* world = game.world;
    // With a modifier held the press passes signs, exits and characters by, so a modified gesture
    // can still act on their cell.
    if (!world || modifierHeld(*env.items->runtime)) return KivaPlayfieldPressOutcome::none;
    const int cx = env.cellX, cy = env.cellY;
    if (world->map && hasMapSignAt(*world->map, cx, cy)) {
        (void)openSignWindow(game, cx, cy);
        return KivaPlayfieldPressOutcome::used;
    }
    if (isExitAt(&world->snapshot, world->map.get(), cx, cy)) {
        // Online the answer ends the search here. Offline the code goes on after the notice, so a
        // character on the same cell is still found, and otherwise the gesture runs.
        if (env.connected) return KivaPlayfieldPressOutcome::mapExit;
        // The server leads through an exit; offline the walk goes there and the player is told why it ends.
        pushNotice(game,
                   tr("game.msg.exit_offline", "Переход на другую карту возможен только при подключении к серверу"));
    }
    if (isNpcAt(world->snapshot, cx, cy)) {
        (void)openNpcDialogue(game, env.items->session, cx, cy);
        return KivaPlayfieldPressOutcome::used;
    }
    return KivaPlayfieldPressOutcome::none;
}

KivaPlayfieldPressOutcome leftPress(KivaGame& game, const KivaPlayfieldPressEnv& env) {
    const KivaUiRuntime& runtime = *env.items->runtime;
    const float x = env.point.x, y = env.point.y;
    if (isModalWindowOpen(runtime) || isSpellHudBusy(game.spellHud) || env.editorOpen)
        return KivaPlayfieldPressOutcome::none;
    // Tried before the playfield checks below, because those refuse any point over the interface.
    // An armed drag answers none, so the press starts no walk.
    if (armItemDrag(*env.drag, *env.items, x, y)) return KivaPlayfieldPressOutcome::none;
    if (isSpellHudModalOpen(game.spellHud) || !pointActs(game, env) || !env.hasCell)
        return KivaPlayfieldPressOutcome::none;
    KivaItemDragState& drag = *env.drag;
    // Either a pending slot or an armed tool is enough; with only the tool armed, beginForge is
    // given a negative slot.
    if (drag.pendingForgeSlot >= 0 || game.commandState.armedToolSlot >= 0) {
        (void)beginForge(game, env.items->session, drag.pendingForgeSlot, env.cellX, env.cellY);
        // Cleared whatever beginForge answered, so one press uses the pending slot up.
        drag.pendingForgeSlot = -1;
        return KivaPlayfieldPressOutcome::forgeTarget;
    }
    const KivaPlayfieldPressOutcome object = cellObject(game, env);
    if (object != KivaPlayfieldPressOutcome::none) return object;
    return gestureOutcome(handleGameMouseGesture(game, 1, x, y));
}

// A right press drops a pending forge slot before any gesture.
KivaPlayfieldPressOutcome rightPress(KivaGame& game, const KivaPlayfieldPressEnv& env) {
    if (isModalWindowOpen(*env.items->runtime) || !pointActs(game, env)) return KivaPlayfieldPressOutcome::none;
    KivaItemDragState& drag = *env.drag;
    // Tested before the gesture, so the press that drops the slot does not also run a right-press
    // binding.
    if (drag.pendingForgeSlot >= 0) {
        drag.pendingForgeSlot = -1;
        return KivaPlayfieldPressOutcome::used;
    }
    return gestureOutcome(handleGameMouseGesture(game, 2, env.point.x, env.point.y));
}

}  // namespace

bool playfieldTakesPointer(const KivaGame& game, const KivaUiRuntime& rt, sf::Vector2f point) {
    if (!isGameInputAllowed(rt) || rt.dragWindow >= 0 || rt.pressCaptured) return false;
    return !isPointBlockedByUi(rt, point.x, point.y) && !isPointOnSpellHud(game, point.x, point.y);
}

KivaPlayfieldPressOutcome pressPlayfield(KivaGame& game, const KivaPlayfieldPressEnv& env, int button) {
    // The helpers below follow these three pointers without testing them, so this check has to
    // come first. The session is not tested and is passed on as it is.
    if (!env.items || !env.items->runtime || !env.drag) return KivaPlayfieldPressOutcome::none;
    switch (button) {
        case 1:
            return leftPress(game, env);
        case 2:
            return rightPress(game, env);
        case 3:
            return gestureOutcome(handleGameMouseGesture(game, 3, env.point.x, env.point.y));
        default:
            return KivaPlayfieldPressOutcome::none;
    }
}

KivaPlayfieldPressOutcome turnPlayfieldWheel(KivaGame& game, float delta, float x, float y) {
    if (delta == 0.f) return KivaPlayfieldPressOutcome::none;
    // Forward (positive) is gesture 4, back is 5; only the sign of delta counts, so a turn of 3
    // runs the binding once.
    const int result = handleGameMouseGesture(game, delta > 0.f ? 4 : 5, x, y);
    // Another action, such as opening the ground, has already run by now, yet it is reported as
    // none.
    return result == 1 || result == 2 ? KivaPlayfieldPressOutcome::walk : KivaPlayfieldPressOutcome::none;
}
