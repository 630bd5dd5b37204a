#pragma once
// What the server's friend news does to the friends list.

struct KivaEventRegistry;

// Codes 30 (a friend came online) and 31 (went offline).
void registerFriendsEvents(KivaEventRegistry& events);
