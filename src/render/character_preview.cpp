#include "render/character_preview.hpp"

#include "ui/runtime/draw_context.hpp"
#include "world/figures.hpp"
#include "world/texture_store.hpp"

#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <memory>

namespace {

constexpr int kStandBase = 480;  // first standing frame of the player figures

// The figure's standing frame fitted into the zone inset by 4; false when it cannot be drawn.
bool drawFigure(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, int race, int sex, int direction) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target || !ctx.textureStore) return false;
    const int figure = playerFigureIndex(race, sex);
    const int entry = kStandBase + figure * 80 + std::clamp(direction, 0, 7) * 10;
    if (figure < 0 || entry < 0 || entry >= kPlayerFrameCount) return false;
    const KivaFigureFrameRect& frame = playerPreviewFrames()[static_cast<std::size_t>(entry)];
    if (frame.width <= 0 || frame.height <= 0 || !loadPlayerFigureSheets(*ctx.textureStore, figure)) return false;
    const sf::Texture* sheet =
        figureSheetTextureByKey(*ctx.textureStore, static_cast<std::uint32_t>(figure), frame.sheet);
    if (!sheet || sheet->getSize().x == 0) return false;
    const sf::FloatRect box(rect.left + 4.f, rect.top + 4.f, std::max(rect.width - 8.f, 1.f),
                            std::max(rect.height - 8.f, 1.f));
    const float scale = std::min(box.width / static_cast<float>(frame.width),
                                 box.height / static_cast<float>(frame.height));
    sf::Sprite sprite(*sheet, {frame.x, frame.y, frame.width, frame.height});
    sprite.setScale(scale, scale);
    sprite.setPosition(box.left + (box.width - static_cast<float>(frame.width) * scale) / 2.f,
                       box.top + (box.height - static_cast<float>(frame.height) * scale) / 2.f);
    target->draw(sprite);
    return true;
}

}  // namespace

const KivaPlayerFrameTable& playerPreviewFrames() {
    static const std::unique_ptr<const KivaPlayerFrameTable> table = [] {
        auto built = std::make_unique<KivaPlayerFrameTable>();
        fillPlayerFrameTable(*built);
        return built;
    }();
    return *table;
}

const KivaMonsterFrameTable& monsterPreviewFrames() {
    static const std::unique_ptr<const KivaMonsterFrameTable> table = [] {
        auto built = std::make_unique<KivaMonsterFrameTable>();  // three zeroed blocks of 80 until filled
        fillMonsterFrameTable(*built);
        return built;
    }();
    return *table;
}

void drawCharacterPreviewText(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, int race, unsigned size,
                              const char* fontId) {
    if (!ctx.drawText) return;
    ctx.drawText(raceDisplayName(race), rect.left + 4.f, rect.top + 4.f, size, sf::Color(220, 225, 235), fontId);
}

void drawCharacterPreviewZone(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, int race, int sex,
                              const KivaUiZoneDefinition& zone) {
    if (drawFigure(ctx, rect, race, sex, zone.graphic_figure_dir)) return;
    drawCharacterPreviewText(ctx, rect, race, zone.font_px > 0 ? static_cast<unsigned>(zone.font_px) : 12u,
                             zone.font_id.empty() ? "default" : zone.font_id.c_str());
}
