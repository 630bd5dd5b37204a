/*
 * Checks that refreshing the option labels finds zones by their names in the window called
 * settings, takes a text from the language table, and falls back to a built-in text where the
 * table has no entry. The language choice is shared by the whole process, so it is set before the
 * refresh and put back to 0 at the end.
 */
#include "base/localisation.hpp"
#include "app/settings_labels.hpp"
#include "platform/atomic_file.hpp"
#include "support/temp_dir.hpp"
#include "ui/model/profile.hpp"

#include <gtest/gtest.h>

namespace {

KivaUiZoneDefinition zone(const char* systemName, const char* entityId = "") {
    KivaUiZoneDefinition z;
    z.system_name = systemName;
    z.entity_id = entityId;
    return z;
}

TEST(SettingsLabels, OptionZonesOfTheSettingsWindowTakeTheirLabelsFromTheLanguageTables) {
    tavri::test::TempDir dir;
    std::filesystem::create_directories(languageFolder(dir.path()));
    ASSERT_TRUE(
        writeFileAtomic(languageFolder(dir.path()) / "en.lang", "game.setting.ui_graphic_smooth.on=Smooth: yes\n"));
    // The table has the on text and no off text, so zone 0 shows "Smooth: yes" for one state and
    // the built-in "UI graphic smooth: OFF  (click)" for the other.
    reloadLanguages(dir.path());
    setUiLanguage(1);

    KivaUiProfile profile;
    KivaUiWindowDefinition settings;
    settings.system_name = "settings";
    settings.zones = {zone("opt_ui_graphic_smooth"), zone("cam", "opt_camera_scroll_1px"),
                      zone("layer2", "opt_playfield_layer_cache_2"), zone("other", "opt_ui_graphic_smooth")};
    KivaUiWindowDefinition elsewhere = settings;
    elsewhere.system_name = "chat";
    profile.windows = {settings, elsewhere};

    refreshAllSettingsOptionLabels(profile);
    const auto& z = profile.windows[0].zones;
    EXPECT_EQ(z[0].on.style.label, "Smooth: yes");
    EXPECT_EQ(z[0].off.style.label, "UI graphic smooth: OFF  (click)");
    EXPECT_EQ(z[1].on.style.label, "Camera scroll 1px/frame: ON  (click)");
    EXPECT_EQ(z[2].off.style.label, "Map layer 2 buffer: OFF  (click)");
    EXPECT_EQ(z[3].on.style.label, "") << "only the camera and map layer options match by entity id";
    EXPECT_EQ(profile.windows[1].zones[0].on.style.label, "");

    // One member of the family touches only its own option.
    profile.windows[0].zones[1].on.style.label = "kept";
    // "kept" is a marker: a refresh that also touched the camera option would overwrite it.
    refreshSettingsOptionLabels(profile, KivaSettingsOption::UiGraphicSmooth);
    EXPECT_EQ(profile.windows[0].zones[1].on.style.label, "kept");
    setUiLanguage(0);
}

}  // namespace
