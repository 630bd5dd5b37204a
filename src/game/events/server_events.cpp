#include "game/events/server_events.hpp"

#include "base/localisation.hpp"
#include "game/events/chat_history.hpp"
#include "game/events/combat_events.hpp"
#include "game/events/magic_eye.hpp"
#include "game/events/player_events.hpp"
#include "game/features/friends_events.hpp"
#include "game/features/team_events.hpp"
#include "game/macros/auto_action_errors.hpp"
#include "net/reply_parsers.hpp"
#include "platform/code_pages.hpp"
#include "render/ambience.hpp"
#include "render/floating_texts.hpp"
#include "render/status_feed.hpp"
#include "render/weather.hpp"
#include "world/local_walk_state.hpp"
#include "world/player_stats.hpp"
#include "world/sound_bank.hpp"

#include <algorithm>
#include <climits>
#include <string>

namespace {

constexpr int kSoundDiePlayer = 4;
constexpr int kSoundDieMonster = 8;
constexpr int kSoundShot = 9;
constexpr int kSoundSpellCast = 10;

// Optional '-', then digits only, within int32.
bool wholeNumber(std::string_view text, std::int32_t& out) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    if (i == text.size()) return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) return false;
    }
    value = negative ? -value : value;
    if (value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

std::string_view withoutTrailingColons(std::string_view text) {
    while (!text.empty() && text.back() == ':') text.remove_suffix(1);
    return text;
}

std::string converted(const KivaServerEvent& event) { return cp1251ToUtf8(event.body.data(), event.body.size()); }

std::string withoutTrailing(std::string text, std::string_view set) {
    const std::size_t end = text.find_last_not_of(set);
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

// Figure and tile marks show what the latest reply said, nothing older.
void clearOverlayPassMarks(KivaFloatingTextLayer& overlay) {
    overlay.marked.clear();
    overlay.blinkMarked.clear();
    overlay.groundMarks.clear();
}

void runPass(KivaServerEventContext& context, const char* text, std::size_t length) {
    if (context.overlay) clearOverlayPassMarks(*context.overlay);
    KivaEventDuplicateFilter filter;
    forEachServerEvent(text, length, [&](const KivaServerEvent& event) { onServerEvent(context, event, filter); });
}

void chatLine(KivaServerEventContext& context, KivaChatTab channel, const KivaServerEvent& event) {
    if (context.chat && !event.body.empty()) addChatMessage(*context.chat, channel, converted(event));
}

void onManaEvent(KivaServerEventContext& context, const KivaServerEvent& event) {
    std::int32_t mana = 0;
    if (!context.player || !parseIntField(event.body, mana)) return;
    mana = std::max(mana, 0);
    if (context.player->maxMana > 0) mana = std::min(mana, context.player->maxMana);
    context.player->mana = mana;
    if (context.stats) context.stats->values[kStatMana] = mana;
}

void onGoldEvent(KivaServerEventContext& context, const KivaServerEvent& event) {
    std::int32_t gold = 0;
    if (!parseIntField(event.body, gold)) return;
    if (context.player) context.player->gold = gold;
    if (context.stats) context.stats->values[kStatGold] = gold;
}

void onLoseTargetEvent(KivaServerEventContext& context, const KivaServerEvent& event) {
    std::int32_t id = 0;
    if (!context.currentTargetId || !parseIntField(event.body, id) || *context.currentTargetId != id) return;
    *context.currentTargetId = -1;
    postStatusLine(context, eventText("game.msg.lose_target", "Target lost"));
}

void onFriendEvent(KivaServerEventContext& context, const KivaServerEvent& event, bool online) {
    if (!context.friends) return;
    const std::string name = withoutTrailing(converted(event), "\r\n ");
    if (name.empty()) return;
    if (online)
        onFriendOnline(*context.friends, name);
    else
        onFriendOffline(*context.friends, name);
}

void statusThenBagRefresh(KivaServerEventContext& context, std::string_view key, std::string_view fallback) {
    postStatusLine(context, eventText(key, fallback));
    if (context.bagRefresh) context.bagRefresh();
}

}  // namespace

bool parseIntField(const char* text, std::size_t length, std::int32_t& out) {
    const std::string_view rest = withoutTrailingColons(std::string_view(text ? text : "", text ? length : 0));
    return wholeNumber(rest, out);
}

bool parseIntPair(const char* text, std::size_t length, std::int32_t& first, std::int32_t& second) {
    const std::string_view all(text ? text : "", text ? length : 0);
    const std::size_t colon = all.find(':');
    if (colon == std::string_view::npos) return false;
    std::int32_t a = 0, b = 0;
    if (!wholeNumber(all.substr(0, colon), a) || !wholeNumber(withoutTrailingColons(all.substr(colon + 1)), b))
        return false;
    first = a;
    second = b;
    return true;
}

std::string eventText(std::string_view key, std::string_view fallback) { return tr(key, fallback); }

void postStatusLine(KivaServerEventContext& context, std::string_view text) {
    if (context.statusFeed) appendStatusFeedLine(*context.statusFeed, text);
}

void postBattleChatLine(KivaServerEventContext& context, std::string_view text) {
    if (context.chat && !text.empty()) addBattleChatMessage(*context.chat, text);
}

void postTeamChatLine(KivaServerEventContext& context, std::string_view text) {
    if (context.chat && !text.empty()) addChatMessage(*context.chat, 3, text);
}

void dispatchServerEvents(const char* text, std::size_t length, KivaMotionTable* motionTable,
                          const KivaServerEventSinks* sinks) {
    KivaServerEventContext context = sinks ? *sinks : KivaServerEventSinks{};
    context.motionTable = motionTable;
    runPass(context, text, length);
}

void dispatchServerEventsDetached(const char* text, std::size_t length, KivaServerEventSinks& sinks) {
    runPass(sinks, text, length);
}

void onServerEvent(KivaServerEventContext& context, const KivaServerEvent& event, KivaEventDuplicateFilter& filter) {
    if (event.code.size() != 2 || event.code[0] < '0' || event.code[0] > '5' || event.code[1] < '0' ||
        event.code[1] > '9')
        return;
    switch ((event.code[0] - '0') * 10 + (event.code[1] - '0')) {
        case 0:
            chatLine(context, 0, event);
            break;
        case 1:
            chatLine(context, 4, event);
            break;
        case 2:
            playSound(kSoundDiePlayer);
            break;
        case 3:
        case 9:
            onAttackEvent(context, event, filter);
            break;
        case 4:
            onHpEvent(context, event);
            break;
        case 5:
            playSound(kSoundDieMonster);
            break;
        case 6:
            onAreaChatEvent(context, event);
            break;
        case 7:
            onManaEvent(context, event);
            break;
        case 8:
            onBagSlotEvent(context, event);
            break;
        case 10:
            postStatusLine(context, converted(event) + eventText("game.msg.apsee_bag", " looks in your bag!"));
            break;
        case 11:
            postStatusLine(context,
                           eventText("game.msg.steal_item", " stole from you!") + " (" + converted(event) + ")");
            break;
        case 12:
            onLoseTargetEvent(context, event);
            break;
        case 13:
            onCastEffectEvent(context, event);
            playSound(kSoundSpellCast);
            break;
        case 14:
            onMarkEntityEvent(context, event, true);
            break;
        case 15:
            onMarkEntityEvent(context, event, false);
            break;
        case 16:
            onCastEffectEvent(context, event);
            playSound(kSoundShot);
            break;
        case 17:
            onSpellWordsEvent(context, event);
            break;
        case 18:
            onTimedTextEvent(context, event);
            break;
        case 19:
            onMonsterEffectEvent(context, event, filter);
            break;
        case 20:
            onMagicEyeEvent(context, event);
            break;
        case 21:
            onSkillUpEvent(context, event);
            break;
        case 22:
            onTileMarkEvent(context, event);
            break;
        case 23:
            postStatusLine(context, eventText("game.msg.mining_ok", "Вы нашли немного руды"));
            break;
        case 24:
            postStatusLine(context, eventText("game.msg.mining_failed", "Вы не смогли найти какой-либо руды"));
            break;
        case 25:
            postStatusLine(context, eventText("game.msg.fishing_ok", "Вы поймали рыбу"));
            break;
        case 26:
            postStatusLine(context, eventText("game.msg.fishing_failed", "Вы не смогли поймать рыбу"));
            break;
        case 27:
            statusThenBagRefresh(context, "game.msg.blacksmith_ok", "Новый предмет появился в сумке");
            break;
        case 28:
            statusThenBagRefresh(context, "game.msg.blacksmith_failed", "У вас ничего не получилось");
            break;
        case 29: {
            const std::string line = withoutTrailing(converted(event), "\r\n \t");
            if (!line.empty()) postStatusLine(context, line);
            break;
        }
        case 30:
            onFriendEvent(context, event, true);
            break;
        case 31:
            onFriendEvent(context, event, false);
            break;
        case 32:
            onGoldEvent(context, event);
            break;
        case 33:
            if (context.ambience) parseLightLevelEventAt(*context.ambience, event.body, context.nowMs);
            break;
        case 34:
            onDamageNumberEvent(context, event);
            break;
        case 35:
            onTeamInviteEvent(context, event);
            break;
        case 36:
            onTeamMemberJoinedEvent(context, event);
            break;
        case 37:
            onTeamMemberLeftEvent(context, event);
            break;
        case 38:
            onTeamDeletedEvent(context, event);
            break;
        case 39:
            onExperienceEvent(context, event);
            break;
        case 40:
            onAutolootMessageEvent(context, event);
            break;
        case 42:
            onBuffEvent(context, event);
            break;
        case 43:
            chatLine(context, 2, event);
            break;
        case 49:
            onTeamAutolootModeEvent(context, event);
            break;
        case 50:
            if (context.weather) onWeatherEvent(*context.weather, event.body);
            break;
        case 51:
            if (context.autoAction) {
                const std::string text = autoActionErrorText(*context.autoAction, event.body);
                if (!text.empty()) postStatusLine(context, text);
            }
            break;
        default:
            break;
    }
}
