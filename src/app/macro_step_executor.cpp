/*
 * Runs one macro step against the live game. runMacroStep picks a handler by the step's number,
 * and the handler answers with success or with a failure text. Handlers that need reach, a filled
 * slot or a certain item test these before they act, and item steps borrow a fresh context from
 * itemActionContext for each action. The attack target lives in the world record and the magic
 * target in the game's targets; setting either one clears the other.
 */
#include "app/macro_step_executor.hpp"

#include "app/application.hpp"
#include "app/item_drag.hpp"
#include "app/routing_support.hpp"
#include "base/localisation.hpp"
#include "game/commands/gesture_bindings.hpp"
#include "game/commands/playfield_actions.hpp"
#include "game/commands/playfield_targets.hpp"
#include "game/items/ground_view.hpp"
#include "game/items/item_actions.hpp"
#include "game/macros/auto_action_commands.hpp"
#include "game/macros/macro_magic_target.hpp"
#include "net/move_requests.hpp"
#include "net/target_requests.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/character_items.hpp"
#include "world/item_catalog.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// Both limits are in cells and inclusive, as the checks fail only above them: a target 10 cells
// away passes and one at 11 is too far.
constexpr int kTargetReach = 10;
constexpr int kGroundReach = 2;

KivaMacroRunResult done() { return {true, {}}; }
KivaMacroRunResult failed(std::string_view key, std::string_view text) { return {false, tr(key, text)}; }
KivaMacroRunResult tooFar() { return failed("game.macro.msg.too_far", "Слишком далеко"); }
KivaMacroRunResult wrongItem() { return failed("game.macro.msg.wrong_item", "В ячейке другая вещь"); }
KivaMacroRunResult emptySlot() { return failed("game.macro.msg.empty_slot", "Пустая ячейка"); }
KivaMacroRunResult refused() { return failed("game.macro.msg.server", "Сервер отклонил действие"); }
// A bare yes or no carries no cause, so every no gets the same refusal text.
KivaMacroRunResult judged(bool ok) { return ok ? done() : refused(); }

// Cells between the player and (x, y), the larger of the two axes.
int reachTo(const KivaApplication& app, int x, int y) {
    // The subtraction is done in long long so that extreme coordinates cannot overflow, and the
    // cap keeps the result within int. With the player at (10, 10) and the cell (13, 8), the axes
    // give 3 and 2, so the reach is 3.
    const long long dx = std::llabs(static_cast<long long>(x) - app.world.walk.tileX);
    const long long dy = std::llabs(static_cast<long long>(y) - app.world.walk.tileY);
    return static_cast<int>(std::min<long long>(std::max(dx, dy), 1 << 30));
}

// Bag slots are checked on both sides: a negative slot is empty too.
std::optional<KivaMacroRunResult> checkSlotItem(const KivaApplication& app, int slot, int std) {
    // The range test has to come before the slot is used as an index. An empty optional means the
    // slot passed; otherwise it holds the failure to return.
    if (slot < 0 || slot >= kBagSlotCount) return emptySlot();
    const KivaItemInstance& item = app.playerItems.bag[static_cast<std::size_t>(slot)];
    if (item.StdIdx <= 0) return emptySlot();
    // A step with std at 0 or below accepts whatever lies in the slot. With std 5 and item 7
    // there, the step fails, so a rearranged bag does not get the wrong thing used.
    if (std > 0 && item.StdIdx != std) return wrongItem();
    return std::nullopt;
}

bool groundViewOpenAt(const KivaApplication& app, int x, int y) {
    const KivaOpenContainer& c = app.world.openContainer;
    // A view open at another cell does not count, because its slots would name that cell's items.
    return c.open && c.kind == 1 && c.x == x && c.y == y;
}

bool ensureGroundViewAt(KivaApplication& app, int x, int y) {
    if (!groundViewOpenAt(app, x, y)) (void)openGroundAt(app.game, x, y);
    // The answer is read from the container record after the attempt, not taken from the opening
    // call.
    return groundViewOpenAt(app, x, y);
}

KivaMacroRunResult useBagItem(KivaApplication& app, const KivaMacroStep& s) {
    if (auto failure = checkSlotItem(app, s.slot, s.std)) return *failure;
    KivaItemActionContext context = itemActionContext(app);
    return judged(useItem(context, s.slot));
}

KivaMacroRunResult useToolOnMap(KivaApplication& app, const KivaMacroStep& s) {
    // The reach comes from the item the step recorded, before the bag is looked at; the slot check
    // then confirms that this item is really there when std is above zero.
    if (reachTo(app, s.x, s.y) > toolReachCells(app, s.std)) return tooFar();
    if (auto failure = checkSlotItem(app, s.slot, s.std)) return *failure;
    // Armed before the forge call, so that the call already finds the slot in the command state.
    app.game.commandState.armedToolSlot = s.slot;
    return judged(beginForge(app.game, connectedSession(app), s.slot, s.x, s.y));
}

KivaMacroRunResult openGround(KivaApplication& app, const KivaMacroStep& s) {
    if (reachTo(app, s.x, s.y) > kGroundReach) return tooFar();
    (void)openGroundAt(app.game, s.x, s.y);
    return judged(groundViewOpenAt(app, s.x, s.y));
}

KivaMacroRunResult dropItem(KivaApplication& app, const KivaMacroStep& s) {
    if (reachTo(app, s.x, s.y) > kGroundReach) return tooFar();
    if (auto failure = checkSlotItem(app, s.slot, s.std)) return *failure;
    // The drop itself names only a bag slot and no cell; the cell is settled by the open container
    // in the context, so the right ground view must be open first.
    if (!ensureGroundViewAt(app, s.x, s.y)) return refused();
    KivaItemActionContext context = itemActionContext(app);
    return judged(dropItemToGround(context, s.slot));
}

KivaMacroRunResult pickUp(KivaApplication& app, const KivaMacroStep& s) {
    if (reachTo(app, s.x, s.y) > kGroundReach) return tooFar();
    if (!ensureGroundViewAt(app, s.x, s.y)) return emptySlot();
    const auto& items = app.world.openContainer.items;
    // The list belongs to the view just ensured, so its size can be read only now; unlike the bag
    // it has no fixed slot count.
    if (s.slot < 0 || s.slot >= static_cast<int>(items.size())) return emptySlot();
    const KivaItemInstance& item = items[static_cast<std::size_t>(s.slot)];
    if (item.StdIdx <= 0) return emptySlot();
    if (s.std > 0 && item.StdIdx != s.std) return wrongItem();
    KivaItemActionContext context = itemActionContext(app);
    return judged(getItemFromGround(context, s.slot));
}

KivaMacroRunResult showWindow(KivaApplication& app, const KivaMacroStep& s, bool open) {
    setWindowVisible(app.runtime, s.window, open, false);
    // Success means the window ended in the wanted state, so closing one that is already closed
    // succeeds too.
    return judged(isWindowOpen(app.runtime, s.window) == open);
}

KivaMacroRunResult equip(KivaApplication& app, const KivaMacroStep& s) {
    if (auto failure = checkSlotItem(app, s.slot, s.std)) return *failure;
    KivaItemActionContext context = itemActionContext(app);
    return judged(equipItem(context, s.slot, "macro"));
}

// Equipment slots are checked on both sides as well.
KivaMacroRunResult unequip(KivaApplication& app, const KivaMacroStep& s) {
    if (s.slot < 0 || s.slot >= kEquipSlotCount) return emptySlot();
    const KivaItemInstance& worn = app.playerItems.equipment[static_cast<std::size_t>(s.slot)];
    if (worn.StdIdx <= 0) return emptySlot();
    if (s.std > 0 && worn.StdIdx != s.std) return wrongItem();
    // The item taken off needs a bag slot; with none free the step stops before anything is asked.
    if (firstFreeBagSlot(app.playerItems) < 0) return refused();
    KivaItemActionContext context = itemActionContext(app);
    (void)unequipItem(context, s.slot);
    // Success is judged by the equipment slot being empty afterwards, so the slot is read again
    // after the action.
    return judged(app.playerItems.equipment[static_cast<std::size_t>(s.slot)].StdIdx <= 0);
}

KivaMacroRunResult cast(KivaApplication& app, const KivaMacroStep& s) {
    // While the magic target counts as dropped, the cast fails with an empty text, leaving the
    // caller no message to show.
    if (isMagicTargetDropped(app.game)) return {false, {}};
    if (s.words.empty()) return failed("game.macro.msg.unknown_spell", "неизвестное заклинание");
    castSpellByWords(app.game, s.words);
    // Done means that the words were handed over, not that the spell took effect.
    return done();
}

struct KivaFoundTarget {
    // Zero stands for nothing found; setTarget treats every id of zero or less that way.
    int id = 0;
    int x = 0, y = 0;
};

KivaFoundTarget findTarget(const KivaApplication& app, const KivaMacroStep& s, bool byName) {
    const int self = localPlayerId(app.game);
    const KivaLocalWalkState& walk = app.world.walk;
    if (byName) {
        // The player's own name is tried before the snapshot, and the position comes from the
        // local walk.
        if (self > 0 && s.targetName == app.signIn.characterName) return {self, walk.tileX, walk.tileY};
        for (const KivaVrEntity& e : app.world.snapshot.entities)
            if (e.name == s.targetName) return {e.id, e.tileX, e.tileY};
        return {};
    }
    for (const KivaVrEntity& e : app.world.snapshot.entities)
        if (e.tileX == s.x && e.tileY == s.y) {
            // The first entity on the cell decides. If its id is not positive, the search stops
            // there, even if another entity shares the cell, and only the player's own position is
            // still tried.
            if (e.id > 0) return {e.id, e.tileX, e.tileY};
            break;
        }
    if (self > 0 && walk.tileX == s.x && walk.tileY == s.y) return {self, s.x, s.y};
    return {};
}

KivaMacroRunResult setTarget(KivaApplication& app, const KivaMacroStep& s, bool magic, bool byName) {
    const KivaFoundTarget target = findTarget(app, s, byName);
    std::optional<KivaMacroRunResult> failure;
    // The player is exempt from the reach test, so targeting oneself cannot fail as too far.
    if (target.id <= 0)
        failure = failed("game.macro.msg.no_target", "Нет цели");
    else if (target.id != localPlayerId(app.game) && reachTo(app, target.x, target.y) > kTargetReach)
        failure = tooFar();
    if (failure) {
        // A failed magic target may also take the old one away, so later casts do not go to it;
        // cast tests the dropped mark, which the next successful magic target clears.
        if (magic && dropMagicTargetOnFailure(app.game)) {
            app.game.targets.magicTargetId = -1;
            refreshTargetName(app.game);
        }
        return *failure;
    }
    KivaGameSession* session = connectedSession(app);
    if (magic) {
        clearMagicTargetDropped(app.game);
        app.game.targets.magicTargetId = target.id;
        app.world.attackTargetId = -1;
        refreshTargetName(app.game);
        // Asks for the attack target's release as clearAttackTarget does, but the answer does not
        // change the result, as the magic target is already set.
        if (session) (void)sendFtTargetCommand(*session);
        return done();
    }
    if (session) {
        const KivaTargetCommandResult r = sendSaTargetCommand(*session, target.id);
        // A request can fail to go through or be turned down; both end with no attack target, so
        // the earlier one is lost as well. Without a session the target is set locally only.
        if (!r.ok || r.rejected) {
            app.world.attackTargetId = -1;
            return refused();
        }
    }
    app.world.attackTargetId = target.id;
    app.game.targets.magicTargetId = -1;
    return done();
}

KivaMacroRunResult clearAttackTarget(KivaApplication& app) {
    if (KivaGameSession* session = connectedSession(app)) {
        const KivaTargetCommandResult r = sendFtTargetCommand(*session);
        // On a refusal the attack target is kept, unlike in setTarget.
        if (!r.ok || r.rejected) return refused();
    }
    app.world.attackTargetId = -1;
    return done();
}

KivaMacroRunResult autoAction(KivaApplication& app, const KivaMacroStep& s) {
    KivaGameSession* session = connectedSession(app);
    const KivaMacroRunResult fail = failed("game.macro.msg.auto_fail", "Автодобыча не запустилась");
    if (!isAutoActionBody(s.au)) return failed("game.macro.msg.bad_step", "неверные данные");
    return sendAutoAction(app.game, session, s.au) ? done() : fail;
}

}  // namespace

// Returns 0 to 100, or -1 when there is no usable maximum, which no real percentage can equal.
// Fractions are cut: 1 of 300 gives 0 and 150 of 200 gives 75, while hp above the maximum gives
// 100. The product is formed in long long so it cannot overflow.
int macroHpPercent(int hp, int maxHp) {
    if (maxHp < 1) return -1;
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(hp) * 100 / maxHp, 0, 100));
}

int toolReachCells(const KivaApplication& app, int itemIndex) {
    // A missing catalogue or an unknown item counts as kind 0 and gets the shortest reach, 2
    // cells.
    const KivaItemCatalogEntry* entry = app.itemCatalog ? itemCatalogGet(*app.itemCatalog, itemIndex) : nullptr;
    const int kind = entry ? entry->fields[kItemInstrument] : 0;
    if (kind == 0) return 2;
    return kind == 3 ? 8 : 3;
}

KivaMacroRunResult runMacroStep(KivaApplication& app, const KivaMacroStep& s) {
    switch (s.op) {
        case 1:
        case 2:
            return useBagItem(app, s);
        case 3:
            return useToolOnMap(app, s);
        case 4:
            return openGround(app, s);
        case 5:
            return dropItem(app, s);
        case 6:
            return pickUp(app, s);
        case 7:
            return showWindow(app, s, true);
        case 8:
            return showWindow(app, s, false);
        case 9:
            return equip(app, s);
        case 10:
            return unequip(app, s);
        case 11:
            return cast(app, s);
        case 12:
        case 15:
            // The number selects two things: 12 and 13 set the attack target, 15 and 16 the magic
            // one; 12 and 15 search by cell, 13 and 16 by name.
            return setTarget(app, s, s.op == 15, false);
        case 13:
        case 16:
            return setTarget(app, s, s.op == 16, true);
        case 14:
            return clearAttackTarget(app);
        case 17:
            app.game.targets.magicTargetId = -1;
            return done();
        case 18:
        case 19:
            // The forge window keeps no cell or recipe list yet.
            return failed("game.macro.msg.forge", "Ковка недоступна");
        // The three numbers share one handler, which goes by the step's body alone.
        case 20:
        case 21:
        case 22:
            return autoAction(app, s);
        default:
            return failed("game.macro.msg.bad_step", "неверные данные");
    }
}
