/*
 * Turns parsed server events into motion, effects, overlay marks, bubbles, chat lines and sounds.
 * A handler parses the event body, maps entity ids through the snapshot where it needs to, and
 * passes the result to the sinks in the context. Sinks are optional, so each pointer is tested
 * before use. Attack and monster-effect events also go through the duplicate filter, which the
 * caller shares between events of one pass.
 */
#include "game/events/combat_events.hpp"

#include "game/chat/chat_history.hpp"
#include "game/chat/chat_replies.hpp"
#include "game/chat/event_chat_lines.hpp"
#include "net/reply_parsers.hpp"
#include "platform/code_pages.hpp"
#include "render/cast_effects.hpp"
#include "render/combat_effects.hpp"
#include "render/effect_anchors.hpp"
#include "render/floating_texts.hpp"
#include "render/overhead_bubbles.hpp"
#include "world/remote_motion.hpp"
#include "world/sound_bank.hpp"
#include "world/world_snapshot.hpp"

#include <climits>

namespace {

constexpr int kSoundSwordHit = 2;
constexpr int kSoundBow = 3;
constexpr int kSoundFishing = 12;

// A key seen before in this pass means the server repeated itself.
bool firstInPass(KivaEventDuplicateFilter& filter, const KivaServerEvent& event) {
    // The code is part of the key, so the same body under 03 and 09 counts as two events; insert
    // reports false for a repeat.
    return filter.insert(event.code + ":" + event.body).second;
}

// Bodies arrive in code page 1251, while chat and bubbles are given UTF-8.
std::string converted(const KivaServerEvent& event) { return cp1251ToUtf8(event.body.data(), event.body.size()); }

std::int64_t now(const KivaServerEventContext& context) { return static_cast<std::int64_t>(context.nowMs); }

std::int32_t eventEntity(const KivaServerEventContext& context, std::int32_t id) {
    // Without a snapshot there is nothing to resolve against, and the id is used as received.
    return context.world ? resolveSnapshotEntityId(id, *context.world) : id;
}

}  // namespace

void onAttackEvent(KivaServerEventContext& context, const KivaServerEvent& event, KivaEventDuplicateFilter& filter) {
    // The motion table is required: without it the attack has no sound or effect either.
    if (!context.motionTable) return;
    int attacker = 0, target = 0, type = 0;
    if (!parseIntPairOptThird(event.body.data(), event.body.size(), attacker, target, type)) return;
    // Filtered after parsing, so a malformed body never enters the filter, and before ids are
    // resolved, so the comparison is on the raw text.
    if (!firstInPass(filter, event)) return;
    attacker = eventEntity(context, attacker);
    target = eventEntity(context, target);
    // Both hit and miss events come here; the code comparison yields true for 03 and false for 09.
    onAttack(*context.motionTable, attacker, target, event.code == "03", type);
    if (type == 0)
        playSound(kSoundSwordHit);
    else if (type == 1 || type == 2)
        playSound(kSoundBow);
    // Types up to 2 end here with a sound at most. Type 1 plays the bow and starts no effect; type
    // 5 plays nothing here and starts one.
    if (!context.combatEffects || type <= 2) return;
    if (context.world && context.player) {
        // A local that lives for this call; its address is passed down, so the callee must not
        // keep it.
        KivaEffectPositionContext where;
        where.snapshot = context.world;
        where.motion = context.motionTable;
        where.walk = context.player;
        where.localId = context.localPlayerId;
        where.monsterEffects = context.monsterEffects;
        startCombatEffectForAttack(*context.combatEffects, attacker, target, type, &where);
    } else {
        // Without both snapshot and player there are no positions to offer, and the effect starts
        // with a null context.
        startCombatEffectForAttack(*context.combatEffects, attacker, target, type, nullptr);
    }
}

void onCastEffectEvent(KivaServerEventContext& context, const KivaServerEvent& event) {
    std::int32_t id = 0;
    // Zero and negative ids are dropped before they reach id resolution.
    if (!parseIntField(event.body, id) || id <= 0) return;
    if (context.castEffects) startCastEffect(*context.castEffects, eventEntity(context, id), context.nowMs);
}

void onMarkEntityEvent(KivaServerEventContext& context, const KivaServerEvent& event, bool firstSet) {
    std::int32_t id = 0;
    if (!context.overlay || !parseIntField(event.body, id)) return;
    id = eventEntity(context, id);
    if (firstSet)
        markEntity(*context.overlay, id);
    else
        markEntityBlink(*context.overlay, id);
}

void onSpellWordsEvent(KivaServerEventContext& context, const KivaServerEvent& event) {
    const std::string line = converted(event);
    std::int32_t speaker = 0;
    std::string words;
    // With a speaker, the words go to a bubble and the battle chat. A line that does not split is
    // kept whole as a battle chat line, without a bubble.
    if (parseSpeakerLine(line, speaker, words)) {
        if (context.bubbles) showSpellWordsBubble(*context.bubbles, speaker, words, now(context));
        postBattleChatLine(context, words);
    } else if (context.chat && !line.empty()) {
        addBattleChatMessage(*context.chat, line);
    }
}

void onMonsterEffectEvent(KivaServerEventContext& context, const KivaServerEvent& event,
                          KivaEventDuplicateFilter& filter) {
    int first = 0, second = 0, type = 0;
    if (!parseIntTriple(event.body.data(), event.body.size(), first, second, type)) return;
    if (!firstInPass(filter, event)) return;
    if (context.combatEffects) startMonsterCombatEffect(*context.combatEffects, first, second, type);
}

void onDamageNumberEvent(KivaServerEventContext& context, const KivaServerEvent& event) {
    std::int32_t entity = 0, value = 0;
    if (context.overlay && parseIntPair(event.body, entity, value))
        addDamageNumber(*context.overlay, eventEntity(context, entity), value, now(context));
}

void onAreaChatEvent(KivaServerEventContext& context, const KivaServerEvent& event) {
    const std::string line = converted(event);
    std::int32_t speaker = 0;
    std::string text;
    // Same split as for spell words, but into channel 1: the speaker's id goes to the bubble and
    // the chat gets the text without it.
    if (parseSpeakerLine(line, speaker, text)) {
        if (context.chat) addChatMessage(*context.chat, 1, text);
        if (context.bubbles) showChatBubble(*context.bubbles, speaker, text, now(context));
    } else if (context.chat && !line.empty()) {
        addChatMessage(*context.chat, 1, line);
    }
}

void onTimedTextEvent(KivaServerEventContext& context, const KivaServerEvent& event) {
    if (context.overlay) showCentreMessage(*context.overlay, converted(event), now(context));
    // Runs even when there is no overlay to show the message on.
    if (context.statsRefresh) context.statsRefresh();
}

void onTileMarkEvent(KivaServerEventContext& context, const KivaServerEvent& event) {
    std::int32_t x = 0, y = 0;
    if (context.overlay && parseIntPair(event.body, x, y)) addGroundMark(*context.overlay, x, y);
    // Outside the condition above, so the sound plays even when the body does not parse or no
    // overlay exists.
    playSound(kSoundFishing);
}
