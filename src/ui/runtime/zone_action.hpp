#pragma once
// Running a zone's click bindings: the zone's own action, commands for the
// game, windows to open, closing, and the command source the handlers read.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <optional>
#include <string>

#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"

// The values of one press that running a binding needs.
struct KivaUiClickRun {
    KivaUiRuntime* runtime = nullptr;
    const KivaUiZoneDefinition* zone = nullptr;
    KivaUiOpenSurface surface;
    KivaUiCommandFn command;
    sf::Vector2f point{};
    sf::FloatRect baseRect{};
    const KivaUiWindowDefinition* ownerWindow = nullptr;  // for zone rectangles
    const KivaUiWindowDefinition* keyWindow = nullptr;    // the window named in the press's keys
};

bool runClickBinding(const KivaUiClickRun& run, const KivaUiClickBinding& binding);
bool runZoneAction(KivaUiRuntime& rt, const KivaUiOpenSurface& surface, const KivaUiZoneDefinition& zone,
                   const KivaUiClickBinding& binding, const KivaUiCommandFn& command,
                   std::optional<KivaItemInstance> item, std::optional<sf::Vector2f> point,
                   std::optional<sf::FloatRect> baseRect, const KivaUiWindowDefinition* ownerWindow);
void closeSurfaceAsUserAction(KivaUiRuntime& rt, const KivaUiOpenSurface& surface);
// Zones that act by their kind when no binding of theirs has an action.
bool zoneActsByKind(const KivaUiRuntime& rt, const KivaUiZoneDefinition& zone);
// A graphic zone bound to a race value: it shows a character figure.
bool isRaceBoundGraphicZone(const KivaUiEditableOwners& owners, const KivaUiZoneDefinition& zone);
