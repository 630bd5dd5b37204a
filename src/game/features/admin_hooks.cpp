/*
 * Connects the user interface to the administrator's values and name lists through callbacks. They
 * look the data up in the game when called, so the interface sees current values without keeping
 * its own. The game and the runtime must therefore outlive the installed hooks and stay at the
 * same address.
 */
#include "game/features/admin_hooks.hpp"

#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/editable_values.hpp"
#include "ui/runtime/list_row_hits.hpp"
#include "ui/runtime/runtime.hpp"

#include <string>
#include <vector>

namespace {

// A name list shows the friends' candidates when bound to them, or when
// bound to nothing in the add-friend window; else the admin's.
const std::vector<std::string>& nameListOf(const KivaGame& game, const KivaUiZoneDefinition& zone,
                                           const KivaUiWindowDefinition& window) {
    // The entity id decides first; the window's type counts only for a zone with no id, so a
    // differently bound list in the add-friend window shows the admin's names.
    const bool friends = zone.entity_id == "Friends.NameCandidates" ||
                         (zone.entity_id.empty() && window.type == KivaUiWindowType::friends_add);
    return friends ? game.friends.nameCandidates : game.admin.nameCandidates;
}

}  // namespace

void installAdminHooks(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks) {
    runtime.editableOwners.admin = [&game] { return &game.admin.values; };
    // A pointer rather than a copy, so owners set on the runtime later are also seen by the hooks.
    const KivaUiEditableOwners* owners = &runtime.editableOwners;
    drawHooks.adminSetstat = [&game] {
        return std::pair<int, int>{game.admin.values.setstatPos, game.admin.values.setstatValue};
    };
    drawHooks.isEditableValueKeyNow = [owners](std::string_view key) { return isEditableValueKeyNow(*owners, key); };
    drawHooks.isEditableTextKey = [](std::string_view key) { return isEditableTextKey(key); };
    KivaUiGameHooks& hooks = runtime.gameHooks;
    hooks.setEditableText = [owners](const std::string& key, const std::string& text) {
        return setEditableText(*owners, key, text);
    };
    hooks.adminChatHistoryLineCount = [&game] { return game.admin.chatHistoryLines.size(); };
    hooks.stringListItems = [&game](const KivaUiZoneDefinition& zone, const KivaUiWindowDefinition& window) {
        // The lambda has no declared return type, so the reference becomes a copy of the names.
        return nameListOf(game, zone, window);
    };
    hooks.stringListRowAt = [](const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, float x, float y,
                               float offset, const std::vector<std::string>& items) {
        // The row is bounded by the same items the caller shows, passed in as a count.
        return stringListRowAt(zone, rect, x, y, offset, static_cast<int>(items.size()));
    };
}
