/*
 * Connects the settings options to what they change in the running application. Installing fills a
 * table of callbacks in the game's links; most capture the application by reference, so it must
 * outlive their use. The remaining functions turn a refused settings or profile write into a
 * message, sent to the status feed or to the title's error text depending on what is on screen.
 */
#include "app/setting_effects.hpp"

#include "app/application.hpp"
#include "app/routing_support.hpp"
#include "app/settings_labels.hpp"
#include "base/settings.hpp"
#include "base/localisation.hpp"
#include "base/settings_files.hpp"
#include "base/text_util.hpp"
#include "app/window_modes.hpp"
#include "render/frame_timing.hpp"
#include "render/layer_cache.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "ui/runtime/placement.hpp"
#include "widgets/fonts.hpp"
#include "world/item_graphics.hpp"
#include "world/texture_store.hpp"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Lower bounds for the stored size, applied to each axis alone: a 500 by 900 window is stored as
// 640 by 900.
constexpr unsigned kMinClientWidth = 640;
constexpr unsigned kMinClientHeight = 480;

bool editorShown(const KivaApplication& app) { return app.interfaceEditorOpen || app.particleEditor.open; }

std::optional<KivaSettingsOption> labelledOption(std::string_view name) {
    if (name == "opt_ui_graphic_smooth") return KivaSettingsOption::UiGraphicSmooth;
    if (name == "opt_ui_surface_draw_cache") return KivaSettingsOption::UiSurfaceDrawCache;
    // A prefix test: the experiment switch and the numbered layers share one option, so toggling
    // opt_playfield_layer_cache_2 refreshes the labels of all of them.
    if (name.rfind("opt_playfield_layer_cache", 0) == 0) return KivaSettingsOption::PlayfieldLayerCaches;
    if (name == "opt_camera_scroll_1px") return KivaSettingsOption::CameraScroll1px;
    if (name == "opt_disable_ui_graphics") return KivaSettingsOption::DisableUiGraphics;
    if (name == "opt_item_graphic_smooth") return KivaSettingsOption::ItemGraphicSmooth;
    if (name == "opt_item_sanitize_fringe") return KivaSettingsOption::ItemSanitizeFringe;
    if (name == "opt_item_sprite_fit") return KivaSettingsOption::ItemSpriteFit;
    return std::nullopt;
}

// Borderless keeps the last stored size; a window shows its own.
void storeClientSize(KivaApplication& app) {
    sf::Vector2u size = app.windowModes.windowedClientSize;
    if (app.windowModes.appliedMode != 1 && app.window) size = app.window->getSize();
    size.x = std::max(size.x, kMinClientWidth);
    size.y = std::max(size.y, kMinClientHeight);
    setUiClientSize(static_cast<int>(size.x), static_cast<int>(size.y));
    // The clamped size is kept too, so a later store made while borderless writes the same numbers
    // again.
    app.windowModes.windowedClientSize = size;
}

}  // namespace

void installSettingEffects(KivaApplication& app) {
    KivaSettingEffects& effects = app.game.appLinks.settingEffects;
    // The wanted state is the opposite of the setting: any mode but 1 asks for borderless, and 1
    // asks for a window. An open editor counts as not being in game.
    effects.toggleBorderless = [&app] {
        if (!app.window) return;
        (void)toggleBorderlessWindow(*app.window, app.runtime, app.windowModes, getWindowMode() != 1,
                                     app.inGame && !editorShown(app), &app.transients);
    };
    effects.storeClientSize = [&app] { storeClientSize(app); };
    effects.relayoutInGame = [&app] {
        if (app.inGame) applyInterfaceLayout(app.runtime);
    };
    effects.uiSmoothChanged = [&app](bool on) {
        if (app.textureStore) setUiTexturesSmooth(*app.textureStore, on);
        // Fonts and the editor's previews follow even when there is no texture store yet.
        setUiFontsSmooth(app.fonts, on);
        applyEditorTextureSmoothing(app.uiEditor);  // the interface editor's previews follow
    };
    effects.itemSmoothChanged = [&app](bool on) {
        if (app.textureStore) setItemTexturesSmooth(*app.textureStore, on);
        applyEditorTextureSmoothing(app.uiEditor);
    };
    // The cache is emptied whichever way the option went, so the new value is not read.
    effects.clearItemCaches = [](bool) { clearItemTrimCache(); };
    effects.invalidateLayerCaches = [&app](std::string_view detail) {
        invalidateLayerCache(app.layerCaches.get(), &app.playfieldTiming, "x", detail);
    };
    effects.logToggle = [&app](std::string_view event) { logModeEvent(app.playfieldTiming, event, nowMs()); };
    effects.refreshLabel = [&app](std::string_view option) {
        if (const auto labelled = labelledOption(option)) refreshSettingsOptionLabels(app.runtime.profile, *labelled);
    };
}

namespace {
void tellPlayer(KivaApplication& app, std::string text) {
    // With an editor open the text goes to the title's error even in game. That error holds one
    // message, so a new one replaces the last, while the feed adds a line.
    if (app.inGame && !editorOpen(app))
        appendStatusFeedLine(app.statusFeed, text);
    else
        app.signIn.errorText = std::move(text);
}
}  // namespace

void tellUnsavedSettings(KivaApplication& app) {
    const std::filesystem::path file = takeUnsavedSettingsFile();
    if (file.empty()) return;
    tellPlayer(app, std::string(tr("game.msg.settings_not_saved",
                                   "Настройки не сохранены: файл не удалось прочитать или записать")) +
                        " (" + file.filename().string() + ")");
}

void tellRefusedProfileWrite(KivaApplication& app) {
    // The exchange empties the stored refusal as it hands it over, so repeated calls tell it once.
    if (!app.runtime.untoldProfileRefusal.empty()) tellPlayer(app, std::exchange(app.runtime.untoldProfileRefusal, {}));
}
