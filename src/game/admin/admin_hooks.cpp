#include "game/admin/admin_hooks.hpp"

#include "game/core/zone_kind_rows.hpp"
#include "game/admin/admin_chat_history_zone.hpp"
#include "game/admin/admin_requests.hpp"
#include "game/admin/admin_values.hpp"
#include "game/admin/punishment_rules.hpp"
#include "game/admin/punishment_rules_list.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/focus_wheel.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/tables/list_press.hpp"
#include "ui/runtime/tables/list_row_hits.hpp"
#include "ui/runtime/rarity_list_draw.hpp"
#include "ui/runtime/runtime.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// A name list shows the friends' candidates when bound to them, or when
// bound to nothing in the add-friend window; else the admin's.
const std::vector<std::string>& nameListOf(const KivaGame& game, const KivaUiZoneDefinition& zone,
                                           const KivaUiWindowDefinition& window) {
    const bool friends = zone.entity_id == "Friends.NameCandidates" ||
                         (zone.entity_id.empty() && window.type == KivaUiWindowType::friends_add);
    return friends ? game.friends.nameCandidates : game.admin.nameCandidates;
}

// The value a name list fills in: the friend's name or the admin's target.
const std::string& nameListValueOf(const KivaGame& game, const KivaUiZoneDefinition& zone,
                                   const KivaUiWindowDefinition& window) {
    if (&nameListOf(game, zone, window) == &game.friends.nameCandidates) return game.friends.addName;
    return game.admin.values.targetName;
}

// The full ban and silence commands as they would be sent; none without a target.
std::optional<std::string> adminFullCommandText(const KivaGame& game, std::string_view key) {
    const bool ban = key == "Client.Admin.BanFullCommand";
    if (!ban && key != "Client.Admin.SilenceFullCommand") return std::nullopt;
    std::string text = buildPunishmentPayload(game.admin, ban);
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

// The punishment forms show the full command and the allowed range of the chosen rules' total.
std::optional<std::string> adminTextVariable(const KivaGame& game, std::string_view key) {
    if (key == "Client.Admin.SilenceTotalRange") return silenceTotalRangeText(game.admin);
    if (key == "Client.Admin.BanTotalRange") return banTotalRangeText(game.admin);
    return adminFullCommandText(game, key);
}

void installAdminHooks(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks) {
    addAdminEditableRows(runtime.editableOwners, [&game] { return &game.admin.values; });
    addAdminValueTexts(
        runtime.editableOwners, [&game] { return &game.admin.values; },
        [&game](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
            drawAdminChatHistoryZone(game, ctx, window, zone, rect, zone.entity_id);
        });
    const KivaUiEditableOwners* owners = &runtime.editableOwners;
    drawHooks.isEditableValueKeyNow = [owners](std::string_view key) { return isEditableValueKeyNow(*owners, key); };
    drawHooks.isEditableTextKey = [owners](std::string_view key) { return isEditableTextKey(*owners, key); };
    KivaUiGameHooks& hooks = runtime.gameHooks;
    hooks.setEditableText = [owners](const std::string& key, const std::string& text) {
        return setEditableText(*owners, key, text);
    };
    hooks.boundLineCount = [&game](std::string_view entityId) -> std::size_t {
        return entityId == "Client.Admin.ChatHistoryPreview" ? game.admin.chatHistoryLines.size() : 0;
    };
    hooks.stringListItems = [&game](const KivaUiZoneDefinition& zone, const KivaUiWindowDefinition& window) {
        return nameListOf(game, zone, window);
    };
    hooks.stringListRowAt = [](const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, float x, float y,
                               float offset, const std::vector<std::string>& items) {
        return stringListRowAt(zone, rect, x, y, offset, static_cast<int>(items.size()));
    };
    KivaUiZoneKindRow row;
    row.draw = [&game](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                       const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance*,
                       const std::string&) {
        drawStringListZone(ctx, window, zone, rect, nameListOf(game, zone, window),
                           nameListValueOf(game, zone, window));
    };
    // The window's image follows the names and the value they fill in.
    row.digest = [&game](const KivaUiRuntime&, const KivaUiGameDrawContext&, const KivaUiWindowDefinition& window,
                         const KivaUiZoneDefinition& zone) {
        std::uint64_t digest = std::hash<std::string>{}(nameListValueOf(game, zone, window));
        for (const std::string& name : nameListOf(game, zone, window))
            digest = digest * 1099511628211ull ^ std::hash<std::string>{}(name);
        return digest;
    };
    row.hoverRedraw = true;
    fillGameZoneKindRow(runtime, KivaUiZoneKind::string_list, "features", std::move(row));
    KivaUiZoneKindRow rules;
    rules.draw = [&game](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                         const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance*,
                         const std::string&) { drawPunishmentRulesZone(game, ctx, window, zone, rect); };
    // The window's image follows the chosen rules and their durations.
    rules.digest = [&game](const KivaUiRuntime&, const KivaUiGameDrawContext&, const KivaUiWindowDefinition&,
                           const KivaUiZoneDefinition&) {
        std::uint64_t digest = game.admin.punishmentRules.size();
        for (const KivaPunishmentSelection& entry : game.admin.selectedRules)
            digest = (digest * 1099511628211ull ^ std::hash<std::string>{}(entry.ruleId)) * 31u +
                     static_cast<std::uint64_t>(entry.banDays) * 1000003u +
                     static_cast<std::uint64_t>(entry.silenceHours);
        return digest;
    };
    // A click toggles the rule under the pointer.
    rules.click = [](const KivaUiZoneDefinition&, const std::optional<sf::FloatRect>&,
                     const std::optional<sf::Vector2f>&,
                     int) -> std::optional<std::string> { return "game:admin:toggle_punishment_rule"; };
    // The list scrolls by its bar with text_scroll.
    rules.press = [](KivaUiZonePress& p) { return pressPlainList(p, false); };
    rules.wheel = [](KivaUiZoneWheel& w) { return wheelPlainList(w, false); };
    rules.hoverRedraw = true;
    fillGameZoneKindRow(runtime, KivaUiZoneKind::punishment_rules_list, "features", std::move(rules));
    // The toggle, bound to a click too, reads the rule row it was pressed on.
    addGameSourceCommand(runtime, {"game:admin:toggle_punishment_rule", "features", std::nullopt});
    // Both lists draw their texts with the game's text function, which draws
    // on the window: a window holding one is drawn directly every frame.
    for (const KivaUiZoneKind kind : {KivaUiZoneKind::string_list, KivaUiZoneKind::punishment_rules_list})
        runtime.zoneKinds.rows[static_cast<std::size_t>(kind)].cacheable = false;
}
