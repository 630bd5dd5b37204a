#pragma once
// The perks panel of a perks zone: the perk sections with their levels and
// chosen options above, the options of the selected section with their
// checkboxes below, and an optional apply button.

#include "widgets/scroll_bar.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct KivaGame;
struct KivaPerkCatalog;
struct KivaStatAllocation;
struct KivaUiFontSet;
struct KivaUiGameDrawContext;
struct KivaUiRuntime;
struct KivaUiZoneDefinition;

// The scroll offsets of one perks zone, kept for the whole run.
struct KivaPerksPanelScroll {
    KivaScrollRange sections;
    KivaScrollRange options;
    int optionCount = 0;
    float sectionsContent = 0.f;
};
// Keyed by the surface key, a line feed and the zone name.
using KivaPerksScrollTable = std::map<std::string, KivaPerksPanelScroll>;

// "Уровень {0}" with the level.
std::string formatPerkLevel(std::int32_t level);

void drawPerksPanel(const KivaUiGameDrawContext& ctx, KivaPerksScrollTable& table, const std::string& surfaceKey,
                    const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaPerkCatalog& catalog,
                    const KivaStatAllocation& allocation, std::int32_t playerLevel);
// 0 outside the zone, 1 taken, 2 an option of a locked section, 3 apply.
int perksPanelHit(KivaPerksScrollTable& table, const std::string& surfaceKey, const KivaUiZoneDefinition& zone,
                  const sf::FloatRect& rect, float x, float y, const KivaPerkCatalog& catalog,
                  KivaStatAllocation* allocation, std::int32_t playerLevel, const KivaUiFontSet* fonts);
// The editor preview's press: the preview's own allocation at level 45; true
// when taken.
bool perksPanelPreviewHit(KivaPerksScrollTable& table, KivaStatAllocation& preview, const std::string& surfaceKey,
                          const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, float x, float y,
                          const KivaPerkCatalog& catalog, const KivaUiFontSet* fonts);
// False outside the zone; otherwise the list under the point scrolls.
bool scrollPerksPanel(KivaPerksScrollTable& table, const std::string& surfaceKey, const KivaUiZoneDefinition& zone,
                      const sf::FloatRect& rect, float x, float y, float delta);
std::uint64_t perksPanelStateHash(const KivaPerksScrollTable& table, const std::string& surfaceKey,
                                  const KivaStatAllocation& allocation);

// The perks zone's drawing, presses, wheel and digest; in the editor's preview
// under "editor:" keys with a preview allocation of its own at level 45.
void installPerksPanel(KivaGame& game, KivaUiRuntime& runtime);
