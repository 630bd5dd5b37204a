#include "render/playfield_frame.hpp"

#include "base/settings.hpp"
#include "render/camera.hpp"
#include "render/entity_pass.hpp"
#include "render/playfield_view.hpp"
#include "world/frame_predicates.hpp"
#include "world/local_walk_state.hpp"
#include "world/map_file.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/Graphics/View.hpp>

#include <algorithm>

namespace {

void setCameraView(const KivaPlayfieldDrawContext& c) {
    sf::View view(cameraViewRect(*c.camera, getVisSizeX(), getVisSizeY()));
    if (c.windowWidth != 0 && c.windowHeight != 0) {
        const float w = static_cast<float>(std::max(c.windowWidth, 1));
        const float h = static_cast<float>(std::max(c.windowHeight, 1));
        const KivaPlayfieldLetterbox box = computePlayfieldLetterbox(static_cast<float>(c.areaWidth),
                                                                     static_cast<float>(c.areaHeight), getVisSizeX(),
                                                                     getVisSizeY());
        const float pw = static_cast<float>(gameAreaPixelWidth()) * box.scaleX;
        const float ph = static_cast<float>(gameAreaPixelHeight()) * box.scaleY;
        view.setViewport({(static_cast<float>(c.areaLeft) + box.offsetX) / w,
                          (static_cast<float>(c.areaTop) + box.offsetY) / h, pw / w, ph / h});
    }
    c.target->setView(view);
}

}  // namespace

// Minimal until render is built.
void drawPlayfieldFrame(const KivaPlayfieldDrawContext& c) {
    if (!c.target || !c.map || !c.camera) return;
    setCameraView(c);
    if (c.clearFirst) c.target->clear(sf::Color(30, 30, 36, 255));
    constexpr float kCell = 20.f;
    sf::VertexArray cells(sf::Quads);
    for (int y = c.firstRow; y < c.endRow; ++y) {
        for (int x = c.firstCol; x < c.endCol; ++x) {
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
    KivaLabelAnchors anchors;
    anchors.reserve(32);
    drawEntityPass(c, anchors, true, true);
    drawLocalPlayer(c, anchors, true, true);
    if (c.showDummy) drawTrainingDummy(c, anchors);
    drawBowShots(c);
}
