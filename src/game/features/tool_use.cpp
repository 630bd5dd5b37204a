/*
 * Uses a tool from the bag on a map cell and follows up the server's answer. Both entry points end
 * in useToolOnCell, which sends the request, opens the forge when the answer carries recipes,
 * records the use as a macro step and asks for fresh bag contents. The work word and item name go
 * into the macro step alone; the request needs just the slot and the cell.
 */
#include "game/features/tool_use.hpp"

#include "base/localisation.hpp"
#include "game/core/bag_refresh.hpp"
#include "game/core/feature_links.hpp"
#include "game/core/game_interface.hpp"
#include "game/core/notices.hpp"
#include "game/features/stats_refresh.hpp"
#include "game/features/trade_actions.hpp"
#include "game/game.hpp"
#include "net/action_requests.hpp"
#include "net/reply_parsers.hpp"
#include "world/character_items.hpp"
#include "world/item_catalog.hpp"

namespace {

const char* wordOfToolKind(int kind) {
    switch (kind) {
        case 0:
            return "ore";
        case 1:
            return "forge";
        case 2:
            return "fish";
        case 4:
            return "tree";
        case 5:
            return "crystal";
        default:
            return nullptr;
    }
}

// Numbered differently from wordOfToolKind: 5 is a tree here and a crystal there, so the two
// switches cannot be merged.
const char* wordOfWorkKind(int kind) {
    switch (kind) {
        case 1:
            return "ore";
        case 2:
            return "forge";
        case 3:
            return "fish";
        case 5:
            return "tree";
        case 6:
            return "crystal";
        default:
            return "other";
    }
}

void openForge(KivaGame& game, int cellX, int cellY, const std::vector<int>& recipes) {
    KivaForgeState& forge = game.forge;
    // Comes before this forge's cell and recipes are written, as a later reset would wipe them.
    resetForgeState(forge);
    forge.open = true;
    forge.selectionActive = true;
    forge.forgeCellX = cellX;
    forge.forgeCellY = cellY;
    forge.recipes.assign(recipes.begin(), recipes.end());
    if (!openGameWindow(game, KivaUiWindowType::forge))
        pushNotice(game, tr("game.msg.forge_window_missing", "Forge window not found in UI"));
}

}  // namespace

std::string toolWorkWord(const KivaItemCatalogEntry& tool) {
    const int kind = tool.fields[kItemInstrument];
    // Kinds 3 and above 5 have no word of their own, so the skill type decides: kind 3 with skill
    // type 5 gives "tree".
    if (kind == 3 || kind > 5) return wordOfWorkKind(tool.fields[kItemSkillType]);
    return wordOfToolKind(kind);
}

bool useToolOnCell(KivaGame& game, int bagSlot, int cellX, int cellY) {
    // Done before the checks, so even a failed use leaves no tool armed.
    game.commandState.armedToolSlot = -1;
    KivaGameSession* session = connectedGameSession(game);
    if (!session || bagSlot < 0 || bagSlot >= kBagSlotCount) return false;
    KivaMacroStep step;
    step.op = 3;
    step.slot = bagSlot;
    step.x = cellX;
    step.y = cellY;
    if (game.appLinks.playerItems) step.std = game.appLinks.playerItems->bag[static_cast<std::size_t>(bagSlot)].StdIdx;
    step.kind = "other";
    if (const KivaItemCatalog* catalog = game.appLinks.itemCatalog; catalog && catalog->loaded && step.std > 0) {
        const KivaItemCatalogEntry& entry = itemCatalogEntry(*catalog, step.std);
        step.item = pickLanguageText(entry.rName, entry.eName);
        step.kind = toolWorkWord(entry);
    }
    const KivaWireReply reply = requestUseItemAtCell(*session, cellX, cellY, bagSlot);
    if (!reply.ok || reply.rejected) {
        showCannotDoAction(game);
        return false;
    }
    const KivaOkListReply list = parseOkListReply(reply.reply.data(), reply.reply.size());
    // This status carries the forge's recipe ids in its text, and the step is recorded as "forge"
    // whatever the catalogue said.
    if (list.status == 2) {
        step.kind = "forge";
        openForge(game, cellX, cellY, parseForgeIdList(list.text));
    }
    // Reached once the server has accepted, so refused uses are not recorded.
    recordMacroStep(game, step);
    refreshBagAndStatsSoon(game);
    if (game.trade.ownWindowOpen) refreshOwnShowcaseSoon(game);
    return true;
}

bool beginForge(KivaGame& game, KivaGameSession*, int bagSlot, int cellX, int cellY) {
    // Read before the call, which sets the armed slot to -1.
    const int armed = game.commandState.armedToolSlot;
    return useToolOnCell(game, armed >= 0 ? armed : bagSlot, cellX, cellY);
}
