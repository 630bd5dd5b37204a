/*
 * Rewrites the on and off texts of the option zones in the profile's settings window, using the
 * translations current at the time of the call. A constant table ties each option to the zones
 * that show it and to their translation keys. A refresh walks windows, zones and rows and writes
 * both texts of a matching zone, so it never needs to know whether the option is on.
 */
#include "app/settings_labels.hpp"

#include "base/localisation.hpp"
#include "ui/model/profile.hpp"

#include <string_view>

namespace {

// One row per zone, not per option: an option shown by several zones has several rows. The views
// and pointers refer to string literals, so a row owns nothing.
struct OptionLabels {
    KivaSettingsOption option;
    std::string_view zone;
    bool matchEntityId;  // the camera and map layer zones may name the option by entity id
    const char* onKey;
    const char* onDefault;
    const char* offKey;
    const char* offDefault;
};

// A new option needs a row here, a place in the list of refreshAllSettingsOptionLabels, and a name
// in labelledOption of the setting effects if its toggle is to refresh the label.
constexpr OptionLabels kLabels[] = {
    {KivaSettingsOption::CameraScroll1px, "opt_camera_scroll_1px", true, "game.setting.camera_scroll_1px.on",
     "Camera scroll 1px/frame: ON  (click)", "game.setting.camera_scroll_1px.off",
     "Camera scroll 1px/frame: OFF  (click)"},
    {KivaSettingsOption::DisableUiGraphics, "opt_disable_ui_graphics", false, "game.setting.disable_ui_graphics.on",
     "Disable UI graphics: ON  (click)", "game.setting.disable_ui_graphics.off", "Disable UI graphics: OFF  (click)"},
    {KivaSettingsOption::ItemGraphicSmooth, "opt_item_graphic_smooth", false, "game.setting.item_graphic_smooth.on",
     "Item graphic smooth: ON  (click)", "game.setting.item_graphic_smooth.off", "Item graphic smooth: OFF  (click)"},
    {KivaSettingsOption::ItemSanitizeFringe, "opt_item_sanitize_fringe", false, "game.setting.item_sanitize_fringe.on",
     "Semi-transparent fringe: ON  (click)", "game.setting.item_sanitize_fringe.off",
     "Semi-transparent fringe: OFF  (click)"},
    {KivaSettingsOption::ItemSpriteFit, "opt_item_sprite_fit", false, "game.setting.item_sprite_fit.on",
     "Item sprite fit to content: ON  (click)", "game.setting.item_sprite_fit.off",
     "Item sprite fit to content: OFF  (click)"},
    {KivaSettingsOption::PlayfieldLayerCaches, "opt_playfield_layer_cache_experiment", true,
     "game.setting.playfield_layer_cache_experiment.on", "Map layer cache experiment: ON  (click)",
     "game.setting.playfield_layer_cache_experiment.off", "Map layer cache experiment: OFF  (click)"},
    {KivaSettingsOption::PlayfieldLayerCaches, "opt_playfield_layer_cache_0", true,
     "game.setting.playfield_layer_cache_0.on", "Map layer 0 buffer: ON  (click)",
     "game.setting.playfield_layer_cache_0.off", "Map layer 0 buffer: OFF  (click)"},
    {KivaSettingsOption::PlayfieldLayerCaches, "opt_playfield_layer_cache_1", true,
     "game.setting.playfield_layer_cache_1.on", "Map layer 1 buffer: ON  (click)",
     "game.setting.playfield_layer_cache_1.off", "Map layer 1 buffer: OFF  (click)"},
    {KivaSettingsOption::PlayfieldLayerCaches, "opt_playfield_layer_cache_2", true,
     "game.setting.playfield_layer_cache_2.on", "Map layer 2 buffer: ON  (click)",
     "game.setting.playfield_layer_cache_2.off", "Map layer 2 buffer: OFF  (click)"},
    {KivaSettingsOption::UiGraphicSmooth, "opt_ui_graphic_smooth", false, "game.setting.ui_graphic_smooth.on",
     "UI graphic smooth: ON  (click)", "game.setting.ui_graphic_smooth.off", "UI graphic smooth: OFF  (click)"},
    {KivaSettingsOption::UiSurfaceDrawCache, "opt_ui_surface_draw_cache", false,
     "game.setting.ui_surface_draw_cache.on", "UI surface cache: ON  (click)", "game.setting.ui_surface_draw_cache.off",
     "UI surface cache: OFF  (click)"},
};

}  // namespace

void refreshSettingsOptionLabels(KivaUiProfile& profile, KivaSettingsOption option) {
    for (auto& window : profile.windows) {
        if (window.system_name != "settings") continue;
        for (auto& zone : window.zones) {
            // The search goes on after a match. PlayfieldLayerCaches passes the option test on
            // four rows, and each zone takes the text of the row that names it; if its system name
            // fitted one row and its entity id another, the later row would win.
            for (const auto& row : kLabels) {
                if (row.option != option) continue;
                // A zone with another system name but the entity id opt_camera_scroll_1px matches,
                // since that row allows it. The same case with opt_ui_graphic_smooth does not.
                const bool match = zone.system_name == row.zone || (row.matchEntityId && zone.entity_id == row.zone);
                if (!match) continue;
                zone.on.style.label = std::string(tr(row.onKey, row.onDefault));
                zone.off.style.label = std::string(tr(row.offKey, row.offDefault));
            }
        }
    }
}

void refreshAllSettingsOptionLabels(KivaUiProfile& profile) {
    // This list is kept by hand: an option left out would keep its old labels here. Each entry
    // makes its own walk through the profile.
    for (KivaSettingsOption o : {KivaSettingsOption::UiGraphicSmooth, KivaSettingsOption::UiSurfaceDrawCache,
                                 KivaSettingsOption::PlayfieldLayerCaches, KivaSettingsOption::CameraScroll1px,
                                 KivaSettingsOption::DisableUiGraphics, KivaSettingsOption::ItemGraphicSmooth,
                                 KivaSettingsOption::ItemSanitizeFringe, KivaSettingsOption::ItemSpriteFit})
        refreshSettingsOptionLabels(profile, o);
}
