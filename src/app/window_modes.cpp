/*
 * Moves the window between windowed and borderless and keeps the logical screen, the runtime's
 * screen size and the view in step with the client area. The wanted mode comes from
 * getWindowMode(), while the caller's KivaWindowModeState holds the mode last applied and the
 * placement to go back to. applyWindowLayout handles both directions of the switch and compares
 * the two modes to decide whether a placement is remembered or restored. The setting therefore has
 * to change before the layout is applied, and `appliedMode` after it.
 */
#include "app/window_modes.hpp"

#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "platform/window_chrome.hpp"
#include "ui/model/profile_choice.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_values.hpp"
#include "ui/runtime/placement.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/toggle_buttons.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>

namespace {

// An invalid report or one with a side of zero or less falls back to SFML's size, so the casts to
// unsigned see positive numbers.
sf::Vector2u clientSizeOf(const sf::Window& window) {
    const KivaClientSize cs = getClientSize(window);
    if (cs.valid && cs.width > 0 && cs.height > 0)
        return {static_cast<unsigned>(cs.width), static_cast<unsigned>(cs.height)};
    return window.getSize();
}

// Logical screen from a client area that is also the design size.
void setLogicalFromClient(sf::RenderWindow& window, KivaUiRuntime& runtime, sf::Vector2u client) {
    const auto [lw, lh] = computeLogicalScreenSize(client.x, client.y, client.x, client.y);
    setLogicalSize(lw, lh);
    // Read back instead of reusing lw and lh, so the runtime gets the size that was really stored.
    const sf::Vector2u logical = getLogicalSize();
    setScreenSize(runtime, logical.x, logical.y);
    resetViewToLogicalSize(window);
}

void closePopups(KivaUiTransientList* popups) {
    if (popups) closeTransientEntries(*popups);
}

}  // namespace

sf::Vector2u preferredClientSize(const sf::Window& window, KivaUiRuntime& runtime) {
    const std::filesystem::path& root = runtime.dataRoot;
    // The profile is chosen for the largest client area the monitor allows.
    const KivaMaxClientSize most = maxClientSizeOnMonitor(window);
    sf::Vector2i area = getDesktopSize();
    if (most.valid) area = {most.w, most.h};
    const std::string& setting = getUiProfileSetting();
    std::string name = setting;
    // An empty setting counts as "auto"; any other name is used whatever the monitor's size.
    if (name.empty() || name == "auto")
        name = chooseInterfaceProfileForScreen(root, area.x, area.y, runtime.profileHeaders);
    // Keeps its defaults when the name is refused below. The max with 1 on return stops a zero or
    // negative design size from wrapping to a huge unsigned value.
    KivaUiProfileHeader header;
    // The setting is outside text: only a plain file stem names a file.
    if (isSafeFileStem(name))
        header = readProfileHeaderFile(interfaceProfileDir(root) / (name + ".ui"), runtime.profileHeaders);
    return {static_cast<unsigned>(std::max(1, header.design_w)), static_cast<unsigned>(std::max(1, header.design_h))};
}

sf::Vector2u windowedClientSize(const sf::Window& window, KivaUiRuntime& runtime) {
    sf::Vector2u size;
    // The flag and both sides are needed, so the 0 x 0 stored by a layout reset leads to the
    // profile's size. The floor works per side: a kept 500 x 700 becomes 640 x 700.
    if (getUiKeepClientSize() && getUiClientW() > 0 && getUiClientH() > 0)
        size = {static_cast<unsigned>(getUiClientW()), static_cast<unsigned>(getUiClientH())};
    else
        size = preferredClientSize(window, runtime);
    return {std::max(640u, size.x), std::max(480u, size.y)};
}

void rememberWindowPlacement(const sf::Window& window, KivaWindowModeState& state) {
    const KivaWindowPlacement normal = getNormalWindowPlacement(window);
    // A maximised window stores its normal placement, the one it returns to, with the maximised
    // flag beside it. Its current size would otherwise become the windowed size.
    if (isWindowMaximized(window) && normal.valid) {
        state.windowedClientSize = {static_cast<unsigned>(std::max(1, normal.clientWidth)),
                                    static_cast<unsigned>(std::max(1, normal.clientHeight))};
        state.windowedPosition = {normal.x, normal.y};
        state.maximizedOnRestore = normal.maximized;
    } else {
        state.windowedClientSize = clientSizeOf(window);
        state.windowedPosition = window.getPosition();
        state.maximizedOnRestore = false;
    }
    state.placementValid = true;
}

// Centres the outer window, frame included. In a 1920 x 1040 work area at 0, 0 with a frame of 8
// left, 8 right, 31 top and 8 bottom, a 1600 x 900 client measures 1616 x 939 outside and lands at
// 152, 50. A window larger than the area starts at the area's corner. Without a valid work area
// the state stays untouched.
void centreWindow(sf::Window& window, KivaWindowModeState& state) {
    const KivaWorkAreaAndFrame work = getWorkAreaAndFrame(window);
    if (!work.valid) return;
    const sf::Vector2u size = window.getSize();
    const int outerW = work.frameLeft + work.frameRight + static_cast<int>(size.x);
    const int outerH = work.frameTop + work.frameBottom + static_cast<int>(size.y);
    const sf::Vector2i position{work.workX + std::max(0, (work.workWidth - outerW) / 2),
                                work.workY + std::max(0, (work.workHeight - outerH) / 2)};
    window.setPosition(position);
    state.windowedPosition = position;
    state.placementValid = true;
}

void applyWindowLayout(sf::RenderWindow& window, KivaUiRuntime& runtime, KivaWindowModeState& state,
                       KivaUiTransientList* popups) {
    if (getWindowMode() != 1) {
        (void)setWindowChrome(window, kChromeResizable);
        // Only a window coming from borderless is moved and resized. One that is already windowed
        // keeps its size and has its logical screen recomputed.
        if (state.appliedMode == 1) {
            unmaximizeWindow(window);
            if (state.placementValid) {
                window.setPosition(state.windowedPosition);
                applyWindowClientSize(window, state.windowedClientSize.x, state.windowedClientSize.y);
            } else {
                const sf::Vector2u size = windowedClientSize(window, runtime);
                applyWindowClientSize(window, size.x, size.y);
                centreWindow(window, state);
            }
            // Maximised last, after the normal size and position are in place, so that a later
            // unmaximise returns to them. The flag is used up here.
            if (state.maximizedOnRestore) {
                maximizeWindow(window);
                state.maximizedOnRestore = false;
            }
        }
        setLogicalFromClient(window, runtime, clientSizeOf(window));
        state.appliedMode = 0;
    } else {
        if (state.appliedMode != 1) {
            // Read before the chrome and position change below, which would hide the windowed
            // geometry and the maximised state. Without a valid placement only a computed size is
            // kept, and the way back centres the window.
            if (state.placementValid) {
                rememberWindowPlacement(window, state);
            } else {
                state.windowedClientSize = windowedClientSize(window, runtime);
                state.maximizedOnRestore = false;
            }
        }
        unmaximizeWindow(window);
        (void)setWindowChrome(window, kChromeBorderless);
        const KivaMonitorRect monitor = getMonitorRect(window);
        if (monitor.valid) {
            const sf::Vector2u size{static_cast<unsigned>(std::max(1, monitor.width)),
                                    static_cast<unsigned>(std::max(1, monitor.height))};
            window.setPosition({monitor.x, monitor.y});
            if (window.getSize() != size) resizeClientArea(window, static_cast<int>(size.x), static_cast<int>(size.y));
            setLogicalFromClient(window, runtime, size);
        }
        state.appliedMode = 1;
    }
    // With an invalid monitor rectangle setLogicalFromClient is skipped, so the view still needs
    // its reset here.
    resetViewToLogicalSize(window);
    closePopups(popups);
}

void applyWindowMode(sf::RenderWindow& window, KivaUiRuntime& runtime, KivaWindowModeState& state, bool restoreAllowed,
                     KivaUiTransientList* popups) {
    if (getWindowMode() == 1) {
        applyWindowLayout(window, runtime, state, popups);
        state.appliedMode = 1;
        return;
    }
    // A maximised window stays maximised when the caller allows it: its placement is recorded and
    // the logical screen follows its client area. The layout reset passes false, so there it is
    // brought back to the windowed size.
    if (restoreAllowed && isWindowMaximized(window)) {
        rememberWindowPlacement(window, state);
        state.appliedMode = 0;
        setLogicalFromClient(window, runtime, clientSizeOf(window));
        return;
    }
    unmaximizeWindow(window);
    (void)setWindowChrome(window, kChromeResizable);
    state.appliedMode = 0;
    state.windowedClientSize = windowedClientSize(window, runtime);
    applyWindowClientSize(window, state.windowedClientSize.x, state.windowedClientSize.y);
    state.windowedPosition = window.getPosition();
    state.placementValid = true;
    state.maximizedOnRestore = false;
    const sf::Vector2u logical = getLogicalSize();
    setScreenSize(runtime, logical.x, logical.y);
}

bool applyUiScaleChange(sf::RenderWindow& window, KivaUiRuntime& runtime, KivaWindowModeState& state,
                        bool inGameOrEditor, KivaUiTransientList* popups) {
    // A failed save does not stop the change; it is only reported through the result.
    const bool saved = saveSettings(settingsRoot());
    closePopups(popups);
    if (inGameOrEditor)
        setLogicalFromClient(window, runtime, clientSizeOf(window));
    else if (state.appliedMode == 1)
        applyWindowLayout(window, runtime, state, popups);
    else
        applyWindowMode(window, runtime, state, true, popups);
    return saved;
}

bool resetInterfaceLayout(sf::RenderWindow& window, KivaUiRuntime& runtime, KivaWindowModeState& state,
                          KivaUiTransientList* popups) {
    setUiAllowBelowMin(false);
    setUiKeepClientSize(false);
    setUiClientSize(0, 0);
    const bool saved = saveSettings(settingsRoot());
    resetAllLayoutOverrides(runtime);
    // The borderless window itself stays as it is. Marking the placement invalid makes the next
    // switch to windowed compute the size again and centre the window.
    if (state.appliedMode == 1) {
        state.windowedClientSize = windowedClientSize(window, runtime);
        state.placementValid = false;
        state.maximizedOnRestore = false;
    } else {
        applyWindowMode(window, runtime, state, false, popups);
        centreWindow(window, state);
    }
    persistToggleStates(runtime);
    return saved;
}

bool applyWindowModeIfChanged(sf::RenderWindow& window, KivaUiRuntime& runtime, KivaWindowModeState& state, bool force,
                              KivaUiTransientList* popups) {
    // Compared before applyWindowLayout overwrites `appliedMode`. Forcing an unchanged mode
    // applies the layout again but still returns false.
    const bool changed = getWindowMode() != state.appliedMode;
    if (changed) state.logicalSizeChanged = true;
    if (changed || force) applyWindowLayout(window, runtime, state, popups);
    state.appliedMode = getWindowMode();
    return changed;
}

bool toggleBorderlessWindow(sf::RenderWindow& window, KivaUiRuntime& runtime, KivaWindowModeState& state,
                            bool borderless, bool inGameOutsideEditors, KivaUiTransientList* popups) {
    const int mode = borderless ? 1 : 0;
    if (getWindowMode() == mode) return true;
    setWindowMode(mode);
    const bool saved = saveSettings(settingsRoot());
    // The first path also sets `logicalSizeChanged`; applying the layout directly leaves that flag
    // alone.
    if (inGameOutsideEditors)
        (void)applyWindowModeIfChanged(window, runtime, state, true, popups);
    else
        applyWindowLayout(window, runtime, state, popups);
    state.appliedMode = mode;
    return saved;
}
