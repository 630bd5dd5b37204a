#pragma once
// The name lists of the add-friend and admin windows (zone kind string_list):
// the friends' candidates or the admin's, and the value they fill in.

struct KivaGame;
struct KivaUiRuntime;

void installNameListZone(KivaGame& game, KivaUiRuntime& runtime);
