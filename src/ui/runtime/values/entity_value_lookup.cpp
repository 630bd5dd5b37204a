// The texts of bound keys over a draw context.
#include <algorithm>
#include <string_view>

#include "base/localisation.hpp"
#include "net/view_replies.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/values/entity_value_text.hpp"
#include "world/figures.hpp"
#include "world/player_stats.hpp"

namespace {
bool statsLoaded(const KivaUiGameDrawContext& ctx) { return ctx.playerStats && ctx.playerStatsLoaded; }
// Viewed-player data counts only in an equip_view window, so a ViewedPlayer key placed in another
// window type reads as nothing even while a reply is loaded.
bool viewedLoaded(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window) {
    return window.type == KivaUiWindowType::equip_view && ctx.viewedPlayer && ctx.viewedPlayerLoaded;
}
}  // namespace

// The answer points into the runtime's own table rather than at a copy, so it must not be kept
// longer than the runtime.
const KivaUiEditableOwners* gameOwnedValues(const KivaUiGameDrawContext& ctx) {
    return ctx.runtime && !ctx.previewMode ? &ctx.runtime->editableOwners : nullptr;
}

const KivaUiWindowTypeTable* gameWindowTypes(const KivaUiGameDrawContext& ctx) {
    return ctx.runtime && !ctx.previewMode ? &ctx.runtime->windowTypes : nullptr;
}

// Nothing is answered both for an ordinary key and for a special one whose data is not loaded yet.
// In the second case entityValueText goes on to its other sources, so an unloaded
// PlayerStats.Guild may still be answered by the text provider.
std::optional<std::string> specialValueText(std::string_view key, const KivaUiWindowDefinition& window,
                                            const KivaUiGameDrawContext& ctx) {
    if (key == "PlayerStats.ExpTxt" || key == "PlayerStats.Pk" || key == "Character.Pk" || key == "PlayerStats.Guild") {
        if (!statsLoaded(ctx)) return std::nullopt;
        return playerStatsText(*ctx.playerStats, key == "Character.Pk" ? std::string_view("PlayerStats.Pk") : key);
    }
    if (key == "ViewedPlayer.PkStatus" || key == "ViewedPlayer.Guild") {
        if (!viewedLoaded(ctx, window)) return std::nullopt;
        return viewedPlayerText(*ctx.viewedPlayer, key);
    }
    if (key == "opt_item_green_spill_strength_label")
        return tr("game.setting.item_green_spill_strength.label", "Fringe strength (0-100):");
    if (key == "opt_vissize_x_label") return tr("game.setting.vissize_x.label", "Visible cells X (10-30):");
    if (key == "opt_vissize_y_label") return tr("game.setting.vissize_y.label", "Visible cells Y (10-18):");
    if (key == "opt_magic_eye_timeout_label")
        return tr("game.setting.magic_eye_timeout.label", "Магический глаз после ходьбы (0–120 сек, 0=сразу):");
    return std::nullopt;
}

// Sources are tried in a fixed order: the viewed player, the loaded statistics, the context's own
// hit points, then the bar provider.
std::optional<std::int64_t> entityNumericValue(std::string_view rawKey, const KivaUiWindowDefinition& window,
                                               const KivaUiGameDrawContext& ctx) {
    const std::string_view key = normalizeStatKey(rawKey);
    // These keys have only a text form. Stopping here keeps the bar provider from being asked for
    // a number.
    if (key == "PlayerStats.ExpTxt" || isPkStatusKey(key)) return std::nullopt;
    // This branch returns in every case, so a viewed-player key never falls through to the bar
    // provider.
    if (key.starts_with("ViewedPlayer.")) {
        if (!viewedLoaded(ctx, window)) return std::nullopt;
        const KivaViewedPlayerReply& v = *ctx.viewedPlayer;
        if (key == "ViewedPlayer.Level") return v.level;
        if (key == "ViewedPlayer.Sex") return v.sex;
        if (key == "ViewedPlayer.Hp") return v.hp;
        if (key == "ViewedPlayer.MaxHp") return v.maxHp;
        if (key == "ViewedPlayer.Profession") return v.profession;
        return std::nullopt;
    }
    if (key.starts_with("PlayerStats.") && statsLoaded(ctx)) {
        if (auto n = playerStatsValue(*ctx.playerStats, key)) {
            // A zero maximum in the statistics gives way to the context's maximum when that is
            // positive: 0 with ctx.hpMax at 120 reads 120, while 0 with 0 stays 0.
            if (*n == 0 && key == "PlayerStats.MaxHp" && ctx.hpMax > 0) return ctx.hpMax;
            if (*n == 0 && key == "PlayerStats.MaxMana" && ctx.manaMax > 0) return ctx.manaMax;
            return n;
        }
    }
    if (key == "Character.Hp") return ctx.hp;
    if (key == "Character.MaxHp") return ctx.hpMax;
    // Last resort, also reached by a PlayerStats key while the statistics are not loaded or do not
    // know it.
    if (ctx.barProvider) return ctx.barProvider(key, std::string_view(), window).first;
    return std::nullopt;
}

std::optional<std::string> entityValueText(std::string_view rawKey, const KivaUiWindowDefinition& window,
                                           const KivaUiGameDrawContext& ctx) {
    if (rawKey.empty()) return std::nullopt;
    const std::string_view key = normalizeStatKey(rawKey);
    if (auto special = specialValueText(key, window, ctx)) return special;
    // Captions name a choice, so the editor's preview shows them too.
    const KivaUiValueTextRow* row = ctx.runtime ? findValueTextRow(ctx.runtime->editableOwners, key) : nullptr;
    // The caption is tested before the call because calling an empty std::function throws.
    if (row && row->caption) return row->caption();
    const KivaUiEditableOwners* owners = gameOwnedValues(ctx);
    if (ctx.textValueProvider) {
        // The provider goes before the built-in texts. When it has none for a text the game owns,
        // the empty string ends the search, so such a key is never read as a number.
        if (auto text = ctx.textValueProvider(key)) return text;
        if (owners && isGameTextKey(*owners, key)) return std::string();
    }
    if (key.starts_with("PlayerStats.") && statsLoaded(ctx))
        if (auto text = playerStatsText(*ctx.playerStats, key)) return text;
    if (key.starts_with("ViewedPlayer.")) {
        if (!viewedLoaded(ctx, window)) return std::nullopt;
        // Name, guild and status end here; level, hit points and the other numeric fields go on to
        // entityNumericValue.
        if (auto text = viewedPlayerText(*ctx.viewedPlayer, key)) return text;
    }
    const auto n = entityNumericValue(key, window, ctx);
    if (!n) return std::nullopt;
    // The 64-bit number is clamped before the cast to int: 5000000000 becomes 2147483647 instead
    // of wrapping to some other race.
    if (key == "PlayerStats.Race" || key == "Character.Race")
        return raceDisplayName(static_cast<int>(std::clamp<std::int64_t>(*n, INT32_MIN, INT32_MAX)));
    if (key == "PlayerStats.Sex" || key == "Character.Sex" || key == "ViewedPlayer.Sex") return sexCaption(*n);
    if (key == "PlayerStats.Profession" || key == "ViewedPlayer.Profession") return professionCaption(*n);
    return std::to_string(*n);
}
