#pragma once
// The admin tools' slots in the interface: the values its windows edit,
// the setstat choice the stats zone shows, the name lists and the chat
// history preview's size.

struct KivaGame;
struct KivaUiRuntime;
struct KivaUiGameDrawHooks;

void installAdminHooks(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks);
