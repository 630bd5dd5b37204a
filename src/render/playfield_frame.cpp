#include "render/playfield_frame.hpp"

#include "world/local_walk_state.hpp"
#include "world/map_file.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/VertexArray.hpp>

// Minimal until render is built.
void drawPlayfieldFrame(const KivaPlayfieldDrawContext& c) {
    if (!c.target || !c.map) return;
    constexpr float kCell = 20.f;
    sf::VertexArray cells(sf::Quads);
    for (int y = c.firstRow; y < c.lastRow; ++y) {
        for (int x = c.firstColumn; x < c.lastColumn; ++x) {
            if (!isInsideMap(*c.map, x, y)) continue;
            const sf::Color colour = isMapCellBlocked(*c.map, x, y) ? sf::Color(52, 48, 58) : sf::Color(58, 92, 60);
            const float left = c.area.left + x * kCell - c.view.left;
            const float top = c.area.top + y * kCell - c.view.top;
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
    marker.setPosition(c.area.left + c.walk->drawX * kCell - c.view.left, c.area.top + c.walk->drawY * kCell - c.view.top);
    c.target->draw(marker);
}
