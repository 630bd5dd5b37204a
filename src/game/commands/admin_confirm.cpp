#include "game/commands/admin_confirm.hpp"

#include "game/commands/dispatcher.hpp"

// The popup's OK runs the command its buttons would.
void sendAdminBan(KivaGame& game) { (void)dispatchGameCommand(game, "game:admin:ban"); }
void sendAdminSilence(KivaGame& game) { (void)dispatchGameCommand(game, "game:admin:silence"); }
