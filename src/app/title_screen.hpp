#pragma once
// The title screen and the character list: a 1600 x 900 design space scaled
// uniformly into the logical screen, drawn every frame from the application.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>

namespace sf {
class RenderTarget;
}
struct KivaInputEvent;
struct KivaApplication;
struct KivaTextField;

struct KivaDesignMapping {
    float scale = 1.f;
    float offsetX = 0.f;
    float offsetY = 0.f;
};

// Rectangles of the title and character screens, in design units.
inline const sf::FloatRect kTitleProfileRect{520.f, 78.f, 420.f, 28.f};
inline const sf::FloatRect kTitleScaleRect{820.f, 142.f, 160.f, 34.f};
// The centred prompt box (the layout reset question).
inline sf::FloatRect promptBoxRect() { return {580.f, 375.f, 440.f, 150.f}; }
inline const sf::FloatRect kTitleAccountRect{520.f, 214.f, 280.f, 32.f};
inline const sf::FloatRect kTitlePasswordRect{520.f, 268.f, 244.f, 32.f};
inline const sf::FloatRect kTitleShowPasswordRect{764.f, 268.f, 36.f, 32.f};
inline const sf::FloatRect kTitleRussianRect{520.f, 142.f, 120.f, 34.f};
inline const sf::FloatRect kTitleEnglishRect{660.f, 142.f, 120.f, 34.f};
inline const sf::FloatRect kTitlePreloadRect{520.f, 312.f, 280.f, 18.f};
inline const sf::FloatRect kTitlePlayRect{520.f, 410.f, 240.f, 64.f};
inline const sf::FloatRect kTitleUiEditorRect{520.f, 500.f, 240.f, 64.f};
inline const sf::FloatRect kTitleParticleEditorRect{520.f, 640.f, 240.f, 48.f};
inline const sf::FloatRect kTitleErrorRect{520.f, 300.f, 560.f, 220.f};
// Centred on the box's bottom inside it, not hanging below its edge.
inline const sf::FloatRect kTitleErrorOkRect{720.f, 460.f, 160.f, 44.f};
inline const sf::FloatRect kCharEnterRect{420.f, 520.f, 260.f, 44.f};
inline const sf::FloatRect kCharLogoutRect{720.f, 520.f, 160.f, 44.f};
inline constexpr std::size_t kTitleFieldMaxBytes = 120;

KivaDesignMapping letterboxFit(unsigned logicalWidth, unsigned logicalHeight);
sf::Vector2f screenToLogicalPoint(const KivaDesignMapping& m, sf::Vector2f point);
sf::FloatRect logicalToScreenRect(const KivaDesignMapping& m, const sf::FloatRect& rect);
// The 1600 x 900 design view, letterboxed into a target of `size` logical pixels.
void applyLetterboxView(sf::RenderTarget& target, const KivaDesignMapping& m, sf::Vector2u size);

// One "*" per byte unless shown; the stored text never changes.
KivaTextField maskedTextFieldCopy(const KivaTextField& field, bool showPassword);

// The title's per-pass work, drawn or not: the focused field's key repeat
// and the popups open over the screen.
void tickTitleScreen(KivaApplication& app);
void drawTitle(KivaApplication& app);
void drawCharacterList(KivaApplication& app);
// Pointer moves, releases and typed characters for the account and password
// fields of the title screen.
bool titleTextFieldEvent(KivaApplication& app, const KivaInputEvent& event);
// Input of both screens for an event nothing in game took; true when used.
bool handleTitleInput(KivaApplication& app, const KivaInputEvent& event);
