#pragma once
// The administrator's punishment confirmation popup: a dimmed screen, the
// command that will be sent and the chosen rules, each scrolled on its own.

#include "widgets/draw_text_fn.hpp"
#include "widgets/scroll_bar.hpp"

#include <SFML/System/Vector2.hpp>

struct KivaAdminContext;
struct KivaGame;
struct KivaInputEvent;
struct KivaUiFontSet;
struct KivaUiProfile;
struct KivaUiZoneDefinition;
namespace sf {
class RenderWindow;
}

// Which of the popup's two bars the pointer drags.
enum class KivaAdminConfirmDrag { none, text, rules };

// The popup's two scrolled areas.
struct KivaAdminConfirmScroll {
    KivaScrollRange textRange;
    KivaScrollRange rulesRange;
    KivaScrollBar textBar;
    KivaScrollBar rulesBar;
    KivaAdminConfirmDrag dragMode = KivaAdminConfirmDrag::none;
};

// The rules list zone of the first admin_ban (or admin_silence) window whose
// look the popup borrows; null when there is none.
const KivaUiZoneDefinition* findPunishmentRulesZone(const KivaUiProfile& profile, bool isBan);

void drawAdminConfirmPopup(sf::RenderWindow& window, const KivaDrawTextFn& drawText, const KivaUiFontSet* fonts,
                           const KivaAdminContext& admin, KivaAdminConfirmScroll& scroll, bool isBan,
                           const KivaUiZoneDefinition* styleZone);
// True when the wheel scrolled the command text or the rules.
bool adminConfirmPopupWheel(sf::Vector2f pointer, float delta, const KivaAdminContext& admin,
                            const KivaUiFontSet* fonts, KivaAdminConfirmScroll& scroll, bool isBan, sf::Vector2f screen,
                            const KivaUiZoneDefinition* styleZone);
// True when the event pressed, dragged or let go of one of the two bars.
bool adminConfirmPopupMouse(const KivaInputEvent& event, sf::Vector2f pointer, const KivaAdminContext& admin,
                            const KivaUiFontSet* fonts, KivaAdminConfirmScroll& scroll, bool isBan, sf::Vector2f screen,
                            const KivaUiZoneDefinition* styleZone);

// The open popup of the game: a wheel event, and any event for its bars.
bool scrollAdminRulesList(KivaGame& game, const KivaInputEvent& event);
bool handleAdminRulesListEvent(KivaGame& game, const KivaInputEvent& event);
