#include "game/features/install_features.hpp"

#include "base/settings_hooks.hpp"
#include "game/commands/table_sources.hpp"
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
