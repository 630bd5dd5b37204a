/*
 * Connects the admin state to the interface. installAdminHooks registers callbacks for editable
 * values, the chat history and the punishment rules list, and adminTextVariable answers text keys
 * from the same state. The callbacks read game.admin when called, so they show current data
 * without being installed again. They hold references to the game and a pointer into the runtime,
 * so both must stay in place for as long as the callbacks can run.
 */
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

// Turns an empty text into no answer, so a bound key with nothing to show looks the same as an
// unknown key.
std::optional<std::string> nonEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

}  // namespace

// The admin windows' texts; the full commands answer nothing while no target is set.
std::optional<std::string> adminTextVariable(const KivaGame& game, std::string_view key) {
    // Keys are compared whole and case matters. The two full commands are built afresh on each
    // query, so they follow every change of target, rules, duration or description at once.
    const KivaAdminContext& admin = game.admin;
    const KivaAdminValues& form = admin.values;
    if (key == "Client.Admin.TargetName") return nonEmpty(form.targetName);
    if (key == "Client.Admin.NameCandidates") return nonEmpty(admin.nameCandidatesText);
    if (key == "Client.Admin.ChatHistoryPreview") return nonEmpty(admin.chatHistoryPreview);
    if (key == "Client.Admin.PunishmentRules") return nonEmpty(admin.rulesText);
    if (key == "Client.Admin.PunishmentDescription") return nonEmpty(form.punishmentDescription);
    if (key == "Client.Admin.SilenceFullCommand") return nonEmpty(buildPunishmentPayload(admin, false));
    if (key == "Client.Admin.BanFullCommand") return nonEmpty(buildPunishmentPayload(admin, true));
    if (key == "Client.Admin.SilenceTotalRange") return silenceTotalRangeText(admin);
    if (key == "Client.Admin.BanTotalRange") return banTotalRangeText(admin);
    if (key == "Client.Admin.AddGuildName") return nonEmpty(form.addGuildName);
    if (key == "Client.Admin.AddGuildLeader") return nonEmpty(form.addGuildLeader);
    return std::nullopt;
}

// Fills three places: the game's end registry, the runtime's editable owners, hooks and zone rows,
// and the draw hooks. The editable rows get a function returning the address of the form, so edits
// land directly in game.admin.values.
void installAdminHooks(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks) {
    // Its OK would send the last game's ban or silence on the next connection.
    addGameEndRow(game.registries.ends, "admin.punish_question", "features",
                  [&admin = game.admin] { admin.punishConfirmOpen = false; });
    addAdminEditableRows(runtime.editableOwners, [&game] { return &game.admin.values; });
    addAdminValueTexts(
        runtime.editableOwners, [&game] { return &game.admin.values; },
        [&game](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
            // The zone's entity_id is handed on as the bound text, which ties the drawn history to
            // the state that this zone names.
            drawAdminChatHistoryZone(game, ctx, window, zone, rect, zone.entity_id);
        });
    // The hooks below keep this pointer and not a copy, so rows added to the owners later are seen
    // as well.
    const KivaUiEditableOwners* owners = &runtime.editableOwners;
    drawHooks.isEditableValueKeyNow = [owners](std::string_view key) { return isEditableValueKeyNow(*owners, key); };
    drawHooks.isEditableTextKey = [owners](std::string_view key) { return isEditableTextKey(*owners, key); };
    KivaUiGameHooks& hooks = runtime.gameHooks;
    hooks.setEditableText = [owners](const std::string& key, const std::string& text) {
        return setEditableText(*owners, key, text);
    };
    // Counts the prepared rows of the history, not line feeds in the preview text; other ids
    // report 0.
    hooks.boundLineCount = [&game](std::string_view entityId) -> std::size_t {
        return entityId == "Client.Admin.ChatHistoryPreview" ? game.admin.chatHistoryLines.size() : 0;
    };
    // Every callback and flag is set on this local row before it is moved into the runtime further
    // down.
    KivaUiZoneKindRow rules;
    rules.draw = [&game](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                         const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance*,
                         const std::string&) { drawPunishmentRulesZone(game, ctx, window, zone, rect); };
    // The window's image follows the chosen rules and their durations.
    rules.digest = [&game](const KivaUiRuntime&, const KivaUiGameDrawContext&, const KivaUiWindowDefinition&,
                           const KivaUiZoneDefinition&) {
        // Starts from the number of loaded rules, so the digest is 12 with twelve rules and none
        // chosen. Each selection then mixes in its id and both durations, and the running product
        // makes the order count too. Days are weighted by 1000003 and hours by 1, so one day and
        // one hour change it differently. Overflow simply wraps, the type being unsigned.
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
    // Moving the pointer over the list must redraw it even when the digest has not changed.
    rules.hoverRedraw = true;
    // The row is moved from here, so nothing may be set on rules after this call; later changes
    // have to go to the row stored in the runtime, as the cacheable flag below does.
    fillGameZoneKindRow(runtime, KivaUiZoneKind::punishment_rules_list, "features", std::move(rules));
    // The toggle, bound to a click too, reads the rule row it was pressed on.
    addGameSourceCommand(runtime, {"game:admin:toggle_punishment_rule", "features", std::nullopt});
    // The list draws its texts with the game's text function, which draws on
    // the window: a window holding one is drawn directly every frame.
    runtime.zoneKinds.rows[static_cast<std::size_t>(KivaUiZoneKind::punishment_rules_list)].cacheable = false;
}
