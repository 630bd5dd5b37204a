#pragma once
// Drawing of a table zone's header cells, rows and cell texts.

#include "widgets/draw_text_fn.hpp"
#include "widgets/table_records.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <functional>
#include <string_view>
#include <vector>

// What the drawing reads of an assembled table; the pointed-to records are
// the caller's and must outlive the call.
struct KivaTableDrawLayout {
    const KivaUiTableStyle* style = nullptr;
    const std::vector<KivaUiTableColumn>* columns = nullptr;
    const std::vector<float>* columnWidths = nullptr;
    const std::vector<KivaUiTableRow>* rows = nullptr;
    int sortColumn = -1;
    bool sortDescending = false;
    int columnDropIndex = -1;
    int selectedRow = -1;
};

using KivaDrawIconFn = std::function<void(const sf::FloatRect& square, int iconId)>;

// The header's column separators, gathered into one draw.
void drawTableHeaderFills(sf::RenderTarget& target, const KivaTableDrawLayout& layout, const sf::FloatRect& headerRect,
                          float scrollX);
// The header's titles, sort arrows and the drop marker of a dragged column;
// `textFont` as for the rows' texts below.
void drawTableHeaderTexts(sf::RenderTarget& target, const KivaTableDrawLayout& layout, const sf::FloatRect& headerRect,
                          float scrollX, const sf::Font* font, const KivaDrawTextFn& drawText,
                          const sf::Font* textFont = nullptr);
// The shown rows' backgrounds and column lines, gathered into one draw.
void drawTableRowFills(sf::RenderTarget& target, const KivaTableDrawLayout& layout, const sf::FloatRect& bodyRect,
                       float scrollY, float scrollX, float rowWidth, int hoverRow);
// The whole pixels the shown rows' opaque fills cover inside the body: what
// lies under them before the fills is never seen.
void opaqueTableRowAreas(const KivaTableDrawLayout& layout, const sf::FloatRect& bodyRect, float scrollY, float scrollX,
                         float rowWidth, int hoverRow, std::vector<sf::IntRect>& out);
// The shown rows' icons, then their texts; nothing of them covers another
// row's fills, so drawing them after every fill leaves the pixels as they were.
// `textFont`, when given, is the font drawText draws in without a font name:
// the texts are then gathered and drawn with one call instead of one a cell.
void drawTableRowContents(sf::RenderTarget& target, const KivaTableDrawLayout& layout, const sf::FloatRect& bodyRect,
                          float scrollY, float scrollX, float rowWidth, bool skipIcons, bool skipTexts,
                          const sf::Font* font, const KivaDrawTextFn& drawText, const KivaDrawIconFn& drawIcon,
                          const sf::Font* textFont = nullptr);
void drawTableCellText(const KivaTableDrawLayout& layout, const sf::FloatRect& textRect, const sf::FloatRect& cellRect,
                       std::string_view text, bool dimmed, const sf::Font* font, const KivaDrawTextFn& drawText);
