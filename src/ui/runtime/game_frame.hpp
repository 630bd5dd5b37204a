#pragma once
// The whole in-game interface for one frame, drawn after the playfield in
// stacking order: interface-default windows, spell panels, buff panel,
// normal and modal windows, map zones, popups, spell overlays, tooltips and
// the zone text editing overlay.

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>
#include <vector>

#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/transient_popups.hpp"
#include "widgets/draw_text_fn.hpp"
#include "widgets/fonts.hpp"
#include "widgets/tooltip.hpp"

struct KivaUiGameDrawContext;
struct KivaUiRuntime;
struct KivaItemCatalog;
struct KivaItemGraphics;
struct KivaTextureStore;
struct KivaUiGameFrameInputs;
struct KivaUiZoneTextEdit;

// The game's overlay drawers; their records live above the interface.
struct KivaUiGameFrameDrawers {
    std::function<void(const KivaUiGameFrameInputs&)> drawSpellPanels;
    // Buff panel: opacity, icon opacity, timers as text, and the pointer.
    std::function<void(const KivaUiGameFrameInputs&, float opacity, float iconOpacity, bool timerText,
                       sf::Vector2f pointer)>
        drawBuffPanel;
    std::function<void(const KivaUiZoneDefinition&, const sf::FloatRect&, sf::Vector2f player, float timeout)>
        drawMinimapZone;
    std::function<void(const KivaUiZoneDefinition&, const sf::FloatRect&, float timeout)> drawFullMapZone;
    // Spell runtime overlays, given the window's logical size.
    std::function<void(const KivaUiGameFrameInputs&, sf::Vector2u logicalSize)> drawSpellRuntimeOverlays;
    // Match-mode tooltip of a table filter under the pointer; empty for none.
    std::function<std::string(const KivaUiWindowDefinition&, const KivaUiZoneDefinition&, const sf::FloatRect&,
                              sf::Vector2f, std::string& hoverKey)>
        tableMatchTooltip;
};

struct KivaUiGameFrameInputs {
    sf::RenderWindow* window = nullptr;
    KivaUiGameDrawContext* drawContext = nullptr;
    KivaDrawTextFn overlayTextDrawer;
    const void* spellPanels = nullptr;
    KivaUiRuntime* runtime = nullptr;
    const KivaItemCatalog* itemCatalog = nullptr;
    const KivaItemGraphics* itemGraphics = nullptr;
    KivaTextureStore* textureStore = nullptr;
    void* buffPanelView = nullptr;
    void* buffPanelState = nullptr;
    const void* buffPanelData = nullptr;
    const KivaUiFontSet* fonts = nullptr;
    KivaUiTransientList* popups = nullptr;
    void* spellRuntime = nullptr;
    std::function<void()> spellOverlayInputs;
    const unsigned char* forgeState = nullptr;  // first byte: the forge window is open
    KivaTooltipHover* tooltipTracker = nullptr;
    KivaUiZoneTextEdit* zoneTextEdit = nullptr;
    const sf::Font* defaultFont = nullptr;
    const void* mapState = nullptr;
    sf::Vector2f playerPosition{};
    const void* magicEyeState = nullptr;
    std::function<KivaUiPointerEnv()> pointerEnvProvider;
    std::function<bool()> tooltipSuppressed;
    KivaUiGameFrameDrawers drawers;
};

void drawGameInterface(KivaUiGameFrameInputs& inputs);

// The forge filter under a point of the recipe list, or -1.
int forgeFilterIndexAt(const sf::FloatRect& list, float x, float y);
