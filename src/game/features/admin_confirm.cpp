#include "game/features/admin_confirm.hpp"

// Minimal until the administrator's features are built: no rules are known.
int countAdminPunishmentRules(const KivaAdminContext&, int) { return 0; }

// Minimal until the administrator's features are built.
void drawAdminConfirmPopup(const KivaAdminContext&, sf::RenderWindow&, const KivaDrawTextFn&, int, int) {}
