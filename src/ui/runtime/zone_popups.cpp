/*
 * Turns menus that are open in the runtime into entries of a transient popup list. One pass walks
 * the zone text fields and the list filter fields and adds an entry where a context menu is open.
 * The columns menu takes two steps: openTableColumnsMenu stores a table's data in rt.columnsMenu,
 * and addTableColumnsPopup reads it back, sizes the panel and adds the entry. The callbacks hold
 * raw pointers into the runtime, so it must outlive the entries.
 */
#include "ui/runtime/zone_popups.hpp"

#include <cmath>

#include "ui/runtime/tables/table_columns_menu.hpp"
#include "ui/runtime/transient_popups.hpp"
#include "widgets/text_field_view.hpp"

namespace {
// Takes the text before the first slash: "bag/search" gives "bag". A key without a slash is
// returned whole.
std::string ownerOfKey(const std::string& key) {
    const auto slash = key.find('/');
    return slash == std::string::npos ? key : key.substr(0, slash);
}
}  // namespace

void addEditFieldPopups(KivaUiRuntime& rt, KivaUiTransientList& entries) {
    for (auto& [key, field] : rt.zoneTextFields) {
        if (!field.contextMenu.open) continue;
        // The close callback keeps this address, so the field must stay where it is for as long as
        // the entry can be closed.
        KivaTextField* f = &field;
        addTextFieldTransient(entries, field, "ui.text_area." + key, "window", ownerOfKey(key),
                              [f]() { closeTextFieldMenu(*f); });
    }
    if (!rt.listScrollStates) return;
    for (auto& [key, state] : *rt.listScrollStates) {
        if (!state.filterField.contextMenu.open && state.columnFilterFields.empty()) continue;
        for (std::size_t i = 0; i < state.columnFilterFields.size(); ++i) {
            auto& field = state.columnFilterFields[i];
            if (!field.contextMenu.open) continue;
            KivaTextField* f = &field;
            // The column index keeps the ids of two filters in one list apart, as in
            // "ui.list_filter.bag.0" and "ui.list_filter.bag.1".
            addTextFieldTransient(entries, field, "ui.list_filter." + key + "." + std::to_string(i), "window",
                                  ownerOfKey(key), [f]() { closeTextFieldMenu(*f); });
        }
        if (state.filterField.contextMenu.open) {
            KivaTextField* f = &state.filterField;
            addTextFieldTransient(entries, state.filterField, "ui.table_filter." + key, "window", ownerOfKey(key),
                                  [f]() { closeTextFieldMenu(*f); });
        }
    }
}

void addTableColumnsPopup(KivaUiRuntime& rt, KivaUiTransientList& entries, std::uint32_t screenWidth,
                          std::uint32_t screenHeight, const sf::Font* font) {
    auto& menu = rt.columnsMenu;
    if (!menu.open || menu.columnKeys.empty()) return;
    const float n = static_cast<float>(menu.columnKeys.size());
    const float W = static_cast<float>(std::max<std::uint32_t>(screenWidth, 1));
    const float H = static_cast<float>(std::max<std::uint32_t>(screenHeight, 1));
    // Height grows by 26 for each column over a fixed 146: 5 columns give 276, which on a 1280 by
    // 720 screen puts the panel at left 490, top 222.
    const float h = 26.f * n + 146.f;
    menu.panelRect = {std::round((W - 300.f) * 0.5f), std::round((H - h) * 0.5f), 300.f, h};
    KivaUiRuntime* runtime = &rt;
    addCustomTransient(
        entries, "table.columns", menu.panelRect, "overlay", "table",
        [runtime]() { runtime->columnsMenu.open = false; },
        [runtime, W, H, font](sf::RenderWindow& window, KivaDrawTextFn drawText) {
            drawTableColumnsMenu(*runtime, window, drawText, W, H, font, 16.f);
        });
    // Must directly follow addCustomTransient, since back() is taken to be the entry just added.
    entries.back().handleEvent = [runtime](const KivaInputEvent& event, sf::Vector2f point) {
        return handleTableColumnsMenuEvent(*runtime, event, point);
    };
}

void openTableColumnsMenu(KivaUiRuntime& rt, std::string tableKey, std::string sourceName,
                          std::vector<std::string> columnKeys, std::vector<std::string> columnLabels,
                          std::vector<std::uint8_t> visibleFlags, bool autofit) {
    auto& m = rt.columnsMenu;
    m.open = true;
    m.tableKey = std::move(tableKey);
    m.sourceName = std::move(sourceName);
    m.columnKeys = std::move(columnKeys);
    m.columnLabels = std::move(columnLabels);
    m.visibleFlags = std::move(visibleFlags);
    m.autofit = autofit;
}
