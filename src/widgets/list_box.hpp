#pragma once
// Drop-down list: the closed field with its arrow, and the open list of rows
// below it (or above it when there is no room).

#include "platform/input_event.hpp"
#include "widgets/draw_text_fn.hpp"
#include "widgets/scroll_bar.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <string>
#include <string_view>
#include <vector>

struct KivaListBox {
    bool open = false;
    bool focused = false;
    sf::FloatRect anchorRect;
    int selected = 0;
    std::vector<std::string> items;
    float bottomLimit = 0.f;
    int maxRows = 1;
    bool opensUpward = false;
    int hover = -1;
    KivaScrollRange scroll;
    const sf::Font* font = nullptr;
};

// Answer of a hit test or an event: 0 nothing, 1 outside, 2 on the closed
// field, 3 on the list but no row (events: handled), 4 on row `row` (chosen).
struct KivaListBoxHit {
    int code = 0;
    int row = -1;
};

bool openListBox(KivaListBox& box, const sf::FloatRect& anchorRect, const char* const* items, int count, int selected,
                 float bottomLimit, int maxRows);
bool openListBox(KivaListBox& box, const sf::FloatRect& anchorRect, const std::vector<std::string>& items, int selected,
                 float bottomLimit, int maxRows);
void closeListBox(KivaListBox& box);
void relayoutListBox(KivaListBox& box);
float listBoxHeight(const KivaListBox& box);
sf::FloatRect listBoxRect(const KivaListBox& box);
sf::FloatRect listBoxFullRect(const KivaListBox& box);
void scrollListBoxToSelection(KivaListBox& box);
KivaListBoxHit hitTestListBox(KivaListBox& box, float x, float y);
KivaListBoxHit handleListBoxEvent(KivaListBox& box, const KivaInputEvent& event, float x, float y);
void hoverListBox(KivaListBox& box, float x, float y);
bool scrollListBoxByWheel(KivaListBox& box, float delta, float x, float y);
bool stepListBoxSelection(KivaListBox& box, int count, int step, int& index);
bool stepIndexWrapped(int count, int index, int step, int& out);
void drawListBoxPopup(KivaListBox& box, sf::RenderTarget& target, const KivaDrawTextFn& drawText);
void drawComboBox(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::Font* font,
                  const sf::FloatRect& rect, std::string_view value, bool enabled, bool highlighted);
