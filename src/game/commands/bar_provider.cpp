/*
 * Looks up a number by its key for bars and number zones. namedNumber first gathers pointers to
 * what the world holds at that moment, then reads the loaded stats, the player's own record or the
 * walk state, in an order that depends on the key. A few keys read the client settings instead and
 * need no world. barValues is two such lookups with a floor under the maximum.
 */
#include "game/commands/bar_provider.hpp"

#include "base/settings.hpp"
#include "game/core/world_view.hpp"
#include "game/game.hpp"

#include <algorithm>
#include <limits>

namespace {

// Saturates instead of wrapping: a stat of 3,000,000,000 reads as 2,147,483,647, not as a negative
// number.
int clampInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The three sources a lookup falls back through.
struct Sources {
    const KivaPlayerStats* stats = nullptr;  // only when loaded
    const KivaVrEntity* entry = nullptr;     // only when the snapshot held the player
    const KivaLocalWalkState* view = nullptr;
};

// The pointers lead into game.world, so the result is for use within one lookup and must not be
// kept. Without a world all three stay null.
Sources sourcesOf(const KivaGame& game) {
    const KivaWorldView* w = game.world;
    Sources s;
    if (!w) return s;
    if (w->stats) s.stats = &*w->stats;
    if (w->localRecord.valid) s.entry = &w->localRecord.entity;
    s.view = &w->walk;
    return s;
}

// The index is not checked, so it must be one of the kStat constants. There is no walk state
// fallback: unloaded stats read as 0.
int stat(const Sources& s, int index) {
    return s.stats ? clampInt(s.stats->values[static_cast<std::size_t>(index)]) : 0;
}

// A stats value, else the view's.
int statOrView(const Sources& s, int index, std::int32_t KivaLocalWalkState::*field) {
    // Loaded stats win even when their value is 0; the walk state is asked only while they are
    // absent.
    if (s.stats) return stat(s, index);
    return s.view ? s.view->*field : 0;
}

int maxHp(const Sources& s) { return statOrView(s, kStatMaxHp, &KivaLocalWalkState::maxHp); }

// A stats maximum below 1 counts as unknown. Stats of 0 with a walk state of 120 give 120, and
// with neither source the result is 1.
int maxMana(const Sources& s) {
    if (s.stats && s.stats->values[kStatMaxMana] >= 1) return stat(s, kStatMaxMana);
    return std::max(s.view ? s.view->maxMana : 0, 1);
}

// A record without a usable maximum falls to the walk state and skips the stats; those are tried
// only when there is no record.
int characterMaxHp(const Sources& s) {
    if (s.entry) return s.entry->maxHp >= 1 ? s.entry->maxHp : (s.view ? s.view->maxHp : 0);
    return maxHp(s);
}

int characterRace(const Sources& s) {
    if (s.entry) return s.entry->race;
    if (s.stats) return stat(s, kStatRace);
    return s.view ? s.view->figure : 0;
}

int characterSex(const Sources& s) {
    if (s.entry) return s.entry->sexOrColor;
    return stat(s, kStatSex);
}

}  // namespace

// Several keys have a short and a dotted spelling with one result. The Character keys prefer the
// player's record, while the PlayerStats keys never read it.
int namedNumber(const KivaGame& game, std::string_view key) {
    const Sources s = sourcesOf(game);
    const KivaPlayerStats* st = s.stats;
    if (key == "hp" || key == "PlayerStats.Hp") return statOrView(s, kStatHp, &KivaLocalWalkState::hp);
    if (key == "Character.Hp") return s.entry ? s.entry->hp : statOrView(s, kStatHp, &KivaLocalWalkState::hp);
    if (key == "mana" || key == "mp" || key == "PlayerStats.Mana")
        return statOrView(s, kStatMana, &KivaLocalWalkState::mana);
    if (key == "max_hp" || key == "PlayerStats.MaxHp") return maxHp(s);
    if (key == "Character.MaxHp") return characterMaxHp(s);
    if (key == "max_mana" || key == "PlayerStats.MaxMana") return maxMana(s);
    if (key == "gold" || key == "PlayerStats.Gold") return statOrView(s, kStatGold, &KivaLocalWalkState::gold);
    if (key == "level") return stat(s, kStatLevel);
    if (key == "stamina" || key == "PlayerStats.Stamina") return st ? st->Stamina : 0;
    if (key == "basepoints" || key == "PlayerStats.StatPoints") return stat(s, kStatStatPoints);
    if (key == "skillspoints" || key == "PlayerStats.SkillPoints") return stat(s, kStatSkillPoints);
    if (key == "credits_moneys" || key == "PlayerStats.Credits") return stat(s, kStatCredits);
    if (key == "allweight" || key == "PlayerStats.AllWeight") return st ? st->AllWeight : 0;
    if (key == "maxweight" || key == "PlayerStats.MaxWeight") return st ? st->MaxWeight : 0;
    if (key == "exp") return 0;
    if (key == "PlayerStats.Race") return stat(s, kStatRace);
    if (key == "PlayerStats.Sex") return stat(s, kStatSex);
    if (key == "PlayerStats.Profession") return stat(s, kStatProfession);
    if (key == "Character.Race") return characterRace(s);
    if (key == "Character.Sex") return characterSex(s);
    if (key == "reconnect_cnt" || key == "online_reconnect_max" || key == "opt_reconnect_attempts")
        return getOnlineReconnectMax();
    if (key == "item_green_spill_strength" || key == "Client.ItemGreenSpillStrength")
        return getItemGreenSpillStrength();
    if (key == "vissize_x" || key == "Client.VisSizeX") return getVisSizeX();
    if (key == "vissize_y" || key == "Client.VisSizeY") return getVisSizeY();
    if (key == "magic_eye_timeout_sec" || key == "Client.MagicEyeTimeoutSec") return getMagicEyeTimeoutSec();
    return 0;
}

std::pair<int, int> barValues(const KivaGame& game, std::string_view valueKey, std::string_view maxKey,
                              const KivaUiWindowDefinition&) {
    // Without a world, hp over max_hp gives {0, 1}, an empty bar.
    return {namedNumber(game, valueKey), std::max(namedNumber(game, maxKey), 1)};
}
