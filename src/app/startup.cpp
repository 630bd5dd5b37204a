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
#include "app/settings_labels.hpp"
#include "app/settings_wiring.hpp"
#include "app/sign_in.hpp"
#include "app/zone_edit_wiring.hpp"
#include "ui/runtime/profile_io.hpp"
#include "widgets/text_field.hpp"
#include "game/commands/notices.hpp"
#include "game/events/chat_services.hpp"
#include "game/commands/table_filter_rect.hpp"
#include "game/commands/table_sources.hpp"
#include "game/features/punishment_rules.hpp"
#include "game/spells/control_bindings.hpp"
#include "net/last_account.hpp"
#include "platform/window_chrome.hpp"
#include "world/figures.hpp"
#include "world/map_art.hpp"
#include "world/sound_bank.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Text.hpp>

#include <exception>
#include <iostream>

namespace {

// A fatal start-up failure: log line, error-stream line, sounds released.
int failStartup(const std::string& logLine, const std::string& errorLine) {
    writeStartupLog(logLine);
    std::cerr << errorLine << "\n";
    releaseSounds();
    return 1;
}

}  // namespace

int runStartup(KivaApplication& app) {
    // 1. Data root.
    app.dataRoot = findDataRoot();
    const std::filesystem::path& root = app.dataRoot;

    // 2. Sound bank, before the settings so missing options stay on.
    initSoundBank(root);

    // 3. Settings.
    installSettingsHooks();
    loadSettings(root);

    // 4. Control bindings save through the settings writer.
    setControlsSettingsWriter([rootCopy = root] { saveSettings(rootCopy); });
    registerDefaultHotkeyBindings();

    // 5. Chat settings and languages.
    loadChatMacros(root);
    loadLanguages(root);
    writeStartupLog("[startup] build=user settings_loaded");
    writeStartupLog("[startup] root=" + root.string() + " log_startup_diag=" + (getLogStartupDiag() ? "1" : "0") +
                    " ok_entries=" + std::to_string(getStartupDiagOkEntries()) + "/10");

    // 6. Texture store.
    app.textureStore = std::make_unique<KivaTextureStore>();
    initTextureStore(*app.textureStore, root);
    writeStartupLog("[startup] texture_store created");

    // 7. Figures and punishment rules; their results do not stop start-up.
    loadFigures(root);
    loadPunishmentRules(root);

    // 8. Starting map.
    app.map = std::make_unique<KivaMap>();
    if (!loadMap(root, kStartingMapId, *app.map))
        return failStartup("[startup] FAIL load starting map", "Failed to load starting map.");
    applyDarkMapRule(*app.map);
    writeStartupLog("[startup] starting map loaded id=" + std::to_string(kStartingMapId));

    // 9. Player sheets: figure 1 is required, the others are best effort.
    if (!loadPlayerFigureSheets(*app.textureStore, 1))
        return failStartup("[startup] FAIL load player sheet race=1", "Failed to load player sheet.");
    for (int figure = 0; figure <= 5; ++figure) (void)loadPlayerFigureSheets(*app.textureStore, figure);
    writeStartupLog("[startup] player sheets + ui texture loaded");

    // 10. Water caustics.
    writeStartupLog(loadWaterCaustics(*app.textureStore) ? "[startup] water caustics ok"
                                                         : "[startup] water caustics missing");

    // 11. Map art.
    if (loadGroupsCatalog(root)) {
        const KivaMapArtCatalog& art = mapArtCatalog();
        writeStartupLog("[startup] GROUPS.DAT ok n=" + std::to_string(art.groups.size()) +
                        " treeCrown=" + std::to_string(art.treeCrownImages.size()) +
                        " treeTab=" + std::to_string(art.treeTabImages.size()));
        buildTreeProfiles(*app.textureStore);
    } else {
        writeStartupLog("[startup] WARN GROUPS.DAT missing/empty");
    }

    // 12. Layer render textures.
    app.layerCache = std::make_unique<KivaPlayfieldLayerCache>();
    app.offscreen = std::make_unique<sf::RenderTexture>();

    // 13. Workers (constructed idle with the session, later) and cursors.
    (void)loadCursors(app.cursors, *app.textureStore);

    // 14. Item catalog: a missing ITEMS.DAT is only a warning.
    app.itemCatalog = std::make_unique<KivaItemCatalog>();
    if (!loadItemCatalog(*app.itemCatalog, root))
        std::cerr << "Warning: ITEMS.DAT not loaded; item UI will be empty.\n";

    // 15. Item sizes and recipes.
    (void)loadItemGraphics(app.itemGraphics, root);
    (void)loadItemCombinations(app.itemRecipes, root);

    // 16. Character items.
    initCharacterItems(app.playerItems);
    initCharacterItems(app.otherItems);
    app.extraItems = std::make_unique<KivaCharacterItems>();

    // 17. Offline inventory; the first three bag items are also worn.
    app.playerItems.bag = defaultOfflineInventory(*app.itemCatalog);
    app.playerItems.equipment[2] = app.playerItems.bag[0];
    app.playerItems.equipment[3] = app.playerItems.bag[1];
    app.playerItems.equipment[6] = app.playerItems.bag[2];
    app.itemCounters = {0, 0, 0};

    // 18. World-side records are constructed with the application object.

    // 19. Frame tables.
    app.monsterFrames = std::make_unique<KivaMonsterFrameTables>();
    buildMonsterFrameTables(*app.monsterFrames);
    app.playerFrames = std::make_unique<KivaPlayerFrameTable>();
    buildPlayerFrameTable(*app.playerFrames);

    // 20. Spell slot indices: 0..5, then empty.
    for (int i = 0; i < 12; ++i) app.spellSlots[static_cast<std::size_t>(i)] = i < 6 ? i : -1;

    // 21. Spell lists: known spells come from the server later.
    loadSpellsCatalog(root, app.spellCatalog);

    // 22. Spell panels.
    setupFirstSpellPanel(app.spellPanels, 0.f, 0.f);

    // 23. Buff panel with ten empty slots.
    loadBuffPanelOptions(app.buffState, app.buffOptions);
    app.buffs.assign(10, KivaBuffEntry{});

    // 24-25. Window.
    writeStartupLog("[startup] before RenderWindow 1600x900");
    try {
        app.window = std::make_unique<sf::RenderWindow>(sf::VideoMode(kDesignWidth, kDesignHeight, 32),
                                                        sf::String(kWindowTitle), sf::Style::Default,
                                                        sf::ContextSettings());
    } catch (const std::exception& e) {
        app.window.reset();
        return failStartup(std::string("[startup] FAIL RenderWindow exception=") + e.what(),
                           std::string("Failed to create window: ") + e.what());
    } catch (...) {
        app.window.reset();
        return failStartup("[startup] FAIL RenderWindow unknown exception",
                           "Failed to create window (unknown exception).");
    }
    if (!app.window || !app.window->isOpen()) {
        app.window.reset();
        return failStartup("[startup] FAIL RenderWindow not open", "Failed to create window.");
    }

    // 26. Logical screen, fitted client size, frame rate.
    writeStartupLog("[startup] RenderWindow ok");
    sf::RenderWindow& window = *app.window;
    tavri::platform::registerChromeWindow(window, kWindowTitle);
    registerMainTarget(window, window);
    applyWindowClientSize(window, kDesignWidth, kDesignHeight);
    tavri::platform::setChromeFrameSettings(window, 60, true);

    // 27. Icon.
    const std::filesystem::path iconPath = root / "tga" / "menuimg" / "interface" / "tavri2_window.png";
    sf::Image icon;
    if (icon.loadFromFile(iconPath.string()))
        window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
    else
        std::cerr << "UI: failed to load window icon from " << iconPath.string() << "\n";

    // 28. Fonts.
    if (loadUiFonts(app.fonts, root)) {
        writeStartupLog("[startup] fonts loaded");
        setUiFontsSmooth(app.fonts, getUiGraphicSmooth());
    } else {
        const std::string dir = fontsDirectory(root).string();
        writeStartupLog("[startup] WARN fonts load failed dir=" + dir);
        std::cerr << "UI: failed to load fonts from " << dir << "\n";
    }
    app.defaultFont = defaultUiFont(app.fonts);
    app.hasDefaultFont = app.defaultFont != nullptr;

    // 29. Editors and the interface runtime.
    app.particleEditor = KivaParticleEditorState{};
    setDataRoot(app.runtime, root);
    app.runtime.textureStore = app.textureStore.get();
    app.runtime.fonts = &app.fonts;
    installGameTableSources(app.runtime, {&app.knownSpells, &app.spellCatalog});
    app.runtime.gameHooks.tableFilterRectForZone = tableFilterRectForZone;
    setZoneScrollMap(app.runtime, &app.npcTalkAnswerScroll);
    installInterfaceCommands(app);
    app.interfaceEditorOpen = false;

    // 30. Interface profile, falling back to the default one.
    const std::string profile = getInterfaceProfile();
    if (loadInterfaceProfile(app.runtime, profile)) {
        writeStartupLog("[startup] ui profile loaded stem=" + profile);
    } else {
        writeStartupLog("[startup] WARN ui profile load failed stem=" + profile + " \xE2\x80\x94 fallback default");
        const sf::Vector2u size = logicalTargetSize(window);
        ensureDefaultProfile(app.runtime, size.x, size.y);
        if (profile != "default") {
            setInterfaceProfile("default");
            saveSettings(root);
        }
    }

    // 31. Option labels of the settings window.
    refreshAllSettingsOptionLabels(app.runtime.profile);

    // 32. Sign-in fields: the remembered account name.
    app.rememberedAccount.clear();
    readLastAccount(root, app.rememberedAccount);
    app.shell.accountField.maxBytes = 120;
    app.shell.passwordField.maxBytes = 120;
    setTextFieldText(app.shell.accountField, app.rememberedAccount);
    setTextFieldText(app.shell.passwordField, std::string());
    app.shell.accountName = app.rememberedAccount;

    // 33. Map image preload.
    app.mapImageCount = mapImageCount(*app.textureStore);
    app.mapImagePreloadEnabled = getPreloadMapimg() && app.mapImageCount >= 1;
    app.mapImagesReady = !app.mapImagePreloadEnabled;
    app.mapImageNext = 0;

    // 34-37. Session side, effects, popups and the forge link come with their
    // subsystems; the game session stays empty.

    // 38. Feature records; SFML 2.5 has no minimum size, it is kept on resize.
    tavri::platform::setWindowMinimumSize(window, 640, 480);

    // 39. Callbacks are handed over once the interface runtime exists; the
    // last one built is the text-drawing function.
    app.drawText = [appPtr = &app](std::string_view text, float x, float y, unsigned size, sf::Color color,
                                   const char* fontName) {
        const sf::Font* font = fontByName(appPtr->fonts, fontName);
        if (!font || !appPtr->window) return;
        sf::Text drawn(decodeUtf8ToSfString(text), *font, size);
        drawn.setFillColor(color);
        drawn.setPosition(x, y);
        snapTextToDevicePixels(drawn, *appPtr->window);
        appPtr->window->draw(drawn);
    };

    // Notices of the game's handlers go to the application's status feed.
    bindNoticeFeed(&app.statusFeed);

    // 40. Main loop on the title screen; the first frame applies the profile.
    writeStartupLog("[startup] entering main loop (title screen)");
    app.applyProfile = true;
    app.firstFrame = true;
    app.inGame = false;
    app.screen = 0;
    app.windowModes.appliedMode = getWindowMode();
    return 0;
}

void shutdownApplication(KivaApplication& app) {
    bindNoticeFeed(nullptr);
    releaseSounds();
    // Background logins are cut off and joined, the session workers stop,
    // then the session closes.
    stopSessionAndJobs(app);
    unregisterMainTarget();
    if (app.window) {
        tavri::platform::forgetChromeWindow(*app.window);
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
