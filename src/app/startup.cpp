// Start-up: builds the application's records in their fixed order, loads the
// data files, opens the window and leaves the client on the title screen.
#include "app/application.hpp"

#include "base/data_root.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "base/startup_log.hpp"
#include "base/text_util.hpp"
#include "app/install.hpp"
#include "app/settings_labels.hpp"
#include "app/sign_in.hpp"
#include "app/title_choices.hpp"
#include "app/zone_edit_wiring.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/runtime/profile_io.hpp"
#include "widgets/text_field.hpp"
#include "game/features/install_features.hpp"
#include "net/last_account.hpp"
#include "render/particle_builtins.hpp"
#include "render/particle_preset.hpp"
#include "platform/atomic_file.hpp"
#include "platform/audio_output.hpp"
#include "platform/heap_steps.hpp"
#include "platform/image_file.hpp"
#include "platform/window_chrome.hpp"
#include "world/figures.hpp"
#include "world/map_art.hpp"
#include "world/sound_bank.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Err.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <system_error>

namespace {

// A fatal start-up failure: log line, error-stream line, sounds released.
int failStartup(const std::string& logLine, const std::string& errorLine) {
    writeStartupLog(logLine);
    std::cerr << errorLine << "\n";
    releaseSounds();
    closeAudioOutput();
    return 1;
}

// `folder` and the folders under it down to `depth` levels; the picture
// folders under "tga" are not walked.
void sweepSaveTempsUnder(const std::filesystem::path& folder, int depth) {
    removeStaleSaveTemps(folder);
    if (depth <= 0) return;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryEc;
        if (it->is_directory(entryEc) && !it->is_symlink(entryEc) && it->path().filename() != "tga")
            sweepSaveTempsUnder(it->path(), depth - 1);
    }
}

// 1. The temporary files of saves a kill cut off, in the folders the client
// saves into: the data root and its own folders (per character ones too),
// the interface profiles with their language files, the effect presets.
void sweepSaveTemps(const std::filesystem::path& root) {
    sweepSaveTempsUnder(root, 2);
    sweepSaveTempsUnder(interfaceProfileDir(root), 1);
    sweepSaveTempsUnder(particlePresetDir(root), 0);
}

// 3. Settings; the installers come first, so the reader reaches the
// features' keys and the control bindings get their settings writer.
void loadSettingsWithSubsystems(KivaApplication& app) {
    installSubsystems(app);
    loadSettings(app.dataRoot);
}

// 5. Languages and the first log lines; the chat macros came with the game's data.
void loadLanguagesAndLog(KivaApplication& app) {
    const std::filesystem::path& root = app.dataRoot;
    loadLanguages(root);
    writeStartupLog("[startup] build=user settings_loaded");
    writeStartupLog("[startup] root=" + root.string() + " log_startup_diag=" + (getLogStartupDiag() ? "1" : "0") +
                    " ok_entries=" + std::to_string(getStartupDiagOkEntries()) + "/10");
}

// 6. Texture store. The starting figure's sheets are read on a thread while
// the store makes the graphics context.
void createTextureStore(KivaApplication& app) {
    auto reader = readPlayerFigureSheetsAhead(app.dataRoot, kStartingPlayerFigure);
    app.textureStore = std::make_unique<KivaTextureStore>();
    initTextureStore(*app.textureStore, app.dataRoot);
    takeFigureSheetReader(*app.textureStore, std::move(reader));
    writeStartupLog("[startup] texture_store created");
}

// 8. Starting map.
[[nodiscard]] bool loadStartingMap(KivaApplication& app) {
    app.world.map = std::make_unique<KivaMap>();
    if (!loadMap(app.dataRoot, kStartingMapId, *app.world.map)) {
        failStartup("[startup] FAIL load starting map",
                    "Failed to load starting map. Start the client inside a data root: scripts/run_demo.sh "
                    "writes the demo one to build/demo_root and starts the client there.");
        return false;
    }
    applyDarkMapRule(app.ambience, *app.world.map);
    writeStartupLog("[startup] starting map loaded id=" + std::to_string(kStartingMapId));
    return true;
}

// 9. Player sheets: figure 1 is required and read now; the others are read
// on a thread. All go onto the card a sheet a frame (figure 1 on the title's
// idle passes, the rest in game), or at once when a figure shows first.
[[nodiscard]] bool loadPlayerSheets(KivaApplication& app) {
    if (!readPlayerFigureSheets(*app.textureStore, kStartingPlayerFigure)) {
        failStartup("[startup] FAIL load player sheet race=1", "Failed to load player sheet.");
        return false;
    }
    preloadPlayerFigureSheets(*app.textureStore, {0, 2, 3, 4, 5});
    writeStartupLog("[startup] player sheets + ui texture loaded");
    return true;
}

// 10. Water caustics.
void loadCaustics(KivaApplication& app) {
    writeStartupLog(loadWaterCaustics(*app.textureStore) ? "[startup] water caustics ok"
                                                         : "[startup] water caustics missing");
}

// 11. Map art and the tree profiles built from it.
void loadMapArt(KivaApplication& app) {
    if (!loadGroupsCatalog(app.dataRoot)) {
        writeStartupLog("[startup] WARN GROUPS.DAT missing/empty");
        return;
    }
    const KivaMapArtCatalog& art = mapArtCatalog();
    writeStartupLog("[startup] GROUPS.DAT ok n=" + std::to_string(art.groups.size()) + " treeCrown=" +
                    std::to_string(treeCrownImageCount()) + " treeTab=" + std::to_string(treeTabImageCount()));
    buildTreeProfiles(app.treeWind, *app.textureStore);
}

// 12. Layer render textures.
void createLayerTextures(KivaApplication& app) {
    app.layerCaches = std::make_unique<KivaLayerCaches>();
    app.offscreen = std::make_unique<sf::RenderTexture>();
}

// 14-15. Item catalog (a missing ITEMS.DAT is only a warning), sizes and recipes.
void loadItems(KivaApplication& app) {
    app.itemCatalog = std::make_unique<KivaItemCatalog>();
    if (!loadItemCatalog(*app.itemCatalog, app.dataRoot))
        std::cerr << "Warning: ITEMS.DAT not loaded; item UI will be empty.\n";
    (void)loadItemGraphics(app.itemGraphics, app.dataRoot);
    (void)loadItemCombinations(app.itemRecipes, app.dataRoot);
}

// 16-17. Character items and the offline inventory; the first three bag
// items are also worn.
void seedCharacterItems(KivaApplication& app) {
    initCharacterItems(app.playerItems);
    initCharacterItems(app.otherItems);
    app.extraItems = std::make_unique<KivaCharacterItems>();
    app.playerItems = offlineCharacterItems(*app.itemCatalog);
    app.itemCounters = {0, 0, 0};
}

// 19. Frame tables.
void buildFrameTables(KivaApplication& app) {
    app.monsterFrames = std::make_unique<KivaMonsterFrameTable>();
    fillMonsterFrameTable(*app.monsterFrames);
    app.playerFrames = std::make_unique<KivaPlayerFrameTable>();
    fillPlayerFrameTable(*app.playerFrames);
}

// 20. Spell slots 0..5 then empty; the spell lists, the spell panels and
// the buff panel (21-23) came with the game's data.
void setupSpellSlots(KivaApplication& app) {
    for (int i = 0; i < 12; ++i) app.spellSlots[static_cast<std::size_t>(i)] = i < 6 ? i : -1;
}

// 24-25. Window.
[[nodiscard]] bool createWindow(KivaApplication& app) {
    writeStartupLog("[startup] before RenderWindow 1600x900");
    try {
        app.window =
            std::make_unique<sf::RenderWindow>(sf::VideoMode(kDesignWidth, kDesignHeight, 32), sf::String(kWindowTitle),
                                               sf::Style::Default, sf::ContextSettings());
    } catch (const std::exception& e) {
        app.window.reset();
        failStartup(std::string("[startup] FAIL RenderWindow exception=") + e.what(),
                    std::string("Failed to create window: ") + e.what());
        return false;
    } catch (...) {
        app.window.reset();
        failStartup("[startup] FAIL RenderWindow unknown exception", "Failed to create window (unknown exception).");
        return false;
    }
    if (!app.window || !app.window->isOpen()) {
        app.window.reset();
        failStartup("[startup] FAIL RenderWindow not open", "Failed to create window.");
        return false;
    }
    return true;
}

// 26-27. Logical screen, fitted client size, frame rate; the icon.
void setupWindow(KivaApplication& app) {
    writeStartupLog("[startup] RenderWindow ok");
    sf::RenderWindow& window = *app.window;
    registerChromeWindow(window, kWindowTitle);
    registerMainTarget(window, window);
    applyWindowClientSize(window, kDesignWidth, kDesignHeight);
    setChromeFrameSettings(window, 60, true);

    const std::filesystem::path iconPath = app.dataRoot / "tga" / "menuimg" / "interface" / "tavri2_window.png";
    sf::Image icon;
    if (loadBoundedImageFile(icon, iconPath))
        window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
    else
        std::cerr << "UI: failed to load window icon from " << iconPath.string() << "\n";
}

// 28. Fonts.
void loadFonts(KivaApplication& app) {
    if (loadUiFonts(app.fonts, app.dataRoot)) {
        writeStartupLog("[startup] fonts loaded");
        setUiFontsSmooth(app.fonts, getUiGraphicSmooth());
    } else {
        const std::string dir = fontsDirectory(app.dataRoot).string();
        writeStartupLog("[startup] WARN fonts load failed dir=" + dir);
        std::cerr << "UI: failed to load fonts from " << dir << "\n";
    }
    app.defaultFont = defaultUiFont(app.fonts);
    app.hasDefaultFont = app.defaultFont != nullptr;
    app.game.spellHud.settingsPage.listFont = app.defaultFont;
}

// 29. Editors and the interface runtime.
void setupRuntime(KivaApplication& app) {
    resetParticleEditor(app.particleEditor);
    setDataRoot(app.runtime, app.dataRoot);
    app.runtime.textureStore = app.textureStore.get();
    app.runtime.fonts = &app.fonts;
    setZoneScrollMap(app.runtime, &app.npcTalkAnswerScroll);
    installZoneEditLinks(app);
    app.interfaceEditorOpen = false;
}

// 30. Interface profile, falling back to the default one.
void loadProfile(KivaApplication& app) {
    const std::string profile = getInterfaceProfile();
    std::string why;
    if (loadInterfaceProfile(app.runtime, profile, &why)) {
        writeStartupLog("[startup] ui profile loaded stem=" + profile);
        reportCutProfile(app.runtime);
        return;
    }
    reportProfileFailure(app.runtime, profile, why, "fallback default");
    const sf::Vector2u size = logicalTargetSize(*app.window);
    useDefaultProfile(app.runtime, size.x, size.y);
    if (profile != "default") {
        setInterfaceProfile("default");
        saveSettings(app.dataRoot);
    }
}

// 32. Sign-in fields: the remembered account name.
void setupSignInFields(KivaApplication& app) {
    app.rememberedAccount.clear();
    readLastAccount(app.dataRoot, app.rememberedAccount);
    app.signIn.accountField.maxBytes = 120;
    app.signIn.passwordField.maxBytes = 120;
    app.signIn.passwordField.secret = true;
    setTextFieldText(app.signIn.accountField, app.rememberedAccount);
    setTextFieldText(app.signIn.passwordField, std::string());
    app.signIn.accountName = app.rememberedAccount;
}

// 33. Map image preload.
void setupMapImagePreload(KivaApplication& app) {
    // Only images that have a file are preloaded: a size table longer than
    // the folder keeps Play waiting for nothing.
    const int tableCount = mapImageCount(*app.textureStore);
    const std::vector<int>& files = mapImageFileNumbers(*app.textureStore);
    app.mapImagePreloadList.assign(files.begin(), std::lower_bound(files.begin(), files.end(), tableCount));
    app.mapImageCount = static_cast<int>(app.mapImagePreloadList.size());
    limitMapImageExtentToFiles(*app.textureStore);
    app.mapImagePreloadEnabled = getPreloadMapimg() && app.mapImageCount >= 1;
    app.mapImagesReady = !app.mapImagePreloadEnabled;
    app.mapImageNext = 0;
}

// 34. The effect presets, written where the preset folder lacks them, so the
// player can edit every effect; the managers that play them come later.
void ensureEffectPresets(KivaApplication& app) {
    ensureDefaultSpellCastPresets(app.dataRoot);
    ensureBuiltinCombatPresets(app.dataRoot);
    ensureBuiltinMobPresets(app.dataRoot);
    initCastEffects(app.castEffects, app.dataRoot);
    initCombatEffects(app.combatEffects, app.dataRoot);
    initMonsterEffects(app.monsterEffects, app.dataRoot);
}

// 39. The last function built is the text-drawing function.
void buildDrawText(KivaApplication& app) {
    app.drawText = [appPtr = &app](std::string_view text, float x, float y, unsigned size, sf::Color color,
                                   const char* fontName) {
        const sf::Font* font = fontByName(appPtr->fonts, fontName);
        if (!font || !appPtr->window) return;
        sf::Text drawn(decodeUtf8ToSfString(text), *font, size);
        drawn.setFillColor(color);
        drawn.setPosition(x, y);
        // A window being drawn into its cached image takes its texts there.
        sf::RenderTarget* target = drawContextTarget(appPtr->uiDrawContext);
        if (!target) target = appPtr->window.get();
        snapTextToDevicePixels(drawn, *target);
        target->draw(drawn);
    };
}

// 40. Main loop on the title screen; the first frame applies the profile.
void enterMainLoop(KivaApplication& app) {
    writeStartupLog("[startup] entering main loop (title screen)");
    app.applyProfile = true;
    app.inGame = false;
    app.screen = 0;
    app.windowModes.appliedMode = getWindowMode();
}

}  // namespace

int runStartup(KivaApplication& app) {
    configureHeaps();                                     // before any reader thread
    failWritesPastTheFileSizeLimit();                     // before the first write
    failWritesIntoAbandonedPipes();                       // before the sound output opens
    app.dataRoot = findDataRoot();                        // 1
    sweepSaveTemps(app.dataRoot);                         // 1, after a save cut off by a kill
    initSoundBank(app.dataRoot);                          // 2: before the settings, so missing options stay on
    openAudioOutput();                                    // 2: on its own thread, never waited for
    loadSettingsWithSubsystems(app);                      // 3
    loadGameData(app.game, app.dataRoot);                 // 4, with the chat macros, rules and spells
    loadLanguagesAndLog(app);                             // 5
    createTextureStore(app);                              // 6
    loadFigures(app.dataRoot);                            // 7: its result does not stop start-up
    if (!loadStartingMap(app)) return 1;                  // 8
    if (!loadPlayerSheets(app)) return 1;                 // 9
    loadCaustics(app);                                    // 10
    loadMapArt(app);                                      // 11
    createLayerTextures(app);                             // 12
    (void)loadCursors(app.cursors, *app.textureStore);    // 13: the workers come idle with the session
    loadItems(app);                                       // 14-15
    seedCharacterItems(app);                              // 16-17; 18 is built with the application
    buildFrameTables(app);                                // 19
    setupSpellSlots(app);                                 // 20
    if (!createWindow(app)) return 1;                     // 24-25
    setupWindow(app);                                     // 26-27
    loadFonts(app);                                       // 28
    setupRuntime(app);                                    // 29
    loadProfile(app);                                     // 30
    refreshAllSettingsOptionLabels(app.runtime.profile);  // 31
    setupSignInFields(app);                               // 32
    setupMapImagePreload(app);                            // 33
    ensureEffectPresets(app);                             // 34
    installPopupSources(app);                             // 35-36: the value editors are built with the application
    setWindowMinimumSize(*app.window, 640, 480);          // 38: SFML 2.5 keeps it on resize
    installRuntimeCallbacks(app);                         // 37, 39
    buildDrawText(app);                                   // 39: the text-drawing function comes last
    enterMainLoop(app);                                   // 40
    return 0;
}

void shutdownApplication(KivaApplication& app) {
    uninstallSubsystems();
    releaseSounds();
    closeAudioOutput();
    // Background logins and the account call are cut off, the session
    // workers stop, then the session closes.
    stopSessionAndJobs(app);
    unregisterMainTarget();
    if (app.window) {
        forgetChromeWindow(*app.window);
        if (app.window->isOpen()) app.window->close();
    }
}

int runApplication(const KivaAppRunOptions& options) {
    auto app = std::make_unique<KivaApplication>();
    if (runStartup(*app) != 0) {
        shutdownApplication(*app);
        return 1;
    }
    runFrameLoop(*app, options);
    shutdownApplication(*app);
    return 0;
}

void endClientProcess(int status) {
    if (!audioOutputLeftInLibrary()) std::exit(status);
    // The sound output's thread is still inside the audio library, whose
    // teardown at exit would run under it. Every file is saved by now; the
    // streams are flushed, not every open file: the device's own may be held
    // by that thread.
    std::cout.flush();
    std::clog.flush();
    sf::err().flush();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}
