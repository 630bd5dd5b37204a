#pragma once
// Drawing of an assembled table view: frame, rows, header and filter button.

#include "ui/runtime/ui_table_view.hpp"
#include "widgets/draw_text_fn.hpp"
#include "widgets/table_view.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

void drawTableView(KivaUiTableView& view, sf::RenderTarget& target, const sf::FloatRect& rect,
                   const KivaDrawTextFn& drawText, const sf::Font* font, int hoveredRow, const KivaDrawIconFn& drawIcon,
                   bool noBackgrounds, bool noTexts);
