#pragma once
// A zone's rectangle for its window's current size (anchors, size limits,
// aspect keeping), the size rules of windows, and whether a zone is visible.

#include "ui/model/content_sizes.hpp"
#include "ui/model/window_definition.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct KivaUiAnchorAxis {
    bool vertical = false;
    float design = 0;   // the window's design width or height
    float current = 0;  // the window rectangle's width or height
    float inset_start = 0;
    float inset_end = 0;
};

// Resolved rectangles of one window at one size, so that anchor chains and
// cycles cost one resolution per zone instead of one per path. A rectangle
// is kept with the length of the zone-anchor chain below it: it is reused at
// any depth from which that chain stays inside the depth limit, which gives
// exactly what an unmemoised walk would give.
struct KivaUiAnchorMemo {
    struct Entry {
        sf::FloatRect rect;
        int chain = -1;  // deepest zone-anchor step below the zone, relative; -1 none
    };
    std::unordered_map<std::size_t, Entry> by_zone;
    std::unordered_map<std::size_t, Entry> by_zone_and_depth;
    int deepest_step = -1;  // absolute depth of the deepest zone-anchor step seen
    // Anchors look zones up by name: the first two zones of each name (the
    // second stands in when the first is the anchored zone itself).
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> first_two;
    const void* names_of = nullptr;
    std::size_t names_count = 0;
};

struct KivaUiAnchorContext {
    const KivaUiWindowDefinition* window = nullptr;
    KivaUiAnchorAxis horizontal;
    KivaUiAnchorAxis vertical{true};
    int depth_limit = 1;  // number of zones + 1
    KivaUiAnchorMemo* memo = nullptr;
};

struct KivaUiZoneConditionContext {
    const KivaUiWindowDefinition* window = nullptr;
    const std::vector<KivaUiZoneDefinition>* zones = nullptr;
    // The truth of an item key for the item the window shows (or, in the
    // trade windows, the trade state's item); false when there is no item or
    // no loaded catalog. Filled by the runtime from the game data.
    std::function<bool(std::string_view key)> item_key_provider;
    std::function<bool(const std::string& key)> flag_provider;
    std::function<bool(const KivaUiZoneDefinition& zone)> toggle_state_provider;
    std::function<std::pair<int, int>(const std::string& currentKey, const std::string& maxKey)> value_provider;
};

sf::FloatRect zoneDesignRect(const KivaUiZoneDefinition& zone);
bool zoneHasAnchors(const KivaUiZoneDefinition& zone);
KivaUiAnchorContext makeAnchorContext(const KivaUiWindowDefinition& window, float currentW, float currentH);
sf::FloatRect resolveZoneAnchors(const KivaUiAnchorContext& context, const KivaUiZoneDefinition& zone, int depth);
sf::FloatRect anchoredZoneRect(const sf::FloatRect& windowRect, const KivaUiZoneDefinition& zone,
                               const KivaUiWindowDefinition& window);
// Fitted auto-action HUD zones take their size from sizes.
sf::FloatRect computeZoneRect(const KivaUiContentSizes& sizes, const sf::FloatRect& windowRect,
                              const KivaUiZoneDefinition& zone, const KivaUiWindowDefinition* window);
// computeZoneRect for every zone of the window, sharing one resolution memo.
std::vector<sf::FloatRect> computeWindowZoneRects(const KivaUiContentSizes& sizes, const sf::FloatRect& windowRect,
                                                  const KivaUiWindowDefinition& window);

// At least what the window's tab pages asked (tabContentMinSize).
sf::Vector2f windowMinimumSize(const KivaUiContentSizes& sizes, const KivaUiWindowDefinition& window);
sf::Vector2f clampWindowSize(const KivaUiContentSizes& sizes, const KivaUiWindowDefinition& window, float w, float h);
std::optional<sf::Vector2f> windowGraphicDesignSize(const KivaUiWindowDefinition& window);

bool isZoneVisible(const KivaUiZoneDefinition& zone, const KivaUiZoneConditionContext& context);
bool zoneConditionsHold(const KivaUiZoneDefinition& zone, const KivaUiZoneConditionContext& context);
bool evalZoneConditionKey(const std::string& key, const KivaUiZoneConditionContext& context);
const KivaUiZoneDefinition* findZoneInList(const std::vector<KivaUiZoneDefinition>& zones, std::string_view name);
