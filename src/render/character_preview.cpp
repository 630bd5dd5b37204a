/*
 * Draws a race's standing figure scaled into a user interface zone, with the race's name as the
 * fallback. drawCharacterPreviewZone tries drawFigure first, which picks a frame from the two
 * shared tables, loads the matching sheets and reports false at the first thing it lacks. Nothing
 * has been drawn when it returns false, so the name does not end up over a partial figure.
 */
#include "render/character_preview.hpp"

#include "render/figure_frames.hpp"
#include "ui/runtime/draw_context.hpp"
#include "world/figures.hpp"
#include "world/texture_store.hpp"
#include "world/world_snapshot.hpp"

#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <memory>

namespace {

// The tint of the monster figures that stand for a race: red in the lowest byte.
std::int32_t raceTint(int race) {
    // Packs red 255, green 80 and blue 40 into one number, 2642175.
    if (race == 18) return 255 | (80 << 8) | (40 << 16);
    if (race == 19) return 139 | (90 << 8) | (43 << 16);
    return 0;
}

// The figure's standing frame fitted into the zone inset by 4; false when it cannot be drawn.
bool drawFigure(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, int race, int sex, int direction) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target || !ctx.textureStore) return false;
    KivaVrEntity entity;
    entity.dir = std::clamp(direction, 0, 7);
    entity.race = race;
    const bool monster = figureOfRace(race, sex).monster;
    // One field serves two purposes: a tint for monster figures, the sex for player figures. The
    // monster test must therefore come before it is filled.
    entity.sexOrColor = monster ? raceTint(race) : sex;
    const KivaFigureFrame frame = selectFigureFrame(entity, entity.dir, 0, 0.f, 0.f, playerPreviewFrames().data(),
                                                    monsterPreviewFrames().data(), -1.f, false);
    if (frame.rect.width <= 0 || frame.rect.height <= 0) return false;
    const sf::Texture* sheet = nullptr;
    // Monster sheets are found by figure kind, player sheets by figure number; in both cases they
    // are loaded before the texture is looked up.
    if (frame.monster) {
        const KivaFigureDescriptor kind = figureKindOf(entity);
        if (!loadFigureSheets(*ctx.textureStore, kind)) return false;
        sheet = figureSheetTexture(*ctx.textureStore, kind, frame.rect.sheet);
    } else {
        if (frame.figure < 0 || !loadPlayerFigureSheets(*ctx.textureStore, frame.figure)) return false;
        sheet = figureSheetTextureByKey(*ctx.textureStore, static_cast<std::uint32_t>(frame.figure), frame.rect.sheet);
    }
    if (!sheet || sheet->getSize().x == 0) return false;
    // The box is at least 8 by 8, so a zone smaller than the two insets still gives a positive
    // scale.
    const sf::FloatRect box(rect.left + 4.f, rect.top + 4.f, std::max(rect.width - 8.f, 8.f),
                            std::max(rect.height - 8.f, 8.f));
    const float width = static_cast<float>(frame.rect.width);
    const float height = static_cast<float>(frame.rect.height);
    // The smaller ratio keeps the proportions and fits both sides. A 32 by 32 frame in a 64 by 96
    // box is doubled to 64 by 64 and gets 16 pixels above and below.
    const float scale = std::min(box.width / width, box.height / height);
    sf::Sprite sprite(*sheet, {frame.rect.x, frame.rect.y, frame.rect.width, frame.rect.height});
    sprite.setScale(scale, scale);
    sprite.setPosition(box.left + (box.width - width * scale) / 2.f, box.top + (box.height - height * scale) / 2.f);
    sf::RenderStates states;
    // The call yields the blend mode for this figure, so it has to precede the draw.
    states.blendMode = figureSpriteColor(sprite, entity, false);
    target->draw(sprite, states);
    return true;
}

}  // namespace

const KivaPlayerFrameTable& playerPreviewFrames() {
    // The static is initialised once, even with several threads calling, and the table sits on the
    // heap, so the returned reference holds until the program ends.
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
    // Without a text callback the zone stays empty.
    if (!ctx.drawText) return;
    ctx.drawText(raceDisplayName(race), rect.left + 4.f, rect.top + 4.f, size, sf::Color(220, 225, 235), fontId);
}

void drawCharacterPreviewZone(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, int race, int sex,
                              const KivaUiZoneDefinition& zone) {
    if (drawFigure(ctx, rect, race, sex, zone.graphic_figure_dir)) return;
    // A zone without a positive font size gets 12, and one without a font id gets "default".
    drawCharacterPreviewText(ctx, rect, race, zone.font_px > 0 ? static_cast<unsigned>(zone.font_px) : 12u,
                             zone.font_id.empty() ? "default" : zone.font_id.c_str());
}
