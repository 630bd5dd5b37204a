#pragma once
// The server event codes the events feature answers: chat lines, the
// sounds of deaths, the playfield's effects and marks, the player's numbers
// and bag, the notices of gathering and crafting, the magic eye, the light
// and the weather.

struct KivaEventRegistry;
struct KivaServerEvent;
struct KivaServerEventSinks;

void registerPlayfieldAndChatEvents(KivaEventRegistry& events);

// A magic-eye sighting: shown around the player on the current map.
void onMagicEyeEvent(KivaServerEventSinks& context, const KivaServerEvent& event);
