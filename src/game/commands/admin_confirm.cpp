#include "game/commands/admin_confirm.hpp"

// Minimal until the admin tools are built: the list is empty.
bool scrollAdminRulesList(KivaGame&, float) { return false; }
// Minimal until the admin tools are built.
bool handleAdminRulesListEvent(KivaGame&, const KivaInputEvent&) { return false; }
// Minimal until the admin tools are built.
void sendAdminBan(KivaGame&) {}
// Minimal until the admin tools are built.
void sendAdminSilence(KivaGame&) {}
