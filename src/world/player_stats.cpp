/*
 * Turns the ST reply into a KivaPlayerStats by taking fields off the front of a shrinking
 * string_view. parseStatsReply fills a local copy and moves it out at the end, which is what keeps
 * the caller's stats intact on failure. Fields missing after the guild keep their zeros. The perk
 * count is asked from the registered source on each parse, so a source set later affects only
 * later replies.
 */
#include "world/player_stats.hpp"

#include "base/lenient_int.hpp"
#include "base/text_util.hpp"
#include "platform/code_pages.hpp"
#include "world/world_snapshot.hpp"

#include <algorithm>
#include <utility>

namespace {

// The static is created on first use, so registration works even during static initialisation.
std::function<std::int32_t()>& perkSlotsSource() {
    static std::function<std::int32_t()> source;
    return source;
}

std::int32_t perkSlotCount() {
    const auto& source = perkSlotsSource();
    const std::int32_t n = source ? source() : 1;
    // A source giving 0 still yields one slot, and one giving 500 yields 64.
    return std::clamp(n, 1, kMaxPerkWireSlots);
}

}  // namespace

void setPerkWireSlotsSource(std::function<std::int32_t()> source) { perkSlotsSource() = std::move(source); }

bool nextIntField(std::string_view& rest, std::int32_t& value) {
    std::string_view field;
    if (!nextColonToken(rest, field)) return false;
    value = lenientInt(field);

    return true;
}

bool nextInt64Field(std::string_view& rest, std::int64_t& value) {
    std::string_view field;
    if (!nextColonToken(rest, field)) return false;
    value = leadingIntegerClamped(field, INT64_MIN, INT64_MAX);
    return true;
}

bool nextTextField(std::string_view& rest, std::string& text) {
    std::string_view field;
    nextColonToken(rest, field);
    text.assign(field);
    return true;
}

bool parseStatsReply(std::string_view text, KivaPlayerStats& stats) {
    KivaPlayerStats s;
    std::string_view rest = text;
    for (auto& v : s.StPoint)
        if (!nextIntField(rest, v)) return false;
    if (!nextIntField(rest, s.Stamina)) return false;
    if (!nextIntField(rest, s.StaminaBottleTime)) return false;
    // Slots 42 to 44 are not in the reply and stay 0. Only kStatExp is read as 64 bits.
    for (int slot = 0; slot < kStatValueFieldsRead; ++slot) {
        if (slot == kStatExp) {
            if (!nextInt64Field(rest, s.values[slot])) return false;
        } else {
            std::int32_t v = 0;
            if (!nextIntField(rest, v)) return false;
            s.values[slot] = v;
        }
    }
    for (auto& v : s.AddStat)
        if (!nextIntField(rest, v)) return false;

    // A rejection marker counts in the server's numeric part only: the guild
    // is text players chose and may hold anything.
    const std::size_t guildStart = text.size() - rest.size();
    const std::size_t marker = text.find("-ERR");
    if (text.size() > 3 && marker != std::string_view::npos && marker < guildStart) return false;

    std::string guild;
    nextTextField(rest, guild);
    s.Guild = cp1251ToUtf8(guild.data(), guild.size());
    normalizeGuild(s.Guild, static_cast<std::int32_t>(s.values[kStatSex]));

    if (!rest.empty()) nextIntField(rest, s.AllWeight);
    if (!rest.empty()) nextIntField(rest, s.MaxWeight);
    if (!rest.empty()) nextIntField(rest, s.Pk);

    const std::int32_t count = perkSlotCount();
    s.perkChoices.assign(static_cast<std::size_t>(count), 0);
    std::int32_t read = 0;
    while (read < count && !rest.empty()) nextIntField(rest, s.perkChoices[static_cast<std::size_t>(read++)]);
    // Reached only when the line filled each perk slot; with 3 slots this is the fourth field
    // after Pk.
    if (read == count && !rest.empty()) nextIntField(rest, s.lastValue);

    stats = std::move(s);
    return true;
}
