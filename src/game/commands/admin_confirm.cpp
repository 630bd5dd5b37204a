#include "game/commands/admin_confirm.hpp"

// Minimal until the admin tools are built: the list is empty.
bool scrollAdminRulesList(float) { return false; }
// Minimal until the admin tools are built.
bool handleAdminRulesListEvent(const tavri::platform::KivaInputEvent&) { return false; }
// Minimal until the admin tools are built.
void sendAdminBan() {}
// Minimal until the admin tools are built.
void sendAdminSilence() {}
