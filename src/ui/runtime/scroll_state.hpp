#pragma once
// Live view state of list and table zones, and the per-zone text fields.

#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "widgets/scroll_bar.hpp"
#include "widgets/text_field.hpp"

// What the user did to one list or table zone during this run; never saved.
struct KivaUiListZoneScrollState {
    KivaScrollRange verticalRange{};
    KivaScrollBar verticalBar{};
    KivaScrollRange horizontalRange{};
    KivaScrollBar horizontalBar{};
    int unusedByTables = 0;
    KivaTextField filterField{};
    bool filterEditing = false;
    std::vector<float> dragWidths;
    bool dragWidthsValid = false;
    bool resizing = false;
    int resizeDivider = -1;
    float resizeStartX = 0.f;
    std::vector<float> resizeStartWidths;
    bool verticalBarDragged = false;
    bool horizontalBarDragged = false;
    int selectedRow = -1;
    bool scrollToSelection = false;
    std::string selectedRowKey;
    std::string selectedColumnKey;
    std::vector<std::string> visibleColumnKeys;
    std::vector<std::string> columnOrderKeys;
    std::vector<std::string> columnLabels;
    std::vector<KivaTextField> columnFilterFields;
    int activeFilterColumn = -1;
    bool previewFilterOpen = false;
    bool headerPressed = false;
    bool headerPressCancelled = false;
    int pressedColumn = -1;
    float pressX = 0.f;
    float pressY = 0.f;
    std::chrono::steady_clock::time_point pressTime{};
    int dropColumn = -1;
};

// Scroll state of an answer list (npc_talk_answers zones).
struct KivaUiNpcTalkAnswersScrollState {
    KivaScrollRange range{};
    KivaScrollBar bar{};
};

using KivaUiListScrollStateMap = std::unordered_map<std::string, KivaUiListZoneScrollState>;
using KivaUiAnswerScrollStateMap = std::unordered_map<std::string, KivaUiNpcTalkAnswersScrollState>;

// Get-or-create in the application's map; a new entry is a fresh state.
KivaUiListZoneScrollState& listScrollStateFor(KivaUiListScrollStateMap& map, const std::string& key);

// Fits a list's vertical range to `content` and, when `allowed` and the
// content overflows `area`, sets the bar up along the area's right edge with
// the range's offset; otherwise clears the bar. Returns the bar to draw, or null.
KivaScrollBar* syncListVerticalBar(KivaUiListZoneScrollState& state, const sf::FloatRect& area, float content,
                                   bool allowed, float barWidth);
