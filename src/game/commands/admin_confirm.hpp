#pragma once
// The administrator's punishment confirmation: its rules list and the two
// commands it confirms.

struct KivaGame;
struct KivaInputEvent;

// A wheel turn over the rules list; true when it scrolled.
bool scrollAdminRulesList(KivaGame& game, float delta);
// Any event for the rules list (row choice, its scroll bar); true when used.
bool handleAdminRulesListEvent(KivaGame& game, const KivaInputEvent& event);
void sendAdminBan(KivaGame& game);
void sendAdminSilence(KivaGame& game);
