/*
 * Files key handlers under chain positions and offers a pressed key to them until one returns
 * true.
 */
#include "game/core/key_consumers.hpp"

#include "game/core/row_refusal.hpp"

#include <string>
#include <utility>

// A refusal names the position by its number, so a second row for escape is reported as 8.
void addKeyConsumerRow(KivaKeyConsumerRegistry& registry, KivaKeyChainPosition position, std::string_view owner,
                       std::function<bool(const KivaGameKey&)> take) {
    reportRefusedRow("key consumer", std::to_string(static_cast<int>(position)), owner,
                     registerRow(registry, position, std::string(owner), KivaKeyConsumerRow{std::move(take)}));
}

void noteKeyActsOnce(const KivaGameKey& key) {
    if (key.actsOnce) *key.actsOnce = true;
}

// The loop ends at settings_window, so that must stay the last position in the enum. Positions
// without a row or with an empty function are passed over.
bool runKeyConsumers(const KivaKeyConsumerRegistry& registry, const KivaGameKey& key) {
    // The installers run in rank order, not chain order: the position decides.
    for (int p = 0; p <= static_cast<int>(KivaKeyChainPosition::settings_window); ++p) {
        const KivaKeyConsumerRow* row = findRow(registry, static_cast<KivaKeyChainPosition>(p));
        if (row && row->take && row->take(key)) return true;
    }
    return false;
}
