#pragma once
// Events that change the player's own numbers and bag: hit points, one bag
// slot, a skill increase and new experience.

#include "game/events/server_events.hpp"

void onHpEvent(KivaServerEventContext& context, const KivaServerEvent& event);
void onBagSlotEvent(KivaServerEventContext& context, const KivaServerEvent& event);
void onSkillUpEvent(KivaServerEventContext& context, const KivaServerEvent& event);
void onExperienceEvent(KivaServerEventContext& context, const KivaServerEvent& event);
