#pragma once
// What the pointer does over a table_content zone: what lies under a point,
// column resizing by a header divider, the wheel, the column drop slot and
// the spellbook row a drag starts from. Each question asks for the table the
// runtime keeps for the zone, as its draw does.

#include "ui/model/window_definition.hpp"
#include "ui/runtime/game_hooks.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <string>

struct KivaGame;
struct KivaUiGameFrameInputs;
struct KivaUiGameDrawContext;
struct KivaUiListZoneScrollState;
struct KivaUiRuntime;

KivaUiTableHit hitTestTableContent(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                                   const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, float x, float y,
                                   KivaUiListZoneScrollState* state);
bool isOverTableColumnDivider(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                              const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, float x, float y);
bool beginTableColumnResize(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                            const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, float x, float y,
                            KivaUiListZoneScrollState& state);
// Divider d moves: clamp mode shares the change between columns d and d + 1,
// none below 32; a scrolling table without clamp changes column d only.
bool dragTableColumnResize(const KivaUiZoneDefinition& zone, KivaUiListZoneScrollState& state, float x);
// Ends the drag; with a runtime, window and zone the widths are stored by
// column key and the layout overrides saved.
void endTableColumnResize(KivaUiListZoneScrollState& state, KivaUiRuntime* runtime,
                          const KivaUiWindowDefinition* window, const KivaUiZoneDefinition* zone);
int tableColumnDropIndex(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                         const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, float x,
                         KivaUiListZoneScrollState* state);
bool isOverTableControl(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                        const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, float x, float y,
                        KivaUiListZoneScrollState* state);
bool pickDraggableTableRow(KivaGame& game, const KivaUiGameDrawContext& ctx, float x, float y);
bool tableContentWheel(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                       const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, float x, float y, float delta,
                       KivaUiListZoneScrollState& state);
bool isInTableBody(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                   const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, float x, float y);
bool hasTableContentLayout(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                           const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect,
                           KivaUiListZoneScrollState* state);
// The tip of the match-mode button under the point; empty elsewhere.
std::string tableMatchModeTipAt(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                                const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, sf::Vector2f point,
                                std::string& hoverKey);

// The frame's tooltip over a table's match-mode buttons.
void fillTableMatchTooltip(const KivaUiGameDrawContext& ctx, KivaUiGameFrameInputs& in);

// Fills the table slots of the runtime's game hooks; they read the frame's
// drawing context.
void installTableContentHooks(KivaGame& game, KivaUiRuntime& runtime, const KivaUiGameDrawContext& ctx);
