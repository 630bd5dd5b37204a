#pragma once
// The window's two modes (windowed, borderless) as far as the title screen's
// scale and layout-reset actions use them: applying the mode, the windowed
// client size and placement, the interface scale change and the layout reset.

#include "ui/runtime/transient_popups.hpp"

#include <SFML/System/Vector2.hpp>

#include <filesystem>

namespace sf {
class RenderWindow;
class Window;
}  // namespace sf
struct KivaUiRuntime;

struct KivaWindowModeState {
    int appliedMode = 0;  // 1 borderless, 0 windowed: what the window shows now
    sf::Vector2u windowedClientSize{1600, 900};
    sf::Vector2i windowedPosition{0, 0};
    bool placementValid = false;
    bool maximizedOnRestore = false;
    // Set when the mode changed in game; the frame loop then re-chooses an
    // automatic interface profile for the new size.
    bool logicalSizeChanged = false;
};

// The design size of the runtime's profile that suits the monitor's work area.
sf::Vector2u preferredClientSize(const sf::Window& window, KivaUiRuntime& runtime);
// The kept client size when asked for, else the preferred one; never below 640 x 480.
sf::Vector2u windowedClientSize(const sf::Window& window, KivaUiRuntime& runtime);
void rememberWindowPlacement(const sf::Window& window, KivaWindowModeState& state);
void centreWindow(sf::Window& window, KivaWindowModeState& state);

void applyWindowLayout(sf::RenderWindow& window, KivaUiRuntime& runtime, KivaWindowModeState& state,
                       KivaUiTransientList* popups);
void applyWindowMode(sf::RenderWindow& window, KivaUiRuntime& runtime, KivaWindowModeState& state, bool restoreAllowed,
                     KivaUiTransientList* popups);
// After `ui_scale` changed: saved, popups closed, the logical screen
// recomputed (from the client area in game or in the particle editor, else
// by applying the window mode). False when the settings could not be saved.
bool applyUiScaleChange(sf::RenderWindow& window, KivaUiRuntime& runtime, KivaWindowModeState& state,
                        bool inGameOrEditor, KivaUiTransientList* popups);
// Forgets the kept client size and every window's layout override, then
// puts the window back to the profile's size, centred. False when the
// settings could not be saved.
bool resetInterfaceLayout(sf::RenderWindow& window, KivaUiRuntime& runtime, KivaWindowModeState& state,
                          KivaUiTransientList* popups);
// In game outside the editors, once a frame and on toggling: applies the
// layout when `window_mode` differs from the mode last applied, or when
// forced. True when the mode changed (the logical size is new); then
// `logicalSizeChanged` is set as well.
bool applyWindowModeIfChanged(sf::RenderWindow& window, KivaUiRuntime& runtime, KivaWindowModeState& state, bool force,
                              KivaUiTransientList* popups);
// Sets and saves `window_mode` and applies it; nothing when it already
// matches. In game outside the editors the mode is applied as the frame
// loop would; elsewhere the layout directly. False when the settings could
// not be saved.
bool toggleBorderlessWindow(sf::RenderWindow& window, KivaUiRuntime& runtime, KivaWindowModeState& state,
                            bool borderless, bool inGameOutsideEditors, KivaUiTransientList* popups);
