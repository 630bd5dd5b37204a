/*
 * Keeps the spell HUD's data in a usable state and works out where its panels, cells and icons
 * lie. Edits go through the active panel index, which ensureActiveSpellPanel repairs first, adding
 * a panel when there is none. Cells sit in one flat vector per panel that growPanelCells lengthens
 * to fit rows times cols. Spells are matched by their words, in cells and icons as well as in the
 * separate spellbook list.
 */
#include "game/spells/spell_hud_model.hpp"

#include "base/settings.hpp"

#include <algorithm>
#include <cmath>

bool cellHoldsSpell(const KivaSpellCell& cell) { return !cell.words.empty() || cell.item > 0; }

// The clamp runs after the possible insertion, so the returned index can be used unchecked: with 2
// panels, an active of 5 becomes 1 and -3 becomes 0.
int ensureActiveSpellPanel(KivaSpellHud& hud) {
    if (hud.panels.empty()) {
        KivaSpellPanel panel;
        panel.rows = 10;
        panel.cols = 1;
        growPanelCells(panel);
        hud.panels.push_back(std::move(panel));
    }
    hud.active = std::clamp(hud.active, 0, static_cast<int>(hud.panels.size()) - 1);
    return hud.active;
}

// The reference points into hud.panels, so adding or deleting a panel makes it invalid.
KivaSpellPanel& activeSpellPanel(KivaSpellHud& hud) {
    return hud.panels[static_cast<std::size_t>(ensureActiveSpellPanel(hud))];
}

int spellPanelLimit() { return std::clamp(getSpellPanelMax(), 1, 3); }

// Only lengthens: cells past the grid stay until setActivePanelGrid cuts them.
void growPanelCells(KivaSpellPanel& panel) {
    // The product is taken in 64 bits so that large rows and cols cannot overflow an int.
    const long long want = std::max(0LL, static_cast<long long>(panel.rows) * panel.cols);
    if (static_cast<long long>(panel.cells.size()) < want) panel.cells.resize(static_cast<std::size_t>(want));
}

void growAllPanelCells(KivaSpellHud& hud) {
    ensureActiveSpellPanel(hud);
    for (KivaSpellPanel& panel : hud.panels) growPanelCells(panel);
}

// Leaves active as it was, so it may be out of range until ensureActiveSpellPanel runs.
void clearSpellPanels(KivaSpellHud& hud) { hud.panels.clear(); }

bool addSpellPanel(KivaSpellHud& hud, float dx, float dy) {
    ensureActiveSpellPanel(hud);
    if (static_cast<int>(hud.panels.size()) >= spellPanelLimit()) return false;
    // The copy brings the look and grid size along; its cells are then emptied and regrown, so no
    // spells are duplicated.
    KivaSpellPanel panel = hud.panels.back();
    panel.x = hud.panels.back().x + dx;
    panel.y = hud.panels.back().y + dy;
    panel.cells.clear();
    growPanelCells(panel);
    hud.panels.push_back(std::move(panel));
    hud.active = static_cast<int>(hud.panels.size()) - 1;
    return true;
}

// The last remaining panel is refused, which also keeps the upper bound of the clamp below at 0 or
// more.
bool deleteSpellPanel(KivaSpellHud& hud, int index) {
    if (hud.panels.size() < 2 || index < 0 || index >= static_cast<int>(hud.panels.size())) return false;
    hud.panels.erase(hud.panels.begin() + index);
    hud.active = std::clamp(hud.active, 0, static_cast<int>(hud.panels.size()) - 1);
    return true;
}

// Cells keep their flat index, not their row and column: going from 2x5 to 5x2 keeps all ten, but
// index 5 moves from row 1, column 0 to row 2, column 1.
int setActivePanelGrid(KivaSpellHud& hud, int rows, int cols) {
    KivaSpellPanel& panel = activeSpellPanel(hud);
    panel.rows = std::clamp(rows, 1, kSpellGridMax);
    panel.cols = std::clamp(cols, 1, kSpellGridMax);
    const std::size_t keep = static_cast<std::size_t>(panel.rows * panel.cols);
    int lost = 0;
    // Counted before the resize below destroys these cells.
    for (std::size_t i = keep; i < panel.cells.size(); ++i)
        if (cellHoldsSpell(panel.cells[i])) ++lost;
    if (panel.cells.size() > keep) panel.cells.resize(keep);
    growPanelCells(panel);
    return lost;
}

// The spellbook hotkeys and the character stay. The panel must exist before it is placed, as its
// width decides its x.
void resetSpellHud(KivaSpellHud& hud, float rightX, float topY) {
    clearSpellPanels(hud);
    hud.active = 0;
    ensureActiveSpellPanel(hud);
    placeActiveSpellPanel(hud, rightX, topY);
    hud.floatIcons.clear();
    hud.floatEdit = false;
}

void setHotkeyForWords(KivaSpellHud& hud, std::string_view words, std::string_view hotkey) {
    // Empty words would match every cell that has none and give them all the hotkey.
    if (words.empty()) return;
    for (KivaSpellPanel& panel : hud.panels)
        for (KivaSpellCell& cell : panel.cells)
            if (cell.words == words) cell.hotkey = std::string(hotkey);
    for (KivaSpellFloatIcon& icon : hud.floatIcons)
        if (icon.words == words) icon.hotkey = std::string(hotkey);
}

std::string spellbookHotkeyFor(const KivaSpellHud& hud, std::string_view words) {
    if (words.empty()) return {};
    for (const KivaSpellbookHotkey& entry : hud.spellbookHotkeys)
        if (entry.words == words) return entry.hotkey;
    return {};
}

void setSpellbookHotkey(KivaSpellHud& hud, std::string_view words, std::string_view hotkey) {
    if (words.empty()) return;
    auto& list = hud.spellbookHotkeys;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const KivaSpellbookHotkey& e) { return e.words == words; });
    // An empty hotkey means removal, so this function never stores an entry without a key.
    if (hotkey.empty()) {
        if (it != list.end()) list.erase(it);
    } else if (it != list.end()) {
        it->hotkey = std::string(hotkey);
    } else {
        list.push_back({std::string(words), std::string(hotkey)});
    }
}

void dropSpellbookHotkeyElsewhere(KivaSpellHud& hud, std::string_view hotkey, std::string_view words) {
    if (hotkey.empty()) return;
    auto& list = hud.spellbookHotkeys;
    // The entry of words itself survives: if A and B both have F1, a call with F1 and A removes
    // only B.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const KivaSpellbookHotkey& e) { return e.hotkey == hotkey && e.words != words; }),
               list.end());
}

namespace {

float cellSide(const KivaSpellPanel& panel) { return static_cast<float>(std::max(panel.iconPx, 8)); }

// Count cells have count - 1 gaps between them. Ten cells of 32 with gap 2 and padding 4 give 320
// + 8 + 18 = 346.
float gridExtent(int count, float side, int gap, int padding) {
    return static_cast<float>(count) * side + 2.f * static_cast<float>(std::max(padding, 0)) +
           static_cast<float>(std::max(gap, 0)) * static_cast<float>(std::max(count - 1, 0));
}

// The right and bottom edges are excluded, so touching rectangles never both claim a point.
bool rectHolds(float left, float top, float width, float height, float x, float y) {
    return x >= left && x < left + width && y >= top && y < top + height;
}

float roundHalfAway(float v) { return std::round(v); }

void clampPanel(KivaSpellPanel& panel, float viewWidth, float viewHeight) {
    const sf::FloatRect r = spellPanelRect(panel);
    // The inner max pins a panel wider than the view at 0; without it the upper bound would fall
    // below the lower, which std::clamp does not allow.
    if (viewWidth > 8.f) panel.x = std::clamp(panel.x, 0.f, std::max(viewWidth - r.width, 0.f));
    if (viewHeight > 8.f) panel.y = std::clamp(panel.y, 0.f, std::max(viewHeight - r.height, 0.f));
}

}  // namespace

sf::FloatRect spellPanelRect(const KivaSpellPanel& panel) {
    const float side = cellSide(panel);
    return {panel.x, panel.y, gridExtent(panel.cols, side, panel.gapPx, panel.paddingPx),
            gridExtent(panel.rows, side, panel.gapPx, panel.paddingPx)};
}

sf::FloatRect spellCellRect(const KivaSpellPanel& panel, int cellIndex) {
    const float side = cellSide(panel);
    // At least 1, since it divides below. Index 7 in 3 columns is column 1, row 2; with the
    // default sizes that is 38 right and 72 down from the panel's corner.
    const int cols = std::max(panel.cols, 1);
    const float step = side + static_cast<float>(std::max(panel.gapPx, 0));
    const float pad = static_cast<float>(std::max(panel.paddingPx, 0));
    return {panel.x + pad + static_cast<float>(cellIndex % cols) * step,
            panel.y + pad + static_cast<float>(cellIndex / cols) * step, side, side};
}

// The largest iconPx of the panels, hidden ones included, so all float icons share one size.
int floatIconSize(const KivaSpellHud& hud) {
    if (hud.panels.empty()) return 32;
    int side = 8;
    for (const KivaSpellPanel& panel : hud.panels) side = std::max(side, panel.iconPx);
    return side;
}

int spellPanelAt(const std::vector<KivaSpellPanel>& panels, float x, float y) {
    for (int i = static_cast<int>(panels.size()) - 1; i >= 0; --i) {
        const KivaSpellPanel& panel = panels[static_cast<std::size_t>(i)];
        if (!panel.visible) continue;
        const sf::FloatRect r = spellPanelRect(panel);
        if (rectHolds(r.left, r.top, r.width, r.height, x, y)) return i;
    }
    return -1;
}

int floatIconAt(const KivaSpellHud& hud, float x, float y) {
    const float side = static_cast<float>(floatIconSize(hud));
    for (int i = static_cast<int>(hud.floatIcons.size()) - 1; i >= 0; --i) {
        const KivaSpellFloatIcon& icon = hud.floatIcons[static_cast<std::size_t>(i)];
        if (rectHolds(icon.x, icon.y, side, side, x, y)) return i;
    }
    return -1;
}

bool isPointOnSpellPanelsOrIcons(const KivaSpellHud& hud, float x, float y) {
    return spellPanelAt(hud.panels, x, y) >= 0 || floatIconAt(hud, x, y) >= 0;
}

// rightX is where the panel's right edge goes: a 40 wide panel with rightX 790 gets x 750.
void placeActiveSpellPanel(KivaSpellHud& hud, float rightX, float topY) {
    KivaSpellPanel& panel = activeSpellPanel(hud);
    panel.x = roundHalfAway(rightX - spellPanelRect(panel).width);
    panel.y = roundHalfAway(topY);
}

void clampActiveSpellPanelIntoView(KivaSpellHud& hud, float viewWidth, float viewHeight) {
    clampPanel(activeSpellPanel(hud), viewWidth, viewHeight);
}

// Unlike the active-panel variant, this adds no panel to an empty HUD.
void clampSpellPanelsIntoView(KivaSpellHud& hud, float viewWidth, float viewHeight) {
    for (KivaSpellPanel& panel : hud.panels) clampPanel(panel, viewWidth, viewHeight);
}
