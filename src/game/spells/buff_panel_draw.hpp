#pragma once
// The buff panel over the game: the framed grid of buff icons with their
// remaining time, and the hint of the buff under the pointer.

#include "game/spells/spell_services.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>
#include <string>
#include <vector>

namespace sf {
class Font;
class Texture;
}  // namespace sf
struct KivaGame;
struct KivaItemCatalog;
struct KivaItemGraphics;
struct KivaTooltipHover;
struct KivaUiGameFrameInputs;

// What the interface hands the panel each frame; any part may be missing.
struct KivaBuffPanelDrawContext {
    const std::vector<KivaBuffEntry>* buffs = nullptr;
    const KivaItemCatalog* catalog = nullptr;
    const KivaItemGraphics* graphics = nullptr;         // source rectangles of item graphics
    std::function<int(int)> spriteFor;                  // item index -> graphic
    std::function<const sf::Texture*(int)> textureFor;  // graphic -> texture
    KivaDrawTextFn drawText;
    const sf::Font* font = nullptr;  // measures the hint's lines
    sf::Vector2f pointer{-100000.f, -100000.f};
    KivaTooltipHover* tooltip = nullptr;
};

// "59s" below a minute, whole minutes ("1m") from there.
std::string buffTimerText(int seconds);
// Cell k of the panel's grid, an icon square.
sf::FloatRect buffPanelCellRect(const KivaBuffPanelOptions& options, int cell);
// The first of the c x r cells that holds the point, or -1.
int buffPanelCellAt(const KivaBuffPanelOptions& options, float x, float y);
void drawBuffPanel(sf::RenderTarget& target, const KivaBuffPanelOptions& options,
                   const KivaBuffPanelDrawContext& context);
// The frame's buff panel drawer with the game's buffs and options.
void fillBuffPanelDrawer(KivaGame& game, KivaUiGameFrameInputs& in);
