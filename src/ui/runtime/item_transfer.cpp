/*
 * Sorts a click binding into a kind of item transfer and checks whether a target window takes that
 * kind. Both public functions go through transferOf, so a binding counts as a transfer by the same
 * rules that later pick its targets. Nothing is stored between calls.
 */
#include "ui/runtime/item_transfer.hpp"

#include "ui/runtime/runtime.hpp"
#include "ui/runtime/runtime_util.hpp"

namespace {
enum class TransferRow { None, Equipment, Container, Shop, Into };

struct Transfer {
    TransferRow row = TransferRow::None;
    // Meaningful only when row is Into; the other rows leave the default here, so check row first.
    KivaUiWindowType into = KivaUiWindowType::user_window;  // for TransferRow::Into
};

const KivaUiWindowDefinition* profileWindowNamed(const KivaUiProfile& profile, const std::string& name) {
    for (const auto& w : profile.windows)
        if (w.system_name == name) return &w;
    return nullptr;
}

// The commands of the table are judged by their text alone, a feature's by
// its source-command row; any other binding by the row of the type of the
// window it opens.
Transfer transferOf(const KivaUiClickBinding& b, const KivaUiRuntime& rt) {
    const std::string cmd = normalizeItemCommand(b.act.client_cmd);
    if (cmd == "game:equip_item" || cmd == "game:unequip_item") return {TransferRow::Equipment};
    if (cmd == "game:drop_item" || cmd == "game:get_item") return {TransferRow::Container};
    if (cmd == "game:shop_select_buy" || cmd == "game:shop_select_sell") return {TransferRow::Shop};
    // A source-command row without transferInto does not end the search: the binding can still
    // qualify through the window it opens.
    if (const KivaUiSourceCommandRow* row = findSourceCommandRow(rt.sourceCommands, cmd); row && row->transferInto)
        return {TransferRow::Into, *row->transferInto};
    if (!hasNonBlank(b.act.open_window)) return {};
    const auto* w = profileWindowNamed(rt.profile, b.act.open_window);
    if (!w) return {};
    if (const KivaUiWindowTypeRow* row = findWindowTypeRow(rt.windowTypes, w->type); row && row->transferInto)
        return {TransferRow::Into, *row->transferInto};
    return {};
}
}  // namespace

bool isTransferBinding(const KivaUiClickBinding& binding, const KivaUiRuntime& rt) {
    return transferOf(binding, rt).row != TransferRow::None;
}

bool transferBindingAccepts(const KivaUiClickBinding& binding, const KivaUiWindowDefinition& target,
                            const KivaUiRuntime& rt) {
    const KivaUiWindowType type = target.type;
    const Transfer transfer = transferOf(binding, rt);
    switch (transfer.row) {
        case TransferRow::Equipment:
            // Equipment is judged by what the target window shows, not by its type as in the other
            // cases.
            return windowShowsEquipment(target);
        case TransferRow::Container:
            // Drop and get share this row, so both accept the same three window types, whichever
            // way the item moves.
            return type == KivaUiWindowType::ground_loot || type == KivaUiWindowType::player_depot ||
                   type == KivaUiWindowType::guild_depot;
        case TransferRow::Shop:
            return type == KivaUiWindowType::npc_shop;
        case TransferRow::Into:
            return type == transfer.into;
        default:
            return false;
    }
}
