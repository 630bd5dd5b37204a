/*
 * Keeps a strip's tabs, sizes, colours and origin in one plain struct that the free functions read
 * and setTabStripTabs refills. The mouse position and the texture lookup come in with each call,
 * so the strip stores no hover state and holds no textures.
 */
#pragma once
// A row of square icon buttons with separators, hover and disabled looks and
// a hover hint per button (the editors' toolbars).

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <functional>
#include <string>
#include <vector>

struct KivaTabStripTab {
    // tabStripIdAt returns -1 for a miss, so a tab with that id could not be told from none.
    int id = 0;
    std::string iconPath;
    std::string hintKey;
    std::string hintText;
    bool enabled = true;
    // Widens the space before the next tab by separatorWidth; without effect on the last tab.
    bool separatorAfter = false;
};

struct KivaTabStrip {
    std::vector<KivaTabStripTab> tabs;
    float tabSize = 28.f;
    // Centred in the tab: the defaults leave (28 - 20) / 2 = 4 on each side.
    float iconSize = 20.f;
    float gap = 4.f;
    float separatorWidth = 8.f;
    float padX = 2.f, padY = 2.f;
    sf::Color fillColor{48, 54, 68, 230};
    sf::Color hoverFillColor{70, 88, 120, 240};
    sf::Color disabledFillColor{40, 44, 52, 180};
    sf::Color outlineColor{100, 110, 130, 255};
    sf::Color hoverOutlineColor{160, 185, 230, 255};
    sf::Color disabledOutlineColor{70, 76, 88, 255};
    sf::Color separatorColor{90, 100, 120, 180};
    // The strip's top left corner, outside the padding, in the same coordinates as the mouse
    // position.
    float originX = 0.f, originY = 0.f;
};

using KivaTextureForPath = std::function<const sf::Texture*(const std::string&)>;

sf::FloatRect tabStripTabRect(const KivaTabStrip& strip, int index);
float tabStripWidth(const KivaTabStrip& strip);
int tabStripIndexAt(const KivaTabStrip& strip, float x, float y);
int tabStripIdAt(const KivaTabStrip& strip, float x, float y);
bool tabStripTextAt(const KivaTabStrip& strip, float x, float y, std::string& hintKey, std::string& hintText);
void drawTabStrip(const KivaTabStrip& strip, sf::RenderTarget& target, const KivaTextureForPath& textureFor,
                  float mouseX, float mouseY);
void setTabStripTabs(KivaTabStrip& strip, std::vector<KivaTabStripTab> tabs);
