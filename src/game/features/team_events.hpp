#pragma once
// Server events about the player's team: joining, members coming and going,
// the team's end, autoloot reports and the team's autoloot setting. Each
// change is told on the team chat channel.

#include "game/core/server_event_context.hpp"

void onTeamInviteEvent(KivaServerEventContext& context, const KivaServerEvent& event);
void onTeamMemberJoinedEvent(KivaServerEventContext& context, const KivaServerEvent& event);
void onTeamMemberLeftEvent(KivaServerEventContext& context, const KivaServerEvent& event);
void onTeamDeletedEvent(KivaServerEventContext& context, const KivaServerEvent& event);
void onAutolootMessageEvent(KivaServerEventContext& context, const KivaServerEvent& event);
void onTeamAutolootModeEvent(KivaServerEventContext& context, const KivaServerEvent& event);

// Codes 35-38, 40 and 49.
void registerTeamEvents(KivaEventRegistry& events);
