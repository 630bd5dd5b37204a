/*
 * Applies event bodies about the player to the state the context points at, and words them for the
 * status line and battle chat. The context's pointers and callbacks may be null, so a handler
 * tests those it uses. The hit point and bag handlers write client state; the skill and experience
 * handlers just post text.
 */
#include "game/events/player_events.hpp"

#include "game/chat/event_chat_lines.hpp"
#include "net/reply_parsers.hpp"
#include "platform/code_pages.hpp"
#include "world/item_instance.hpp"
#include "world/local_walk_state.hpp"
#include "world/player_stats.hpp"
#include "world/world_snapshot.hpp"

#include <algorithm>
#include <string>

namespace {

// Skill indexes run from 0 to 13.
constexpr int kSkillCount = 14;

}  // namespace

void onHpEvent(KivaServerEventContext& context, const KivaServerEvent& event) {
    std::int32_t hp = 0;
    if (!context.player || !parseIntField(event.body, hp)) return;
    KivaLocalWalkState& player = *context.player;
    // Must run before player.hp is overwritten, and uses the raw number: falling from 20 to -5 is
    // reported as a loss of 25.
    if (hp < player.hp) {
        // In 64 bits: a body far below zero must not wrap the loss around.
        const std::int64_t loss = static_cast<std::int64_t>(player.hp) - hp;
        const std::string text =
            joinEventText(joinEventText(eventText("game.msg.hp_lost", "Вы потеряли "), std::to_string(loss)),
                          eventText("game.msg.hp_lost_suffix", " HP"));
        postBattleChatLine(context, text);
        postStatusLine(context, text);
    }
    // The stored value is held between 0 and the maximum, once a maximum is known: with maxHp 100,
    // a body of 130 stores 100 and -5 stores 0.
    std::int32_t value = std::max(hp, 0);
    if (player.maxHp > 0) value = std::min(value, player.maxHp);
    player.hp = value;
    if (context.stats) context.stats->values[kStatHp] = value;
    // The entity's own number is changed here just for death; other values are left alone.
    if (context.localEntity && value <= 0) context.localEntity->hp = 0;
}

void onBagSlotEvent(KivaServerEventContext& context, const KivaServerEvent& event) {
    std::int32_t slot = 0, stdId = 0;
    if (!context.bagSlots || !parseIntPair(event.body, slot, stdId)) return;
    if (slot < 0 || slot >= kBagSlotCount) return;
    KivaItemInstance& item = (*context.bagSlots)[static_cast<std::size_t>(slot)];
    // Wiping first keeps nothing of the former item, and is all that a stdId of 0 needs to empty
    // the slot.
    item = KivaItemInstance{};
    if (stdId != 0) {
        item.StdIdx = stdId;
        applyStdIdRanges(item);
        // Ids 1000 to 2199 are stacks, which need no bag refresh; one left with no count by its id
        // becomes an empty slot.
        const bool stack = stdId >= 1000 && stdId <= 2199;
        if (stack && item.Count == 0) item = KivaItemInstance{};
        // The event carries no durability or properties: ask for the whole bag.
        if (!stack && context.bagRefresh) context.bagRefresh();
    }
    // Called for emptied slots too, after the slot has been written.
    if (context.bagSlotChanged) context.bagSlotChanged(slot, stdId);
}

void onSkillUpEvent(KivaServerEventContext& context, const KivaServerEvent& event) {
    std::int32_t index = 0;
    if (!parseIntField(event.body, index) || index < 0 || index >= kSkillCount) return;
    // The index picks the text: 3 looks up game.msg.skillup.3.
    const std::string text = eventText("game.msg.skillup." + std::to_string(index), "Skill increased");
    postStatusLine(context, text);
    postBattleChatLine(context, text);
}

void onExperienceEvent(KivaServerEventContext& context, const KivaServerEvent& event) {
    // The body is shown as text, not parsed as a number; it is only converted to UTF-8.
    const std::string text = joinEventText(eventText("game.msg.new_exp", "New experience: "),
                                           cp1251ToUtf8(event.body.data(), event.body.size()));
    postStatusLine(context, text);
    postBattleChatLine(context, text);
}
