#pragma once
// Geometry of a tab host: the strip, the content area, the visible tabs and
// the scroll arrows, and where a page's window is placed in the content.
// Drawing, hit testing and the editor all lay a host out with this, so what
// is drawn is what is hit.

#include "ui/runtime/tabs/tab_state.hpp"

#include <SFML/Graphics/Font.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Width in pixels of a UTF-8 title at a character size.
using KivaUiTabMeasureFn = std::function<float(std::string_view text, unsigned size)>;

// An estimate from the character count, for when no font is known.
float defaultTabMeasure(std::string_view text, unsigned size);
// Measures with the font; the estimate when the font is null.
KivaUiTabMeasureFn tabMeasureWithFont(const sf::Font* font);

sf::FloatRect snapRect(const sf::FloatRect& rect);

const KivaUiWindowDefinition* findWindowDefinitionIn(const std::vector<KivaUiWindowDefinition>* windows,
                                                     std::string_view name);
bool isCloseButtonZone(const KivaUiZoneDefinition& zone);

std::string tabTitle(const KivaUiTabPage& page, int pageIndex, int language,
                     const std::vector<KivaUiWindowDefinition>* windows);

KivaUiTabStripLayout layoutTabStrip(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                                    const KivaUiTabMeasureFn& measure, float scroll, int language,
                                    const std::vector<KivaUiWindowDefinition>* windows);

sf::FloatRect tabPageFitRect(const sf::FloatRect& content, const KivaUiWindowDefinition* window, KivaUiTabPageFit fit);

struct KivaUiTabHostFit {
    bool needed = false;
    float zoneW = 0.f, zoneH = 0.f;
    float windowW = 0.f, windowH = 0.f;
};

KivaUiTabHostFit computeTabHostFit(const KivaUiZoneDefinition& zone, const KivaUiWindowDefinition& window,
                                   const std::vector<KivaUiWindowDefinition>* windows,
                                   const KivaUiTabMeasureFn& measure, int language);
bool growTabHostToFit(KivaUiZoneDefinition& zone, KivaUiWindowDefinition& window,
                      const std::vector<KivaUiWindowDefinition>* windows, const KivaUiTabMeasureFn& measure,
                      int language);
// The largest window size the window's tab hosts need for their
// native_full pages; (0, 0) when none needs anything.
sf::Vector2f tabContentWindowMinSize(const KivaUiWindowDefinition& window,
                                     const std::vector<KivaUiWindowDefinition>* windows,
                                     const KivaUiTabMeasureFn& measure, int language);
