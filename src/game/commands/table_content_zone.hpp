#pragma once
// A table_content zone as the player sees it: its filter fields over the
// table, the row under the pointer, item icons, the empty texts and the
// scroll bars. The table itself is the one the runtime keeps for the zone.

#include "ui/model/window_definition.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <cstdint>
#include <string_view>

struct KivaTextField;
struct KivaUiGameDrawContext;
struct KivaUiRuntime;

void drawTableContentZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                          const KivaUiZoneDefinition& zone, const sf::FloatRect& rect);

// One filter field; with the match button shown, the mode strip takes the
// start of a cell large enough for it and the field loses its own box.
void drawTableFilterField(sf::RenderTarget& target, const sf::FloatRect& rect, KivaTextField& field, bool focused,
                          unsigned fontSize, const sf::Font* font, const KivaDrawTextFn& drawText,
                          std::string_view placeholder, int matchMode, bool showMatchButton);

// What a table shows: its source's columns and rows and the zone's scroll,
// filter, selection and drag state. A window kept as an image is redrawn
// when it changes; the row under the pointer is the pointer redraw's.
std::uint64_t tableContentDigest(const KivaUiRuntime& runtime, const KivaUiGameDrawContext& ctx,
                                 const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone);

// Fills the table_content row of the zone-kind table with the drawer.
void installTableContentZone(KivaUiRuntime& runtime);
