/*
 * Maps numbered server events to their handlers and holds the short handlers for mana, gold,
 * target loss and notices. registerPlayfieldAndChatEvents fills the registry with rows sharing one
 * signature of context, event and duplicate filter; lambdas adapt handlers that take fewer
 * arguments. A dispatched handler writes to whichever sinks the context carries: player values,
 * stats, chat, status line, effects or sounds. Values shown in two places, such as mana and gold,
 * are written to both the player and the stored stats.
 */
#include "game/events/event_rows.hpp"

#include "game/core/server_event_context.hpp"
#include "game/chat/chat_history.hpp"
#include "game/events/combat_events.hpp"
#include "render/magic_eye.hpp"
#include "game/events/player_events.hpp"
#include "base/text_util.hpp"
#include "net/reply_parsers.hpp"
#include "platform/text_trim.hpp"
#include "render/ambience.hpp"
#include "render/weather.hpp"
#include "world/local_walk_state.hpp"
#include "world/player_stats.hpp"
#include "world/sound_bank.hpp"

#include <algorithm>
#include <string>

namespace {

using Context = KivaServerEventContext;
using Event = KivaServerEvent;
using Filter = KivaEventDuplicateFilter;

constexpr int kSoundDiePlayer = 4;
constexpr int kSoundDieMonster = 8;
constexpr int kSoundShot = 9;
constexpr int kSoundSpellCast = 10;

void chatLine(Context& context, KivaChatTab channel, const Event& event) {
    // An empty body adds no line, so the chat gets no blank entries.
    if (context.chat && !event.body.empty()) addChatMessage(*context.chat, channel, eventBodyText(event));
}

void onManaEvent(Context& context, const Event& event, Filter&) {
    std::int32_t mana = 0;
    // The player is required here because its maximum bounds the value; the stored stats are
    // optional.
    if (!context.player || !parseIntField(event.body, mana)) return;
    mana = std::max(mana, 0);
    // The upper bound applies once a maximum is known. With a maximum of 50, a body of 80 gives 50
    // and -5 gives 0; with a maximum of 0, 80 stays 80.
    if (context.player->maxMana > 0) mana = std::min(mana, context.player->maxMana);
    context.player->mana = mana;
    if (context.stats) context.stats->values[kStatMana] = mana;
}

void onGoldEvent(Context& context, const Event& event, Filter&) {
    std::int32_t gold = 0;
    // A body that does not parse leaves both copies untouched. Unlike mana, gold is stored as
    // received, and either sink works without the other.
    if (!parseIntField(event.body, gold)) return;
    if (context.player) context.player->gold = gold;
    if (context.stats) context.stats->values[kStatGold] = gold;
}

void onLoseTargetEvent(Context& context, const Event& event, Filter&) {
    std::int32_t id = 0;
    // Acts when the id equals the current target. If the player has already switched from 7 to 9,
    // a late event for 7 changes nothing and posts no line.
    if (!context.currentTargetId || !parseIntField(event.body, id) || *context.currentTargetId != id) return;
    *context.currentTargetId = -1;
    postStatusLine(context, eventText("game.msg.lose_target", "Target lost"));
}

void onServerNotice(Context& context, const Event& event, Filter&) {
    // Held in a local because the trimmed line is a view and must not outlive its text.
    const std::string text = eventBodyText(event);
    const std::string_view line = trimmedView(text, "", "\r\n \t");
    if (!line.empty()) postStatusLine(context, line);
}

// Used for success and failure of smithing alike, so the bag is read again in both cases. The line
// is posted first, and a missing refresh hook is skipped.
void statusThenBagRefresh(Context& context, std::string_view key, std::string_view fallback) {
    postStatusLine(context, eventText(key, fallback));
    if (context.bagRefresh) context.bagRefresh();
}

}  // namespace

// The row number selects the handler, not the chat channel: event 0 goes to channel 0, event 1 to
// channel 4 and event 43 to channel 2. Rows 3 and 9 share onAttackEvent, which tells them apart by
// the event's code. A new handler that needs duplicate suppression must take the filter from its
// row; the lambdas here leave it unnamed and drop it.
void registerPlayfieldAndChatEvents(KivaEventRegistry& events) {
    addEventRows(
        events, "events",
        {
            {0, [](Context& c, const Event& e, Filter&) { chatLine(c, 0, e); }},
            {1, [](Context& c, const Event& e, Filter&) { chatLine(c, 4, e); }},
            {2, [](Context&, const Event&, Filter&) { playSound(kSoundDiePlayer); }},
            {3, onAttackEvent},
            {4, [](Context& c, const Event& e, Filter&) { onHpEvent(c, e); }},
            {5, [](Context&, const Event&, Filter&) { playSound(kSoundDieMonster); }},
            {6, [](Context& c, const Event& e, Filter&) { onAreaChatEvent(c, e); }},
            {7, onManaEvent},
            {8, [](Context& c, const Event& e, Filter&) { onBagSlotEvent(c, e); }},
            {9, onAttackEvent},
            {10,
             [](Context& c, const Event& e, Filter&) {
                 // The event body comes first and the phrase follows it, so the phrase's leading
                 // space separates the two.
                 postStatusLine(
                     c, joinEventText(eventBodyText(e), eventText("game.msg.apsee_bag", " looks in your bag!")));
             }},
            {11,
             [](Context& c, const Event& e, Filter&) {
                 postStatusLine(c,
                                eventText("game.msg.steal_item", " stole from you!") + " (" + eventBodyText(e) + ")");
             }},
            {12, onLoseTargetEvent},
            {13,
             [](Context& c, const Event& e, Filter&) {
                 onCastEffectEvent(c, e);
                 // Played even if the handler above returned early, for example on an id that does
                 // not parse. Row 16 differs from this one in its sound alone.
                 playSound(kSoundSpellCast);
             }},
            {14, [](Context& c, const Event& e, Filter&) { onMarkEntityEvent(c, e, true); }},
            {15, [](Context& c, const Event& e, Filter&) { onMarkEntityEvent(c, e, false); }},
            {16,
             [](Context& c, const Event& e, Filter&) {
                 onCastEffectEvent(c, e);
                 playSound(kSoundShot);
             }},
            {17, [](Context& c, const Event& e, Filter&) { onSpellWordsEvent(c, e); }},
            {18, [](Context& c, const Event& e, Filter&) { onTimedTextEvent(c, e); }},
            {19, onMonsterEffectEvent},
            {20, [](Context& c, const Event& e, Filter&) { onMagicEyeEvent(c, e); }},
            {21, [](Context& c, const Event& e, Filter&) { onSkillUpEvent(c, e); }},
            {22, [](Context& c, const Event& e, Filter&) { onTileMarkEvent(c, e); }},
            {23, [](Context& c, const Event&,
                    Filter&) { postStatusLine(c, eventText("game.msg.mining_ok", "Вы нашли немного руды")); }},
            {24,
             [](Context& c, const Event&, Filter&) {
                 postStatusLine(c, eventText("game.msg.mining_failed", "Вы не смогли найти какой-либо руды"));
             }},
            {25, [](Context& c, const Event&,
                    Filter&) { postStatusLine(c, eventText("game.msg.fishing_ok", "Вы поймали рыбу")); }},
            {26, [](Context& c, const Event&,
                    Filter&) { postStatusLine(c, eventText("game.msg.fishing_failed", "Вы не смогли поймать рыбу")); }},
            {27, [](Context& c, const Event&,
                    Filter&) { statusThenBagRefresh(c, "game.msg.blacksmith_ok", "Новый предмет появился в сумке"); }},
            {28, [](Context& c, const Event&,
                    Filter&) { statusThenBagRefresh(c, "game.msg.blacksmith_failed", "У вас ничего не получилось"); }},
            {29, onServerNotice},
            {32, onGoldEvent},
            {33,
             [](Context& c, const Event& e, Filter&) {
                 // The event time goes along with the body, so the light change is tied to this
                 // pass's clock.
                 if (c.ambience) parseLightLevelEvent(*c.ambience, e.body, c.nowMs);
             }},
            {34, [](Context& c, const Event& e, Filter&) { onDamageNumberEvent(c, e); }},
            {39, [](Context& c, const Event& e, Filter&) { onExperienceEvent(c, e); }},
            {43, [](Context& c, const Event& e, Filter&) { chatLine(c, 2, e); }},
            {50,
             [](Context& c, const Event& e, Filter&) {
                 if (c.weather) onWeatherEvent(*c.weather, e.body);
             }},
        });
}

void onMagicEyeEvent(KivaServerEventSinks& context, const KivaServerEvent& event) {
    // Both the eye state and the map are needed; without either the event is ignored.
    if (!context.magicEye || !context.map) return;
    // The eye is placed from the player's drawn position; with no player, 0.5, 0.5 stands in for
    // it.
    const sf::Vector2f player =
        context.player ? sf::Vector2f(context.player->drawX, context.player->drawY) : sf::Vector2f(0.5f, 0.5f);
    // A context time of 0 counts as unset and the current clock is read instead, so the eye's
    // timing does not start from zero.
    applyMagicEye(*context.magicEye, event.body, *context.map, player, context.nowMs ? context.nowMs : nowMs());
}
