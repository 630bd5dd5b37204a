#pragma once
// The forge window's selection and its recipe search field.

#include <SFML/System/Vector2.hpp>

#include <cstdint>

namespace sf {
class Font;
}
struct KivaInputEvent;

// Minimal until the forge is built: the selection flag, the recipe list's
// scroll offset and the recipe list filters kept with the settings.
struct KivaForgeState {
    bool selectionActive = false;
    float recipeScroll = 0.f;
    bool haveMaterialsFilter = false;
    std::uint16_t categoryFilterMask = 0;
    bool otherFilter = false;
};

bool isForgeSelectionActive(const KivaForgeState& forge);
void endForgeSelection(KivaForgeState& forge);
// Back to a closed forge with nothing chosen.
void resetForgeState(KivaForgeState& forge);
// The search field takes the event; true when used.
bool handleForgeSearchEvent(KivaForgeState& forge, const KivaInputEvent& event, sf::Vector2f pointer,
                            sf::Vector2u logicalSize, const sf::Font* font, unsigned size);
