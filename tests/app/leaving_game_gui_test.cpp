// What the player features do as the running client enters and leaves the
// game and as their windows close, against a loopback game server: the own
// showcase closed by its button takes its items off (RT -1), and leaving
// writes the character's autoloot rules and auto-action options and empties
// the friends list, which the next entry reads back.
#include "demo/demo_registry.hpp"
#include "game/features/autoloot_rules.hpp"
#include "game/macros/auto_action_state.hpp"
#include "net/world_peer_fixture.hpp"
#include "platform/atomic_file.hpp"
#include "support/wire_peer.hpp"
#include "ui/runtime/window_stack.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// Fixture for a client that plays against a scripted peer instead of a real server. A test lists
// its steps as lambdas; one that returns false is tried again on a later frame, so waiting for a
// state and acting on it are written the same way. The lambdas capture locals by reference, and
// the expectations read those locals after the script has ended.
class LeavingGameApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        // Replies are chosen by the two-letter code that starts a command. They are set here,
        // before sign-in, because entering the game already asks for them.
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        // The slash separates two entries, so a list read from this reply counts 2, the number the
        // friends test expects at both entries.
        peer.setReply("FL", PeerReply::ofText("Anna/+Carl\r\n"));
        // Codes without a reply of their own get OK. The quit request relies on this: a refusal
        // would keep the character in the game and the waiting steps would not pass.
        peer.setDefaultReply(PeerReply::ofText("OK\r\n"));
    }
    // Returns the received commands that start with the code, in the order of peer.lines(), with
    // the last two characters cut. Those are the line ending, so "RT-1\r\n" compares as "RT-1".
    std::vector<std::string> sent(const std::string& code) const {
        std::vector<std::string> out;
        for (const std::string& line : peer.lines())
            if (line.rfind(code, 0) == 0) out.push_back(line.substr(0, line.size() - 2));
        return out;
    }
    // Copies the rules into an ordered map, so a test can compare them with a literal and keep
    // them after leaving has emptied the live ones.
    static std::map<int, int> rarities(const KivaApplication& app) {
        return {app.game.autoloot.rarityByItem.begin(), app.game.autoloot.rarityByItem.end()};
    }
    static AppStep entered() {
        return [](KivaApplication& app) { return app.inGame && isConnected(app.connection); };
    }
    // After a step that leaves the game: back at the account screen, the
    // character signs in again.
    void enterAgain(std::vector<AppStep>& steps) {
        // Waiting for inGame to fall first keeps entered() from being met by the session that is
        // being left.
        steps.push_back([](KivaApplication& app) { return !app.inGame; });
        steps.push_back([this](KivaApplication& app) {
            signInAsHero(app, peer.port());
            return true;
        });
        steps.push_back(entered());
    }

    // Serves both sessions of a test that enters twice, so its record of lines covers the two
    // entries together.
    WirePeer peer;
};

TEST_F(LeavingGameApp, ClosingTheOwnShowcaseByItsButtonTakesItsItemsOff) {
    peer.setReply("VS", PeerReply::ofText("OK:77:40:\r\n"));
    bool listedBeforeClose = false;
    std::vector<AppStep> steps = {signInWithViewStep(peer.port()), entered()};
    steps.push_back([](KivaApplication& app) {
        const sf::Vector2i button = centreOfZone(app, "side_panel", "btn_trade_own");
        pressAt(app, button.x, button.y);
        return true;
    });
    // The showcase is read on the background sender; its reply shows a frame later.
    int framesOpen = 0;
    // The counter grows only while the window is open without its item. After 120 such frames the
    // step passes anyway, and listedBeforeClose then reports the missing item by name instead of
    // the script just running out.
    steps.push_back([&](KivaApplication& app) {
        return isWindowOpen(app.runtime, "trade_own") && (app.game.trade.ownSlots[0].present || ++framesOpen > 120);
    });
    steps.push_back([&](KivaApplication& app) {
        listedBeforeClose = app.game.trade.ownSlots[0].present;
        // Nothing was taken off before the press, so the RT found at the end comes from closing
        // the window.
        EXPECT_TRUE(sent("RT").empty());
        const sf::Vector2i close = centreOfZone(app, "trade_own", "btn_close");
        pressAt(app, close.x, close.y);
        return true;
    });
    steps.push_back([](KivaApplication& app) { return !isWindowOpen(app.runtime, "trade_own"); });
    steps.push_back([](KivaApplication&) { return true; });
    // Both start as true, so a step that did not run cannot look like a cleared showcase.
    bool ownStillListed = true, flagAfter = true;
    steps.push_back([&](KivaApplication& app) {
        ownStillListed = app.game.trade.ownSlots[0].present;
        flagAfter = app.game.trade.ownWindowOpen;
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_TRUE(listedBeforeClose);
    // Comparing the whole list also rules out a second take-off command for the same closing.
    EXPECT_EQ(sent("RT"), std::vector<std::string>{"RT-1"});
    EXPECT_FALSE(ownStillListed);
    EXPECT_FALSE(flagAfter);
}

TEST_F(LeavingGameApp, LeavingWritesTheAutolootRulesAndEmptiesTheFriendsTheNextEntryReadsThemAgain) {
    // The rules file has to exist before the script signs in, since entry is what reads it.
    std::filesystem::create_directories(root->path() / "autoloot");
    ASSERT_TRUE(writeFileAtomic(autolootPath(root->path(), "Hero"),
                                "# autoloot rarity_loot per item stdId (0 = default / omit)\n12=7\n"));
    std::map<int, int> atEntry, afterLeaving, atSecondEntry;
    // 99 is a value the friends list cannot have here, so the 0 expected after leaving must come
    // from a real read.
    std::size_t friendsAtEntry = 0, friendsAfterLeaving = 99, friendsAtSecondEntry = 0;
    std::string fileAfterLeaving;
    std::vector<AppStep> steps = {signInWithViewStep(peer.port()), entered()};
    steps.push_back([&](KivaApplication& app) {
        atEntry = rarities(app);
        friendsAtEntry = friendCount(app.game.friends);
        // This rule exists in memory alone until the character leaves. Finding 13=4 in the file
        // therefore shows that leaving wrote it.
        setAutolootRarity(app.game.autoloot, 13, 4);
        requestQuitToAccount(app, 1);  // the server agrees (QR OK)
        // Read in the same step as the request, so the file must be written and the state emptied
        // by the time the call returns.
        afterLeaving = rarities(app);
        friendsAfterLeaving = friendCount(app.game.friends);
        fileAfterLeaving = readFileText(autolootPath(root->path(), "Hero"));
        return true;
    });
    enterAgain(steps);
    steps.push_back([&](KivaApplication& app) {
        atSecondEntry = rarities(app);
        friendsAtSecondEntry = friendCount(app.game.friends);
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1200, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(atEntry, (std::map<int, int>{{12, 7}}));
    EXPECT_EQ(friendsAtEntry, 2u);
    EXPECT_TRUE(afterLeaving.empty());
    EXPECT_EQ(friendsAfterLeaving, 0u);
    EXPECT_EQ(fileAfterLeaving.rfind("# autoloot rarity_loot per item stdId (0 = default / omit)\n", 0), 0u);
    // The line breaks on both sides make this match a whole line; 112=7 or 12=70 would not pass.
    EXPECT_NE(fileAfterLeaving.find("\n12=7\n"), std::string::npos);
    EXPECT_NE(fileAfterLeaving.find("\n13=4\n"), std::string::npos);
    EXPECT_EQ(atSecondEntry, (std::map<int, int>{{12, 7}, {13, 4}}));
    EXPECT_EQ(friendsAtSecondEntry, 2u);
    // One request per entry: the second list was asked for again, not kept from the first session.
    EXPECT_EQ(sent("FL").size(), 2u);
}

// The stats reply gives the guild, so the character is "Hero@Night Owls" in
// the game; its options file stays the plain name's, which entry reads.
TEST_F(LeavingGameApp, AGuildMembersAutoActionOptionsSurviveLeavingAndEnteringAgain) {
    const std::filesystem::path folder = root->path() / "autoaction";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(writeFileAtomic(folder / "Hero.cfg", "fish_mask=17\nmine_color=3\nhotkey_fish_plain=Ctrl+K\n"));
    std::string nameInGame;
    KivaAutoActionState atEntry, atSecondEntry;
    std::vector<AppStep> steps = {signInWithViewStep(peer.port()), entered()};
    steps.push_back([&](KivaApplication& app) {
        nameInGame = app.signIn.characterName;
        atEntry = app.game.autoActions;
        // Two options change and the hotkey is left alone, so the later check covers new values as
        // well as one that must survive the rewrite.
        app.game.autoActions.fishMask = 9;
        app.game.autoActions.mineColor = 12;
        requestQuitToAccount(app, 1);  // the server agrees (QR OK)
        return true;
    });
    enterAgain(steps);
    steps.push_back([&](KivaApplication& app) {
        atSecondEntry = app.game.autoActions;
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1200, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(nameInGame, "Hero@Night Owls");
    EXPECT_EQ(atEntry.fishMask, 17);
    EXPECT_EQ(atEntry.mineColor, 3);
    EXPECT_EQ(atSecondEntry.fishMask, 9);
    EXPECT_EQ(atSecondEntry.mineColor, 12);
    EXPECT_EQ(atSecondEntry.hotkeyFishPlain, "Ctrl+K");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path().filename().string());
    // A second file named after the guild form, or a leftover temporary one, would fail here.
    EXPECT_EQ(files, std::vector<std::string>{"Hero.cfg"});
}

}  // namespace
