// The admin windows in the running client against a loopback game server:
// the punishment windows open with the names in view and in the chat to pick
// from, the guild form takes typed names and founds the guild, zones bound to
// the admin texts show them, the chat history follows the form's clear and
// its radius, the chat menu's clone and tekra keep the speaker as the target,
// a sign pressed in a profile without a sign window says so, and the stat
// setter's race figure and chosen values step with the arrow keys, and its
// value list or in-place edit takes the keys from the chat composers.
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "game/admin/admin_context.hpp"
#include "game/admin/admin_setstat_captions.hpp"
#include "game/chat/chat_history.hpp"
#include "game/chat/chat_state.hpp"
#include "game/commands/text_variable.hpp"
#include "game/core/feature_links.hpp"
#include "game/core/window_types.hpp"
#include "game/features/stat_allocation.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/runtime.hpp"

#include "admin_peer_app.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// Hero, Boris of the Wolves, a player in hidden mode and a wolf.
std::string worldTail() {
    // The entities are joined by semicolons into one text. The extra colon fields after Ghost
    // belong to that player's own record, so they must stay ahead of the separator that starts the
    // wolf's. The tests rely on these ids and names: seesBoris waits for 1002.
    return player(1001, "Hero", 86, 63) + ";" + player(1002, "Boris@Wolves", 84, 63) + ";" +
           player(1003, "Ghost", 85, 64) + ":0:0:2:0:0:0:0:0" + ";" + monster(2005, 90, 63, 40);
}

class AdminWindowsApp : public AdminPeerApp {
protected:
    void SetUp() override {
        // The peer has to be running before a test body starts, because the step lists ask for
        // peer.port() while they are being built.
        AdminPeerApp::SetUp();
        startPeer(worldTail());
    }
    // Compares a complete line with its CRLF, so a command with further arguments does not match:
    // sent("ST") is true for "ST\r\n" and false for "ST1\r\n". Neither the order nor the number of
    // the lines is checked.
    bool sent(const std::string& line) const {
        const auto lines = peer.lines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l == line + "\r\n"; });
    }
    // Used as a script step: it returns false, and so is run again, until the client is in the
    // game, connected and holds entity 1002. Steps after it can count on the world's names being
    // there.
    static bool seesBoris(KivaApplication& app) {
        if (!app.inGame || !isConnected(app.connection)) return false;
        const auto& all = app.world.snapshot.entities;
        return std::any_of(all.begin(), all.end(), [](const KivaVrEntity& e) { return e.id == 1002; });
    }
    // The zone's centre is looked up at the moment of the press, so the window must already be
    // open. Nothing is cached between calls, and a window that has moved is still hit.
    static void pressZone(KivaApplication& app, const std::string& window, const std::string& zone) {
        const sf::Vector2i at = centreOfZone(app, window, zone);
        pressAt(app, at.x, at.y);
    }
    // Types into an editable value zone and commits it with Enter.
    static void typeInto(KivaApplication& app, const std::string& window, const std::string& zone,
                         const std::string& text) {
        // The order matters: the press puts the zone into editing, the characters go to that edit,
        // and Return writes them to the bound value.
        pressZone(app, window, zone);
        typeText(app, text);
        pressKey(app, sf::Keyboard::Return);
    }
};

// Pixels of a zone's rectangle that differ between two frames.
int changedPixels(const sf::Image& a, const sf::Image& b, const sf::FloatRect& r) {
    // A pixel counts once its colours are further apart than the tolerance of 8, which ignores
    // faint differences. The edges are cut to whole pixels and the right and bottom ones are left
    // out. Both images must contain the rectangle, since getPixel does no bounds check.
    int changed = 0;
    for (int y = static_cast<int>(r.top); y < static_cast<int>(r.top + r.height); ++y)
        for (int x = static_cast<int>(r.left); x < static_cast<int>(r.left + r.width); ++x)
            if (!near(a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)),
                      b.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), 8))
                ++changed;
    return changed;
}

TEST_F(AdminWindowsApp, ThePunishmentWindowsOfferTheNamesAndTheGuildFormFoundsAGuild) {
    std::vector<std::string> banNames, silenceNames;
    // The flags start at the value that fails, so a step that was never reached cannot look like a
    // success.
    bool toolsOpen = false, banOpen = false, silenceOpen = false;
    std::optional<std::string> candidatesText, guildText;
    std::string guild, leader;
    sf::Image shot;
    sf::FloatRect names;
    bool finished = false;
    runAppScript({signInWithViewStep(peer.port()), seesBoris,
                  [&](KivaApplication& app) {
                      // Anna is not among the world's entities, so her name in the list can come
                      // from nowhere but this chat line.
                      addChatMessage(app.game.chat, 1, "Anna - привет");
                      pressKey(app, sf::Keyboard::A, false, true);  // the tools' own key, Alt+A
                      toolsOpen = isWindowOpen(app.runtime, "admin_tools");
                      return true;
                  },
                  [&](KivaApplication& app) {
                      pressZone(app, "admin_tools", "btn_admin_open_ban");
                      banOpen = isWindowTypeOpen(app.runtime, KivaUiWindowType::admin_ban);
                      // Read right after the press, so the list has to be gathered while the
                      // window opens and not in a later frame.
                      banNames = app.game.admin.nameCandidates;
                      candidatesText = textVariable(app.game, "Client.Admin.NameCandidates");
                      return true;
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      // The step before this one does nothing but let a frame pass, so that the
                      // opened window is drawn by the time the picture is taken.
                      shot = screenshot(app, "admin_windows_ban_names.png");
                      // The rectangle is needed by the pixel checks after the script, and has to
                      // be taken before the window is closed on the next line.
                      names = zoneRectOf(app, "admin_ban", "admin_names");
                      closeFirstWindowOfType(app.runtime, KivaUiWindowType::admin_ban);
                      // A speaker seen since: the silence window asks afresh.
                      addChatMessage(app.game.chat, 1, "Zoe - тише");
                      pressZone(app, "admin_tools", "btn_admin_open_silence");
                      silenceOpen = isWindowTypeOpen(app.runtime, KivaUiWindowType::admin_silence);
                      silenceNames = app.game.admin.nameCandidates;
                      closeFirstWindowOfType(app.runtime, KivaUiWindowType::admin_silence);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      typeInto(app, "admin_tools", "admin_guild_name", "Owls");
                      return true;
                  },
                  [&](KivaApplication& app) {
                      typeInto(app, "admin_tools", "admin_guild_leader", "Bob");
                      return true;
                  },
                  [&](KivaApplication& app) {
                      // The values are copied before the button is pressed, so they show what the
                      // typing left in the form, whatever the command does to it afterwards.
                      guild = app.game.admin.values.addGuildName;
                      leader = app.game.admin.values.addGuildLeader;
                      guildText = textVariable(app.game, "Client.Admin.AddGuildName");
                      // Holds the step back until the polling is quiet, then presses. The copies
                      // above are simply taken again on each retry, so repeating the step does no
                      // harm.
                      if (!worldPollQuiet(app)) return false;
                      pressZone(app, "admin_tools", "btn_admin_addguild");
                      return true;
                  }},
                 1500, &finished);
    // A script that ran out leaves the picture empty and the rectangle at zero, so the test must
    // stop here before the pixel checks read them.
    ASSERT_TRUE(finished);
    EXPECT_TRUE(toolsOpen);
    EXPECT_TRUE(banOpen);
    EXPECT_TRUE(silenceOpen);
    // Other players in view without their guild, then the chat's speakers;
    // not the hidden player, not the wolf.
    EXPECT_EQ(banNames, (std::vector<std::string>{"Anna", "Boris"}));
    // The text variable carries the same list with a line break between names, one name to a row.
    EXPECT_EQ(candidatesText, std::optional<std::string>("Anna\nBoris"));
    // The order is not that of the sources: Boris comes from the world and Anna from the chat, yet
    // Anna stands first. Zoe, heard after the ban window was opened, shows that the list was
    // rebuilt.
    EXPECT_EQ(silenceNames, (std::vector<std::string>{"Anna", "Boris", "Zoe"}));
    EXPECT_EQ(guild, "Owls");
    EXPECT_EQ(leader, "Bob");
    EXPECT_EQ(guildText, std::optional<std::string>("Owls"));
    EXPECT_TRUE(sent("AGOwls:Bob"));

    // Two name rows are drawn and the list ends there.
    auto rowInk = [&](int row) {
        // Counts light pixels in one row of the list. Rows are 18 pixels high and the scan keeps 2
        // pixels off the row's edges: row 1 starts at top + 18 and is read from top + 20 to top +
        // 33.
        int ink = 0;
        const float top = names.top + 18.f * static_cast<float>(row);
        for (int y = static_cast<int>(top) + 2; y < static_cast<int>(top) + 16; ++y)
            for (int x = static_cast<int>(names.left) + 2; x < static_cast<int>(names.left + 120.f); ++x) {
                const sf::Color c = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
                // All three channels must be above 150, which picks out light lettering and passes
                // over darker or strongly coloured background.
                if (c.r > 150 && c.g > 150 && c.b > 150) ++ink;
            }
        return ink;
    };
    for (int row = 0; row < 2; ++row) EXPECT_GT(rowInk(row), 10) << row;
    // Row 2 must have no light pixel at all, so a third name, such as the hidden player's, would
    // fail here even if the list in memory were right.
    EXPECT_EQ(rowInk(2), 0);
}

TEST_F(AdminWindowsApp, ZonesBoundToTheAdminTextsShowThem) {
    // The index ties everything together: key i is shown by zone text_i, answers into answers[i],
    // and is compared with expected[i]. A new key needs its expected text at the same place.
    const std::vector<std::string> keys = {"Client.Admin.PunishmentRules", "Client.Admin.NameCandidates",
                                           "Client.Admin.AddGuildName", "Client.Admin.AddGuildLeader"};
    std::vector<std::optional<std::string>> answers;
    sf::Image blank, filled;
    std::vector<sf::FloatRect> rects;
    bool finished = false;
    runAppScript({enterOfflineWithTenCellView,
                  [&](KivaApplication& app) {
                      KivaUiWindowDefinition probe;
                      probe.system_name = "admin_texts_probe";
                      probe.width = 300;
                      probe.height = 180;
                      for (std::size_t i = 0; i < keys.size(); ++i) {
                          // The zones stand 36 pixels apart, at 20, 56, 92 and 128, so the four of
                          // them fit into the window's height of 180 without sharing pixels. A
                          // fifth would start at 164.
                          KivaUiZoneDefinition z =
                              probeZone("text_" + std::to_string(i), 20.f + 36.f * static_cast<float>(i),
                                        KivaUiZoneKind::entity_value);
                          z.entity_id = keys[i];
                          // With the name switched off, the value is what remains to be drawn, so
                          // the comparison of the two pictures is about the value's text.
                          z.entity_value_show_name = false;
                          probe.zones.push_back(std::move(z));
                      }
                      return addAndOpenWindow(app, probe);
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      // The first picture has to be taken before the values are set, as it is the
                      // background the second is measured against.
                      blank = screenshot(app, "admin_texts_blank.png");
                      KivaAdminContext& admin = app.game.admin;
                      admin.rulesText = "3+4";
                      // The names go through the setter and not straight into the list, so the
                      // text variable is checked against what the setter stores.
                      setAdminNameCandidates(admin, {"Anna"}, {});
                      admin.values.addGuildName = "Owls";
                      admin.values.addGuildLeader = "Bob";
                      // The values were written directly into the game state, past the interface,
                      // so the runtime is told of the change here. The empty step that follows
                      // gives it a frame to draw.
                      markUiChanged(app.runtime, 3);
                      return true;
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      filled = screenshot(app, "admin_texts_filled.png");
                      for (std::size_t i = 0; i < keys.size(); ++i) {
                          rects.push_back(zoneRectOf(app, "admin_texts_probe", "text_" + std::to_string(i)));
                          answers.push_back(textVariable(app.game, keys[i]));
                      }
                      return true;
                  }},
                 1200, &finished);
    // Must be fatal: answers and rects are filled in the last step, and indexing them after an
    // unfinished script would read past their end.
    ASSERT_TRUE(finished);
    const std::vector<std::string> expected = {"3+4", "Anna", "Owls", "Bob"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(answers[i], std::optional<std::string>(expected[i])) << keys[i];
        // Checks the drawn zone as well as the variable, since a key can answer correctly while
        // its zone shows nothing.
        EXPECT_GT(changedPixels(blank, filled, rects[i]), 10) << keys[i];
    }
}

TEST_F(AdminWindowsApp, TheChatHistoryFollowsTheClearAndTheRadiusAndTheChatMenuKeepsTheTarget) {
    std::size_t linesAtFive = 0, linesAtFour = 0;
    // The two flags start at opposite values because opposite results are expected: true before
    // the clear, false after it.
    bool highlightedBefore = false, highlightedAfterClear = true;
    std::string cloneTarget, tekraTarget;
    bool finished = false;
    runAppScript({signInWithViewStep(peer.port()), seesBoris,
                  [&](KivaApplication& app) {
                      // Even numbers speak as Boris and odd ones as Anna, so the history holds
                      // lines of the target as well as lines of somebody else.
                      for (int i = 0; i < 12; ++i)
                          addChatMessage(app.game.chat, 1,
                                         (i % 2 ? "Anna - ответ " : "Boris - спам ") + std::to_string(i));
                      // Set before the menu action, which gathers the lines with the radius in
                      // force at that moment.
                      setAdminChatHistoryRadius(5);
                      // The chat menu's Silence on Boris's line, as the menu calls it.
                      const std::string line = app.game.chat.history[5].text;
                      speakerAdminActionOf(app.game, KivaSpeakerAdminAction::silence, "Boris", "", line);
                      linesAtFive = app.game.admin.chatHistoryLines.size();
                      highlightedBefore =
                          std::any_of(app.game.admin.chatHistoryLines.begin(), app.game.admin.chatHistoryLines.end(),
                                      [](const KivaAdminChatHistoryRow& l) { return l.highlighted; });
                      return isWindowTypeOpen(app.runtime, KivaUiWindowType::admin_silence);
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      pressZone(app, "admin_silence", "btn_admin_radius_less");
                      // Counted between the two presses, so that the number belongs to the smaller
                      // radius and not to the cleared form.
                      linesAtFour = app.game.admin.chatHistoryLines.size();
                      pressZone(app, "admin_silence", "btn_admin_clear");
                      highlightedAfterClear =
                          std::any_of(app.game.admin.chatHistoryLines.begin(), app.game.admin.chatHistoryLines.end(),
                                      [](const KivaAdminChatHistoryRow& l) { return l.highlighted; });
                      return true;
                  },
                  [&](KivaApplication& app) {
                      if (!worldPollQuiet(app)) return false;
                      speakerAdminActionOf(app.game, KivaSpeakerAdminAction::clone, "Anna", "", "");
                      // Both commands write the same target field, so the first name must be
                      // copied before the second call replaces it.
                      cloneTarget = app.game.admin.values.targetName;
                      speakerAdminActionOf(app.game, KivaSpeakerAdminAction::tekra, "Zoe", "", "");
                      tekraTarget = app.game.admin.values.targetName;
                      return true;
                  }},
                 1200, &finished);
    ASSERT_TRUE(finished);
    // Five lines each side of the sixth of twelve, then four.
    EXPECT_EQ(linesAtFive, 11u);
    EXPECT_EQ(linesAtFour, 9u);
    EXPECT_TRUE(highlightedBefore);
    EXPECT_FALSE(highlightedAfterClear);  // no target is marked once the form is cleared
    // The button is checked through the same setting that was set to 5 above, so the step down
    // must be stored there and not just applied to the rows in view.
    EXPECT_EQ(getAdminChatHistoryRadius(), 4);
    EXPECT_EQ(cloneTarget, "Anna");
    EXPECT_EQ(tekraTarget, "Zoe");
    // Looks for the command and its target anywhere in a sent line, leaving the rest of the line
    // open, unlike sent(), which needs the whole line.
    EXPECT_TRUE(sentAnyContaining("clone Anna"));
    EXPECT_TRUE(sentAnyContaining("tekra Zoe"));
}

TEST_F(AdminWindowsApp, ASignInAProfileWithoutASignWindowSaysSo) {
    bool noticed = false, stillOpen = true;
    std::optional<std::string> signText;
    std::string kept;
    bool finished = false;
    runAppScript(
        {signInWithViewStep(peer.port()),
         [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
         [&](KivaApplication& app) {
             auto& windows = app.runtime.profile.windows;
             // The profile is stripped of its sign windows first, and the runtime's windows are
             // then rebuilt from it. Without the rebuild the runtime could go on using windows
             // made from the erased definitions.
             windows.erase(
                 std::remove_if(windows.begin(), windows.end(),
                                [](const KivaUiWindowDefinition& w) { return w.type == KivaUiWindowType::sign; }),
                 windows.end());
             rebuildRuntimeWindows(app.runtime);
             // A leftover text is planted so that the press has something to clear. Starting from
             // an empty text, the later check for "" would prove nothing.
             app.game.npcTalk.signText = "old text";
             const auto at = pixelOfCell(app, 88, 61);
             // A missing cell is recorded as a failure without ending the script, and the
             // condition after it keeps the empty optional from being dereferenced.
             EXPECT_TRUE(at.has_value());
             if (at) pressAt(app, at->x, at->y);
             kept = app.game.npcTalk.signText;
             stillOpen = isWindowTypeOpen(app.runtime, KivaUiWindowType::sign);
             return true;
         },
         [&](KivaApplication& app) {
             // The expected notice is looked up under its key, with the Russian text as the
             // fallback, so the check does not depend on the wording of a translation.
             noticed = feedHas(app, tr("game.msg.sign_window_missing", "Окно таблички не найдено в интерфейсе"));
             signText = textVariable(app.game, "Map.SignText");
             return true;
         }},
        1200, &finished);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(noticed);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(kept, "");
    // With the sign text cleared the variable has no value at all, which is different from an
    // empty string: a present but empty answer would fail here.
    EXPECT_EQ(signText, std::nullopt);
}

// A set-stat reloads the stats and the point allocation starts afresh from
// them, pending changes dropped.
TEST_F(AdminWindowsApp, ASetstatStartsThePointAllocationAfresh) {
    std::array<std::int32_t, kStatAllocationSlots> deltas{};
    // Starts as true, so the later check for false needs the step with the press to have run.
    bool pending = true;
    bool finished = false;
    runAppScript(
        {signInWithViewStep(peer.port()), seesBoris,
         [&](KivaApplication& app) {
             KivaUiWindowDefinition probe;
             probe.system_name = "setstat_probe";
             probe.width = 300;
             probe.height = 120;
             // The probe's button is tied to the command by its action text alone, so the test
             // does not depend on the layout of the profile's own stat window.
             probe.zones.push_back(makeButtonZone("btn_setstat", 20, 30, 160, 30, "Set", {}, "game:admin:setstat"));
             return addAndOpenWindow(app, probe);
         },
         [&](KivaApplication& app) {
             if (!worldPollQuiet(app)) return false;
             app.game.admin.values.setstatPos = 2;
             app.game.admin.values.setstatValue = 5;
             // An unsent change of 4 in slot 3 stands for points the player was still handing out.
             // It has to be gone once the stats are reloaded.
             app.game.statAllocation.deltas[3] = 4;
             app.game.statAllocation.pending = true;
             pressZone(app, "setstat_probe", "btn_setstat");
             // Read directly after the press: the pending mark must fall with the command itself,
             // without waiting for the server's answer.
             pending = app.game.statAllocation.pending;
             return true;
         },
         // The stats come back through the background sender.
         [&](KivaApplication& app) {
             deltas = app.game.statAllocation.deltas;
             // Run again until the stats request has gone out and every slot is zero. If that
             // never happens the script reaches its limit and finished stays false. The
             // value-initialised array on the right is the all-zero one.
             return sent("ST") && deltas == std::array<std::int32_t, kStatAllocationSlots>{};
         }},
        1200, &finished);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(sent("SS2:5"));
    EXPECT_FALSE(pending);
    EXPECT_EQ(deltas, (std::array<std::int32_t, kStatAllocationSlots>{}));
}

// The stat setter's figure zone in the loaded profile.
int setstatFigureDirection(const KivaApplication& app) {
    // Reads the direction from the profile's zone definition, found by window and zone name,
    // because that is where the arrow keys' turn is kept.
    for (const KivaUiWindowDefinition& w : app.runtime.profile.windows)
        if (w.system_name == "admin_setstat")
            for (const KivaUiZoneDefinition& z : w.zones)
                if (z.system_name == "setstat_figure") return z.graphic_figure_dir;
    // Records the failure without stopping the script, and -1 then spoils the list of directions
    // as well, as no expected entry is negative.
    ADD_FAILURE() << "no setstat figure";
    return -1;
}

TEST_F(AdminWindowsApp, APressedRaceFigureTurnsWithTheArrowsUntilEscape) {
    std::vector<int> directions;
    std::vector<KivaValueEditMode> modes;
    sf::Image before, turned;
    sf::FloatRect figure;
    bool finished = false;
    // Each call adds one direction and one edit mode, so entry i of both lists describes the same
    // moment. Adding a call means adding an entry to both expectations.
    const auto note = [&](KivaApplication& app) {
        directions.push_back(setstatFigureDirection(app));
        modes.push_back(app.game.pendingEdit.state);
    };
    runAppScript({signInWithViewStep(peer.port()), seesBoris,
                  [&](KivaApplication& app) {
                      app.game.admin.values.setstatPos = 1;
                      // Position 1 has named values, the races, and the first of them is taken
                      // from the loaded data. With no race there, at() throws instead of reading
                      // past the end.
                      app.game.admin.values.setstatValue = setstatValueOptions(1).at(0).value;
                      setWindowVisible(app.runtime, "admin_setstat", true, false);
                      return true;
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      note(app);
                      pressZone(app, "admin_setstat", "setstat_figure");
                      note(app);
                      pressKey(app, sf::Keyboard::Right);
                      pressKey(app, sf::Keyboard::Right);
                      note(app);
                      pressKey(app, sf::Keyboard::Up);
                      note(app);
                      return true;
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      figure = zoneRectOf(app, "admin_setstat", "setstat_figure");
                      // Taken at direction 2, where the Up key left the figure. The Right key
                      // below turns it to 3, and the picture after the next frame must differ.
                      before = screenshot(app, "setstat_figure_before.png");
                      pressKey(app, sf::Keyboard::Right);
                      return true;
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      turned = screenshot(app, "setstat_figure_turned.png");
                      note(app);
                      pressKey(app, sf::Keyboard::Escape);
                      note(app);
                      // Pressed once more after Escape to show that the figure has let go of the
                      // arrows: the direction must stay at 3.
                      pressKey(app, sf::Keyboard::Right);
                      note(app);
                      return true;
                  }},
                 1500, &finished);
    ASSERT_TRUE(finished);
    // The press itself turns the figure from 0 to 1, two Rights bring it to 3, Up takes it back to
    // 2 and the later Right to 3. Escape and the Right after it change nothing.
    EXPECT_EQ(directions, (std::vector<int>{0, 1, 3, 2, 3, 3, 3}));
    using M = KivaValueEditMode;
    // The mode is none before the press, characterPreview through all the turning, and none again
    // from Escape on.
    EXPECT_EQ(modes, (std::vector<M>{M::none, M::characterPreview, M::characterPreview, M::characterPreview,
                                     M::characterPreview, M::none, M::none}));
    EXPECT_GT(changedPixels(before, turned, figure), 20) << "the figure was not drawn turned";
}

TEST_F(AdminWindowsApp, AValueChosenFromItsListStepsWithTheArrowsAndIsSent) {
    std::vector<KivaEnumChoice> races;
    bool positionListOpened = false, valueListOpened = false;
    int positionChosen = -1, valueChosen = -1, valueStepped = -1;
    KivaPendingEditSelection picked;
    bool finished = false;
    runAppScript({signInWithViewStep(peer.port()), seesBoris,
                  [&](KivaApplication& app) {
                      // The races come from the data root the client read.
                      races = setstatValueOptions(1);
                      // Starts from position 0, so that moving one row down gives a different
                      // position and the choice can be told from the starting value.
                      app.game.admin.values.setstatPos = 0;
                      setWindowVisible(app.runtime, "admin_setstat", true, false);
                      // The test uses races 0, 1 and 2. With fewer loaded, this step never
                      // succeeds and the test fails at the finished check, before races[2] is
                      // read.
                      return races.size() >= 3;
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      // Position 1 (the race) is the second row of the positions.
                      pressZone(app, "admin_setstat", "setstat_pos");
                      positionListOpened = app.enumDropdown.open;
                      pressKey(app, sf::Keyboard::Down);
                      pressKey(app, sf::Keyboard::Enter);
                      positionChosen = app.game.admin.values.setstatPos;
                      return true;
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      // Fixes the starting row: from races[0], Down and Enter choose races[1], and
                      // the Right key afterwards steps on to races[2].
                      app.game.admin.values.setstatValue = races[0].value;
                      pressZone(app, "admin_setstat", "setstat_value");
                      valueListOpened = app.enumDropdown.open;
                      pressKey(app, sf::Keyboard::Down);
                      pressKey(app, sf::Keyboard::Enter);
                      valueChosen = app.game.admin.values.setstatValue;
                      // Copied before the next key, to show that choosing from the list leaves the
                      // value selected for stepping, with the window, zone and key it belongs to.
                      picked = app.game.pendingEdit;
                      pressKey(app, sf::Keyboard::Right);
                      valueStepped = app.game.admin.values.setstatValue;
                      return true;
                  },
                  [&](KivaApplication& app) {
                      if (!worldPollQuiet(app)) return false;
                      pressZone(app, "admin_setstat", "btn_admin_setstat");
                      return true;
                  }},
                 1500, &finished);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(positionListOpened);
    EXPECT_EQ(positionChosen, 1);
    EXPECT_TRUE(valueListOpened);
    EXPECT_EQ(valueChosen, races[1].value);
    EXPECT_EQ(picked.state, KivaValueEditMode::choiceValue);
    EXPECT_EQ(picked.windowName, "admin_setstat");
    EXPECT_EQ(picked.zoneName, "setstat_value");
    EXPECT_EQ(picked.valueKey, "Client.Admin.SetstatValue");
    EXPECT_EQ(valueStepped, races[2].value);
    // The command must carry the stepped value and not the one picked from the list, so the arrow
    // key has to change the value that is sent.
    EXPECT_TRUE(sent("SS1:" + std::to_string(races[2].value)));
}

// A composer with typed text, the keys and a marked message stretch.
void holdChatComposer(KivaApplication& app) {
    // The view is taken by reference, so these changes land in the chat's own state. Characters 0
    // to 5 of the selectable text mark the word "Boris"; equal ends would mean nothing is marked.
    KivaChatViewState& v = chatViewState(app.game.chat, "talk");
    setTextFieldText(v.composer, "привет");
    v.inputFocused = true;
    v.selectableText = "Boris: hello";
    v.selectionStart = 0;
    v.selectionEnd = 5;
}

// The flags start as true, the state the test rejects, so a reading that was never taken fails the
// checks.
struct ComposerSeen {
    bool focused = true;
    bool marked = true;
    std::string text;
};

ComposerSeen composerSeen(KivaApplication& app) {
    const KivaChatViewState& v = chatViewState(app.game.chat, "talk");
    // Focus is asked of the whole chat, so it would also show if another view had taken the keys.
    // The marking and the text are those of the "talk" view that holdChatComposer filled.
    return {anyChatComposerFocused(app.game.chat), v.selectionStart != v.selectionEnd, v.composer.text};
}

TEST_F(AdminWindowsApp, AValueListOrInPlaceEditTakesTheKeysFromTheChatComposers) {
    bool listOpened = false, editOpened = false;
    ComposerSeen atList, atEdit;
    bool finished = false;
    runAppScript({signInWithViewStep(peer.port()), seesBoris,
                  [&](KivaApplication& app) {
                      app.game.admin.values.setstatPos = 0;
                      setWindowVisible(app.runtime, "admin_setstat", true, false);
                      return true;
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      holdChatComposer(app);
                      pressZone(app, "admin_setstat", "setstat_pos");
                      listOpened = app.enumDropdown.open;
                      // Read while the list is still open, before Escape closes it, so it shows
                      // what opening the list did to the composer.
                      atList = composerSeen(app);
                      pressKey(app, sf::Keyboard::Escape);
                      return true;
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      // A plain number stat has no named values: edited in place.
                      app.game.admin.values.setstatPos = 2;
                      // The composer is given the keys and the marking again, since opening the
                      // list took them away. Without this the second half would pass with nothing
                      // to take.
                      holdChatComposer(app);
                      pressZone(app, "admin_setstat", "setstat_value");
                      editOpened = app.zoneTextEdit.active;
                      atEdit = composerSeen(app);
                      return true;
                  }},
                 1500, &finished);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(listOpened);
    EXPECT_TRUE(editOpened);
    // The list and the in-place edit must behave alike: focus and marking are gone, while the
    // typed text is untouched.
    for (const ComposerSeen& seen : {atList, atEdit}) {
        EXPECT_FALSE(seen.focused);
        EXPECT_FALSE(seen.marked);
        EXPECT_EQ(seen.text, "привет");  // the typed text waits for the composer's return
    }
}

}  // namespace
