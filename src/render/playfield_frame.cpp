#include "render/playfield_frame.hpp"

#include "base/settings.hpp"
#include "render/playfield_view.hpp"
#include "world/frame_predicates.hpp"
#include "world/local_walk_state.hpp"
#include "world/map_file.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/Graphics/View.hpp>

#include <algorithm>

namespace {

void setCameraView(const KivaPlayfieldDrawContext& c) {
    sf::View view(c.view);
    if (c.windowWidth != 0 && c.windowHeight != 0) {
        const float w = static_cast<float>(std::max(c.windowWidth, 1u));
        const float h = static_cast<float>(std::max(c.windowHeight, 1u));
        const KivaPlayfieldLetterbox box =
            computePlayfieldLetterbox(c.area.width, c.area.height, getVisSizeX(), getVisSizeY());
        const float pw = static_cast<float>(gameAreaPixelWidth()) * box.scaleX;
        const float ph = static_cast<float>(gameAreaPixelHeight()) * box.scaleY;
        view.setViewport({(c.area.left + box.offsetX) / w, (c.area.top + box.offsetY) / h, pw / w, ph / h});
    }
    c.target->setView(view);
}

}  // namespace

// Minimal until render is built.
void drawPlayfieldFrame(const KivaPlayfieldDrawContext& c) {
    if (!c.target || !c.map) return;
    setCameraView(c);
    if (c.clearFirst) c.target->clear(sf::Color(30, 30, 36, 255));
    constexpr float kCell = 20.f;
    sf::VertexArray cells(sf::Quads);
    for (int y = c.firstRow; y < c.lastRow; ++y) {
        for (int x = c.firstColumn; x < c.lastColumn; ++x) {
            if (!isInsideMap(*c.map, x, y)) continue;
            const sf::Color colour = isMapCellBlocked(*c.map, x, y) ? sf::Color(52, 48, 58) : sf::Color(58, 92, 60);
            const float left = x * kCell;
            const float top = y * kCell;
            cells.append({{left, top}, colour});
            cells.append({{left + kCell, top}, colour});
            cells.append({{left + kCell, top + kCell}, colour});
            cells.append({{left, top + kCell}, colour});
        }
    }
    c.target->draw(cells);
    if (!c.walk) return;
    sf::CircleShape marker(8.f);
    marker.setOrigin(8.f, 8.f);
    marker.setFillColor(sf::Color(230, 200, 90));
    marker.setPosition(c.walk->drawX * kCell, c.walk->drawY * kCell);
    c.target->draw(marker);
}
