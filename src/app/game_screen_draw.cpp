// Drawing the game screen, layer by layer.
#include "app/game_screen_draw.hpp"

#include "app/application.hpp"
#include "app/base/logical_screen.hpp"
#include "app/base/settings.hpp"
#include "app/walking.hpp"
#include "render/playfield_frame.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/View.hpp>

#include <algorithm>
#include <cmath>

KivaVisibleCells visibleCells(const KivaApplication& app) {
    KivaVisibleCells v;
    if (!app.map) return v;
    const sf::FloatRect view = cameraViewRect(app);
    const int c0 = static_cast<int>(std::floor(view.left / kCellPixels));
    const int r0 = static_cast<int>(std::floor(view.top / kCellPixels));
    const int spanX = static_cast<int>(std::ceil(view.width / kCellPixels));
    const int spanY = static_cast<int>(std::ceil(view.height / kCellPixels));
    v.firstColumn = std::max(c0 - 2, 0);
    v.firstRow = std::max(r0 - 2, 0);
    v.lastColumn = std::min(c0 + spanX + 5, app.map->width);
    v.lastRow = std::min(r0 + spanY + 5, app.map->height);
    return v;
}

void drawGame(KivaApplication& app) {
    sf::RenderWindow& window = *app.window;
    const sf::Vector2u size = logicalTargetSize(window);
    window.setView(sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y))));

    const KivaVisibleCells cells = visibleCells(app);
    KivaPlayfieldDrawContext context;
    context.target = &window;
    context.map = app.map.get();
    context.walk = &app.shell.walk;
    context.view = cameraViewRect(app);
    context.area = playfieldArea(app);
    context.firstColumn = cells.firstColumn;
    context.firstRow = cells.firstRow;
    context.lastColumn = cells.lastColumn;
    context.lastRow = cells.lastRow;
    context.offline = !isConnected(app.shell);
    drawPlayfieldFrame(context);

    // The latest notice; the status feed with its timed lines comes later.
    if (!app.shell.notice.empty() && app.drawText && app.hasDefaultFont)
        app.drawText(app.shell.notice, 12.f, static_cast<float>(size.y) - 28.f, 15, sf::Color(245, 235, 200, 255),
                     nullptr);

    if (getShowLoopSyncRtt() && app.hasDefaultFont && app.drawText) {
        const float x = static_cast<float>(size.x) - 138.f - 6.f;
        sf::RectangleShape box({138.f, 18.f});
        box.setPosition(x, 6.f);
        box.setFillColor(sf::Color(10, 14, 22, 210));
        window.draw(box);
        const long fps = std::max(0L, std::lround(app.framesPerSecond));
        app.drawText("fps:" + std::to_string(fps), x + 4.f, 7.f, 13, sf::Color(190, 220, 255, 255), nullptr);
    }
    window.display();
}
