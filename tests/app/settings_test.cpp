/*
 * Tests the settings store against real files in a temporary folder: loading, seeding missing
 * keys, moving old keys, clamping, saving, and handing keys to their owners through hooks. Values,
 * hooks and the file reader belong to the whole process, so the fixture resets them, and a test
 * that plays a restart calls resetSettingsToDefaults before it loads again. User preferences and
 * system settings live in two files, and the file a key stands in decides whether its value
 * counts. A typical test writes a file, loads the folder, then checks the getters or the text on
 * disk.
 */
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "base/settings_hooks.hpp"
#include "base/settings_schema.hpp"
#include "platform/atomic_file.hpp"
#include "support/temp_dir.hpp"

#include "support/cwd_guard.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

// The assertion ends this helper alone. After a failed write the calling test is marked as failed
// but runs on.
void writeAll(const fs::path& p, const std::string& s) { ASSERT_TRUE(writeFileAtomic(p, s)); }

// Keeps file order and duplicates, so comparing the result with the schema checks the order of the
// keys as well as their presence. "# note\na=1\nb=2" gives a and b; the last line counts without a
// newline, and a line with no equals sign is returned whole.
std::vector<std::string> keysOf(const std::string& contents) {
    std::vector<std::string> keys;
    std::size_t pos = 0;
    while (pos < contents.size()) {
        std::size_t nl = contents.find('\n', pos);
        std::string line = contents.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? contents.size() : nl + 1;
        if (line.empty() || line[0] == '#') continue;
        keys.push_back(line.substr(0, line.find('=')));
    }
    return keys;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        setSettingsHooks({});
    }
    void TearDown() override {
        resetSettingsToDefaults();
        setSettingsHooks({});
        // SetUp does not restore the reader, so a test that replaces it depends on this line to
        // keep the replacement out of the next test.
        setSettingsFileReaderForTesting(nullptr);
    }
    fs::path user() const { return dir.path() / kUserSettingsFileName; }
    fs::path system() const { return dir.path() / kSystemSettingsFileName; }
    // The test framework builds a new fixture object for each test, so files written by one test
    // are not seen through this member in another.
    tavri::test::TempDir dir;
};

TEST_F(SettingsTest, FirstStartSeedsBothFilesWithTheSchemaAndASecondStartChangesNothing) {
    loadSettings(dir.path());
    const std::string sys = tavri::test::readFileText(system());
    const std::string usr = tavri::test::readFileText(user());
    EXPECT_TRUE(
        sys.starts_with("# client_system.cfg \xE2\x80\x94 system / shippable settings (may be overwritten by "
                        "client update).\n# User preferences live in client_settings.cfg.\n\n"));
    EXPECT_TRUE(usr.starts_with("# --- User (seeded) ---\n"));
    EXPECT_EQ(sys.find("(seeded)"), std::string::npos) << "migration wrote every system key already";

    std::vector<std::string> expectUser, expectSystem;
    // Class 0 goes to the user file and any other class to the system file. Both lists keep schema
    // order, which the seeded files must follow too.
    for (const auto& e : settingsSchema()) (e.fileClass == 0 ? expectUser : expectSystem).push_back(e.key);
    EXPECT_EQ(keysOf(usr), expectUser);
    EXPECT_EQ(keysOf(sys), expectSystem);
    // The two sizes are fixed on purpose: adding or removing a schema key, or moving one to the
    // other file, must be matched here.
    EXPECT_EQ(expectUser.size(), 40u);
    EXPECT_EQ(expectSystem.size(), 50u);
    // Each key follows its comment line and carries the default text.
    EXPECT_NE(usr.find("# Show remaining buff time bar.\nbuff_panel_show_timer=1\n"), std::string::npos);
    EXPECT_NE(sys.find("# Background VR thread.\nasync_vr=1\n"), std::string::npos);
    // Seeding copies the default text of the schema, 0.85. A save formats the number instead and
    // writes 0.850000, as the test for appended keys shows.
    EXPECT_NE(usr.find("\nbuff_panel_opacity=0.85\n"), std::string::npos);
    // Only the first crystal comment names the sizes.
    EXPECT_NE(sys.find("# Crystal base, light blue. Sizes are base+0..2.\nitem_crystal_light_blue=346\n"),
              std::string::npos);
    for (const char* line :
         {"# Crystal base, green.\nitem_crystal_green=349\n", "# Crystal base, red.\nitem_crystal_red=352\n",
          "# Crystal base, blue.\nitem_crystal_blue=355\n"})
        EXPECT_NE(sys.find(line), std::string::npos) << line;

    // Without the reset the second load would start from values already in memory and would not
    // stand for a new start of the program.
    resetSettingsToDefaults();
    loadSettings(dir.path());
    EXPECT_EQ(tavri::test::readFileText(system()), sys);
    EXPECT_EQ(tavri::test::readFileText(user()), usr);
}

TEST_F(SettingsTest, SystemKeysInAnOldUserFileMoveToTheNewSystemFile) {
    // There is no system file yet, which is what lets the first two keys move. vissize_x is a user
    // key and is read from where it stands.
    writeAll(user(), "spell_panel_max=2\nonline_reconnect_max=7\nvissize_x=25\n");
    loadSettings(dir.path());
    const std::string sys = tavri::test::readFileText(system());
    EXPECT_NE(sys.find("\nspell_panel_max=2\n"), std::string::npos);
    EXPECT_NE(sys.find("\nonline_reconnect_max=7\n"), std::string::npos);
    EXPECT_EQ(getSpellPanelMax(), 2);
    EXPECT_EQ(getOnlineReconnectMax(), 7);
    EXPECT_EQ(getVisSizeX(), 25);
    // The user file keeps the moved keys; a later change there has no effect.
    EXPECT_TRUE(tavri::test::readFileText(user()).starts_with("spell_panel_max=2\n"));
    writeAll(user(), "spell_panel_max=1\n");
    resetSettingsToDefaults();
    loadSettings(dir.path());
    // The default is 1 and the user file now says 1 as well, so reading 2 proves that the value
    // came from the system file and that the move did not run again.
    EXPECT_EQ(getSpellPanelMax(), 2);
}

TEST_F(SettingsTest, KeysInTheWrongFileAreIgnoredAndKept) {
    // Each file gets a key that belongs to the other one. vissize_x=11 is ignored here, so the
    // getter stays at the default 30.
    writeAll(system(), "vissize_x=11\nasync_vr=0\n");
    writeAll(user(), "async_vr=0\nvissize_y=12\n");
    loadSettings(dir.path());
    EXPECT_EQ(getVisSizeX(), 30);
    EXPECT_EQ(getVisSizeY(), 12);
    EXPECT_FALSE(getAsyncVr());  // from the system file
    ASSERT_TRUE(saveSettings(dir.path()));
    // Saving must not drop a line merely because its key has no effect in this file.
    EXPECT_NE(tavri::test::readFileText(system()).find("vissize_x=11"), std::string::npos);
}

TEST_F(SettingsTest, ValuesFromTheFileAreParsedClampedOrRefused) {
    struct Case {
        const char* key;
        const char* value;
        // Each reader returns text, so integer, switch, decimal and string settings share one
        // table. Decimals pass through std::to_string on both sides and are therefore compared to
        // six places.
        std::function<std::string()> read;
        std::string expected;
    };
    auto i = [](int (*f)()) { return [f] { return std::to_string(f()); }; };
    auto b = [](bool (*f)()) { return [f] { return std::string(f() ? "on" : "off"); }; };
    auto r = [](float (*f)()) { return [f] { return std::to_string(f()); }; };
    // The rows fix different rules for bad input. A number out of range goes to the nearest bound,
    // even when it is too long for an int: twenty nines give 512 for vissize_x. Digits before
    // other text count, so "10 remark" is 10, while text without digits leaves the default. A
    // ui_scale of 110 is not clamped but becomes 100. For opacities, nan ends at the lower bound
    // 0.05 and 1e999 at the upper bound 1.
    const Case cases[] = {
        {"buff_panel_visible", "true", b(getBuffPanelVisible), "on"},
        {"buff_panel_visible", "Off", b(getBuffPanelVisible), "off"},
        {"buff_panel_visible", "maybe", b(getBuffPanelVisible), "on"},  // unreadable: the default stays
        {"buff_panel_visible", "2", b(getBuffPanelVisible), "on"},
        {"buff_panel_visible", "-1", b(getBuffPanelVisible), "on"},
        {"vissize_x", "0", i(getVisSizeX), "1"},
        {"vissize_x", "600", i(getVisSizeX), "512"},
        {"VISSIZE_Y", "7", i(getVisSizeY), "7"},
        {"vissize_x", "10 remark", i(getVisSizeX), "10"},
        {"vissize_x", "99999999999999999999", i(getVisSizeX), "512"},
        {"vissize_x", "-99999999999999999999", i(getVisSizeX), "1"},
        {"camera_snap", "5", [] { return collectSystemSettings()["camera_snap"]; }, "0"},
        {"movement_control", "2", i(getMovementControl), "0"},
        {"item_green_spill", "-1", i(getItemGreenSpill), "0"},
        {"item_green_spill", "2", i(getItemGreenSpill), "2"},
        {"item_green_spill_strength", "101", i(getItemGreenSpillStrength), "100"},
        {"magic_eye_timeout_sec", "500", i(getMagicEyeTimeoutSec), "120"},
        {"spell_panel_max", "abc", i(getSpellPanelMax), "1"},
        {"buff_panel_icon_px", "4", i(getBuffPanelIconPx), "8"},
        {"buff_panel_icon_px", "200", i(getBuffPanelIconPx), "128"},
        {"buff_panel_gap_px", "33", i(getBuffPanelGapPx), "32"},
        {"buff_panel_cols", "40", i(getBuffPanelCols), "32"},
        {"buff_panel_rows", "3x", i(getBuffPanelRows), "3"},
        {"buff_panel_rows", "abc", i(getBuffPanelRows), "0"},
        {"admin_chat_history_radius", "51", i(getAdminChatHistoryRadius), "50"},
        {"admin_setstat_level_max", "0", i(getAdminSetstatLevelMax), "1"},
        {"admin_setstat_stat_max", "10000", i(getAdminSetstatStatMax), "9999"},
        {"admin_addguild_name_max", "65", i(getAdminAddguildNameMax), "64"},
        {"tree_wind_debug_l1", "3", i(getTreeWindDebugL1), "2"},
        {"online_reconnect_max", "21", i(getOnlineReconnectMax), "20"},
        {"startup_diag_ok_entries", "11", i(getStartupDiagOkEntries), "10"},
        {"admin_access_level", "-3", i(getAdminAccessLevel), "0"},
        {"ui_client_w", "-5", i(getUiClientW), "0"},
        {"cell_px", "10", [] { return std::to_string(getCellScale()); }, std::to_string(1.0f)},
        {"display_cell_px", "50", [] { return std::to_string(getCellScale()); }, std::to_string(2.0f)},
        {"buff_panel_opacity", "2", r(getBuffPanelOpacity), std::to_string(1.f)},
        {"buff_panel_opacity", "0", r(getBuffPanelOpacity), std::to_string(0.05f)},
        {"buff_panel_opacity", " 0.5", r(getBuffPanelOpacity), std::to_string(0.5f)},
        {"buff_panel_opacity", "nan", r(getBuffPanelOpacity), std::to_string(0.05f)},
        {"buff_panel_icon_opacity", "1e999", r(getBuffPanelIconOpacity), std::to_string(1.f)},
        {"buff_panel_w", "10", r(getBuffPanelW), std::to_string(48.f)},
        {"buff_panel_h", "10", r(getBuffPanelH), std::to_string(32.f)},
        {"map_group_anim_speed", "9", r(getMapGroupAnimSpeed), std::to_string(4.f)},
        {"window_mode", "borderless", i(getWindowMode), "1"},
        {"window_mode", " borderless", i(getWindowMode), "0"},
        {"hud_place", "window", i(getHudPlace), "1"},
        {"playfield_fill", "1", i(getPlayfieldFill), "1"},
        {"ui_scale", "125%", i(getUiScale), "125"},
        {"ui_scale", "110", i(getUiScale), "100"},
        {"ui_scale", "abc", i(getUiScale), "100"},
        {"ui_scale", "99999999999999999999999", i(getUiScale), "100"},
        {"admin_ctx_placement_ban", "Flyout", i(getAdminCtxPlacementBan), "1"},
        {"admin_ctx_placement_ban", "left", i(getAdminCtxPlacementBan), "1"},
        {"admin_ctx_placement_silence", "left", i(getAdminCtxPlacementSilence), "0"},
        {"admin_ctx_placement_clone", " MAIN ", i(getAdminCtxPlacementClone), "0"},
        {"ui_profile", "my-profile", [] { return getUiProfileSetting(); }, "auto"},
        {"ui_profile", "", [] { return getUiProfileSetting(); }, "auto"},
        {"ui_profile", "  wide_1 ", [] { return getUiProfileSetting(); }, "wide_1"},
        {"interface_profile", "", [] { return getInterfaceProfile(); }, "default"},
        {"interface_profile", "../etc", [] { return getInterfaceProfile(); }, "default"},
        {"ui_language", "1", [] { return std::to_string(getUiLanguage()); }, "1"},
        {"ui_language", "2", [] { return std::to_string(getUiLanguage()); }, "0"},
        {"team_autoloot_mode", "0", [] { return std::string(getTeamAutolootMode() ? "1" : "0"); }, "0"},
        {"log_walk_speed", "1", [] { return collectSystemSettings()["log_walk_speed"]; }, "0"},
    };
    for (const auto& c : cases) {
        // The rows share one store. Without the reset, "maybe" would follow "Off" and read off,
        // although the row expects the untouched default, on.
        resetSettingsToDefaults();
        applySetting(c.key, c.value);
        EXPECT_EQ(c.read(), c.expected) << c.key << "=" << c.value;
    }
}

TEST_F(SettingsTest, SettersClampTheirOwnRanges) {
    // The setter is stricter than the file: 600 reads back as 30 here, while vissize_x=600 from a
    // file gives 512.
    setVisSizeX(600);
    EXPECT_EQ(getVisSizeX(), 30);
    setVisSizeY(1);
    EXPECT_EQ(getVisSizeY(), 10);
    setBuffPanelOpacity(5.f);
    EXPECT_FLOAT_EQ(getBuffPanelOpacity(), 1.f);
    setStartupDiagOkEntries(-4);
    EXPECT_EQ(getStartupDiagOkEntries(), 0);
    // As with a file value of 110, an unsupported scale becomes 100 and not the nearest step.
    setUiScale(90);
    EXPECT_EQ(getUiScale(), 100);
    setInterfaceProfile("bad name");
    EXPECT_EQ(getInterfaceProfile(), "default");
    setUiProfileSetting("");
    EXPECT_EQ(getUiProfileSetting(), "auto");
    setUiClientSize(-1, 700);
    EXPECT_EQ(getUiClientW(), 0);
    EXPECT_EQ(getUiClientH(), 700);
    setPlayfieldLayerCache(3, true);
    EXPECT_FALSE(getPlayfieldLayerCache(3));
}

TEST_F(SettingsTest, BuffPanelPositionIsAutomaticUntilAFileOrAGameAreaGivesOne) {
    applySetting("buff_panel_x", "auto");
    // One number is enough to end automatic placement for both axes. x then reads 8 although it
    // was given as "auto", and the later offer of a game area is refused.
    applySetting("buff_panel_y", "100");
    EXPECT_FALSE(isBuffPanelPositionAuto());
    EXPECT_FLOAT_EQ(getBuffPanelX(), 8.f);
    EXPECT_FLOAT_EQ(getBuffPanelY(), 100.f);
    EXPECT_FALSE(applyBuffPanelAutoPosition(10, 10, 100, 100));

    resetSettingsToDefaults();
    EXPECT_EQ(collectUserSettings()["buff_panel_x"], "auto");
    // An area one pixel wide is turned down and leaves the position automatic, which is why the
    // next call can still succeed.
    EXPECT_FALSE(applyBuffPanelAutoPosition(10, 10, 1, 100));
    // Accepted coordinates are rounded to whole pixels: 10.5 becomes 11 and 20.4 becomes 20.
    EXPECT_TRUE(applyBuffPanelAutoPosition(10.5f, 20.4f, 100, 100));
    EXPECT_FLOAT_EQ(getBuffPanelX(), 11.f);
    EXPECT_FLOAT_EQ(getBuffPanelY(), 20.f);
    // After placement the collected value is a number and no longer "auto".
    EXPECT_EQ(collectUserSettings()["buff_panel_x"], "11.000000");
}

TEST_F(SettingsTest, LineSyntaxToleratesJunkCrLfAndAByteOrderMark) {
    // The byte order mark stands directly before the first key, so vissize_x is found only if the
    // mark is removed. The last line has no line end and must still be read. Were the commented
    // line applied, nothing else in the file would show it, since 13 comes later.
    writeAll(user(),
             "\xEF\xBB\xBFvissize_x=12\r\n"
             "no equals sign here\r\n"
             "   \t\r\n"
             "# vissize_y=11\r\n"
             "=5\r\n"
             "buff_panel_opacity = 0.5\r\n"
             "window_mode = borderless\r\n"
             "hud_ref_char= Name # not a comment\r\n"
             "vissize_y=13");
    loadSettings(dir.path());
    EXPECT_EQ(getVisSizeX(), 12);
    EXPECT_EQ(getVisSizeY(), 13);
    EXPECT_FLOAT_EQ(getBuffPanelOpacity(), 0.5f);
    // Spaces around the key are dropped, but the value keeps its leading space. " borderless"
    // therefore matches no mode and gives 0, a decimal still parses after the space, and the
    // character name below keeps both its space and its # sign.
    EXPECT_EQ(getWindowMode(), 0);
    EXPECT_EQ(getHudRef().character, " Name # not a comment");
}

TEST_F(SettingsTest, ASavedChangeToADuplicatedKeySurvivesTheNextStart) {
    writeAll(user(), "vissize_x=20\n# hand-written note\nvissize_x=22\nchat_macro_f1=hello\nunknown_key=1");
    loadSettings(dir.path());
    EXPECT_EQ(getVisSizeX(), 22);  // the last occurrence wins
    setVisSizeX(15);
    ASSERT_TRUE(saveSettings(dir.path()));
    const std::string usr = tavri::test::readFileText(user());
    // The reader takes the last line, so that is the one rewritten.
    EXPECT_TRUE(
        usr.starts_with("vissize_x=20\n# hand-written note\nvissize_x=15\nchat_macro_f1=hello\n"
                        "unknown_key=1\n"))
        << usr;
    // Had the save rewritten the first vissize_x line instead, the file would still end with 22
    // and this restart would read 22, losing the change.
    resetSettingsToDefaults();
    loadSettings(dir.path());
    EXPECT_EQ(getVisSizeX(), 15);
}

TEST_F(SettingsTest, SaveAppendsMissingKeysInSaveOrderAfterOneEmptyLine) {
    writeAll(user(), "# only a comment");
    writeAll(system(), "async_vr=0\n");
    // This test never loads the folder, so memory must be brought in line with the file by hand.
    // Otherwise the save would write the default, async_vr=1, over the 0.
    applySetting("async_vr", "0");
    ASSERT_TRUE(saveSettings(dir.path()));
    const std::string usr = tavri::test::readFileText(user());
    EXPECT_TRUE(usr.starts_with("# only a comment\n\nmovement_control=0\nui_language=0\nfloating_dmg_spread=1\n"))
        << usr.substr(0, 80);
    // The appended block ends without a newline, so code that adds to the file later has to supply
    // one first.
    EXPECT_NE(usr.back(), '\n');
    EXPECT_NE(usr.find("\nbuff_panel_opacity=0.850000\n"), std::string::npos);
    // Modes are saved as words, not as the numbers their getters return.
    EXPECT_NE(usr.find("\nwindow_mode=windowed_resizable\n"), std::string::npos);
    EXPECT_NE(usr.find("\nadmin_ctx_placement_ban=submenu"), std::string::npos);
    const std::string sys = tavri::test::readFileText(system());
    EXPECT_TRUE(sys.starts_with("async_vr=0\n\ncamera_snap=0\n")) << sys;
    // Keys outside the save order (the account host) come last.
    EXPECT_TRUE(sys.ends_with("admin_addguild_name_max=19\naccount_host=127.0.0.1")) << sys;
}

TEST_F(SettingsTest, AccountHostIsReadFromTheSystemFileAndNeverLetsAValueAddALine) {
    EXPECT_EQ(getAccountHost(), "127.0.0.1");
    writeAll(system(), "account_host=accounts.example.org\n");
    loadSettings(dir.path());
    EXPECT_EQ(getAccountHost(), "accounts.example.org");
    // The user file is tried after the system file has set the host. The reset that follows
    // matters: without it the old value in memory could hide a failure to read the system file.
    writeAll(user(), "account_host=evil.example\n");
    resetSettingsToDefaults();
    loadSettings(dir.path());
    EXPECT_EQ(getAccountHost(), "accounts.example.org") << "the user file cannot set it";

    // The line break is removed and the rest stays on one line, so the file gets
    // account_host=alog_startup_diag=0 and no separate log_startup_diag entry.
    setAccountHost("a\r\nlog_startup_diag=0");
    KivaHudRef ref;
    // If this newline reached the file, vissize_x=11 would become a line of its own, and as the
    // last occurrence of a key wins, it could change the setting at the next start.
    ref.character = "x\nvissize_x=11";
    setHudRef(ref);
    ASSERT_TRUE(saveSettings(dir.path()));
    EXPECT_NE(tavri::test::readFileText(system()).find("account_host=alog_startup_diag=0"), std::string::npos);
    EXPECT_EQ(tavri::test::readFileText(user()).find("\nvissize_x=11"), std::string::npos);
}

TEST_F(SettingsTest, AFailedSaveLeavesTheOtherFileAndReportsFailure) {
    fs::create_directory(user());  // a folder where the file should be
    loadSettings(dir.path());      // must not throw or crash
    EXPECT_TRUE(fs::is_regular_file(system()));
    const std::string before = tavri::test::readFileText(system());
    // One file that cannot be written makes the whole save report failure, yet the system file
    // must still be there with content.
    EXPECT_FALSE(saveSettings(dir.path()));
    EXPECT_TRUE(fs::is_directory(user()));
    EXPECT_FALSE(tavri::test::readFileText(system()).empty());
    (void)before;
}

// What a user file with mode 0200 gives a process that is not root.
bool userFileUnreadable(const fs::path& path, std::string& out) {
    // Fails for the user file by its name and reads any other path normally, so loading and saving
    // the system file go on as usual.
    if (path.filename() == kUserSettingsFileName) return false;
    return readFileToString(path, out);
}

TEST_F(SettingsTest, AnUnreadableUserFileIsNeverReplaced) {
    const std::string notes =
        "# my own notes, keep them\n"
        "chat_macro_f1=hello all\n"
        "vissize_x=25\n";
    writeAll(user(), notes);
    setSettingsFileReaderForTesting(&userFileUnreadable);
    loadSettings(dir.path());
    EXPECT_EQ(tavri::test::readFileText(user()), notes);  // seeding leaves it alone too
    // Capture starts after the load, so the message checked below can come from the save alone.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(saveSettings(dir.path()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(tavri::test::readFileText(user()), notes);
    EXPECT_NE(err.find("could not read " + user().string()), std::string::npos) << err;
    EXPECT_TRUE(fs::is_regular_file(system()));  // the readable file is still saved

    setSettingsFileReaderForTesting(nullptr);  // readable again: the save goes through
    // The first load could not read the notes, so 25 has to be loaded now. Saving without this
    // load would write the value in memory over the user's line.
    loadSettings(dir.path());
    EXPECT_EQ(getVisSizeX(), 25);
    ASSERT_TRUE(saveSettings(dir.path()));
    const std::string saved = tavri::test::readFileText(user());
    EXPECT_NE(saved.find("# my own notes, keep them\nchat_macro_f1=hello all\nvissize_x=25"), std::string::npos)
        << saved;
}

TEST_F(SettingsTest, MissingRootFolderNeverThrows) {
    fs::path missing = dir.path() / "no" / "such";
    loadSettings(missing);
    // Loading tolerates a missing folder and keeps the defaults, but a save that stored nothing
    // has to say so.
    EXPECT_FALSE(saveSettings(missing));
    EXPECT_EQ(getVisSizeX(), 30);
}

TEST_F(SettingsTest, FileClassesFollowTheSchemaAndTheHooks) {
    // Class 0 is the user file and 1 the system file, and letter case does not matter. Names such
    // as nonsense get 2, and so does sound_bow while no hook claims it.
    EXPECT_EQ(settingFileClass("vissize_x"), 0);
    EXPECT_EQ(settingFileClass("CELL_PX"), 0);
    EXPECT_EQ(settingFileClass("hotkey.attack"), 0);
    EXPECT_EQ(settingFileClass("chat_macro_f3"), 0);
    EXPECT_EQ(settingFileClass("async_vr"), 1);
    EXPECT_EQ(settingFileClass("IGNORE_TRANSPARENCY"), 1);
    EXPECT_EQ(settingFileClass("item_fish_small"), 2);
    EXPECT_EQ(settingFileClass("nonsense"), 2);
    EXPECT_EQ(settingFileClass("sound_bow"), 2);
    KivaSettingsHooks hooks;
    // Maps both spellings of one sound to option 3 and any other name to 13. Once it is installed,
    // sound_bow changes from class 2 to class 0.
    hooks.soundOptionIndex = [](std::string_view n) { return n == "sound_bow" || n == "opt_sound_bow" ? 3 : 13; };
    setSettingsHooks(hooks);
    EXPECT_EQ(settingFileClass("sound_bow"), 0);
    EXPECT_EQ(settingFileClass("opt_sound_bow"), 0);
}

TEST_F(SettingsTest, SoundAndControlKeysGoToTheirOwners) {
    std::map<std::string, std::string> taken;
    bool bow = true;
    KivaSettingsHooks hooks;
    hooks.soundOptionIndex = [](std::string_view n) { return n == "sound_bow" || n == "opt_sound_bow" ? 3 : 13; };
    hooks.soundOptionName = [](int i) { return std::string(i == 3 ? "sound_bow" : ""); };
    hooks.isSoundEnabled = [&](int) { return bow; };
    hooks.setSoundEnabled = [&](int i, bool on) {
        if (i == 3) bow = on;
    };
    // The return value tells whether the key was taken: keys that do not start with "hotkey." are
    // refused and stay with the settings store.
    hooks.applyControlsSetting = [&](std::string_view k, std::string_view v) {
        if (!k.starts_with("hotkey.")) return false;
        taken[std::string(k)] = std::string(v);
        return true;
    };
    // The way back: entries taken during the load are put into the map that collectUserSettings
    // returns, which is how hotkey.attack reappears below.
    hooks.writeControlsSettings = [&](std::map<std::string, std::string>& m) {
        for (auto& [k, v] : taken) m[k] = v;
    };
    int hotkeyRegistrations = 0;
    hooks.registerDefaultHotkeyBindings = [&] { ++hotkeyRegistrations; };
    // The hooks have to be in place before the load, because the load itself passes the sound and
    // hotkey lines to them.
    setSettingsHooks(hooks);
    writeAll(user(), "opt_sound_bow=0\nhotkey.attack=Ctrl+A\n");
    loadSettings(dir.path());
    EXPECT_FALSE(bow);
    EXPECT_EQ(taken["hotkey.attack"], "Ctrl+A");
    EXPECT_EQ(hotkeyRegistrations, 1);
    auto collected = collectUserSettings();
    // The file used the spelling opt_sound_bow. Collecting uses the name given by soundOptionName,
    // so the value comes back under sound_bow.
    EXPECT_EQ(collected["sound_bow"], "0");
    EXPECT_EQ(collected["hotkey.attack"], "Ctrl+A");
}

TEST_F(SettingsTest, MacroPausesSetterSavesByItselfOnlyOnAChange) {
    loadSettings(dir.path());
    // With the file gone, its existence shows whether a setter has saved.
    fs::remove(user());
    setMacroRememberPauses(true);  // unchanged
    EXPECT_FALSE(fs::exists(user()));
    // The setter takes no folder, yet the file appears in the one loaded at the top of the test.
    setMacroRememberPauses(false);
    EXPECT_NE(tavri::test::readFileText(user()).find("macro_remember_pauses=0"), std::string::npos);
}

// The client size is divided by the scale and rounded: 1600 by 900 at 150 gives 1066.7, so 1067,
// by 600. At 200 the result is 914 by 514, which is a division by 1.75, so the full scale is not
// applied there. Scale 100, a client width of 0, and 700 by 500 at 200 all give the reference size
// of 1600 by 900 passed as the last two arguments.
TEST_F(SettingsTest, LogicalScreenSizeFollowsTheInterfaceScale) {
    struct Case {
        int scale;
        unsigned cw, ch;
        std::pair<unsigned, unsigned> expected;
    } cases[] = {
        {200, 1600, 900, {914, 514}},  {125, 1600, 900, {1280, 720}}, {150, 1600, 900, {1067, 600}},
        {80, 1600, 900, {2000, 1125}}, {100, 1234, 567, {1600, 900}}, {200, 0, 900, {1600, 900}},
        {200, 700, 500, {1600, 900}},
    };
    for (const auto& c : cases) {
        setUiScale(c.scale);
        EXPECT_EQ(computeLogicalScreenSize(c.cw, c.ch, 1600, 900), c.expected) << c.scale << " " << c.cw;
    }
}

TEST_F(SettingsTest, DerivedValues) {
    // With default settings the three parts are packed into decimal places: (0 * 1000 + 10) * 10 +
    // 1 = 101.
    EXPECT_EQ(itemGraphicsVariantKey(), (0 * 1000 + 10) * 10 + 1);
    EXPECT_TRUE(movementControlAllows(false, true));
    // Under the default mode the second flag is enough. Mode 1 refuses it and accepts the first
    // flag instead.
    setMovementControl(1);
    EXPECT_FALSE(movementControlAllows(false, true));
    EXPECT_TRUE(movementControlAllows(true, false));
    EXPECT_EQ(normalizeUiScale(175), 175);
    EXPECT_EQ(normalizeUiScale(0), 100);
}

}  // namespace
