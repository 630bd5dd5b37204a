#pragma once
// Events that make the playfield move and speak: attacks, casts, monster
// effects, marks over figures and tiles, damage numbers, bubbles for area
// chat and spoken spell words, and the short centre text.

#include "game/events/server_events.hpp"

// 03 (a hit) and 09 (a miss).
void onAttackEvent(KivaServerEventContext& context, const KivaServerEvent& event, KivaEventDuplicateFilter& filter);
// 13 and 16: the cast glow only; the caller plays the sound.
void onCastEffectEvent(KivaServerEventContext& context, const KivaServerEvent& event);
// 14 marks into the first set, 15 into the second.
void onMarkEntityEvent(KivaServerEventContext& context, const KivaServerEvent& event, bool firstSet);
void onSpellWordsEvent(KivaServerEventContext& context, const KivaServerEvent& event);
void onMonsterEffectEvent(KivaServerEventContext& context, const KivaServerEvent& event,
                          KivaEventDuplicateFilter& filter);
void onDamageNumberEvent(KivaServerEventContext& context, const KivaServerEvent& event);
void onAreaChatEvent(KivaServerEventContext& context, const KivaServerEvent& event);
void onTimedTextEvent(KivaServerEventContext& context, const KivaServerEvent& event);
void onTileMarkEvent(KivaServerEventContext& context, const KivaServerEvent& event);
