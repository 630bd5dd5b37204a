/*
 * Runs the column menu of a table and ends presses on its header. While the menu is open, ticks
 * and the autofit switch change only rt.columnsMenu; OK copies them into the table's layout state
 * and saves, and Cancel or Escape closes without storing. Drawing and input compute the same rows
 * and buttons from panelRect, so a change of geometry must reach both. A header press is read from
 * the table's scroll state and ends as a sort, a column move or nothing.
 */
#include "ui/runtime/tables/table_columns_menu.hpp"

#include "base/localisation.hpp"
#include "ui/model/zone_key_groups.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tables/table_state_writers.hpp"
#include "widgets/dialog_frame.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <chrono>

namespace {

constexpr float kRowTop = 36.f;
constexpr float kRowStep = 26.f;

KivaButtonRow menuButtons(const sf::FloatRect& p) {
    return layoutButtonRow(p, 10.f, p.top + p.height - 36.f, 26.f, false);
}

bool inRowBand(const sf::FloatRect& p, float x, float y, float top) {
    // Bands are 24 high on a step of 26, so a press in the 2 pixels between two rows changes no
    // tick.
    return sf::FloatRect(p.left, top, p.width, 24.f).contains(x, y);
}

const KivaUiZoneDefinition* tableZoneOfKey(const KivaUiRuntime& rt, const std::string& key) {
    // The key splits at its first slash; further slashes stay in the second part. A key without a
    // slash, or one naming a zone of another kind, gives null.
    const auto slash = key.find('/');
    if (slash == std::string::npos) return nullptr;
    const auto* zone =
        findZoneByName(rt, std::string_view(key).substr(0, slash), std::string_view(key).substr(slash + 1), nullptr);
    return zone && zone->kind == KivaUiZoneKind::table_content ? zone : nullptr;
}

}  // namespace

void drawTableColumnsMenu(KivaUiRuntime& rt, sf::RenderWindow& window, const KivaDrawTextFn& drawText, float width,
                          float height, const sf::Font* font, float rowGap) {
    const auto& menu = rt.columnsMenu;
    if (!menu.open || !drawText) return;
    const sf::FloatRect p = menu.panelRect;
    const KivaButtonRow buttons = menuButtons(p);
    KivaDialogStyle style;
    style.dimAlpha = 140;
    style.okMode = true;  // OK and Cancel
    drawModalDialog(window, drawText, {0.f, 0.f, width, height}, p, tr("game.table_content.columns", "Columns"),
                    buttons, style);
    const std::size_t n = menu.columnKeys.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float y = p.top + kRowTop + kRowStep * static_cast<float>(i);
        const bool ticked = i < menu.visibleFlags.size() && menu.visibleFlags[i] == 1;
        drawCheckbox(window, font, {p.left + 12.f, y + 2.f, 16.f, 16.f}, ticked, 0, sf::Color(28, 32, 40, 230),
                     sf::Color(180, 190, 205), sf::Color(240, 245, 250));
        if (i < menu.columnLabels.size())
            drawText(menu.columnLabels[i], p.left + 36.f, y + 2.f, 13, sf::Color(230, 235, 245), "default");
    }
    // With a rowGap of 16 this is the top of the band that the press handler tests for the autofit
    // row.
    const float autofitY = p.top + kRowTop + kRowStep * static_cast<float>(n) + rowGap;
    drawOnOffToggleRow(drawText, window, p, autofitY, tr("game.table_content.autofit", "Fit column width to content"),
                       menu.autofit, 13, "default", sf::Color(230, 235, 245), sf::Color(80, 140, 90),
                       sf::Color(70, 74, 86));
}

bool handleTableColumnsMenuEvent(KivaUiRuntime& rt, const KivaInputEvent& event, sf::Vector2f point) {
    auto& menu = rt.columnsMenu;
    if (!menu.open) return false;
    // Escape closes the menu yet returns false, the same answer as for an event the menu did not
    // use.
    if (event.kind == KivaInputKind::KeyPressed && event.key == sf::Keyboard::Escape) {
        menu.open = false;
        return false;
    }
    if (event.kind != KivaInputKind::MouseButtonPressed || event.button != sf::Mouse::Left) return false;
    const sf::FloatRect p = menu.panelRect;
    const float x = point.x, y = point.y;
    // A press outside the panel is left to the caller and keeps the menu open.
    if (!p.contains(x, y)) return false;
    const KivaButtonRow buttons = menuButtons(p);
    if (buttons.first.contains(x, y)) {
        auto& state = tableLayoutState(rt, menu.tableKey);
        // The one place where the edited flags reach the stored state; it must come before the
        // save, which would otherwise write the old choice.
        storeColumnsMenuChoice(state, menu.sourceName, menu.autofit, menu.columnKeys, menu.visibleFlags);
        saveLayoutOverrides(rt);
        menu.open = false;
        return true;
    }
    if (hitCancelButton(buttons, x, y)) {
        menu.open = false;
        return true;
    }
    const std::size_t n = menu.columnKeys.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (inRowBand(p, x, y, p.top + kRowTop + kRowStep * static_cast<float>(i))) {
            // Missing flags count as visible here, and the list must cover column i before its
            // flag is flipped.
            if (menu.visibleFlags.size() < n) menu.visibleFlags.resize(n, 1);
            flipColumnsMenuFlag(menu.visibleFlags, static_cast<int>(i));
            return true;
        }
    }
    if (inRowBand(p, x, y, p.top + kRowTop + kRowStep * static_cast<float>(n) + 16.f)) menu.autofit = !menu.autofit;
    // A press on an empty part of the panel is used up too, so it does not reach what lies below.
    return true;
}

// Without commit, or after a cancelled press, nothing is sorted or moved, but the press is still
// cleared. A table without a scroll state only has the runtime's press key cleared.
void finishTableHeaderPress(KivaUiRuntime& rt, const std::string& tableKey, bool commit) {
    KivaUiListZoneScrollState* state = nullptr;
    if (rt.listScrollStates) {
        auto it = rt.listScrollStates->find(tableKey);
        if (it != rt.listScrollStates->end()) state = &it->second;
    }
    if (state && commit && !state->headerPressCancelled) {
        const auto held = std::chrono::steady_clock::now() - state->pressTime;
        const KivaUiZoneDefinition* zone = tableZoneOfKey(rt, tableKey);
        // Under 350 ms the press is a click, even if a drop column was set; from 350 ms on it is a
        // drag, which needs a drop column to have any effect.
        if (held < std::chrono::milliseconds(350)) {
            const int column = state->pressedColumn;
            // pressedColumn indexes the visible keys, so it is checked against their present count
            // before use.
            if (zone && column >= 0 && column < static_cast<int>(state->visibleColumnKeys.size())) {
                auto& stored = tableLayoutState(rt, tableKey);
                if (toggleTableSortState(stored, *zone, tableContentSourceName(zone->table_content_source),
                                         state->visibleColumnKeys[static_cast<std::size_t>(column)]))
                    saveLayoutOverrides(rt);
            }
        } else if (state->dropColumn >= 0) {
            // The drag knows only visible positions; the full key order goes in as well, so that
            // hidden columns keep a place in the result.
            const auto order = reorderVisibleColumns(state->columnOrderKeys, state->visibleColumnKeys,
                                                     state->pressedColumn, state->dropColumn);
            auto& stored = tableLayoutState(rt, tableKey);
            storeColumnOrder(stored,
                             zone ? std::string_view(tableContentSourceName(zone->table_content_source))
                                  : std::string_view(stored.source),
                             order);
            saveLayoutOverrides(rt);
        }
    }
    if (state) {
        // Reset after each outcome, so a cancel flag or drop target cannot leak into the next
        // press.
        state->headerPressed = false;
        state->headerPressCancelled = false;
        state->dropColumn = -1;
    }
    rt.headerPressKey.clear();
}
