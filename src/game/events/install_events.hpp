#pragma once
// The events feature's slots and rows: the chat zones, the chat macro texts the chat macro
// zones draw, its server event codes and the chat's control actions.

struct KivaGame;
struct KivaUiGameDrawHooks;
struct KivaUiRuntime;

void installEvents(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks);
// The chat lines and area chat other features use through the game's links.
void linkChatForFeatures(KivaGame& game);
// Chat zones (kind chat_all) draw as chat windows.
void fillChatZoneRow(KivaGame& game, KivaUiRuntime& runtime);
