/*
 * Draws a settings panel inside a UI zone and computes the geometry its controls are drawn and hit
 * by. Each frame the draw call finds or creates the zone's panel, refreshes its font and metrics,
 * resolves the chosen window, builds rows for it and lays them out, then paints them clipped to
 * the view. Values come from the runtime's overrides first and from the profile's design
 * otherwise. The panel carries selection, edit text and scroll state between frames, so metrics
 * and font must be set before layout reads them. A preview path runs the same layout and drawing
 * on a throwaway panel with sample values.
 */
#include "ui/runtime/layout_zone_panel.hpp"

#include "base/localisation.hpp"
#include "ui/model/band_layout.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/text_field_view.hpp"
#include "widgets/widget_clip.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

float textWidth(std::string_view text, unsigned size, const sf::Font* font) {
    return measureTextWidth(text, size, font);
}

// The 24 px on top of the widest option leave room around the text, and 88 px is the floor, which
// is also the width for an empty list. A widest option of 50 px gives 74, so the box is 88; one of
// 100 px gives 124.
float dropdownWidthFor(const std::vector<std::string>& options, unsigned size, const sf::Font* font) {
    float widest = 0.f;
    for (const auto& o : options) widest = std::max(widest, textWidth(o, size, font));
    return std::max(88.f, widest + 24.f);
}

}  // namespace

void advanceLayoutPanelFrame(KivaUiLayoutPanels& panels) { ++panels.frame; }
// A panel drawn at frame 10 counts as shown through frame 15 and not at 16. The 5 is added to the
// stored frame instead of subtracted from the counter because both are unsigned, and a subtraction
// would wrap during the first frames.
bool layoutPanelShown(const KivaUiLayoutPanels& panels, const KivaUiLayoutPanel& panel) {
    return panel.lastShownFrame + 5 >= panels.frame;
}

// Panels are matched by the address of the zone definition, so a definition that moves in memory
// gets a fresh panel and loses its selection and scroll position. The returned reference survives
// later growth of the table, since the table holds pointers to the panels and not the panels
// themselves.
KivaUiLayoutPanel& layoutPanelOf(KivaUiLayoutPanels& panels, const KivaUiZoneDefinition& zone) {
    for (auto& [key, panel] : panels.table)
        if (key == &zone) return *panel;
    panels.table.emplace_back(&zone, std::make_shared<KivaUiLayoutPanel>());
    KivaUiLayoutPanel& panel = *panels.table.back().second;
    // Without this stamp a new panel would keep frame 0 and count as long hidden until its first
    // draw.
    panel.lastShownFrame = panels.frame;
    return panel;
}

// The table is const here but the panel comes back mutable, because constness does not pass
// through the shared pointer. Use this instead of layoutPanelOf where a lookup must not create a
// panel.
KivaUiLayoutPanel* findLayoutPanel(const KivaUiLayoutPanels& panels, const KivaUiZoneDefinition& zone) {
    for (auto& [key, panel] : panels.table)
        if (key == &zone) return panel.get();
    return nullptr;
}

// The result is a snapshot of non-owning pointers. Clearing the table drops its ownership of the
// panels, so do not keep the list across clearLayoutPanelTable.
std::vector<KivaUiLayoutPanel*> allLayoutPanels(const KivaUiLayoutPanels& panels) {
    std::vector<KivaUiLayoutPanel*> out;
    out.reserve(panels.table.size());
    for (const auto& entry : panels.table) out.push_back(entry.second.get());
    return out;
}

void clearLayoutPanelTable(KivaUiLayoutPanels& panels) { panels.table.clear(); }

// With no font size and no row height set, the result is font 12, row 26, control 20 and button
// 22, the same as the struct's defaults. A row height of 10 with font 12 is raised to 18, and the
// control then takes its own floor of 16 instead of 12.
KivaUiLayoutPanelMetrics layoutPanelMetrics(const KivaUiZoneDefinition& zone, const sf::Font* font) {
    KivaUiLayoutPanelMetrics m;
    // Zero means unset and gives 12; other sizes are forced into 8 to 28, so a negative one
    // becomes 8.
    m.fontSize = zone.font_px == 0 ? 12u : static_cast<unsigned>(std::clamp(zone.font_px, 8, 28));
    const float size = static_cast<float>(m.fontSize);
    m.rowHeight =
        zone.list_row_height >= 1 ? std::max(static_cast<float>(zone.list_row_height), size + 6.f) : size + 14.f;
    m.rowGap = static_cast<float>(std::max(zone.answer_item_gap, 0));
    m.controlHeight = std::max(m.rowHeight - 6.f, size + 4.f);
    m.buttonWidth = m.controlHeight + 2.f;
    // The value box is sized for three digits plus 14 px and is never narrower than 44 px.
    m.valueWidth = std::max(44.f, textWidth("000", m.fontSize, font) + 14.f);
    return m;
}

bool isGameAreaWindow(const KivaUiWindowDefinition& window) { return window.type == KivaUiWindowType::game_area; }

// The pointers refer to the profile's own windows, so they are good only until that list changes.
// A null profile gives an empty list, which the preview relies on.
std::vector<const KivaUiWindowDefinition*> layoutPanelCandidates(const KivaUiProfile* profile) {
    std::vector<const KivaUiWindowDefinition*> out;
    if (!profile) return out;
    for (const auto& w : profile->windows)
        if (!w.archived && (w.interface_default || isGameAreaWindow(w))) out.push_back(&w);
    return out;
}

// This is a lookup with a side effect: the fallback is written into selectedWindow, so a selection
// whose window was archived or removed is replaced for good. With no candidates it returns null
// and leaves the old selection as it was.
const KivaUiWindowDefinition* layoutPanelWindow(KivaUiLayoutPanel& panel, const KivaUiRuntime& rt) {
    const auto candidates = layoutPanelCandidates(&rt.profile);
    for (const auto* w : candidates)
        if (w->system_name == panel.selectedWindow) return w;
    const KivaUiWindowDefinition* chosen = nullptr;
    for (const auto* w : candidates) {
        // The game area is passed over in the first search because it has pads and no side or gap;
        // it is taken below only if no docked window exists.
        if (!isGameAreaWindow(*w)) {
            chosen = w;
            break;
        }
    }
    if (!chosen && !candidates.empty()) chosen = candidates.front();
    if (chosen) panel.selectedWindow = chosen->system_name;
    return chosen;
}

// An override counts only while its stored hash equals the hash of the window's present design.
// After a design change the stale entry is ignored here, not erased, and the readers below fall
// back to the designed values. A window without a name cannot have an override.
const KivaUiWindowLayoutOverride* layoutPanelOverride(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window) {
    if (window.system_name.empty()) return nullptr;
    const auto it = rt.layoutOverrides.find(window.system_name);
    if (it == rt.layoutOverrides.end() || it->second.design_hash != windowDesignHash(window)) return nullptr;
    return &it->second;
}

// A null window puts no limit on the sides, so all four are returned.
std::vector<int> layoutAllowedSides(const KivaUiWindowDefinition* window) {
    std::vector<int> out;
    for (int side : {11, 12, 13, 14})
        if (!window || bandAllowsSide(*window, side)) out.push_back(side);
    return out;
}

// An overriding side is used only if the window still allows it, then the designed placement under
// the same condition, then the first allowed side. For a window without a band placement that
// allows 12 and 13 the result is 13, since left and right are tried before top and bottom.
int layoutPanelSide(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window) {
    const auto* o = layoutPanelOverride(rt, window);
    if (o && o->has_band && bandAllowsSide(window, o->band)) return o->band;
    const int placement = static_cast<int>(window.placement);
    if (isBandPlacement(window.placement) && bandAllowsSide(window, placement)) return placement;
    for (int side : {11, 13, 12, 14})
        if (bandAllowsSide(window, side)) return side;
    // Reached when the window allows no side at all; callers still get a valid side number.
    return 14;
}

bool layoutPanelStretch(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window) {
    const auto* o = layoutPanelOverride(rt, window);
    return (o && o->has_autoresize) ? o->autoresize : window.autoresize;
}

// The four pads are overridden as one set: once has_game_pad is true all of them come from the
// override, so whoever sets one pad must fill in the other three as well. The gap has its own
// flag. An unknown field reads as 0.
float layoutPanelFieldValue(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window, int field) {
    const auto* o = layoutPanelOverride(rt, window);
    if (field == layout_field_gap) return (o && o->has_band_gap) ? o->band_gap : window.band_gap;
    const KivaUiEdges& pad = (o && o->has_game_pad) ? o->game_pad : window.game_pad;
    switch (field) {
        case layout_field_pad_left:
            return pad.left;
        case layout_field_pad_top:
            return pad.top;
        case layout_field_pad_right:
            return pad.right;
        case layout_field_pad_bottom:
            return pad.bottom;
        default:
            return 0.f;
    }
}

// Alignment belongs to the band and not to the window, so windows docked in the same band show the
// same value here. The two axes are overridden separately: a band may have a player's vertical
// alignment and still use the profile's horizontal one.
int layoutPanelAlign(const KivaUiRuntime& rt, int band, bool vertical) {
    // The clamp keeps both array lookups below within the four bands.
    band = std::clamp(band, 0, 3);
    const KivaUiBandAlignOverride& a = rt.bandAlignments[static_cast<std::size_t>(band)];
    if (vertical && a.has_align_v) return static_cast<int>(a.align_v);
    if (!vertical && a.has_align_h) return static_cast<int>(a.align_h);
    const auto& b = rt.profile.header.bands[band];
    return static_cast<int>(vertical ? b.align_v : b.align_h);
}

int layoutPanelPadMode(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window) {
    const auto* o = layoutPanelOverride(rt, window);
    return static_cast<int>((o && o->has_game_pad_mode) ? o->game_pad_mode : window.game_pad_mode);
}

std::string layoutSideText(int side) {
    switch (side) {
        case 11:
            return tr("game.ui_layout.band.left", "Left of game");
        case 12:
            return tr("game.ui_layout.band.top", "Top of game");
        case 13:
            return tr("game.ui_layout.band.right", "Right of game");
        default:
            return tr("game.ui_layout.band.bottom", "Bottom of game");
    }
}

// Values 1 and 3 read the same on both axes, while 2 and the default name the far and near edge
// and so depend on the axis.
std::string layoutAlignText(int alignment, bool vertical) {
    switch (alignment) {
        case 1:
            return tr("ui.editor.profile.align.center", "center");
        case 3:
            return tr("ui.editor.profile.align.space", "even gaps");
        case 2:
            return vertical ? tr("ui.editor.profile.align.bottom", "bottom")
                            : tr("ui.editor.profile.align.right", "right");
        default:
            return vertical ? tr("ui.editor.profile.align.top", "top") : tr("ui.editor.profile.align.left", "left");
    }
}

std::string layoutPadModeText(int mode) {
    switch (mode) {
        case 0:
            return tr("game.ui_layout.pad_mode.window", "From window");
        case 1:
            return tr("game.ui_layout.pad_mode.edge", "From edge");
        default:
            return tr("game.ui_layout.pad_mode.both", "From both");
    }
}

// The order of the entries carries meaning. Alignment and padding entries are pushed in value
// order, so an entry's index is its value; window and side entries follow layoutPanelCandidates
// and layoutAllowedSides, so an index must be looked up in those lists.
std::vector<std::string> layoutDropdownOptions(int kind, const KivaUiRuntime* rt,
                                               const KivaUiWindowDefinition* window) {
    std::vector<std::string> out;
    switch (kind) {
        case layout_dropdown_window:
            for (const auto* w : layoutPanelCandidates(rt ? &rt->profile : nullptr)) out.push_back(windowLabel(*w));
            // The placeholder keeps the list from being empty when there is no profile or no
            // candidate; it does not stand for a window.
            if (out.empty()) out.push_back("-");
            break;
        case layout_dropdown_side:
            for (int side : layoutAllowedSides(window)) out.push_back(layoutSideText(side));
            if (out.empty()) out.push_back(layoutSideText(14));
            break;
        case layout_dropdown_align_h:
        case layout_dropdown_align_v:
            for (int a = 0; a < 4; ++a) out.push_back(layoutAlignText(a, kind == layout_dropdown_align_v));
            break;
        case layout_dropdown_pad_mode:
            for (int m = 0; m < 3; ++m) out.push_back(layoutPadModeText(m));
            break;
        default:
            break;
    }
    return out;
}

// Row positions are relied on by layoutFieldRow: the gap must stay at row 2, and the left, top,
// right and bottom pads at rows 2 to 5. Inserting a row above them, or reordering them, means
// changing that function too.
std::vector<KivaUiLayoutPanelRow> layoutPanelRows(const KivaUiRuntime* rt, const KivaUiWindowDefinition* window) {
    auto dropdown = [](std::string label, int kind) {
        KivaUiLayoutPanelRow r;
        r.label = std::move(label);
        r.control = KivaUiLayoutControl::dropdown;
        r.dropdownKind = kind;
        return r;
    };
    auto stepper = [](std::string label, int field) {
        KivaUiLayoutPanelRow r;
        r.label = std::move(label);
        r.control = KivaUiLayoutControl::stepper;
        r.field = field;
        return r;
    };
    auto toggle = [](std::string label) {
        KivaUiLayoutPanelRow r;
        r.label = std::move(label);
        r.control = KivaUiLayoutControl::toggle;
        return r;
    };
    std::vector<KivaUiLayoutPanelRow> rows;
    rows.push_back(dropdown(tr("game.ui_layout.window", "Window"), layout_dropdown_window));
    // Without a window there is nothing to edit, so the window drop-down is the sole row.
    if (!window) return rows;
    if (!isGameAreaWindow(*window)) {
        rows.push_back(dropdown(tr("game.ui_layout.band", "Side"), layout_dropdown_side));
        rows.push_back(stepper(tr("game.ui_layout.gap", "Gap from game area"), layout_field_gap));
        rows.push_back(toggle(tr("game.ui_layout.autoresize", "Stretch")));
        rows.push_back(dropdown(tr("ui.editor.profile.band_align_h", "Horizontal align"), layout_dropdown_align_h));
        rows.push_back(dropdown(tr("ui.editor.profile.band_align_v", "Vertical align"), layout_dropdown_align_v));
    } else {
        rows.push_back(toggle(tr("game.ui_layout.autoresize", "Stretch")));
        rows.push_back(stepper(tr("game.ui_layout.pad_l", "Pad left"), layout_field_pad_left));
        rows.push_back(stepper(tr("game.ui_layout.pad_t", "Pad top"), layout_field_pad_top));
        rows.push_back(stepper(tr("game.ui_layout.pad_r", "Pad right"), layout_field_pad_right));
        rows.push_back(stepper(tr("game.ui_layout.pad_b", "Pad bottom"), layout_field_pad_bottom));
        rows.push_back(dropdown(tr("game.ui_layout.pad_mode", "Padding mode"), layout_dropdown_pad_mode));
    }
    return rows;
}

namespace {

// Besides returning the geometry this updates the panel's scroll ranges and bars, so it is not a
// pure calculation. It reads panel.metrics and panel.font, which the caller must set first.
KivaUiLayoutPanelGeometry layoutRows(KivaUiLayoutPanel& panel, std::vector<KivaUiLayoutPanelRow> rows,
                                     const KivaUiRuntime* rt, const KivaUiWindowDefinition* window, bool docked,
                                     const sf::FloatRect& z) {
    KivaUiLayoutPanelGeometry g;
    g.zone = z;
    g.metrics = panel.metrics;
    const auto& m = panel.metrics;
    const unsigned size = m.fontSize;
    const sf::Font* font = panel.font;

    float widestLabel = 0.f;
    for (const auto& r : rows) widestLabel = std::max(widestLabel, textWidth(r.label, size, font));
    g.labelColumn = std::max(48.f, widestLabel) + 16.f;
    // Minus button, value box and plus button with 4 px between them; the default metrics give 22
    // + 4 + 44 + 4 + 22 = 96.
    g.stepperWidth = m.buttonWidth + 4.f + m.valueWidth + 4.f + m.buttonWidth;
    // Both words are measured so that the toggle keeps its width when it is switched.
    const float widestWord = std::max(textWidth(onOffWord(false), size, font), textWidth(onOffWord(true), size, font));
    g.toggleWidth = std::max(48.f, widestWord + 16.f);

    auto widthOfKind = [&](int kind) { return dropdownWidthFor(layoutDropdownOptions(kind, rt, window), size, font); };
    for (auto& r : rows) {
        switch (r.control) {
            case KivaUiLayoutControl::dropdown:
                r.controlWidth = widthOfKind(r.dropdownKind);
                break;
            case KivaUiLayoutControl::stepper:
                r.controlWidth = g.stepperWidth;
                break;
            case KivaUiLayoutControl::toggle:
                r.controlWidth = g.toggleWidth;
                break;
        }
    }
    float valueColumn = std::max(widthOfKind(layout_dropdown_window), g.stepperWidth);
    if (docked) {
        valueColumn = std::max({valueColumn, widthOfKind(layout_dropdown_side), g.toggleWidth,
                                widthOfKind(layout_dropdown_align_h), widthOfKind(layout_dropdown_align_v)});
    } else {
        valueColumn = std::max({valueColumn, g.toggleWidth, widthOfKind(layout_dropdown_pad_mode)});
    }
    const float n = static_cast<float>(std::max<std::size_t>(1, rows.size()));
    g.contentWidth = std::max(valueColumn, g.stepperWidth) + g.labelColumn + 8.f;
    // There is one gap fewer than there are rows, and the 16 px are 8 above and 8 below. Six rows
    // of 26 px without gaps need 156 + 16 = 172.
    g.contentHeight = std::max(n - 1.f, 0.f) * m.rowGap + n * m.rowHeight + 16.f;

    // The 1 px of slack keeps a bar from appearing over a rounding difference.
    bool v = g.contentHeight > z.height + 1.f;
    bool h = g.contentWidth > z.width + 1.f;
    // A bar on one axis takes 10 px from the other, which may then need a bar as well. Content 172
    // high fits a zone 180 high, but a horizontal bar leaves 170, so the vertical bar is switched
    // on too.
    for (int round = 0; round < 2; ++round) {
        if (v && g.contentWidth > z.width - 10.f) h = true;
        if (h && g.contentHeight > z.height - 10.f) v = true;
    }
    g.verticalBar = v;
    g.horizontalBar = h;
    // The 40 px floor keeps the view's size positive in a tiny zone, where the view may then reach
    // past the zone's edge.
    g.view = sf::FloatRect(z.left, z.top, std::max(40.f, z.width - (v ? 10.f : 0.f)),
                           std::max(40.f, z.height - (h ? 10.f : 0.f)));
    // The tracks lie along the right and bottom edges of the zone and take their length from the
    // view, so with both bars present they leave the corner free.
    g.verticalTrack = sf::FloatRect(z.left + z.width - 10.f, z.top, 10.f, g.view.height);
    g.horizontalTrack = sf::FloatRect(z.left, z.top + z.height - 10.f, g.view.width, 10.f);

    // The ranges are resized before their offsets are read below, so the bars and the rows work
    // with the offset that belongs to the current content size.
    resizeScrollRange(panel.verticalScroll, g.contentHeight, g.view.height);
    resizeScrollRange(panel.horizontalScroll, g.contentWidth, g.view.width);
    if (v) {
        panel.verticalBar.offset = panel.verticalScroll.offset;
        configureScrollBar(panel.verticalBar, false, g.verticalTrack, g.contentHeight, g.view.height);
    }
    if (h) {
        panel.horizontalBar.offset = panel.horizontalScroll.offset;
        configureScrollBar(panel.horizontalBar, true, g.horizontalTrack, g.contentWidth, g.view.width);
    }
    // The offsets are copied into the geometry so that row and control boxes computed from it
    // agree with each other even if the panel scrolls afterwards.
    g.verticalOffset = panel.verticalScroll.offset;
    g.horizontalOffset = panel.horizontalScroll.offset;
    g.rows = std::move(rows);
    return g;
}

}  // namespace

KivaUiLayoutPanelGeometry layoutInterfaceLayoutPanel(KivaUiLayoutPanel& panel, const KivaUiRuntime* rt,
                                                     const KivaUiWindowDefinition* window, const sf::FloatRect& zone) {
    // A missing window is treated as docked, which affects only how wide the content is taken to
    // be.
    const bool docked = !window || !isGameAreaWindow(*window);
    return layoutRows(panel, layoutPanelRows(rt, window), rt, window, docked, zone);
}

// With the zone's top at 100, rows of 26 px, no gap and a scroll offset of 10, row 2 starts at 100
// + 8 + 52 - 10 = 150. The result may lie outside the view; nothing is clipped here.
float layoutRowTop(const KivaUiLayoutPanelGeometry& g, std::size_t row) {
    return g.zone.top + 8.f + static_cast<float>(row) * (g.metrics.rowHeight + g.metrics.rowGap) - g.verticalOffset;
}

// A row index past the end gives a box of zero width instead of reading outside the rows. The box
// is as high as the control, not the row, which leaves the space between neighbouring controls.
sf::FloatRect layoutControlBox(const KivaUiLayoutPanelGeometry& g, std::size_t row) {
    const float x0 = g.zone.left + g.labelColumn - g.horizontalOffset;
    const float width = row < g.rows.size() ? g.rows[row].controlWidth : 0.f;
    return sf::FloatRect(x0, layoutRowTop(g, row), width, g.metrics.controlHeight);
}

sf::FloatRect layoutStepperMinusBox(const KivaUiLayoutPanelGeometry& g, std::size_t row) {
    const float x0 = g.zone.left + g.labelColumn - g.horizontalOffset;
    return sf::FloatRect(x0, layoutRowTop(g, row), g.metrics.buttonWidth, g.metrics.controlHeight);
}

// The three stepper boxes share one left edge and must add up to stepperWidth. With the default
// metrics minus covers 0 to 22, the value 26 to 70 and plus 74 to 96, so a press in a 4 px gap
// hits none of them.
sf::FloatRect layoutStepperValueBox(const KivaUiLayoutPanelGeometry& g, std::size_t row) {
    const float x0 = g.zone.left + g.labelColumn - g.horizontalOffset;
    return sf::FloatRect(x0 + g.metrics.buttonWidth + 4.f, layoutRowTop(g, row), g.metrics.valueWidth,
                         g.metrics.controlHeight);
}

sf::FloatRect layoutStepperPlusBox(const KivaUiLayoutPanelGeometry& g, std::size_t row) {
    const float x0 = g.zone.left + g.labelColumn - g.horizontalOffset;
    return sf::FloatRect(x0 + g.metrics.buttonWidth + 4.f + g.metrics.valueWidth + 4.f, layoutRowTop(g, row),
                         g.metrics.buttonWidth, g.metrics.controlHeight);
}

// This works because the pad fields are numbered 2 to 5, exactly their rows for the game area.
// layout_field_none would yield row 0, the window drop-down, so check for it before calling.
std::size_t layoutFieldRow(int field) { return field == layout_field_gap ? 2u : static_cast<std::size_t>(field); }

// Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3. The clamp keeps the number
// within a 32-bit long, and NaN or infinity gives 0 because lround has no defined result for them.
std::string wholeNumberText(float value) {
    if (!std::isfinite(value)) return "0";
    return std::to_string(std::lround(std::clamp(value, -1.0e9f, 1.0e9f)));
}

namespace {

// What each row shows, so the live zone and the preview share one drawing.
struct RowValues {
    std::string windowLabel = "-";
    int side = 14;
    float gap = 0.f;
    bool stretch = false;
    int alignH = 0;
    int alignV = 0;
    // Indexed by field number minus 2, so layout_field_pad_left is element 0.
    std::array<float, 4> pads{};  // left, top, right, bottom
    int padMode = 2;
};

// The sign is drawn from rectangles snapped to whole pixels, so it stays sharp and does not depend
// on a font. A box 22 by 20 gives bars 2 px thick and 9 px long.
void drawStepperGlyph(sf::RenderTarget& target, const sf::FloatRect& box, bool plus, sf::Color color) {
    const float side = std::min(box.width, box.height);
    const float thick = std::max(1.f, std::round(side / 10.f));
    const float length = std::max(3.f, std::round(side * 0.45f));
    const float cx = box.left + box.width / 2.f;
    const float cy = box.top + box.height / 2.f;
    drawRect(target, {std::round(cx - length / 2.f), std::round(cy - thick / 2.f), length, thick}, color,
             sf::Color::Transparent);
    if (plus)
        drawRect(target, {std::round(cx - thick / 2.f), std::round(cy - length / 2.f), thick, length}, color,
                 sf::Color::Transparent);
}

// The live flag separates the zone from its preview: when it is false, the panel's open drop-down
// and edited field are ignored and plain values are drawn.
void drawPanelRows(KivaUiLayoutPanel& panel, const KivaUiLayoutPanelGeometry& g, sf::RenderTarget& target,
                   const KivaDrawTextFn& drawText, const RowValues& values, sf::Color textColor, bool live) {
    const auto& m = g.metrics;
    const char* fontName = panel.fontName.c_str();
    for (std::size_t r = 0; r < g.rows.size(); ++r) {
        const auto& row = g.rows[r];
        const float y = layoutRowTop(g, r);
        if (drawText) {
            // Centres the label against the control and lifts it by 2 px, but never above the
            // row's top; the default sizes give (20 - 12) / 2 - 2 = 2.
            const float dy = std::max((m.controlHeight - static_cast<float>(m.fontSize)) / 2.f - 2.f, 0.f);
            drawText(row.label, g.zone.left + 8.f - g.horizontalOffset, y + dy, m.fontSize, textColor, fontName);
        }
        const sf::FloatRect box = layoutControlBox(g, r);
        switch (row.control) {
            case KivaUiLayoutControl::dropdown: {
                std::string value;
                switch (row.dropdownKind) {
                    case layout_dropdown_window:
                        value = values.windowLabel;
                        break;
                    case layout_dropdown_side:
                        value = layoutSideText(values.side);
                        break;
                    case layout_dropdown_align_h:
                        value = layoutAlignText(values.alignH, false);
                        break;
                    case layout_dropdown_align_v:
                        value = layoutAlignText(values.alignV, true);
                        break;
                    case layout_dropdown_pad_mode:
                        value = layoutPadModeText(values.padMode);
                        break;
                    default:
                        break;
                }
                // Both conditions are needed, since dropdownKind tells which row the panel's
                // single list box belongs to and dropdown.open whether it is showing.
                const bool open = live && panel.dropdownKind == row.dropdownKind && panel.dropdown.open;
                drawComboBox(target, drawText, panel.font, box, value, true, open);
                break;
            }
            case KivaUiLayoutControl::toggle: {
                const sf::FloatRect t(box.left, box.top, g.toggleWidth, box.height);
                const bool on = values.stretch;
                drawOutlinedRect(target, t, on ? sf::Color(42, 58, 48, 230) : sf::Color(44, 48, 58, 230),
                                 on ? sf::Color(100, 160, 120) : sf::Color(80, 90, 110));
                const std::string word = onOffWord(on);
                const float w = textWidth(word, m.fontSize, panel.font);
                if (drawText)
                    drawText(word, t.left + std::max((t.width - w) / 2.f, 0.f),
                             t.top + std::max((t.height - static_cast<float>(m.fontSize)) / 2.f, 0.f), m.fontSize,
                             on ? sf::Color(120, 220, 140) : sf::Color(160, 160, 170), fontName);
                break;
            }
            case KivaUiLayoutControl::stepper: {
                const sf::FloatRect minus = layoutStepperMinusBox(g, r);
                const sf::FloatRect plus = layoutStepperPlusBox(g, r);
                for (const auto& b : {minus, plus}) drawOutlinedRect(target, b, {45, 48, 58, 235}, {100, 105, 120});
                drawStepperGlyph(target, minus, false, textColor);
                drawStepperGlyph(target, plus, true, textColor);
                const sf::FloatRect valueBox = layoutStepperValueBox(g, r);
                // The index stays within 0 to 3 because layoutPanelRows gives steppers no fields
                // but the gap and the four pads.
                const float value = row.field == layout_field_gap ? values.gap : values.pads[row.field - 2];
                // The panel has one editor, so at most one field at a time shows typed text and a
                // caret; the others show the stored value.
                if (live && panel.editField == row.field) {
                    const float blink = panel.caretClock.elapsedSeconds();
                    drawTextField(panel.editor, target, valueBox, true, m.fontSize, panel.font, drawText, blink, true,
                                  {}, sf::Color(120, 120, 130));
                } else {
                    // A temporary unfocused text field goes through the same drawing call, so a
                    // value looks alike whether or not it is being edited.
                    KivaTextField temp = initTextField();
                    setTextFieldText(temp, wholeNumberText(value));
                    drawTextField(temp, target, valueBox, false, m.fontSize, panel.font, drawText, 0.f, true, {},
                                  sf::Color(120, 120, 130));
                }
                break;
            }
        }
    }
}

// Scrolled rows may extend past the view, so they are clipped to it. The bars lie beside the view
// and are drawn outside the clip, or they would be cut away.
void drawPanel(KivaUiLayoutPanel& panel, const KivaUiLayoutPanelGeometry& g, sf::RenderTarget& target,
               const KivaDrawTextFn& drawText, const RowValues& values, sf::Color textColor, bool live) {
    drawWidgetClipped(target, g.view, [&] { drawPanelRows(panel, g, target, drawText, values, textColor, live); });
    if (g.verticalBar) drawScrollBar(panel.verticalBar, target);
    if (g.horizontalBar) drawScrollBar(panel.horizontalBar, target);
}

sf::Color zoneTextColor(const KivaUiZoneDefinition& zone) {
    if (zone.text_color.set) return sf::Color(zone.text_color.r, zone.text_color.g, zone.text_color.b);
    return sf::Color(200, 205, 215);
}

}  // namespace

void drawInterfaceLayoutZone(KivaUiRuntime& runtime, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                             const sf::Font* font, const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect) {
    KivaUiLayoutPanel& panel = layoutPanelOf(runtime.layoutPanels, zone);
    // This stamp is what keeps layoutPanelShown true; a zone that is no longer drawn drops out
    // after a few frames.
    panel.lastShownFrame = runtime.layoutPanels.frame;
    panel.runtime = &runtime;
    panel.font = font;
    // The rectangle, like the runtime pointer and font, is kept so that code running between draws
    // can work with what was last on screen.
    panel.zoneRect = zoneRect;
    panel.fontName = zone.font_id.empty() ? "default" : zone.font_id;
    panel.metrics = layoutPanelMetrics(zone, font);

    const KivaUiWindowDefinition* window = layoutPanelWindow(panel, runtime);
    const KivaUiLayoutPanelGeometry g = layoutInterfaceLayoutPanel(panel, &runtime, window, zoneRect);

    RowValues values;
    // Without a window the defaults of RowValues stay, and the window row shows a dash.
    if (window) {
        values.windowLabel = windowLabel(*window);
        values.side = layoutPanelSide(runtime, *window);
        values.gap = layoutPanelFieldValue(runtime, *window, layout_field_gap);
        values.stretch = layoutPanelStretch(runtime, *window);
        // The side must be settled first, because the alignment shown is that of the band the
        // window currently docks in.
        values.alignH = layoutPanelAlign(runtime, bandOfSide(values.side), false);
        values.alignV = layoutPanelAlign(runtime, bandOfSide(values.side), true);
        for (int f = layout_field_pad_left; f <= layout_field_pad_bottom; ++f)
            values.pads[f - 2] = layoutPanelFieldValue(runtime, *window, f);
        values.padMode = layoutPanelPadMode(runtime, *window);
        // Keep the editor in step with a value changed elsewhere (a stepper press).
        if (panel.editField != layout_field_none && panel.editor.text == panel.editStartText) {
            // Reached only while the editor's text still equals editStartText, so typing in
            // progress is never overwritten. If the field opened at 4 and a stepper makes it 5,
            // both texts become 5 and the next change is followed too.
            const std::string now = wholeNumberText(layoutPanelFieldValue(runtime, *window, panel.editField));
            if (panel.editor.text != now) {
                setTextFieldText(panel.editor, now);
                panel.editStartText = now;
            }
        }
    }
    drawPanel(panel, g, target, drawText, values, zoneTextColor(zone), true);
}

void drawInterfaceLayoutZonePreview(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::Font* font,
                                    const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect) {
    // A local panel keeps the preview from touching any runtime table, so nothing here outlives
    // the call.
    KivaUiLayoutPanel panel;
    panel.font = font;
    panel.fontName = zone.font_id.empty() ? "default" : zone.font_id;
    panel.metrics = layoutPanelMetrics(zone, font);
    KivaUiWindowDefinition sample;  // a docked window that may use every side
    sample.system_name = "preview";
    std::vector<KivaUiLayoutPanelRow> rows = layoutPanelRows(nullptr, &sample);
    // Called directly because the preview has no runtime: the window list then holds just the
    // placeholder, and the other drop-downs are measured from their usual texts.
    KivaUiLayoutPanelGeometry g = layoutRows(panel, std::move(rows), nullptr, &sample, true, zoneRect);
    RowValues values;
    values.windowLabel = tr("game.ui_layout.preview.window", "Chat");
    values.side = 14;
    values.gap = 0.f;
    values.stretch = true;
    values.alignH = values.alignV = 3;
    drawPanel(panel, g, target, drawText, values, zoneTextColor(zone), false);
}
