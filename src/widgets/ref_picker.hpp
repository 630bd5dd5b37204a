/*
 * Declares the state of a modal table dialog and the free functions that act on it. The request is
 * the input to openRefPicker, while KivaRefPicker holds what must last from one event or frame to
 * the next. Geometry is a separate value: layoutRefPicker takes the picker as const and returns
 * rectangles for a given screen. Drawing takes the picker by non-const reference, so a draw call
 * can't be treated as leaving the state untouched.
 */
#pragma once
// The searchable reference picker: a modal table of rows (a key and one text
// per column) that can be filtered per column, sorted, scrolled, resized and
// searched by keyboard, ending with the chosen key, a clear, or a cancel.

#include "platform/input_event.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/draw_text_fn.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/text_field.hpp"
#include "widgets/widget_clock.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <string>
#include <string_view>
#include <vector>

struct KivaRefPickerRow {
    std::string key;
    std::vector<std::string> cells;
};

struct KivaRefPickerRequest {
    const char* title = "";
    std::vector<std::string> columnTitles;
    std::vector<KivaRefPickerRow> rows;
    // Only a view: the characters belong to whoever built the request and must stay alive while
    // the request is in use. The picker's own currentKey is a std::string for that reason.
    std::string_view currentKey;
};

struct KivaRefPicker {
    bool open = false;
    int result = 0;  // 0 pending, 1 chosen, 2 cleared, 3 cancelled
    std::string resultKey;
    std::string title;
    std::vector<std::string> columnTitles;
    std::vector<KivaRefPickerRow> rows;
    int columnCount = 0;
    std::vector<int> visibleRows;
    bool hasCurrentKey = false;
    // -1 lies outside any row index, so a fresh picker has no row selected.
    int selected = -1;
    int currentRow = -1;
    float scrollOffset = 0.f;
    KivaScrollBar scrollBar;
    int lastClickedRow = -1;
    KivaWidgetClock clickClock;
    KivaWidgetClock blinkClock;
    int sortColumn = -1;
    bool sortAscending = true;
    bool filterRowOpen = false;
    int matchMode = 0;  // 0 contains, 1 starts with
    std::vector<std::string> columnFilters;
    int activeFilterColumn = -1;
    KivaTextField filterField;
    float dialogWidth = 0.f, dialogHeight = 0.f;
    std::vector<float> columnWidths;
    bool resizing = false;
    int resizeHandle = 0;
    // applyRectResize works from the starting rectangle and the whole pointer movement since then,
    // so a resize through it needs both start values left unchanged until the drag ends.
    sf::FloatRect resizeStartRect;
    sf::Vector2f resizeStartMouse;
    bool columnResizing = false;
    int resizeColumn = -1;
    float columnResizeStartX = 0.f;
    std::vector<float> columnResizeStartWidths;
    std::string currentKey;  // the request's key, kept to find the current row again after sorting
};

struct KivaRefPickerLayout {
    sf::FloatRect screen, panel, filterToggle, matchButton, body, filterRow, header, rowsArea, scrollBar;
    KivaButtonRow buttons;
    std::vector<float> widths;
    bool rowsFit = true;
};

void openRefPicker(KivaRefPicker& picker, const sf::FloatRect& screenRect, const KivaRefPickerRequest& request);
void drawRefPicker(KivaRefPicker& picker, sf::RenderTarget& target, const sf::FloatRect& screenRect,
                   const KivaDrawTextFn& drawText, const sf::Font* font);
bool handleRefPickerEvent(KivaRefPicker& picker, const KivaInputEvent& event, float mouseX, float mouseY,
                          const sf::FloatRect& screenRect, const sf::Font* font);
void finishRefPicker(KivaRefPicker& picker, int code, std::string key);
void closeRefPicker(KivaRefPicker& picker);
// Returns a fresh value, so a layout obtained earlier doesn't follow later changes to the picker
// or the screen rectangle.
KivaRefPickerLayout layoutRefPicker(const KivaRefPicker& picker, const sf::FloatRect& screenRect);
bool refPickerRowPassesFilters(const KivaRefPicker& picker, const KivaRefPickerRow& row);
void refilterRefPicker(KivaRefPicker& picker);
void drawRefPickerField(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::Font* font,
                        const sf::FloatRect& rect, std::string_view valueText, bool enabled, bool active);
