#pragma once
// One zone of an open window: its graphic, then the draw entry of its kind's row.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/model/profile.hpp"
#include "world/item_instance.hpp"

struct KivaUiGameDrawContext;
struct KivaUiRuntime;

void drawZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
              const sf::FloatRect& rect, const KivaItemInstance* item, const std::string& zoneKey);

sf::Color zoneBackgroundColor(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                              const sf::FloatRect& rect, const KivaUiWindowDefinition& window,
                              std::optional<KivaUiColor> override);
std::string zoneGraphicSpec(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                            const KivaUiZoneDefinition& zone);
bool zoneBorderVisible(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                       const KivaUiZoneDefinition& zone);
int zoneFillAlpha(const KivaUiWindowDefinition& window, bool on);
int parseIndexSuffix(std::string_view name, std::string_view prefix);
int rotateFigureDirection(KivaUiZoneDefinition& zone, int step);

// Whether the zone is the one under the pointer this frame.
bool isZoneUnderPointer(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                        const KivaUiZoneDefinition& zone, const sf::FloatRect& rect);

// The zone's label in the current language, else its plain label.
const std::string& zoneLabelText(const KivaUiZoneDefinition& zone);

std::optional<int> raceGraphicValue(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone);
std::optional<std::string> zoneValueText(const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                                         const KivaUiGameDrawContext& ctx);
std::optional<std::string> itemZoneText(const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                                        const KivaItemInstance* item, const KivaUiGameDrawContext& ctx);
void drawEntityValueZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                         const KivaUiZoneDefinition& zone, const sf::FloatRect& rect);
// What an entity_value zone draws of the game: its value's text after every
// lookup, its placeholder and its edit, in the drawing language.
std::uint64_t entityValueZoneDigest(const KivaUiRuntime& rt, const KivaUiGameDrawContext& ctx,
                                    const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone);
