/*
 * Settles the open punishment confirmation one event at a time: Escape first, then the rules list,
 * then the panel press, with OK ending in a dispatcher command picked by the punishment kind.
 */
#include "game/commands/game_screen.hpp"

#include "game/admin/admin_confirm.hpp"
#include "game/game.hpp"
#include "platform/input_checks.hpp"
#include "platform/input_event.hpp"

#include <SFML/Window/Keyboard.hpp>

// The popup's OK runs the command its buttons would.
void sendAdminBan(KivaGame& game) { (void)dispatchGameCommand(game, "game:admin:ban"); }
void sendAdminSilence(KivaGame& game) { (void)dispatchGameCommand(game, "game:admin:silence"); }

bool answerAdminPunishConfirm(KivaGame& game, const KivaInputEvent& event, KivaDialogPress press) {
    bool& open = game.admin.punishConfirmOpen;
    if (!open) return false;
    if (isKeyPress(event, sf::Keyboard::Escape)) {
        open = false;
        return true;
    }
    if (scrollAdminRulesList(game, event)) return true;
    if (handleAdminRulesListEvent(game, event)) return true;
    // An event the list took has already returned, so its press cannot close the popup.
    if (press != KivaDialogPress::None) open = false;
    if (press == KivaDialogPress::Ok) {
        if (game.admin.punishKind == KivaPunishKind::silence)
            sendAdminSilence(game);
        else
            sendAdminBan(game);
    }
    return true;
}
