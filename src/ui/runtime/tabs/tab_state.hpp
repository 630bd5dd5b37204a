#pragma once
// What the running interface remembers of tab hosts: the active page and
// strip scroll offset of every host (never saved), kept by the runtime; the
// smallest content size tab pages asked of a window lives in the model's
// content sizes, where the window minimum size reads it. Also the records
// that the strip layout, drawing and input of tab hosts exchange.

#include "ui/model/profile.hpp"
#include "ui/model/content_sizes.hpp"
#include "ui/model/zone_definition.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct KivaUiTabState {
    std::int32_t activePage = 0;
    float stripScroll = 0.f;  // counted in tabs
};

// Keyed by window key and zone name.
using KivaUiTabStates = std::unordered_map<std::string, KivaUiTabState>;

struct KivaUiTabRect {
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
    std::int32_t page = 0;
};

struct KivaUiTabStripLayout {
    sf::FloatRect strip{};
    sf::FloatRect content{};
    std::vector<KivaUiTabRect> tabs;
    bool scrollable = false;
    sf::FloatRect backArrow{};
    sf::FloatRect forwardArrow{};
    bool horizontal = true;
    bool rotated = false;
};

// Hosts in the running interface share one entry per window name, so copies
// of a window show the same page.
std::string tabWindowKey(std::string_view windowSystemName);

std::int32_t getActiveTab(const KivaUiTabStates& store, std::string_view windowKey, std::string_view zoneName);
void setActiveTab(KivaUiTabStates& store, std::string_view windowKey, std::string_view zoneName, std::int32_t page);
float tabStripScroll(const KivaUiTabStates& store, std::string_view windowKey, std::string_view zoneName);
void scrollTabStrip(KivaUiTabStates& store, std::string_view windowKey, std::string_view zoneName, float delta,
                    int tabCount);

// The look of a zone that has just become a tab host.
void resetTabHostDefaults(KivaUiZoneDefinition& zone);
// Fit of a linked page from a list position in KivaUiTabPageFit order.
void setTabPageFit(std::vector<KivaUiTabPage>& pages, int pageIndex, int listPosition);
