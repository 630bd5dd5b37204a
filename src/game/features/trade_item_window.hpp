#pragma once
// Before a click binding opens a trade listing (type 24) or bought-item
// (type 25) window: the trade state's prepared item.

#include "ui/model/window_definition.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include "world/item_instance.hpp"

#include <optional>

struct KivaGame;
struct KivaFeatureContext;
struct KivaTradeState;

// The listed item for a listing window type, the bought one for a purchase
// window type; none while it holds no item.
std::optional<KivaItemInstance> tradeTypeItem(const KivaTradeState& trade, KivaUiWindowType type);

// True when the window may open with the prepared item.
bool prepareTradeItemWindow(KivaFeatureContext& c, KivaUiWindowType type, const KivaUiWindowDefinition& window,
                            const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, sf::Vector2f point);

struct KivaUiRuntime;
struct KivaUiGameDrawHooks;

// The runtime's and the drawers' views of the listing and purchase forms:
// their window-type rows (whether a click opens one, its item, where items
// pressed for it go), their item pictures, the offer command's source row,
// the listing's price and note, the bag slots on the showcase.
void installTradeHooks(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks);
