// The frame loop: one pass per frame on the main thread until the window
// closes. Events, background results, timed world work, layout, then one
// screen drawn and displayed.
#include "app/application.hpp"

#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "base/startup_log.hpp"
#include "base/text_util.hpp"
#include "app/game_screen_draw.hpp"
#include "app/particle_editor_frame.hpp"
#include "app/routing_support.hpp"
#include "app/screen_redraw.hpp"
#include "app/screens.hpp"
#include "app/setting_effects.hpp"
#include "app/sign_in.hpp"
#include "app/walking.hpp"
#include "app/world_replies.hpp"
#include "app/zone_edit_wiring.hpp"
#include "game/commands/game_screen.hpp"
#include "app/title_choices.hpp"
#include "app/window_modes.hpp"
#include "platform/input_event.hpp"
#include "platform/window_chrome.hpp"
#include "ui/runtime/focus_wheel.hpp"
#include "ui/runtime/held_press.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/placement.hpp"
#include "ui/runtime/tables/table_filter_input.hpp"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kMapImagesPerFrame = 48;
constexpr sf::Int32 kResizeDebounceMs = 150;
constexpr sf::Int32 kSuppressResizeMs = 1000;

void preloadMapImages(KivaApplication& app) {
    if (!app.mapImagePreloadEnabled || app.mapImagesReady) return;
    const int count = std::min(app.mapImageCount, static_cast<int>(app.mapImagePreloadList.size()));
    for (int n = 0; n < kMapImagesPerFrame && app.mapImageNext < count; ++n)
        (void)mapImageTexture(*app.textureStore, app.mapImagePreloadList[static_cast<std::size_t>(app.mapImageNext++)]);
    if (app.mapImageNext < count) return;
    app.mapImagesReady = true;
    writeStartupLog("[startup] mapimg preload ready catalog=" + std::to_string(app.mapImageCount));
    if (app.enterWhenReady && !app.inGame) {
        app.enterWhenReady = false;
        enterGame(app, false);  // only a login waits for the map art
    }
}

bool altHeld(const KivaInputEvent& event) {
    return event.alt || sf::Keyboard::isKeyPressed(sf::Keyboard::LAlt) ||
           sf::Keyboard::isKeyPressed(sf::Keyboard::RAlt);
}

void handleEvents(KivaApplication& app) {
    sf::RenderWindow& window = *app.window;
    sf::Event polled;
    while (window.pollEvent(polled)) {
        askRedraw(app.redraw);
        // Events the client does not use stop here.
        KivaInputEvent event;
        if (!translateSfmlEvent(polled, event)) continue;
        mapEventToLogical(event);
        if (event.kind == KivaInputKind::Resized) {
            if (app.suppressResize) {
                if (app.suppressResizeClock.getElapsedTime().asMilliseconds() <= kSuppressResizeMs) {
                    app.pendingResize.reset();
                    continue;
                }
                app.suppressResize = false;
            }
            unsigned w = event.width, h = event.height;
            enforceWindowMinimumSize(window, w, h);
            app.pendingResize = sf::Vector2u(w, h);
            app.resizeDebounceClock.restart();
            continue;
        }
        if (event.kind == KivaInputKind::KeyPressed && event.key == sf::Keyboard::Return && altHeld(event) &&
            !app.inGame) {
            (void)toggleBorderlessWindow(window, app.runtime, app.windowModes, getWindowMode() == 0, false,
                                         &app.transients);
            continue;
        }
        if (routeGameEvent(app, event)) continue;
        handleScreenEvent(app, event);
    }
}

// The interface's own frame work: the held button repeats, the focused text
// area and the table filter fields get their key repeat, the layout panels
// follow the pointer.
void interfaceFrameWork(KivaApplication& app) {
    KivaUiRuntime& rt = app.runtime;
    tickHeldPress(rt, rt.commandDispatcher, app.window.get());
    tickFocusedZoneTextField(rt, &app.fonts);
    const sf::Vector2i mouse = logicalMousePosition(*app.window);
    updateInterfaceLayoutPanels(rt, static_cast<float>(mouse.x), static_cast<float>(mouse.y));
    tickTableFilterInput(rt, &app.fonts);
    tickGameFields(app.game, app.defaultFont);
}

void timedWorldWork(KivaApplication& app, float dt) {
    updateWeather(app.weather, dt);
    stepLightLevel(app.ambience, dt);
    app.oneSecondAccumulator += dt;
    while (app.oneSecondAccumulator >= 1.f) {
        app.oneSecondAccumulator -= 1.f;
        tickBuffTimers(app.game.buffs);
    }
    const auto now = static_cast<std::int64_t>(nowMs());
    expireBubbles(app.bubbles, now);
    tickFloatingDamageNumbers(app.floatTexts, now);
    expireCastEffects(app.castEffects, nowMs());
    updateCastEffects(app.castEffects, dt);
    expireCombatEffects(app.combatEffects);
    updateCombatEffects(app.combatEffects, dt);
    updateMonsterEffects(app.monsterEffects, dt);
    tickParticleEditorPreview(app.particleEditor, dt);
    // The death watch comes with the game screen.
    if (!editorOpen(app)) {
        tickGameTimers(app.game, nowMs(), dt, app.inGame);
        interfaceFrameWork(app);
    }
    stepWorld(app, dt);
}

void applyProfileIfAsked(KivaApplication& app) {
    if (!app.applyProfile || editorOpen(app)) return;
    app.applyProfile = false;
    applyInterfaceProfileChoice(app.runtime, logicalTargetSize(*app.window), app.signIn.profileNotice, &app.transients);
    if (app.sizeFromClient) {
        app.sizeFromClient = false;
        const KivaClientSize cs = getClientSize(*app.window);
        if (cs.valid) {
            auto [lw, lh] = computeLogicalScreenSize(static_cast<unsigned>(cs.width), static_cast<unsigned>(cs.height),
                                                     static_cast<unsigned>(cs.width), static_cast<unsigned>(cs.height));
            setLogicalSize(lw, lh);
            setScreenSize(app.runtime, lw, lh);
            resetViewToLogicalSize(*app.window);
        }
        if (getWindowMode() != 1) rememberWindowPlacement(*app.window, app.windowModes);
    } else {
        applyWindowMode(*app.window, app.runtime, app.windowModes, true, &app.transients);
    }
    rebuildTitleProfileChoices(app);
}

void applyPendingResize(KivaApplication& app) {
    if (!app.pendingResize || app.resizeDebounceClock.getElapsedTime().asMilliseconds() < kResizeDebounceMs) return;
    const sf::Vector2u size = *app.pendingResize;
    app.pendingResize.reset();
    const sf::Vector2u before = getLogicalSize();
    auto [lw, lh] = computeLogicalScreenSize(size.x, size.y, size.x, size.y);
    setLogicalSize(lw, lh);
    setScreenSize(app.runtime, lw, lh);
    resetViewToLogicalSize(*app.window);
    // Popups are placed for one screen size: a report that keeps it (the
    // window's first one repeats the size it opened with) leaves them open.
    if (getLogicalSize() != before) closeTransientEntries(app.transients);
    if (!editorOpen(app) && getWindowMode() != 1 && !isWindowMaximized(*app.window)) {
        rememberWindowPlacement(*app.window, app.windowModes);
        if (getUiKeepClientSize()) {
            setUiClientSize(static_cast<int>(size.x), static_cast<int>(size.y));
            saveSettings(settingsRoot());
        }
    }
}

}  // namespace

float smoothFramesPerSecond(float previous, float dt) {
    if (dt <= 0.f) return previous;
    const float now = 1.f / dt;
    return previous <= 0.f ? now : 0.92f * previous + 0.08f * now;
}

void runFrameLoop(KivaApplication& app, const KivaAppRunOptions& options) {
    sf::RenderWindow& window = *app.window;
    int frames = 0;
    while (window.isOpen()) {
        // 1-3. Session for the macro player and its step.
        publishGameSession(app.game, connectedSession(app));
        tickMacroPlayer(app.game);

        // 4-5. Map images, the open container.
        preloadMapImages(app);
        if (app.inGame) beginGameFrame(app.game);

        // 6. Events.
        handleEvents(app);
        if (!window.isOpen()) break;

        // 7-9. Background results, the world reply, the connection watch.
        if (!app.inGame) {
            collectAccountJob(app);
            collectLoginJob(app);
        }
        collectReconnectResult(app);
        if (app.inGame) {
            pollWorldReply(app);
            collectRefreshReplies(app);
            checkConnectionLost(app);
            continueQuitToAccount(app);
        }

        tellUnsavedSettings(app);
        tellRefusedProfileWrite(app);

        // 10. Frame time and the smoothed frames-per-second figure.
        const float dt = static_cast<float>(app.frameClock.restart().asMicroseconds()) / 1000000.f;
        app.framesPerSecond = smoothFramesPerSecond(app.framesPerSecond, dt);

        // 11. Timed world work.
        if (app.inGame)
            timedWorldWork(app, dt);
        else
            restoreFramePacing(app);

        // 12-14. Profile, resize, window mode.
        applyProfileIfAsked(app);
        applyPendingResize(app);
        if (app.inGame && !editorOpen(app)) {
            (void)applyWindowModeIfChanged(window, app.runtime, app.windowModes, false, &app.transients);
            // What the game's commands asked of the frame loop.
            if (std::exchange(app.game.commandState.layoutResetAllRequested, false))
                (void)resetInterfaceLayout(window, app.runtime, app.windowModes, &app.transients);
            if (std::exchange(app.game.commandState.controlsResetRequested, false))
                app.routing.controlsResetConfirmOpen = true;
            // A switch by the toggle sets the flag as well as one from the settings.
            if (std::exchange(app.windowModes.logicalSizeChanged, false)) {
                const std::string& choice = getUiProfileSetting();
                if (choice.empty() || choice == "auto")
                    applyInterfaceProfileChoice(app.runtime, logicalTargetSize(window), app.signIn.profileNotice,
                                                &app.transients);
            }
        }

        // 15. Logical size for the interface.
        const sf::Vector2u logical = logicalTargetSize(window);
        if (app.inGame) {
            setDockingLayoutEnabled(app.runtime, !editorOpen(app));
            setScreenSize(app.runtime, logical.x, logical.y);
            resetViewToLogicalSize(window);
            syncEditStatesWithFocus(app);
            tickZoneTextEditFrame(app);
            // A preview figure turned by the wheel redraws its window.
            std::string turnedWindow, turnedZone;
            if (takePendingZoneRequest(app.runtime, turnedWindow, turnedZone))
                invalidateWindowSurfaces(app.runtime, turnedWindow);
        }

        // 16-17. Game area and the playfield inside it.
        if (app.inGame && !editorOpen(app)) {
            const sf::FloatRect layoutArea = gameAreaRect(app.runtime);
            (void)applyBuffPanelAutoPosition(layoutArea.left, layoutArea.top, layoutArea.width, layoutArea.height);
        }
        const sf::FloatRect area = roundedGameArea(app.runtime);
        placePlayfield(app, area);
        if (app.inGame && !editorOpen(app)) placeGameHud(app.game, app.dataRoot, logical, area);

        // A sheet of a player figure read on its thread goes onto the card while
        // the game runs; a still screen's idle passes take only the starting
        // figure (a figure shown before is put on the card when it is asked for).
        if (app.textureStore && app.inGame) (void)placePreloadedFigureSheet(*app.textureStore);

        // 18-19. Draw one screen and show it; a still screen with nothing new waits instead.
        tickStillScreen(app);
        const bool drawNow = screenDrawsThisPass(app);
        if (drawNow) window.clear(sf::Color(30, 30, 36, 255));
        if (!drawNow) {
            // The player figure start-up read goes onto the card while the
            // still screen has nothing to draw.
            if (app.textureStore) (void)placePreloadedFigureSheet(*app.textureStore, kStartingPlayerFigure);
            waitForScreenChange(app);
        } else if (app.particleEditor.open) {
            drawParticleEditorScreen(app);
            window.display();
        } else if (app.inGame) {
            drawGameScreen(app);
        } else if (app.screen == 1 && !titleErrorShown(app)) {
            drawCharacterScreen(app);
        } else {
            drawTitleScreen(app);
        }

        if (options.onFrame) {
            options.onFrame(app);
            if (!options.onFrameAsksNoFrame) askRedraw(app.redraw);  // the hook may change anything shown
        }
        if (options.closeAfterFrames >= 0 && ++frames >= options.closeAfterFrames) window.close();
    }
}
