/*
 * Draws the marks on top of a figure and the reminder about free points. The marks come from the
 * id sets and blink phase of the floating-text layer plus the caller's paralysis value, while the
 * reminder depends only on its arguments.
 */
#include "render/figure_marks.hpp"

#include "base/localisation.hpp"
#include "base/text_util.hpp"
#include "render/floating_texts.hpp"
#include "world/texture_store.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>

namespace {
constexpr int kMarkSize = 60;
constexpr int kFixedMarkImage = 50;
}  // namespace

void drawTextureAt(sf::RenderTarget& target, const sf::Texture& texture, float x, float y, int width, int height) {
    sf::Sprite sprite(texture, {0, 0, width, height});
    sprite.setPosition(x, y);
    target.draw(sprite);
}

// A value of 1 gives image 15, 5 gives 11, and 8 or more stays at 8. The subtraction is done in 64
// bits because 16 minus a very low 32-bit value would overflow.
int paralysisMarkImage(std::int32_t paralysis) {
    return static_cast<int>(std::clamp<std::int64_t>(16 - static_cast<std::int64_t>(paralysis), 8, 15));
}

// Tests the same three conditions as drawFigureMarks and must be kept in step with it. Textures
// are not looked at, so true does not promise that something gets drawn.
bool figureMarksShow(const KivaFloatingTextLayer& layer, std::int32_t id, std::int32_t paralysis) {
    return paralysis != 0 || layer.marked.count(id) != 0 || layer.blinkMarked.count(id) != 0;
}

// Later marks cover earlier ones, with paralysis on top. A mark whose texture is null is skipped
// without affecting the others.
void drawFigureMarks(KivaFloatingTextLayer& layer, sf::RenderTarget& target, KivaTextureStore& textures,
                     std::int32_t id, float x, float y, std::int32_t paralysis) {
    if (layer.marked.count(id))
        if (const sf::Texture* t = mapImageTexture(textures, kFixedMarkImage))
            drawTextureAt(target, *t, x, y, kMarkSize, kMarkSize);
    if (layer.blinkMarked.count(id))
        if (const sf::Texture* t = magicImageTexture(textures, layer.blinkPhase))
            drawTextureAt(target, *t, x, y, kMarkSize, kMarkSize);
    if (paralysis != 0)
        if (const sf::Texture* t = magicImageTexture(textures, paralysisMarkImage(paralysis)))
            drawTextureAt(target, *t, x, y, kMarkSize, kMarkSize);
}

namespace {
constexpr unsigned kReminderTextSize = 22;

const std::string& reminderText() {
    return tr("game.playfield.free_points_reminder", "У вас есть свободные очки умений! Установите их!");
}
}  // namespace

// Uses the same text and size as drawFreePointsReminder. The outline adds one pixel on each side
// that is not counted here.
float freePointsReminderWidth(const sf::Font& font) {
    return sf::Text(decodeUtf8ToSfString(reminderText()), font, kReminderTextSize).getLocalBounds().width;
}

bool drawFreePointsReminder(sf::RenderTarget& target, const sf::Font& font, float centreX, float centreY,
                            std::int64_t hitPoints, std::int64_t freeStatPoints, std::int64_t freeSkillPoints) {
    if (hitPoints <= 0 || (freeStatPoints == 0 && freeSkillPoints == 0)) return false;
    drawOutlinedCentredText(target, font, reminderText(), kReminderTextSize, centreX, centreY);
    return true;
}
