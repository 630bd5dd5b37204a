#pragma once
// The whole in-game interface for one frame, drawn after the playfield in
// stacking order: interface-default windows, the game's layers above them,
// buff panel, normal and modal windows, map zones, popups, the game's
// overlays above them, tooltips and the zone text editing overlay.

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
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
// Records of the layers above that the frame passes through to their drawers.
struct KivaBuffPanelOptions;
struct KivaBuffPanelState;
struct KivaBuffEntry;
struct KivaMap;
struct KivaMagicEyeView;

// Places in the stacking order where the game draws layers of its own.
enum class KivaUiGameLayerStage : std::uint8_t {
    aboveDefaultWindows,  // over the interface-default windows, under the buff panel
    abovePopups,          // over the popups, under the tooltips
};

struct KivaUiGameLayerDrawer {
    KivaUiGameLayerStage stage = KivaUiGameLayerStage::aboveDefaultWindows;
    std::function<void(const KivaUiGameFrameInputs&)> draw;
};

// The game's overlay drawers; their records live above the interface.
struct KivaUiGameFrameDrawers {
    // Drawn at their stage in the order they were added.
    std::vector<KivaUiGameLayerDrawer> layers;
    // Buff panel: opacity, icon opacity, timers as text, and the pointer.
    std::function<void(const KivaUiGameFrameInputs&, float opacity, float iconOpacity, bool timerText,
                       sf::Vector2f pointer)>
        drawBuffPanel;
    std::function<void(const KivaUiZoneDefinition&, const sf::FloatRect&, sf::Vector2f player, float timeout)>
        drawMinimapZone;
    std::function<void(const KivaUiZoneDefinition&, const sf::FloatRect&, float timeout)> drawFullMapZone;
    // Match-mode tooltip of a table filter under the pointer; empty for none.
    std::function<std::string(const KivaUiWindowDefinition&, const KivaUiZoneDefinition&, const sf::FloatRect&,
                              sf::Vector2f, std::string& hoverKey)>
        tableMatchTooltip;
    // Tooltips a feature draws over its own zones at the pointer; true while
    // the feature holds the tooltip hover, so the zone hints leave it alone.
    std::function<bool(const KivaUiGameFrameInputs&, sf::Vector2f pointer)> drawFeatureTooltips;
};

struct KivaUiGameFrameInputs {
    sf::RenderWindow* window = nullptr;
    KivaUiGameDrawContext* drawContext = nullptr;
    KivaDrawTextFn overlayTextDrawer;
    KivaUiRuntime* runtime = nullptr;
    const KivaItemCatalog* itemCatalog = nullptr;
    const KivaItemGraphics* itemGraphics = nullptr;
    KivaTextureStore* textureStore = nullptr;
    KivaBuffPanelOptions* buffPanelView = nullptr;
    KivaBuffPanelState* buffPanelState = nullptr;
    const std::vector<KivaBuffEntry>* buffPanelData = nullptr;
    const KivaUiFontSet* fonts = nullptr;
    KivaUiTransientList* popups = nullptr;
    KivaTooltipHover* tooltipTracker = nullptr;
    KivaUiZoneTextEdit* zoneTextEdit = nullptr;
    const sf::Font* defaultFont = nullptr;
    const KivaMap* mapState = nullptr;
    sf::Vector2f playerPosition{};
    const KivaMagicEyeView* magicEyeState = nullptr;
    std::function<KivaUiPointerEnv()> pointerEnvProvider;
    std::function<bool()> tooltipSuppressed;
    KivaUiGameFrameDrawers drawers;
};

void drawGameInterface(KivaUiGameFrameInputs& inputs);
