#pragma once
// What a mouse-button press does to one open window.

#include <SFML/Graphics/RenderWindow.hpp>

#include "platform/input_event.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"

bool handleSurfaceMousePress(KivaUiRuntime& rt, KivaUiOpenSurface& surface, float x, float y,
                             const KivaInputEvent& event, const KivaUiCommandFn& command, sf::RenderWindow* window,
                             const KivaUiFontSet* fonts);

// The values of the press that the list and table steps see.
struct KivaUiPressContext {
    KivaUiRuntime* runtime = nullptr;
    KivaUiOpenSurface* surface = nullptr;
    const KivaUiZoneDefinition* zone = nullptr;
    const KivaUiWindowDefinition* owner = nullptr;
    sf::FloatRect zoneRect{};
    float x = 0.f;
    float y = 0.f;
    int button = 0;  // 0 left, 1 right, 2 middle
    sf::RenderWindow* window = nullptr;
};

// The list and table stretch of the press chain; true when it consumed the press.
bool handleListPress(KivaUiPressContext& press);
