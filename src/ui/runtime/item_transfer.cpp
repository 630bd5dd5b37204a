#include "ui/runtime/item_transfer.hpp"

#include "ui/runtime/runtime_util.hpp"
#include "ui/runtime/zone_action.hpp"

namespace {
enum class TransferRow { None, Equipment, Container, Shop, TradeOwn, TradeOther };

const KivaUiWindowDefinition* profileWindowNamed(const KivaUiProfile& profile, const std::string& name) {
    for (const auto& w : profile.windows)
        if (w.system_name == name) return &w;
    return nullptr;
}

// The commands of the table are judged by their text alone; any other binding
// by the type of the window it opens.
TransferRow transferRow(const KivaUiClickBinding& b, const KivaUiProfile& profile) {
    const std::string cmd = normalizeItemCommand(b.act.client_cmd);
    if (cmd == "game:equip_item" || cmd == "game:unequip_item") return TransferRow::Equipment;
    if (cmd == "game:drop_item" || cmd == "game:get_item") return TransferRow::Container;
    if (cmd == "game:shop_select_buy" || cmd == "game:shop_select_sell") return TransferRow::Shop;
    if (cmd == "game:trade_offer_from_bag") return TransferRow::TradeOwn;
    if (!hasNonBlank(b.act.open_window)) return TransferRow::None;
    const auto* w = profileWindowNamed(profile, b.act.open_window);
    if (!w) return TransferRow::None;
    if (w->type == KivaUiWindowType::player_trade_list) return TransferRow::TradeOwn;
    if (w->type == KivaUiWindowType::player_trade_buy) return TransferRow::TradeOther;
    return TransferRow::None;
}
}  // namespace

bool isTransferBinding(const KivaUiClickBinding& binding, const KivaUiProfile& profile) {
    return transferRow(binding, profile) != TransferRow::None;
}

bool transferBindingAccepts(const KivaUiClickBinding& binding, const KivaUiWindowDefinition& target,
                            const KivaUiProfile& profile) {
    const KivaUiWindowType type = target.type;
    switch (transferRow(binding, profile)) {
        case TransferRow::Equipment:
            return windowShowsEquipment(target);
        case TransferRow::Container:
            return type == KivaUiWindowType::ground_loot || type == KivaUiWindowType::player_depot ||
                   type == KivaUiWindowType::guild_depot;
        case TransferRow::Shop:
            return type == KivaUiWindowType::npc_shop;
        case TransferRow::TradeOwn:
            return type == KivaUiWindowType::player_trade_own;
        case TransferRow::TradeOther:
            return type == KivaUiWindowType::player_trade_other;
        default:
            return false;
    }
}
