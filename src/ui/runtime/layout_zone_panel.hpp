#pragma once
// The interface_layout zone: the player picks a standing window and changes
// how it docks (side, gap, stretch, band alignment) or, for the game area,
// its stretch, pads and padding mode. Immediate-mode: drawn every frame from
// the profile and the runtime's overrides; a small panel per zone keeps what
// must outlive a frame. This half holds the panel, rows, geometry and drawing;
// layout_zone_input holds the input side.

#include "ui/model/layout_overrides.hpp"
#include "ui/model/profile.hpp"
#include "ui/model/zone_definition.hpp"
#include "widgets/draw_text_fn.hpp"
#include "widgets/list_box.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/text_field.hpp"
#include "widgets/widget_clock.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct KivaUiRuntime;

// Numeric fields of the panel.
enum KivaUiLayoutField : int {
    layout_field_none = 0,
    layout_field_gap = 1,
    layout_field_pad_left = 2,
    layout_field_pad_top = 3,
    layout_field_pad_right = 4,
    layout_field_pad_bottom = 5
};
// Drop-down kinds.
enum KivaUiLayoutDropdown : int {
    layout_dropdown_none = 0,
    layout_dropdown_window = 1,
    layout_dropdown_side = 2,
    layout_dropdown_align_h = 3,
    layout_dropdown_align_v = 4,
    layout_dropdown_pad_mode = 5
};

struct KivaUiLayoutPanelMetrics {
    unsigned fontSize = 12;
    float rowHeight = 26.f;
    float rowGap = 0.f;
    float controlHeight = 20.f;
    float buttonWidth = 22.f;
    float valueWidth = 44.f;
};

struct KivaUiLayoutPanel {
    std::string selectedWindow;
    int editField = layout_field_none;
    KivaTextField editor = initTextField();
    std::string editStartText;
    KivaListBox dropdown;
    int dropdownKind = layout_dropdown_none;
    std::vector<std::string> dropdownItems;
    std::vector<const char*> dropdownItemPointers;
    std::vector<std::string> windowChoices;
    std::vector<int> sideChoices;
    KivaScrollRange verticalScroll;
    KivaScrollRange horizontalScroll;
    KivaScrollBar verticalBar;
    KivaScrollBar horizontalBar;
    int heldStepper = 0;
    bool heldMinus = false;
    int heldRepeats = 0;
    KivaWidgetClock holdClock;
    sf::FloatRect heldRect;
    sf::FloatRect zoneRect;
    KivaWidgetClock caretClock;
    std::uint64_t lastShownFrame = 0;
    bool savePending = false;
    KivaUiLayoutPanelMetrics metrics;
    std::string fontName = "default";
    const sf::Font* font = nullptr;
    // The runtime that owns the panel, for saves that finish after the press.
    KivaUiRuntime* runtime = nullptr;
};

// The runtime's panels, one per interface_layout zone, in creation order
// (zones are told apart by their definition's address), and the frame count
// that tells which were drawn lately.
struct KivaUiLayoutPanels {
    std::uint64_t frame = 0;
    std::vector<std::pair<const KivaUiZoneDefinition*, std::shared_ptr<KivaUiLayoutPanel>>> table;
};

// What a row holds.
enum class KivaUiLayoutControl { dropdown, stepper, toggle };

struct KivaUiLayoutPanelRow {
    std::string label;
    KivaUiLayoutControl control = KivaUiLayoutControl::dropdown;
    int dropdownKind = layout_dropdown_none;  // for drop-downs
    int field = layout_field_none;            // for steppers
    float controlWidth = 0.f;
};

// The zone's geometry for its rectangle and the chosen window's rows.
struct KivaUiLayoutPanelGeometry {
    sf::FloatRect zone;
    std::vector<KivaUiLayoutPanelRow> rows;
    float labelColumn = 0.f;
    float stepperWidth = 0.f;
    float toggleWidth = 0.f;
    float contentWidth = 0.f;
    float contentHeight = 0.f;
    bool verticalBar = false;
    bool horizontalBar = false;
    sf::FloatRect view;
    sf::FloatRect verticalTrack;
    sf::FloatRect horizontalTrack;
    float verticalOffset = 0.f;
    float horizontalOffset = 0.f;
    KivaUiLayoutPanelMetrics metrics;
};

// A panel counts as shown while lastShownFrame + 5 >= the frame count.
void advanceLayoutPanelFrame(KivaUiLayoutPanels& panels);
bool layoutPanelShown(const KivaUiLayoutPanels& panels, const KivaUiLayoutPanel& panel);

// The zone's panel, created when missing.
KivaUiLayoutPanel& layoutPanelOf(KivaUiLayoutPanels& panels, const KivaUiZoneDefinition& zone);
// The zone's panel when it has one; null otherwise.
KivaUiLayoutPanel* findLayoutPanel(const KivaUiLayoutPanels& panels, const KivaUiZoneDefinition& zone);
// Every panel in table order, for the walks of the input side.
std::vector<KivaUiLayoutPanel*> allLayoutPanels(const KivaUiLayoutPanels& panels);
void clearLayoutPanelTable(KivaUiLayoutPanels& panels);

KivaUiLayoutPanelMetrics layoutPanelMetrics(const KivaUiZoneDefinition& zone, const sf::Font* font);

// Candidate windows: not archived, and standing (interface_default) or the game area.
std::vector<const KivaUiWindowDefinition*> layoutPanelCandidates(const KivaUiProfile* profile);
bool isGameAreaWindow(const KivaUiWindowDefinition& window);

// The chosen window; a selection that names no candidate falls back to the first
// docked candidate, else the first game-area one, and becomes the selection.
const KivaUiWindowDefinition* layoutPanelWindow(KivaUiLayoutPanel& panel, const KivaUiRuntime& rt);

// Current values of a window from the runtime's state.
const KivaUiWindowLayoutOverride* layoutPanelOverride(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window);
int layoutPanelSide(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window);
bool layoutPanelStretch(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window);
float layoutPanelFieldValue(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window, int field);
int layoutPanelAlign(const KivaUiRuntime& rt, int band, bool vertical);
int layoutPanelPadMode(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window);
// The allowed sides in the order 11, 12, 13, 14.
std::vector<int> layoutAllowedSides(const KivaUiWindowDefinition* window);

// Texts shown by the panel.
std::string layoutSideText(int side);
std::string layoutAlignText(int alignment, bool vertical);
std::string layoutPadModeText(int mode);
std::vector<std::string> layoutDropdownOptions(int kind, const KivaUiRuntime* rt, const KivaUiWindowDefinition* window);

std::vector<KivaUiLayoutPanelRow> layoutPanelRows(const KivaUiRuntime* rt, const KivaUiWindowDefinition* window);

// Geometry of the zone; updates the panel's scroll ranges and bars.
KivaUiLayoutPanelGeometry layoutInterfaceLayoutPanel(KivaUiLayoutPanel& panel, const KivaUiRuntime* rt,
                                                     const KivaUiWindowDefinition* window, const sf::FloatRect& zone);
float layoutRowTop(const KivaUiLayoutPanelGeometry& g, std::size_t row);
sf::FloatRect layoutControlBox(const KivaUiLayoutPanelGeometry& g, std::size_t row);
sf::FloatRect layoutStepperMinusBox(const KivaUiLayoutPanelGeometry& g, std::size_t row);
sf::FloatRect layoutStepperValueBox(const KivaUiLayoutPanelGeometry& g, std::size_t row);
sf::FloatRect layoutStepperPlusBox(const KivaUiLayoutPanelGeometry& g, std::size_t row);
// Row of a numeric field: 2 for the gap, the field's number for a pad.
std::size_t layoutFieldRow(int field);

std::string wholeNumberText(float value);

void drawInterfaceLayoutZone(KivaUiRuntime& runtime, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                             const sf::Font* font, const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect);
void drawInterfaceLayoutZonePreview(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::Font* font,
                                    const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect);
