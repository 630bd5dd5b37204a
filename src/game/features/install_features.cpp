#include "game/features/install_features.hpp"

#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "base/settings_hooks.hpp"
#include "game/commands/table_sources.hpp"
#include "game/core/zone_kind_rows.hpp"
#include "game/features/trade_item_window.hpp"
#include "game/features/trade_showcase.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/table_sources.hpp"

#include <utility>

void installFeatures(KivaGame& game, KivaUiRuntime& runtime) {
    KivaUiTableSources& sources = runtime.tableSources;
    sources.tradeSlotTableRows =
        [&game](const KivaUiGameDrawContext& ctx,
                const KivaUiWindowDefinition& window) -> std::optional<std::vector<KivaUiTableRow>> {
        const KivaTradeShowcase* showcase = tradeShowcaseForWindow(game.trade, window);
        if (!showcase) return std::nullopt;
        return buildTradeSlotRows(*showcase, {}, ctx.itemCatalog);
    };

    KivaSettingsHooks hooks = settingsHooks();
    hooks.refreshAdminContext = [&game] { refreshAdminContext(game.admin); };
    setSettingsHooks(std::move(hooks));
}

void installForgeLink(KivaGame& game, KivaUiRuntime& runtime, const KivaItemCatalog* catalog,
                      KivaCharacterItems* playerItems) {
    KivaForgeFilterSettings filter;
    getForgeFilter(filter);
    game.forge.haveMaterialsFilter = filter.haveMats;
    game.forge.categoryFilterMask = filter.onmanBits;
    game.forge.otherFilter = filter.other;
    setForgeSources(runtime, &game.forge, catalog, playerItems);
}

void installForgeFilterWriter(KivaGame& game, KivaUiRuntime& runtime, const std::filesystem::path& settingsRoot) {
    setForgeFilterChangedHook(runtime, [&game, root = settingsRoot] {
        KivaForgeFilterSettings filter;
        filter.haveMats = game.forge.haveMaterialsFilter;
        filter.onmanBits = game.forge.categoryFilterMask;
        filter.other = game.forge.otherFilter;
        setForgeFilter(filter);
        (void)saveSettings(root);
    });
}

void installTradeWindowClick(KivaGame& game, KivaUiRuntime& runtime) {
    for (const KivaUiWindowType type : {KivaUiWindowType::player_trade_list, KivaUiWindowType::player_trade_buy})
        fillGameWindowTypeRow(runtime, type, "features",
                              [&game, type](const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                                            const sf::FloatRect& zoneRect, sf::Vector2f point) {
                                  return prepareTradeItemWindow(game, type, window, zone, zoneRect, point);
                              });
}
