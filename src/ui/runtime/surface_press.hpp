#pragma once
// What a mouse-button press does to one open window.

#include <SFML/Graphics/RenderWindow.hpp>

#include <functional>
#include <string>

#include "platform/input_event.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"

bool handleSurfaceMousePress(KivaUiRuntime& rt, KivaUiOpenSurface& surface, float x, float y,
                             const KivaInputEvent& event, const KivaUiCommandFn& command, sf::RenderWindow* window,
                             const KivaUiFontSet* fonts);

// One press on a zone, as the press entry of the zone's kind row sees it.
struct KivaUiZonePress {
    KivaUiRuntime* runtime = nullptr;
    KivaUiOpenSurface* surface = nullptr;
    const KivaUiZoneDefinition* zone = nullptr;
    // The window that names the zone in keys (a tab page's own window).
    const KivaUiWindowDefinition* owner = nullptr;
    sf::FloatRect zoneRect{};
    float x = 0.f;
    float y = 0.f;
    int button = 0;  // 0 left, 1 right, 2 middle
    KivaUiModifiers mods{};
    sf::RenderWindow* window = nullptr;
    const KivaUiFontSet* fonts = nullptr;
    // As the wheel's: set for a zone of the editor's preview, which has no
    // open window.
    std::string stateKey;
};

// Takes the press from every window below and raises the pressed window.
void takeZonePress(KivaUiZonePress& press);
// Draws the pressed window's image again.
void redrawPressedWindow(KivaUiZonePress& press);
// A press entry for a game answer to left presses: the press is taken and its
// window raised first, and the window is drawn again when `answer` used it.
KivaUiZoneKindPressFn leftPressAnswer(std::function<bool(KivaUiZonePress&)> answer);
// A left press drags the zone's draggable window, except in the zone's
// top-right corner (18 pixels square), which keeps the press for the zone.
bool pressDragsWindowBesideCorner(KivaUiZonePress& press);
