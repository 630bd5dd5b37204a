/*
 * Turns a mouse gesture at a screen point into an action on the playfield. The point becomes a
 * world pixel, what lies there is sorted into target flags, and the binding lookup picks an action
 * code from the gesture, the held modifiers and those flags. The action runs here and its code
 * goes back to the caller. Codes without a case of their own, such as the movement codes 1 and 2,
 * do nothing here and are left for the caller to carry out.
 */
#include "game/commands/playfield_actions.hpp"
#include "game/commands/playfield_gestures.hpp"
#include "game/commands/playfield_targets.hpp"

#include "game/core/notices.hpp"
#include "game/core/world_view.hpp"
#include "game/game.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/items/ground_view.hpp"
#include "game/macros/macro_recorder.hpp"
#include "render/camera.hpp"
#include "ui/runtime/held_press.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/entity_id.hpp"
#include "world/targeting.hpp"

#include <cmath>

namespace {

constexpr float kPickRadius = 28.f;
constexpr float kOfflineSelfReach = 24.f;
constexpr float kCell = 20.f;

bool groundItemsAt(const KivaWorldSnapshot& snapshot, int x, int y) {
    for (const auto& g : snapshot.groundItems)
        if (g.x == x && g.y == y && g.count > 0) return true;
    // An object counts by its place alone, while a ground item with a count of 0 is passed over.
    for (const auto& o : snapshot.objects)
        if (o.x == x && o.y == y) return true;
    return false;
}

bool gameTakesGestures(const KivaGame& game) {
    // Whether the game screen is up is the application's link's to say.
    if (!game.world) return false;
    const KivaUiRuntime* rt = game.appLinks.runtime;
    // Without a runtime there is no window to be modal, so gestures are taken.
    return !rt || !isModalWindowOpen(*rt);
}

KivaPointerGesture gestureWithModifiers(const KivaGame& game, int kind) {
    KivaPointerGesture g;
    g.kind = kind;
    if (const KivaUiRuntime* rt = game.appLinks.runtime) {
        const KivaUiModifiers m = readModifierKeys(*rt);
        g.ctrl = m.ctrl;
        g.alt = m.alt;
        g.shift = m.shift;
    }
    return g;
}

void openOtherPlayersEquipment(KivaGame& game, int id) {
    // Ids 1000 to 1999 are the range pickGestureTarget counts as players; the player's own id is
    // refused.
    if (!isSessionConnected(game) || id < 1000 || id > 1999 || id == localPlayerId(game)) return;
    // Stored before the window opens, so that whatever the opening starts already finds the id.
    game.itemViews.viewedPlayer = id;
    // The window's own server command reads the player's equipment.
    if (KivaUiRuntime* rt = game.appLinks.runtime)
        (void)openWindowOfType(*rt, KivaUiWindowType::equip_view, true, std::nullopt);
}

void performGesture(KivaGame& game, int action, const KivaGesturePick& pick) {
    switch (action) {
        case 3:
            selectAttackTarget(game, pick.id, pick.cellX, pick.cellY);
            break;
        case 4: {
            int id = pick.id;
            // A press on the player's own cell can carry the self flag with no entity picked, so
            // the own id is filled in.
            if (id < 0 && pick.targets.self) id = localPlayerId(game);
            if (id >= 0) toggleMagicTarget(game, id, pick.cellX, pick.cellY);
            break;
        }
        case 5:
            if (isSessionConnected(game)) (void)openGroundAt(game, pick.cellX, pick.cellY);
            break;
        case 6:
            openOtherPlayersEquipment(game, pick.id);
            break;
        case 7:
            if (const std::string words = lastSpellWords(game); !words.empty()) castSpellByWords(game, words);
            break;
        default:
            break;
    }
    // Target choices are missing here because selectAttackTarget and toggleMagicTarget record
    // their own macro steps.
    if (action == 0 || action == 1 || action == 2 || action == 6) reportUnrecordableAction(game.macros);
}

}  // namespace

KivaGesturePick pickGestureTarget(const KivaGame& game, float worldX, float worldY) {
    KivaGesturePick pick;
    if (!game.world) return pick;
    const KivaWorldView& world = *game.world;
    const sf::Vector2i cell = pixelToTile({worldX, worldY});
    pick.cellX = cell.x;
    pick.cellY = cell.y;
    const int self = localPlayerId(game);
    // The drawn position is already the middle of the player's cell.
    const float selfX = world.walk.drawX * kCell, selfY = world.walk.drawY * kCell;
    pick.id = pickEntityNearPoint(world.snapshot, worldX, worldY, kPickRadius, selfX, selfY, self);
    // Offline, id 0 stands for the player. On tile 10 the middle is (10 + 0.5) * 20 = 210, so a
    // world x strictly between 186 and 234 counts, and y likewise.
    if (pick.id < 0 && !isSessionConnected(game)) {
        const float cx = (static_cast<float>(world.walk.tileX) + 0.5f) * kCell;
        const float cy = (static_cast<float>(world.walk.tileY) + 0.5f) * kCell;
        if (std::fabs(worldX - cx) < kOfflineSelfReach && std::fabs(worldY - cy) < kOfflineSelfReach) pick.id = 0;
    }
    KivaGestureTargets& t = pick.targets;
    const bool onOwnCell = cell.x == world.walk.tileX && cell.y == world.walk.tileY;
    t.self = pick.id == self || (onOwnCell && pick.id < 0);
    t.monster = pick.id >= 0 && !t.self && isMonsterId(pick.id);
    t.player = pick.id >= 1000 && pick.id <= 1999 && !t.self && !t.monster;
    // A picked entity that is neither self, monster nor player is no figure: on a cell without
    // items `nothing` is set although pick.id names it.
    const bool figure = t.self || t.monster || t.player;
    const bool items = groundItemsAt(world.snapshot, cell.x, cell.y);
    t.itemsUnderFigure = items && figure;
    t.groundItems = items && !figure;
    t.nothing = !items && !figure;
    return pick;
}

int handleGameMouseGesture(KivaGame& game, int gesture, float x, float y) {
    if (!gameTakesGestures(game) || !game.appLinks.playfieldWorldPoint) return 0;
    float worldX = 0.f, worldY = 0.f;
    // A point that maps to no world position gives 0, the same answer as no binding.
    if (!game.appLinks.playfieldWorldPoint(x, y, worldX, worldY)) return 0;
    const KivaGesturePick pick = pickGestureTarget(game, worldX, worldY);
    const int action = resolveMouseGesture(game, gestureWithModifiers(game, gesture), pick.targets);
    performGesture(game, action, pick);
    return action;
}
