#pragma once
// What lies under the pointer: popups, the modal window, windows and their
// zones, the game's overlays, and whether the interface takes the point.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/transient_popups.hpp"

enum class KivaUiHitKind : std::uint8_t {
    None = 0,
    Transient = 1,
    ModalWindow = 2,
    Window = 3,
    BuffPanel = 4,
    GameLayer = 5,
    DefaultWindow = 6,
};

namespace sf {
class Font;
class RenderWindow;
}  // namespace sf

struct KivaUiHitTarget {
    KivaUiHitKind kind = KivaUiHitKind::None;
    const KivaUiTransientEntry* entry = nullptr;
    const KivaUiWindowDefinition* window = nullptr;
    const KivaUiZoneDefinition* zone = nullptr;
    // GameLayer: which of the pointer env's game layers, and what in it.
    int gameLayer = -1;
    int gameLayerItem = -1;
};

// What lies at a point of one game layer: an index, -1 for nothing.
using KivaUiGameLayerAtFn = std::function<int(float, float)>;

// What the application hands to each test. The game's overlays are reached
// through callbacks, since their records live above the interface.
struct KivaUiPointerEnv {
    const KivaUiTransientList* transients = nullptr;
    std::function<bool(float, float)> buffPanelContains;
    // Layers the game draws over the interface-default windows, topmost first.
    std::vector<KivaUiGameLayerAtFn> gameLayersAt;
};

struct KivaUiTabZoneHit {
    bool inlinePage = false;
    const KivaUiZoneDefinition* zone = nullptr;
    const KivaUiWindowDefinition* window = nullptr;
    const KivaUiWindowDefinition* linkedWindow = nullptr;
    sf::FloatRect pageRect{};
    KivaUiWindowDefinition pageWindow;
};

KivaUiHitTarget hitTestPointer(const KivaUiRuntime& rt, float x, float y, const KivaUiPointerEnv& env);
inline KivaUiHitTarget hitTestPointerAt(const KivaUiRuntime& rt, float x, float y, const KivaUiPointerEnv& env) {
    return hitTestPointer(rt, x, y, env);
}
bool hitTargetIsSet(const KivaUiHitTarget& target);
bool hitTargetIsZone(const KivaUiHitTarget& target, std::string_view windowName, std::string_view zoneName);
bool isZoneTopmostAt(const KivaUiRuntime& rt, std::string_view windowName, std::string_view zoneName, float x, float y,
                     const KivaUiPointerEnv& env);
bool isZoneTopmostInRect(const KivaUiRuntime& rt, std::string_view windowName, std::string_view zoneName, float x,
                         float y, const sf::FloatRect& rect, const KivaUiPointerEnv& env);
const KivaUiZoneDefinition* hintZoneAtPointer(const KivaUiRuntime& rt, float x, float y, const KivaUiPointerEnv& env);
bool isPointBlockedByUi(const KivaUiRuntime& rt, float x, float y);
bool isGameInputAllowed(const KivaUiRuntime& rt);
bool isChatInputAllowed(const KivaUiRuntime& rt);
bool isPointTransparentInWindow(const KivaUiRuntime& rt, const KivaUiOpenSurface& surface, float x, float y);
const KivaUiZoneDefinition* zoneAtPoint(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window,
                                        const sf::FloatRect& windowRect, float x, float y,
                                        const KivaItemInstance* item);
bool tabPageZoneAtPoint(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window, const sf::FloatRect& windowRect,
                        const KivaUiZoneDefinition& tabsZone, float x, float y,
                        const std::vector<KivaUiWindowDefinition>& windows, const KivaUiFontSet* fonts,
                        const KivaItemInstance* item, KivaUiTabZoneHit& out);
bool graphicOpaqueAt(KivaTextureStore* store, const std::string& spec, const sf::FloatRect& rect, float x, float y,
                     std::optional<sf::Vector2f> designSize, std::optional<sf::Vector2f> referenceSize);
bool isPointOnSolidSurface(const KivaUiOpenSurface& surface, float x, float y);

// Open surfaces sorted bottom to top, as every pass walks them.
std::vector<KivaUiOpenSurface> sortedOpenSurfaces(const KivaUiRuntime& rt);
