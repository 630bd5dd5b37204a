#pragma once
// Marks laid over a figure's sprite (the server's fixed and blinking marks,
// paralysis) and the centred reminder that unspent points wait.

#include <cstdint>

namespace sf {
class Font;
class RenderTarget;
class Texture;
}  // namespace sf

struct KivaFloatingTextLayer;
struct KivaTextureStore;

// The texture's rectangle (0, 0, width, height) with its top-left at (x, y).
void drawTextureAt(sf::RenderTarget& target, const sf::Texture& texture, float x, float y, int width, int height);

// Magic image of a paralysis value: 16 - p kept within 8..15.
int paralysisMarkImage(std::int32_t paralysis);

// Whether any mark lies over the figure.
bool figureMarksShow(const KivaFloatingTextLayer& layer, std::int32_t id, std::int32_t paralysis);
// (x, y) is the sprite's top-left corner.
void drawFigureMarks(KivaFloatingTextLayer& layer, sf::RenderTarget& target, KivaTextureStore& textures,
                     std::int32_t id, float x, float y, std::int32_t paralysis);

// The reminder line's width in the font it is drawn with.
float freePointsReminderWidth(const sf::Font& font);
// True when the reminder was drawn.
bool drawFreePointsReminder(sf::RenderTarget& target, const sf::Font& font, float centreX, float centreY,
                            std::int64_t hitPoints, std::int64_t freeStatPoints, std::int64_t freeSkillPoints);
