/*
 * Gathers what the punishment form shows beside its fields: names to pick a target from and the
 * chat lines around the anchored one. Each function reads live game state and hands the result to
 * the admin context. The names come from the world snapshot and the chat, while the preview also
 * needs the interface runtime for its zone and fonts.
 */
#include "game/admin/admin_refresh.hpp"

#include "game/admin/admin_chat_excerpt.hpp"
#include "game/admin/admin_context.hpp"
#include "game/chat/chat_history.hpp"
#include "game/chat/chat_window.hpp"
#include "game/core/world_view.hpp"
#include "game/game.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/entity_id.hpp"
#include "world/figures.hpp"
#include "world/world_snapshot.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> playerNamesInView(const KivaGame& game) {
    std::vector<std::string> names;
    if (!game.world) return names;
    // Ids below 1000, monster ids and nameless entities are passed over too.
    for (const KivaVrEntity& e : game.world->snapshot.entities) {
        // A player in hidden mode is not offered.
        if (e.id < 1000 || isMonsterId(e.id) || e.name.empty() || e.hhmode != 0) continue;
        names.push_back(nameWithoutGuild(e.name));
    }
    return names;
}

// The silence window's zone, or the ban window's when there is no silence window.
const KivaUiZoneDefinition* chatHistoryZone(const KivaUiRuntime& runtime) {
    const KivaUiWindowDefinition* window = findWindowDefinition(runtime, "admin_silence");
    if (!window) window = findWindowDefinition(runtime, "admin_ban");
    if (!window) return nullptr;
    for (const KivaUiZoneDefinition& zone : window->zones)
        if (!zone.archived && zone.system_name == "chat_history") return &zone;
    return nullptr;
}

}  // namespace

void refreshAdminNameCandidates(KivaGame& game) {
    std::vector<std::string> speakers;
    collectRecentChatNames(game.chat, speakers);
    setAdminNameCandidates(game.admin, playerNamesInView(game), speakers);
}

void refreshAdminChatHistoryPreview(KivaGame& game) {
    const KivaUiRuntime* runtime = game.appLinks.runtime;
    if (game.admin.chatHistoryAnchor.empty() || !runtime) return;
    const KivaUiZoneDefinition* zone = chatHistoryZone(*runtime);
    if (!zone) return;
    // A zone 308 wide wraps at 300 and one without a width at 550. The floor of 32 below keeps a
    // very narrow zone from giving a tiny or negative width.
    const float width = zone->w > 0.f ? zone->w - 8.f : 550.f;
    collectAdminChatHistory(game.chat, 0, *zone, runtime->fonts, std::max(width, 32.f), game.admin);
}
