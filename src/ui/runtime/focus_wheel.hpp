#pragma once
// The keyboard-focused text area and the mouse wheel over windows.

#include <SFML/Graphics/RenderWindow.hpp>

#include <optional>
#include <string>

#include "platform/input_event.hpp"
#include "ui/runtime/event_dispatch.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"

bool handleFocusedZoneEvent(KivaUiRuntime& rt, const KivaInputEvent& event, sf::RenderWindow* window,
                            const KivaUiFontSet* fonts);
// Per frame: the focused text area's key repeat.
void tickFocusedZoneTextField(KivaUiRuntime& rt, const KivaUiFontSet* fonts);
bool handleMouseWheel(KivaUiRuntime& rt, const KivaInputEvent& event, sf::RenderWindow* window,
                      const KivaUiFontSet* fonts, KivaUiEventPass pass);

// One turn of the wheel over a zone, as the wheel entry of the zone's kind
// row sees it.
struct KivaUiZoneWheel {
    KivaUiRuntime* runtime = nullptr;
    const KivaUiOpenSurface* surface = nullptr;
    const KivaUiZoneDefinition* zone = nullptr;
    // The window that names the zone in keys (a tab page's own window).
    const KivaUiWindowDefinition* owner = nullptr;
    sf::FloatRect zoneRect{};
    sf::Vector2f point{};
    float delta = 0.f;
    const KivaUiFontSet* fonts = nullptr;
    // The key the zone keeps its state under where no open window names it
    // (the editor's preview); empty: the surface's window name.
    std::string stateKey;
};

// Draws the image of the window under the wheel again.
void redrawWheeledWindow(KivaUiZoneWheel& wheel);

// A list scrolls by its bar or its range; `barAlways` lets the bar take the
// wheel without text_scroll, and a list that cannot scroll then passes the
// wheel on.
std::optional<bool> wheelPlainList(KivaUiZoneWheel& wheel, bool barAlways);
