#pragma once
// Keeps spell panels, float icons and the buff panel where the player put
// them when the client window or the game area changes, and stores the
// geometry their saved positions were made for.

#include "game/spells/spell_services.hpp"

#include <functional>
#include <string>
#include <vector>

struct KivaHudGeometry {
    float clientWidth = 0.f;
    float clientHeight = 0.f;
    float areaX = 0.f;
    float areaY = 0.f;
    float areaWidth = 0.f;
    float areaHeight = 0.f;
};

// kind: 0 spell panel, 1 float icon, 2 buff panel. x and y point into the
// element, so writing them moves it.
struct KivaHudElement {
    int kind = 0;
    float* x = nullptr;
    float* y = nullptr;
    float width = 0.f;
    float height = 0.f;
};

struct KivaHudAnchor {
    int kind = 0;
    bool right = false;
    bool bottom = false;
    float offsetX = 0.f;
    float offsetY = 0.f;
    float relX = 0.f;
    float relY = 0.f;
};

struct KivaHudAnchorState {
    bool valid = false;
    int mode = 0;  // hud_place the anchors were made under: 1 window, 0 game area
    KivaHudGeometry geometry;
    std::vector<KivaHudAnchor> anchors;
};

std::vector<KivaHudElement> collectHudElements(KivaSpellHud& hud, KivaBuffPanelOptions& buffPanel);
KivaHudAnchor freshHudAnchor(const KivaHudElement& element, const KivaHudGeometry& geometry);
sf::Vector2f resolveHudAnchor(const KivaHudAnchor& anchor, float width, float height, const KivaHudGeometry& geometry,
                              int mode, bool clamp);
void rebuildHudAnchors(KivaHudAnchorState& state, const std::vector<KivaHudElement>& elements,
                       const KivaHudGeometry& geometry);
void syncHudAnchors(KivaHudAnchorState& state, const std::vector<KivaHudElement>& elements);
// True when the stored reference belongs to this character and holds a
// usable geometry; the elements are then anchored in it.
bool loadHudReference(KivaHudAnchorState& state, KivaSpellHud& hud, KivaBuffPanelOptions& buffPanel,
                      const std::string& character);
// Once a frame in game; true when an element moved.
bool reflowHudForViewport(KivaHudAnchorState& state, KivaSpellHud& hud, KivaBuffPanelOptions& buffPanel,
                          float clientWidth, float clientHeight, const sf::FloatRect& gameArea);
// Runs `save` with every element at its unclamped anchored place and the
// reference of that geometry stored; the live places come back afterwards.
void storeHudReference(KivaHudAnchorState& state, KivaSpellHud& hud, KivaBuffPanelOptions& buffPanel,
                       const std::function<void()>& save);
