#pragma once
// Whether two texture stores hold a player figure's sheets on the card with
// the same pixels.

#include "world/texture_store.hpp"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cstdint>

namespace tavri::test {

inline bool sameFigureSheets(const KivaTextureStore& want, const KivaTextureStore& got, int figure) {
    for (int s = 0; s < kPlayerFigureSheetCount; ++s) {
        const sf::Texture* a = figureSheetTextureByKey(want, static_cast<std::uint32_t>(figure), s);
        const sf::Texture* b = figureSheetTextureByKey(got, static_cast<std::uint32_t>(figure), s);
        if (!a || !b) return false;
        const sf::Image x = a->copyToImage(), y = b->copyToImage();
        if (x.getSize() != y.getSize() ||
            !std::equal(x.getPixelsPtr(), x.getPixelsPtr() + x.getSize().x * x.getSize().y * 4, y.getPixelsPtr()))
            return false;
    }
    return true;
}

}  // namespace tavri::test
