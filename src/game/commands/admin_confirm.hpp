#pragma once
// The administrator's punishment confirmation: its rules list and the two
// commands it confirms.

namespace tavri::platform {
struct KivaInputEvent;
}

// A wheel turn over the rules list; true when it scrolled.
bool scrollAdminRulesList(float delta);
// Any event for the rules list (row choice, its scroll bar); true when used.
bool handleAdminRulesListEvent(const tavri::platform::KivaInputEvent& event);
void sendAdminBan();
void sendAdminSilence();
