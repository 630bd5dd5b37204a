/*
 * Carries out one macro step in the game and answers with success or a failure text. runMacroStep
 * picks a handler by the step's op, and the handlers check reach, slot contents and open windows
 * at play time, since the world may have changed after the step was recorded. Where an action's
 * own answer is not enough, the handler reads the state again afterwards and judges by that.
 * Attack and magic targets exclude each other: successfully setting one clears the other.
 */
#include "game/macros/macro_step_executor.hpp"

#include "base/localisation.hpp"
#include "game/core/notices.hpp"
#include "game/core/target_state.hpp"
#include "game/features/forge_state.hpp"
#include "game/features/tool_use.hpp"
#include "game/core/world_view.hpp"
#include "game/game.hpp"
#include "game/items/ground_view.hpp"
#include "game/items/item_actions.hpp"
#include "game/macros/auto_action_commands.hpp"
#include "game/macros/macro_magic_target.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "net/action_requests.hpp"
#include "net/move_requests.hpp"
#include "net/target_requests.hpp"
#include "net/wire_reply.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/character_items.hpp"
#include "world/item_catalog.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// Both reaches are in cells and inclusive: a target 10 cells away still passes, one at 11 is too
// far.
constexpr int kTargetReach = 10;
constexpr int kGroundReach = 2;

KivaMacroRunResult done() { return {true, {}}; }
KivaMacroRunResult failed(std::string_view key, std::string_view text) { return {false, tr(key, text)}; }
KivaMacroRunResult tooFar() { return failed("game.macro.msg.too_far", "Слишком далеко"); }
KivaMacroRunResult wrongItem() { return failed("game.macro.msg.wrong_item", "В ячейке другая вещь"); }
KivaMacroRunResult emptySlot() { return failed("game.macro.msg.empty_slot", "Пустая ячейка"); }
KivaMacroRunResult refused() { return failed("game.macro.msg.server", "Сервер отклонил действие"); }
// For actions that only say yes or no: a no becomes the general refusal text.
KivaMacroRunResult judged(bool ok) { return ok ? done() : refused(); }

// Cells between the player and (x, y), the larger of the two axes.
int reachTo(const KivaGame& game, int x, int y) {
    // Widened before subtracting, so extreme step coordinates cannot overflow. From (10, 10) to
    // (13, 5) the axes give 3 and 5, so the distance is 5.
    const long long dx = std::llabs(static_cast<long long>(x) - game.world->walk.tileX);
    const long long dy = std::llabs(static_cast<long long>(y) - game.world->walk.tileY);
    // The cap keeps the result within int while leaving it far beyond every reach used here.
    return static_cast<int>(std::min<long long>(std::max(dx, dy), 1 << 30));
}

// Bag slots are checked on both sides: a negative slot is empty too.
std::optional<KivaMacroRunResult> checkSlotItem(const KivaGame& game, int slot, int std) {
    if (slot < 0 || slot >= kBagSlotCount) return emptySlot();
    const KivaItemInstance& item = game.appLinks.playerItems->bag[static_cast<std::size_t>(slot)];
    if (item.StdIdx <= 0) return emptySlot();
    // A step with std 0 or less accepts whatever item lies in the slot; a positive std must match,
    // so a slot refilled with something else is not used by mistake.
    if (std > 0 && item.StdIdx != std) return wrongItem();
    return std::nullopt;
}

// Whatever the cell holds, a pile or a depot: opening either records the
// same step.
bool groundViewOpenAt(const KivaGame& game, int x, int y) {
    const KivaOpenContainer& c = game.world->openContainer;
    // The position is compared too, because the open container may belong to another cell.
    return c.open && c.kind != 0 && c.x == x && c.y == y;
}

// Opens the cell only if it is not open yet. The answer of openGroundAt is dropped; what counts is
// whether the view is open at this cell afterwards.
bool ensureGroundViewAt(KivaGame& game, int x, int y) {
    if (!groundViewOpenAt(game, x, y)) (void)openGroundAt(game, x, y);
    return groundViewOpenAt(game, x, y);
}

KivaMacroRunResult useBagItem(KivaGame& game, const KivaMacroStep& s) {
    if (auto failure = checkSlotItem(game, s.slot, s.std)) return *failure;
    KivaItemActionContext context = itemActionContextOf(game);
    return judged(useItem(context, s.slot));
}

KivaMacroRunResult useToolOnMap(KivaGame& game, const KivaMacroStep& s) {
    // The reach depends on the tool the step names, so it is looked up by std, not by what the
    // slot holds now.
    if (reachTo(game, s.x, s.y) > toolReachCells(game, s.std)) return tooFar();
    if (auto failure = checkSlotItem(game, s.slot, s.std)) return *failure;
    // Set before the call, so beginForge runs with this slot armed.
    game.commandState.armedToolSlot = s.slot;
    return judged(beginForge(game, connectedGameSession(game), s.slot, s.x, s.y));
}

KivaMacroRunResult openGround(KivaGame& game, const KivaMacroStep& s) {
    // Unlike ensureGroundViewAt, this asks for the cell even when it is already open.
    if (reachTo(game, s.x, s.y) > kGroundReach) return tooFar();
    (void)openGroundAt(game, s.x, s.y);
    return judged(groundViewOpenAt(game, s.x, s.y));
}

KivaMacroRunResult dropItem(KivaGame& game, const KivaMacroStep& s) {
    if (reachTo(game, s.x, s.y) > kGroundReach) return tooFar();
    // The bag is checked before the ground is opened, so an empty slot or a wrong item leaves the
    // current view alone.
    if (auto failure = checkSlotItem(game, s.slot, s.std)) return *failure;
    // dropItemToGround gets a bag slot and no coordinates, so the right cell must be open first.
    if (!ensureGroundViewAt(game, s.x, s.y)) return refused();
    KivaItemActionContext context = itemActionContextOf(game);
    return judged(dropItemToGround(context, s.slot));
}

KivaMacroRunResult pickUp(KivaGame& game, const KivaMacroStep& s) {
    if (reachTo(game, s.x, s.y) > kGroundReach) return tooFar();
    // A cell that cannot be opened is reported like an empty slot, as there is nothing to take
    // from it.
    if (!ensureGroundViewAt(game, s.x, s.y)) return emptySlot();
    // Taken only after the view is open at this cell, since before that the list could belong to
    // another one. Here s.slot indexes this list, not the bag.
    const auto& items = game.world->openContainer.items;
    if (s.slot < 0 || s.slot >= static_cast<int>(items.size())) return emptySlot();
    const KivaItemInstance& item = items[static_cast<std::size_t>(s.slot)];
    if (item.StdIdx <= 0) return emptySlot();
    if (s.std > 0 && item.StdIdx != s.std) return wrongItem();
    KivaItemActionContext context = itemActionContextOf(game);
    return judged(getItemFromGround(context, s.slot));
}

KivaMacroRunResult showWindow(KivaGame& game, const KivaMacroStep& s, bool open) {
    KivaUiRuntime* runtime = game.appLinks.runtime;
    if (!runtime) return refused();
    setWindowVisible(*runtime, s.window, open, false);
    // Judged by the resulting state, so a window that already was as wanted also counts as
    // success.
    return judged(isWindowOpen(*runtime, s.window) == open);
}

KivaMacroRunResult equip(KivaGame& game, const KivaMacroStep& s) {
    if (auto failure = checkSlotItem(game, s.slot, s.std)) return *failure;
    KivaItemActionContext context = itemActionContextOf(game);
    return judged(equipItem(context, s.slot, "macro"));
}

// Equipment slots are checked on both sides as well.
KivaMacroRunResult unequip(KivaGame& game, const KivaMacroStep& s) {
    if (s.slot < 0 || s.slot >= kEquipSlotCount) return emptySlot();
    const KivaItemInstance& worn = game.appLinks.playerItems->equipment[static_cast<std::size_t>(s.slot)];
    if (worn.StdIdx <= 0) return emptySlot();
    if (s.std > 0 && worn.StdIdx != s.std) return wrongItem();
    // The item taken off needs a free bag slot; with a full bag the step fails before anything is
    // attempted.
    if (firstFreeBagSlot(*game.appLinks.playerItems) < 0) return refused();
    KivaItemActionContext context = itemActionContextOf(game);
    (void)unequipItem(context, s.slot);
    // The slot is read again instead of trusting the call's answer: only an emptied slot is a
    // success.
    return judged(game.appLinks.playerItems->equipment[static_cast<std::size_t>(s.slot)].StdIdx <= 0);
}

KivaMacroRunResult cast(KivaGame& game, const KivaMacroStep& s) {
    // While the dropped mark stands, casts fail with an empty text, that is, without a message of
    // their own. A later magic target step that succeeds clears the mark.
    if (isMagicTargetDropped(game)) return {false, {}};
    if (s.words.empty()) return failed("game.macro.msg.unknown_spell", "неизвестное заклинание");
    // No result is taken from the cast, so the step counts as done once the words are handed over.
    castSpellByWords(game, s.words);
    return done();
}

// An id of 0 means nobody was found; setTarget treats any id below 1 that way.
struct KivaFoundTarget {
    int id = 0;
    int x = 0, y = 0;
};

// By name, the player comes first and then the first entity in the snapshot with that name. By
// cell, the order is reversed: an entity standing there goes before the player.
KivaFoundTarget findTarget(const KivaGame& game, const KivaMacroStep& s, bool byName) {
    const int self = localPlayerId(game);
    const KivaLocalWalkState& walk = game.world->walk;
    if (byName) {
        if (self > 0 && game.appLinks.playerName && s.targetName == game.appLinks.playerName())
            return {self, walk.tileX, walk.tileY};
        for (const KivaVrEntity& e : game.world->snapshot.entities)
            if (e.name == s.targetName) return {e.id, e.tileX, e.tileY};
        return {};
    }
    for (const KivaVrEntity& e : game.world->snapshot.entities)
        if (e.tileX == s.x && e.tileY == s.y) {
            if (e.id > 0) return {e.id, e.tileX, e.tileY};
            // Only the first entity on the cell is considered. If its id is not positive, the
            // search ends and the player's own cell is still tried.
            break;
        }
    if (self > 0 && walk.tileX == s.x && walk.tileY == s.y) return {self, s.x, s.y};
    return {};
}

// Serves four ops: magic chooses which target is set, byName how it is found. The player's own
// character is exempt from the reach check.
KivaMacroRunResult setTarget(KivaGame& game, const KivaMacroStep& s, bool magic, bool byName) {
    const KivaFoundTarget target = findTarget(game, s, byName);
    std::optional<KivaMacroRunResult> failure;
    if (target.id <= 0)
        failure = failed("game.macro.msg.no_target", "Нет цели");
    else if (target.id != localPlayerId(game) && reachTo(game, target.x, target.y) > kTargetReach)
        failure = tooFar();
    if (failure) {
        // Only a magic target step asks dropMagicTargetOnFailure; if it agrees, the old magic
        // target goes, so later casts do not land on it.
        if (magic && dropMagicTargetOnFailure(game)) {
            game.targets.magicTargetId = -1;
            refreshTargetName(game);
        }
        return *failure;
    }
    KivaGameSession* session = connectedGameSession(game);
    if (magic) {
        clearMagicTargetDropped(game);
        game.targets.magicTargetId = target.id;
        setAttackTarget(game, -1);
        refreshTargetName(game);
        // The answer is ignored: the magic target is already set here, and the step succeeds even
        // without a session.
        if (session) (void)sendFtTargetCommand(*session);
        return done();
    }
    // The attack target is announced to the server first and set here only after acceptance. A
    // refusal also clears the previous attack target. Without a session the target is set locally.
    if (session) {
        const KivaTargetCommandResult r = sendSaTargetCommand(*session, target.id);
        if (!r.ok || r.rejected) {
            setAttackTarget(game, -1);
            return refused();
        }
    }
    setAttackTarget(game, target.id);
    game.targets.magicTargetId = -1;
    return done();
}

KivaMacroRunResult clearAttackTarget(KivaGame& game) {
    if (KivaGameSession* session = connectedGameSession(game)) {
        const KivaTargetCommandResult r = sendFtTargetCommand(*session);
        // On a refusal the local attack target stays as it was, unlike in setTarget.
        if (!r.ok || r.rejected) return refused();
    }
    setAttackTarget(game, -1);
    return done();
}

KivaMacroRunResult forgeUnavailable() { return failed("game.macro.msg.forge", "Ковка недоступна"); }

KivaMacroRunResult forgeSelect(KivaGame& game, const KivaMacroStep& s) {
    if (!selectForgeRecipeAt(game.forge, s.x, s.y, s.std)) return forgeUnavailable();
    return done();
}

KivaMacroRunResult forgeStart(KivaGame& game, const KivaMacroStep& s) {
    const KivaItemCatalog* catalog = game.appLinks.itemCatalog;
    KivaGameSession* session = connectedGameSession(game);
    // The order matters: the catalogue is tested for null before hasForgeMaterials dereferences
    // it. A closed forge, missing materials and a missing session all give the same message.
    if (!forgeOpenAt(game.forge, s.x, s.y) || !catalog ||
        !hasForgeMaterials(s.std, *game.appLinks.playerItems, *catalog) || !session)
        return forgeUnavailable();
    return judged(isReplyAccepted(requestForgeBegin(*session, s.x, s.y, s.std)));
}

KivaMacroRunResult autoAction(KivaGame& game, const KivaMacroStep& s) {
    KivaGameSession* session = connectedGameSession(game);
    const KivaMacroRunResult fail = failed("game.macro.msg.auto_fail", "Автодобыча не запустилась");
    // The body is checked before sending, so a malformed step gets the bad data text and not the
    // one for an auto action that did not start.
    if (!isAutoActionBody(s.au)) return failed("game.macro.msg.bad_step", "неверные данные");
    return sendAutoAction(game, session, s.au) ? done() : fail;
}

}  // namespace

// Whole percent, rounded down: 299 of 300 gives 99, and 1 of 300 gives 0. An hp above the maximum
// is held at 100, a negative one at 0; -1 means the maximum is not known.
int macroHpPercent(int hp, int maxHp) {
    if (maxHp < 1) return -1;
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(hp) * 100 / maxHp, 0, 100));
}

// With no catalogue or no entry the kind falls back to 0 and the reach to 2 cells. Kind 3 reaches
// 8, other nonzero kinds 3.
int toolReachCells(const KivaGame& game, int itemIndex) {
    const KivaItemCatalog* catalog = game.appLinks.itemCatalog;
    const KivaItemCatalogEntry* entry = catalog ? itemCatalogGet(*catalog, itemIndex) : nullptr;
    const int kind = entry ? entry->fields[kItemInstrument] : 0;
    if (kind == 0) return 2;
    return kind == 3 ? 8 : 3;
}

// The check on the next lines lets the handlers dereference world and playerItems freely; the
// runtime, the catalogue and the session may still be null and are handled where they are used.
KivaMacroRunResult runMacroStep(KivaGame& game, const KivaMacroStep& s) {
    // A step acts on the application's world and items, linked at start-up.
    if (!game.world || !game.appLinks.playerItems) return refused();
    switch (s.op) {
        // Ops 1 and 2 play back identically.
        case 1:
        case 2:
            return useBagItem(game, s);
        case 3:
            return useToolOnMap(game, s);
        case 4:
            return openGround(game, s);
        case 5:
            return dropItem(game, s);
        case 6:
            return pickUp(game, s);
        case 7:
            return showWindow(game, s, true);
        case 8:
            return showWindow(game, s, false);
        case 9:
            return equip(game, s);
        case 10:
            return unequip(game, s);
        case 11:
            return cast(game, s);
        // 12 and 15 find the target by cell, 13 and 16 by name; 15 and 16 set the magic target,
        // the other two the attack target.
        case 12:
        case 15:
            return setTarget(game, s, s.op == 15, false);
        case 13:
        case 16:
            return setTarget(game, s, s.op == 16, true);
        case 14:
            return clearAttackTarget(game);
        case 17:
            // Clears the magic target locally, with no request to the server, so this op cannot
            // fail.
            game.targets.magicTargetId = -1;
            return done();
        case 18:
            return forgeSelect(game, s);
        case 19:
            return forgeStart(game, s);
        case 20:
        // The three share a handler because the action is described by the step's au body, not by
        // the op.
        case 21:
        case 22:
            return autoAction(game, s);
        default:
            return failed("game.macro.msg.bad_step", "неверные данные");
    }
}
