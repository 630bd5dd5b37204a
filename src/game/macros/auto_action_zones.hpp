#pragma once
// The auto-action zones (fish options, ores, crystal colours and sizes, the
// hotkeys and the running display), their hit tests, the HUD's size, the
// fish option drop-down and the auto actions' popups.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <string>

struct KivaGame;
struct KivaInputEvent;
struct KivaUiGameDrawContext;
struct KivaUiZoneDefinition;
namespace sf {
class Font;
}
#include "ui/runtime/transient_popups.hpp"

void drawAutoActionZone(const KivaGame& game, const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                        const sf::FloatRect& rect);
std::string autoActionZoneCommandAt(const KivaGame& game, const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                                    float x, float y);
sf::Vector2f autoActionHudContentSize(const KivaGame& game, const KivaUiZoneDefinition& zone);
std::uint64_t autoActionStateSignature(const KivaGame& game);
// The fish option drop-down for fish kind `kind`, under its row ("fish") or
// its HUD cell (`hudCell`); without a zone rectangle at a fixed place.
void openFishDropdown(KivaGame& game, int kind, bool hudCell, const sf::FloatRect* zoneRect, float rowHeight,
                      float screenBottom);
bool handleFishDropdownEvent(KivaGame& game, const KivaInputEvent& event, float x, float y);
void addAutoActionTransients(KivaGame& game, KivaUiTransientList& list, float width, float height,
                             const sf::Font* dropdownFont);
