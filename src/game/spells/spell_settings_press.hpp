#pragma once
// A spell panel settings zone as the interface reaches it: its drawing and
// a left press on it, handed to the settings page with a fresh spell context.

#include "platform/input_event.hpp"
#include "ui/model/zone_definition.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

struct KivaGame;
struct KivaUiGameDrawContext;

// True when the settings page took the press.
bool spellPanelSettingsPress(KivaGame& game, sf::Vector2f point, const KivaUiZoneDefinition& zone,
                             const sf::FloatRect& zoneRect, const sf::Font* font);
void drawSpellPanelSettingsZoneOf(KivaGame& game, const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                                  const sf::FloatRect& zoneRect);
// The page's frame work: the colour dialogs' key repeat, the edited value
// field's key repeat and the held step button's repeat.
void tickSpellPanelSettingsPage(KivaGame& game, const sf::Font* font);

// Around each drawing of the interface in game: the page counts as shown
// only while the last drawing drew it, and a page no longer drawn ends what
// it was doing (`endSpellPanelSettingsPage`).
void beginSpellSettingsPageDraw(KivaGame& game);
void endSpellSettingsPageDraw(KivaGame& game);
// A press before anything routes it: one off the page ends the edit of a
// value field, so the keys go where the press put the caret.
void endSpellSettingsEditOnPressOutside(KivaGame& game, const KivaInputEvent& event);
// The game's end: the page ends as above, so nothing of it reaches the next
// game.
void leaveSpellPanelSettingsPage(KivaGame& game);
