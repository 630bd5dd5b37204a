#pragma once
// The administrator's punishment confirmation as the game screen draws it.

#include "widgets/draw_text_fn.hpp"

struct KivaAdminContext;
namespace sf {
class RenderWindow;
}

// Rules that apply to a punishment kind (0 ban, 1 silence).
int countAdminPunishmentRules(const KivaAdminContext& admin, int kind);
// The confirmation dialog with its rules list.
void drawAdminConfirmPopup(const KivaAdminContext& admin, sf::RenderWindow& window, const KivaDrawTextFn& drawText,
                           int kind, int ruleCount);
