#pragma once
// Open instances (windows and their copies), their zones and the text keys
// under which per-instance and per-zone state is stored.

#include <SFML/Graphics/Rect.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/model/zone_geometry.hpp"
#include "ui/runtime/runtime.hpp"

struct KivaUiOpenSurface {
    const KivaUiWindowDefinition* window = nullptr;
    sf::FloatRect rect{};
    int z = 0;
    bool editorShown = false;
    const KivaItemInstance* item = nullptr;
    int windowIndex = -1;
    int copyIndex = -1;
};

// Names an open instance across callbacks that may close windows, erase
// copies or reload the profile.
struct KivaUiSurfaceRef {
    int windowIndex = -1;
    std::uint64_t copyId = 0;
    std::uint64_t generation = 0;
    const KivaUiWindowDefinition* window = nullptr;
};

// The open window at `windowIndex` (a valid index) as a surface.
KivaUiOpenSurface surfaceOfWindow(const KivaUiRuntime& rt, int windowIndex);
KivaUiSurfaceRef surfaceRefOf(const KivaUiRuntime& rt, const KivaUiOpenSurface& surface);
// Finds the instance again; false when it closed or the windows were rebuilt.
bool resolveSurfaceRef(const KivaUiRuntime& rt, const KivaUiSurfaceRef& ref, KivaUiOpenSurface& out);
inline bool windowsRebuiltSince(const KivaUiRuntime& rt, const KivaUiSurfaceRef& ref) {
    return rt.windowsGeneration != ref.generation;
}

using KivaUiVisibleZoneFn = std::function<void(const KivaUiWindowDefinition&, const KivaUiZoneDefinition&,
                                               const sf::FloatRect&, const KivaItemInstance*)>;
using KivaUiPageZoneFn =
    std::function<void(const KivaUiWindowDefinition&, const KivaUiZoneDefinition&, const sf::FloatRect&)>;

void collectOpenSurfaces(const KivaUiRuntime& rt, std::vector<KivaUiOpenSurface>& out);
// Surfaces sorted bottom to top: z, then the window's order.
void sortOpenSurfaces(std::vector<KivaUiOpenSurface>& surfaces);
void forEachOpenSurface(const KivaUiRuntime& rt, const std::function<void(const KivaUiOpenSurface&)>& callback);
void forEachVisibleZone(const KivaUiRuntime& rt, const KivaUiVisibleZoneFn& callback);
void forEachTabPageZone(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window, const sf::FloatRect& windowRect,
                        const KivaUiZoneDefinition& hostZone, const KivaItemInstance* item,
                        const KivaUiPageZoneFn& callback);

std::string surfaceKey(const KivaUiRuntime& rt, const KivaUiOpenSurface& surface);
std::string surfaceZoneKey(const KivaUiRuntime& rt, const KivaUiOpenSurface& surface, std::string_view zoneName);
std::string listKey(const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone);
bool keyBelongsToSurface(std::string_view key, const KivaUiWindowDefinition* window, bool isCopy, int windowIndex,
                         std::uint64_t copyId);
bool surfaceHoldsInput(const KivaUiRuntime& rt, const KivaUiOpenSurface& surface);

// The zone of an open window, or of the tab page of an open window that shows
// it; `hostOut` takes the index of the window it is drawn in.
const KivaUiZoneDefinition* findZoneByName(const KivaUiRuntime& rt, std::string_view windowName,
                                           std::string_view zoneName, sf::FloatRect* rectOut, int* hostOut = nullptr);
std::optional<sf::FloatRect> findZoneRect(const KivaUiRuntime& rt, std::string_view windowName,
                                          std::string_view zoneName);
KivaUiZoneConditionContext makeZoneConditionContext(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window,
                                                    const KivaItemInstance* item);
// The font a tab host's titles use.
const sf::Font* tabHostFont(const KivaUiFontSet& fonts, const KivaUiZoneDefinition& zone);
// Tab titles are measured with the font of the tab host last laid out.
void setTabMeasureFontForZone(const KivaUiRuntime& rt, const KivaUiFontSet* fonts, const KivaUiZoneDefinition& zone);

std::string toggleStateKey(const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone);
bool isToggleOn(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone);
bool flagOfBoundToggle(const KivaUiRuntime& rt, const KivaUiZoneDefinition& zone);
void setToggleState(KivaUiRuntime& rt, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone, bool on);
void selectToggleInGroup(KivaUiRuntime& rt, std::string_view windowName, std::string_view group,
                         std::string_view zoneName);
bool isFocusedZoneKey(const KivaUiRuntime& rt, std::string_view key);

// Get-or-create of a zone's text field by surface zone key.
KivaTextField& zoneTextField(KivaUiRuntime& rt, const std::string& key);
