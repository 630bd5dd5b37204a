#pragma once
// The game interface's bodies behind the runtime's window and popup slots:
// what a freshly opened window asks for, the item a zone shows at a point,
// and the popups of the game's own panels.

#include "ui/model/window_definition.hpp"
#include "ui/runtime/transient_popups.hpp"
#include "world/item_instance.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <optional>

struct KivaFeatureContext;
struct KivaGame;

// Brings a window that has just opened up to date (stats, known spells,
// friends) and puts the caret into its focus zone.
void onWindowOpened(KivaGame& game, const KivaUiWindowDefinition& window);
// The item instance a game zone shows at the point, or none.
std::optional<KivaItemInstance> itemAtZonePoint(KivaFeatureContext& c, const KivaUiWindowDefinition& window,
                                                const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect,
                                                sf::Vector2f point);
// Appends the popups of the spell HUD, buff panel, auto actions, chat,
// feature windows and game menus for the pointer at (x, y).
void collectGamePopups(KivaGame& game, KivaUiTransientList& list, float x, float y);
