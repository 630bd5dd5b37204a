#include "game/features/admin_confirm.hpp"

// Minimal until the administrator's features are built: no rules are known.
int countAdminPunishmentRules(int) { return 0; }

// Minimal until the administrator's features are built.
void drawAdminConfirmPopup(sf::RenderWindow&, const KivaDrawTextFn&, int, int) {}
