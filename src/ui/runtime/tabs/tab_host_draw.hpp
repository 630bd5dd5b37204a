#pragma once
// Drawing a tab host zone: background, border, content graphic, the tabs in
// their style with titles, graphics and state colours, the scroll arrows,
// the separator and the active page (its own zones or the window it shows).

#include <SFML/Graphics/Rect.hpp>

#include <string>
#include <string_view>

#include "ui/model/profile.hpp"
#include "ui/runtime/tabs/tab_state.hpp"

struct KivaUiGameDrawContext;

void drawTabHostZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                     const KivaUiZoneDefinition& zone, const sf::FloatRect& rect);

struct KivaUiTabGraphicChoice {
    std::string graphic;         // possibly empty
    bool stateSpecific = false;  // the active or hover graphic, not the common one
};
KivaUiTabGraphicChoice tabGraphicFor(const KivaUiZoneDefinition& zone, bool active, bool hovered, bool pressed);

// The tab lies on the line next to the content area.
bool tabTouchesContentEdge(const sf::FloatRect& strip, const KivaUiTabRect& tab, KivaUiTabPlacement placement);

// The context's zone key prefix and the zone's name; empty without a prefix.
std::string zoneStateKey(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone);
