// The character's own files in the running client against a loopback game
// server when they are hostile or fail: an autoloot or auto-action file the
// client cannot read is told once and kept through leaving the game, and the
// F-key chat macros keep to the composer's length and save in place.
#include "demo/demo_registry.hpp"
#include "game/features/autoloot_rules.hpp"
#include "game/macros/auto_action_file.hpp"
#include "render/status_feed.hpp"
#include "support/hostile_files.hpp"

#include "event_peer_app.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace tavri::test;
namespace fs = std::filesystem;

namespace {

// Shared ground for the tests on files: they put the files under root first, then play enterGame
// and steps of their own, and judge by the status feed, the lines sent and the files left behind.
class PlayerFilesApp : public EventPeerAppTest {
protected:
    void SetUp() override {
        EventPeerAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        peer.setDefaultReply(PeerReply::ofText("OK\r\n"));
    }
    // The second step also waits for the chat views, because composerText finds nothing until
    // there is one.
    std::vector<AppStep> enterGame() {
        return {signInWithViewStep(peer.port()), [](KivaApplication& app) {
                    return app.inGame && isConnected(app.connection) && !app.game.chat.views.empty();
                }};
    }
    // Matches the full text of a line, so a changed wording in the client makes the count drop to
    // 0.
    static std::size_t noticesOf(const KivaApplication& app, const std::string& text) {
        return static_cast<std::size_t>(std::count_if(app.statusFeed.lines.begin(), app.statusFeed.lines.end(),
                                                      [&](const KivaStatusFeedLine& l) { return l.text == text; }));
    }
    // rfind with position 0 can only match at the start, so this is a prefix test. The lines come
    // back in the order peer holds them.
    std::vector<std::string> sentStarting(const std::string& head) const {
        std::vector<std::string> out;
        for (const std::string& line : peer.lines())
            if (line.rfind(head, 0) == 0) out.push_back(line);
        return out;
    }
    fs::path settingsPath() const { return root->path() / "client_settings.cfg"; }
    // Appends, so the settings already there stay. The stream is a temporary and closes at the end
    // of the statement, so the text is on disk before the client starts.
    void appendSettings(const std::string& text) const {
        std::ofstream(settingsPath(), std::ios::binary | std::ios::app) << text;
    }
    // Takes the first view whose composer holds text; an empty result means that no composer does.
    static std::string composerText(const KivaApplication& app) {
        for (const auto& [key, view] : app.game.chat.views)
            if (!view.composer.text.empty()) return view.composer.text;
        return {};
    }
};

// Runs the same test once for each kind of hostile file.
class UnreadFilesApp : public PlayerFilesApp, public ::testing::WithParamInterface<HostileFile> {};

TEST_P(UnreadFilesApp, AnUnreadableAutolootOrAutoActionFileIsToldOnceAndKeptThroughLeaving) {
    const fs::path autoloot = autolootPath(root->path(), "Hero");
    const fs::path autoaction = autoActionPath(root->path(), "Hero");
    // Both files are in place before the sign-in, under the name the character will have in the
    // world.
    ASSERT_TRUE(makeHostileFile(autoloot, GetParam(), 256 * 1024, "12=7\n"));
    ASSERT_TRUE(makeHostileFile(autoaction, GetParam(), 64 * 1024, "fish_mask=17\n"));
    // Describes a file by its type and, for a regular one, its size. symlink_status does not
    // follow a link, so a link replaced by a plain file shows as a change. file_size is asked for
    // regular files only, as it fails on pipes and devices.
    auto stateOf = [](const fs::path& path) {
        const fs::file_type type = fs::symlink_status(path).type();
        return std::to_string(static_cast<int>(type)) + ":" +
               (type == fs::file_type::regular ? std::to_string(fs::file_size(path)) : std::string());
    };
    const std::string autolootBefore = stateOf(autoloot), autoactionBefore = stateOf(autoaction);
    const std::string lootNotice = "Файл правил автосбора не прочитан; он останется как есть, изменения не сохранятся";
    const std::string actionNotice = "Файл автодобычи не прочитан; он останется как есть, изменения не сохранятся";
    std::size_t lootAtEntry = 0, actionAtEntry = 0, lootAfter = 0, actionAfter = 0;
    bool rulesEmpty = false;
    std::vector<AppStep> steps = enterGame();
    // The first counts are taken before any change, so they hold what entering the game alone has
    // told.
    steps.push_back([&](KivaApplication& app) {
        lootAtEntry = noticesOf(app, lootNotice);
        actionAtEntry = noticesOf(app, actionNotice);
        rulesEmpty = app.game.autoloot.rarityByItem.empty();
        // Changes that save at once, then leaving, which saves both again.
        setAutolootRarity(app.game.autoloot, 13, 4);
        setAutoActionHotkey(app.game, 0, "Ctrl+K");
        lootAfter = noticesOf(app, lootNotice);
        actionAfter = noticesOf(app, actionNotice);
        requestQuitToAccount(app, 1);
        return true;
    });
    // Waits until the game is left, so the files are compared after leaving and not in the middle
    // of it.
    steps.push_back([](KivaApplication& app) { return !app.inGame; });
    bool done = false;
    runAppScript(steps, 1200, &done);
    ASSERT_TRUE(done);
    // One notice at entry and still one after the two changes: the later saves must not tell it
    // again.
    EXPECT_EQ(lootAtEntry, 1u);
    EXPECT_EQ(actionAtEntry, 1u);
    EXPECT_EQ(lootAfter, 1u);
    EXPECT_EQ(actionAfter, 1u);
    EXPECT_TRUE(rulesEmpty);
    EXPECT_EQ(stateOf(autoloot), autolootBefore);
    EXPECT_EQ(stateOf(autoaction), autoactionBefore);
}

// A test name may hold only letters, digits and underscores, so the spaces in the kind's name are
// replaced.
INSTANTIATE_TEST_SUITE_P(Kinds, UnreadFilesApp,
                         ::testing::Values(HostileFile::pipe, HostileFile::endlessDevice, HostileFile::oversized),
                         [](const auto& info) {
                             std::string name = hostileFileName(info.param);
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(PlayerFilesApp, ChatMacrosKeepToTheComposersLengthAndSavingDoesNotRepeatTheHeader) {
    // Both macros are 300 letters long, over the 180 the composer takes. The one ending in ~ is
    // sent by its key, the one without is only put into the composer.
    appendSettings("\nchat_macro_f3=" + std::string(300, 'y') + "\nchat_macro_f5=" + std::string(300, 'z') + "~\n");
    std::string recalled;
    std::vector<AppStep> steps = enterGame();
    steps.push_back([&](KivaApplication& app) {
        pressKey(app, sf::Keyboard::F3);
        recalled = composerText(app);
        // Stored back three times over: the file is written three times.
        for (int i = 0; i < 3; ++i) pressKey(app, sf::Keyboard::F3, false, false, true);
        pressKey(app, sf::Keyboard::F5);
        return true;
    });
    // The line reaches the peer over a socket, some time after the key press. Waiting for it here
    // also makes front() below valid.
    steps.push_back([&](KivaApplication&) { return !sentStarting("ACzzz").empty(); });
    bool done = false;
    runAppScript(steps, 1200, &done);
    ASSERT_TRUE(done);
    EXPECT_EQ(recalled, std::string(180, 'y'));
    const std::string sent = sentStarting("ACzzz").front();
    // Counts the letters alone, so the command's head and the line end do not matter.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 'z'), 180);
    const std::string text = readFileText(settingsPath());
    std::size_t headers = 0;
    for (std::size_t at = text.find("# Chat macro bindings"); at != std::string::npos;
         at = text.find("# Chat macro bindings", at + 1))
        ++headers;
    EXPECT_EQ(headers, 1u) << text;
    // The line breaks on both sides pin the exact value: a 181st letter would fail.
    EXPECT_NE(text.find("\nchat_macro_f3=" + std::string(180, 'y') + "\n"), std::string::npos) << text;
    // The ~ is kept on top of the 180 letters, so cutting the text must not cut the mark that
    // sends it.
    EXPECT_NE(text.find("\nchat_macro_f5=" + std::string(180, 'z') + "~\n"), std::string::npos) << text;
}

// A settings file the player made read-only is not written over: the save
// is refused and told on screen; the file keeps its text and mode.
TEST_F(PlayerFilesApp, AChatMacroSaveIntoAReadOnlySettingsFileIsRefusedAndTold) {
    appendSettings("\nchat_macro_f3=hello\n");
    const std::string before = readFileText(settingsPath());
    // Replaces the whole mode, which takes the owner's right to write away. It comes after the
    // append above, which needs that right.
    fs::permissions(settingsPath(), fs::perms::owner_read | fs::perms::group_read);
    std::size_t failures = 0;
    std::vector<AppStep> steps = enterGame();
    steps.push_back([&](KivaApplication& app) {
        // The first press brings the text into the composer, the second tries to store it back
        // under the same key.
        pressKey(app, sf::Keyboard::F3);
        pressKey(app, sf::Keyboard::F3, false, false, true);
        failures = noticesOf(app, "Не удалось сохранить чат-макросы");
        return true;
    });
    bool done = false;
    runAppScript(steps, 1200, &done);
    ASSERT_TRUE(done);
    EXPECT_EQ(failures, 1u);
    EXPECT_EQ(readFileText(settingsPath()), before);
    // The mode is compared too, since a save that put a new file in the old one's place could
    // change it.
    EXPECT_EQ(fs::status(settingsPath()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::group_read);
}

}  // namespace
