#pragma once
// Clean-up filters run over every item sheet as it is loaded: transparent
// pixels lose their colour (and faint green fringes their alpha), and green
// keying spill is cut away or neutralised.

namespace sf {
class Image;
}

void sanitizeItemFringe(sf::Image& image, bool removeFringe);
// mode 0 off, 1 transparent, 2 despill; strength 0..100 (clamped).
void removeItemGreenSpill(sf::Image& image, int mode, int strength);
