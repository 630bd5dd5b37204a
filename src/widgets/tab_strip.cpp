/*
 * Lays out, hit-tests and draws a horizontal row of square buttons. The hit tests and the drawing
 * take each button's place from tabStripTabRect, so they agree on where it lies; tabStripWidth
 * adds up the same sizes on its own and has to follow a change to that layout. Nothing is cached:
 * rectangles are worked out from the strip's fields at each call, so new tabs or a moved origin
 * count at once.
 */
#include "widgets/tab_strip.hpp"

#include "widgets/rect_draw.hpp"

#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>

sf::FloatRect tabStripTabRect(const KivaTabStrip& s, int index) {
    // An index out of range gives an empty rectangle, which contains no point.
    if (index < 0 || index >= static_cast<int>(s.tabs.size())) return {};
    float x = s.originX + s.padX;
    // With the default sizes, origin 0 and a separator after tab 0, tab 2 starts at 2 + (28 + 4 +
    // 8) + (28 + 4) = 74.
    for (int i = 0; i < index; ++i)
        x += s.tabSize + s.gap + (s.tabs[static_cast<std::size_t>(i)].separatorAfter ? s.separatorWidth : 0.f);
    return {x, s.originY + s.padY, s.tabSize, s.tabSize};
}

float tabStripWidth(const KivaTabStrip& s) {
    // Taken apart because size() - 1 would wrap round on an empty strip.
    if (s.tabs.empty()) return 2.f * s.padX;
    float w =
        s.padX * 2.f + static_cast<float>(s.tabs.size()) * s.tabSize + static_cast<float>(s.tabs.size() - 1) * s.gap;
    // A separator after the last tab adds nothing, as it is not drawn either. Three default tabs
    // with one separator between them take 4 + 84 + 8 + 8 = 104.
    for (std::size_t i = 0; i + 1 < s.tabs.size(); ++i)
        if (s.tabs[i].separatorAfter) w += s.separatorWidth;
    return w;
}

int tabStripIndexAt(const KivaTabStrip& s, float x, float y) {
    for (int i = 0; i < static_cast<int>(s.tabs.size()); ++i) {
        const sf::FloatRect r = tabStripTabRect(s, i);
        // Points in the gaps and on the separators belong to no tab.
        if (r.contains(x, y)) return i;
    }
    return -1;
}

int tabStripIdAt(const KivaTabStrip& s, float x, float y) {
    const int i = tabStripIndexAt(s, x, y);
    return i < 0 ? -1 : s.tabs[static_cast<std::size_t>(i)].id;
}

bool tabStripTextAt(const KivaTabStrip& s, float x, float y, std::string& hintKey, std::string& hintText) {
    const int i = tabStripIndexAt(s, x, y);
    // On a miss both outputs keep what they held. A disabled tab still gives its hint.
    if (i < 0) return false;
    hintKey = s.tabs[static_cast<std::size_t>(i)].hintKey;
    hintText = s.tabs[static_cast<std::size_t>(i)].hintText;
    return true;
}

void setTabStripTabs(KivaTabStrip& s, std::vector<KivaTabStripTab> tabs) { s.tabs = std::move(tabs); }

void drawTabStrip(const KivaTabStrip& s, sf::RenderTarget& target, const KivaTextureForPath& textureFor, float mouseX,
                  float mouseY) {
    const int hovered = tabStripIndexAt(s, mouseX, mouseY);
    for (int i = 0; i < static_cast<int>(s.tabs.size()); ++i) {
        const KivaTabStripTab& tab = s.tabs[static_cast<std::size_t>(i)];
        const sf::FloatRect r = tabStripTabRect(s, i);
        sf::Color fill = s.fillColor, line = s.outlineColor;
        // Disabled is tested first, so such a tab shows no hover look.
        if (!tab.enabled) {
            fill = s.disabledFillColor;
            line = s.disabledOutlineColor;
        } else if (i == hovered) {
            fill = s.hoverFillColor;
            line = s.hoverOutlineColor;
        }
        drawOutlinedRect(target, r, fill, line);
        if (textureFor && !tab.iconPath.empty()) {
            if (const sf::Texture* tex = textureFor(tab.iconPath)) {
                sf::Sprite sp(*tex);
                const sf::Vector2u ts = tex->getSize();
                // Stretches the texture to an iconSize square whatever its proportions; the 1
                // guards against dividing by an empty texture's size.
                sp.setScale(s.iconSize / static_cast<float>(std::max(ts.x, 1u)),
                            s.iconSize / static_cast<float>(std::max(ts.y, 1u)));
                const float inset = (s.tabSize - s.iconSize) / 2.f;
                sp.setPosition(r.left + inset, r.top + inset);
                if (!tab.enabled) sp.setColor(sf::Color(255, 255, 255, 110));
                target.draw(sp);
            }
        }
        if (tab.separatorAfter && i + 1 < static_cast<int>(s.tabs.size())) {
            // With the defaults the line stands 8 past the tab's right edge, within the 12 left
            // before the next tab.
            drawRect(target, {r.left + r.width + s.gap + s.separatorWidth / 2.f, r.top + 2.f, 1.f, s.tabSize - 4.f},
                     s.separatorColor, sf::Color::Transparent);
        }
    }
}
