// Start-up hands every feature its slots: the running client reads the
// bindings of the user settings file into its game record, saves them back
// through the controls' writer, sends its commands and notices through the
// game, and the way out takes the process-wide slots back.
#include "app_script.hpp"

#include "base/settings_hooks.hpp"
#include "base/settings_schema.hpp"
#include "game/core/notices.hpp"
#include "game/controls/control_bindings.hpp"
#include "render/status_feed.hpp"
#include "ui/model/zone_key_groups.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "ui/runtime/zone_kind_table.hpp"

#include <fstream>

namespace {

using tavri::test::DemoRootAppTest;
using tavri::test::runAppScript;

class InstallTest : public DemoRootAppTest {};

TEST_F(InstallTest, TheRunningClientReachesItsFeaturesThroughTheInstalledSlots) {
    const std::filesystem::path userFile = root->path() / kUserSettingsFileName;
    std::ofstream(userFile, std::ios::app) << "\nhotkey.sit=Ctrl+S\n";

    bool finished = false;
    const int status = runAppScript(
        {[&](KivaApplication& app) -> bool {
            EXPECT_EQ(currentHotkeyCombo(app.game.controls, "sit", false), "Ctrl+S");
            // The game's dispatcher: an unknown command is taken, the attack mode needs the session.
            EXPECT_TRUE(app.runtime.commandDispatcher && app.runtime.commandDispatcher("game:no_such_command"));
            EXPECT_FALSE(app.runtime.commandDispatcher("game:attack_mode_1"));
            for (const char* source :
                 {"know_spells", "trade_slots", "hotkeys", "target_gestures", "macros", "macro_steps"}) {
                const KivaUiTableSourceRow* row =
                    findTableSourceRow(app.runtime.tableSources, tableContentSourceFromName(source));
                EXPECT_TRUE(row && row->columns && row->rows) << source;
            }
            EXPECT_TRUE(zoneKindRow(app.runtime.zoneKinds, KivaUiZoneKind::chat_macro_slots).draw);
            EXPECT_TRUE(app.uiDrawHooks.statusFeedLines);
            EXPECT_TRUE(app.uiDrawHooks.statusFeedHasLines);

            pushNotice(app.game, "Предмет поднят");
            EXPECT_EQ(app.statusFeed.lines.size(), 1u);

            resetControlsToDefaults(app.game.controls);  // saves through the installed writer
            EXPECT_NE(tavri::test::readFileText(userFile).find("hotkey.sit=Alt+S"), std::string::npos);
            return true;
        }},
        20, &finished);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(settingsHooks().applyControlsSetting) << "the way out takes the slots back";
}

}  // namespace
