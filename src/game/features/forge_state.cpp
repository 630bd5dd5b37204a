#include "game/features/forge_state.hpp"

bool isForgeSelectionActive(const KivaForgeState& forge) { return forge.selectionActive; }
void endForgeSelection(KivaForgeState& forge) { forge.selectionActive = false; }

void resetForgeState(KivaForgeState& forge) { forge = KivaForgeState{}; }

// Minimal until the forge is built: there is no search field yet.
bool handleForgeSearchEvent(KivaForgeState&, const KivaInputEvent&, sf::Vector2f, sf::Vector2u, const sf::Font*,
                            unsigned) {
    return false;
}
