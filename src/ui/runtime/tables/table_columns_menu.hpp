#pragma once
// The runtime's one table columns menu: drawing and input, and the end of a
// header press (a click sorts, a held drag moves the column).

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input_event.hpp"
#include "widgets/draw_text_fn.hpp"

struct KivaUiTableColumnsMenu {
    bool open = false;
    std::string tableKey;
    std::string sourceName;
    std::vector<std::string> columnKeys;
    std::vector<std::string> columnLabels;
    std::vector<std::uint8_t> visibleFlags;
    bool autofit = false;
    sf::FloatRect panelRect{};
};

struct KivaUiRuntime;

void drawTableColumnsMenu(KivaUiRuntime& rt, sf::RenderWindow& window, const KivaDrawTextFn& drawText, float width,
                          float height, const sf::Font* font, float rowGap);
bool handleTableColumnsMenuEvent(KivaUiRuntime& rt, const KivaInputEvent& event, sf::Vector2f point);
// Ends a header press: a click sorts, a held drag moves the column.
void finishTableHeaderPress(KivaUiRuntime& rt, const std::string& tableKey, bool commit);
