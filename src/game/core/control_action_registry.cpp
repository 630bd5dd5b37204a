/*
 * Ties each action id to one callable; a refusal is reported under the id's number, since the enum
 * carries no text.
 */
#include "game/core/control_action_registry.hpp"

#include "game/core/row_refusal.hpp"

#include <utility>

void addControlActionRow(KivaControlActionRegistry& registry, KivaControlAction action, std::string_view owner,
                         std::function<void()> run) {
    reportRefusedRow("control action", std::to_string(static_cast<int>(action)), owner,
                     registerRow(registry, action, std::string(owner), KivaControlActionRow{std::move(run)}));
}

bool runControlActionRow(const KivaControlActionRegistry& registry, KivaControlAction action) {
    const KivaControlActionRow* row = findRow(registry, action);
    // A row holding an empty function counts as absent, because calling it would throw.
    if (!row || !row->run) return false;
    row->run();
    return true;
}
