#pragma once
// Input side of the interface_layout zone: presses, wheel turns, typing into
// the numeric fields, held stepper buttons, drop-downs, per-frame upkeep.
// Every change becomes a window or band override of the runtime,
// re-runs the docking layout and is saved; gap and pad values save once, when
// the gesture (a hold, a typed value) ends.

#include "ui/runtime/layout_zone_panel.hpp"

#include "platform/input_event.hpp"
#include "ui/runtime/transient_popups.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <functional>
#include <string>

// What the runtime's popup list takes from the zone: an open drop-down or an
// open context menu of the numeric field, drawn above everything and closed
// on a press outside.
struct KivaUiLayoutOverlaySink {
    using CloseFn = std::function<void()>;
    using InputFn = std::function<bool(const KivaInputEvent& event, float x, float y)>;
    std::function<void(KivaListBox& box, const std::string& id, const std::string& owner, const std::string& layer,
                       CloseFn close, InputFn input)>
        addDropdown;
    std::function<void(KivaTextField& field, const std::string& id, const std::string& owner, const std::string& layer,
                       CloseFn close, InputFn input)>
        addTextField;
};

// Called by the runtime. clickKind: 0 left, 1 double left, 2 right, 3 middle.
bool handleInterfaceLayoutZoneClick(KivaUiRuntime& runtime, const KivaUiZoneDefinition& zone,
                                    const sf::FloatRect& zoneRect, float x, float y, int clickKind);
bool scrollInterfaceLayoutZone(KivaUiRuntime& runtime, const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect,
                               float delta);
void collectInterfaceLayoutOverlays(KivaUiRuntime& runtime, const KivaUiLayoutOverlaySink& sink);
// The same entries appended to the runtime's popup list, with their input.
void collectInterfaceLayoutOverlays(KivaUiRuntime& runtime, KivaUiTransientList& list);
void resetInterfaceLayoutPanels(KivaUiRuntime& runtime);
bool isInterfaceLayoutBusy(const KivaUiRuntime& runtime);

// Called by the application: once a frame, and with window events.
void updateInterfaceLayoutPanels(KivaUiRuntime& runtime, float mouseX, float mouseY);
bool handleInterfaceLayoutPanelEvent(KivaUiRuntime& runtime, const KivaInputEvent& event, float x, float y);
bool isLayoutFieldEditing(const KivaUiRuntime& runtime);
// A layout panel of `window` is shown or holds the input: being drawn anew
// each frame, its window's cached image must be redrawn each frame too.
bool isLayoutPanelActiveIn(const KivaUiRuntime& runtime, const KivaUiWindowDefinition& window);

// Called by the command dispatcher: the window chosen in the first interface_layout
// zone of `window` that has a selection; empty when none.
std::string selectedLayoutWindowName(const KivaUiRuntime& runtime, const KivaUiWindowDefinition& window);
// "game:ui_layout_reset_window": resets the window chosen in the command
// source's layout zone, else the source window itself; forgets the source.
bool resetLayoutWindowOfCommandSource(KivaUiRuntime& runtime);

// Steps of the input side, shared with tests.
void setLayoutFieldValue(KivaUiLayoutPanel& panel, KivaUiRuntime& runtime, const KivaUiWindowDefinition& window,
                         int field, float value);
void commitLayoutFieldText(KivaUiLayoutPanel& panel, KivaUiRuntime& runtime, const KivaUiWindowDefinition& window);
void endLayoutFieldEdit(KivaUiLayoutPanel& panel);
void closeLayoutPanel(KivaUiLayoutPanel& panel);
bool applyLayoutDropdownChoice(KivaUiLayoutPanel& panel, KivaUiRuntime& runtime, int index);
bool handleLayoutDropdownInput(KivaUiLayoutPanel& panel, const KivaInputEvent& event, float x, float y);
