#pragma once
// The server event codes the events feature answers: chat lines, the
// sounds of deaths, the playfield's effects and marks, the player's numbers
// and bag, the notices of gathering and crafting, the magic eye, the light
// and the weather.

struct KivaEventRegistry;

void registerPlayfieldAndChatEvents(KivaEventRegistry& events);
