#include "game/commands/admin_confirm.hpp"

#include "game/commands/dispatcher.hpp"

// Minimal until the admin tools are built: the list is empty.
bool scrollAdminRulesList(KivaGame&, float) { return false; }
// Minimal until the admin tools are built.
bool handleAdminRulesListEvent(KivaGame&, const KivaInputEvent&) { return false; }
// The popup's OK runs the command its buttons would.
void sendAdminBan(KivaGame& game) { (void)dispatchGameCommand(game, "game:admin:ban"); }
void sendAdminSilence(KivaGame& game) { (void)dispatchGameCommand(game, "game:admin:silence"); }
