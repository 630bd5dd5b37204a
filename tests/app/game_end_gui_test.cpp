// What a game opens ends with the game, however it ends: a question or
// prompt left open, a spell, panel, icon or item held, a list filter or a
// zone value edit left in edit, the last words cast, the attack mode shown
// and the drop-gold amount. Each is set in a game, the game ends (an accepted
// "Акк", the combat-quit window's "Выйти", a lost connection whose reconnect
// gives up, "Акк" offline), and in the next game (another character on
// another server, then offline) nothing of it is drawn, the chat takes the
// keys and the server hears nothing of it.
#include "app/sign_in.hpp"
#include "base/localisation.hpp"
#include "demo/demo_registry.hpp"
#include "game/chat/chat_history.hpp"
#include "net/world_peer_fixture.hpp"
#include "support/wire_peer.hpp"
#include "ui/runtime/scroll_state.hpp"

#include "app_script.hpp"
#include "chat_inputs.hpp"
#include "hotkey_prompt_steps.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace tavri::test;

namespace {

// A piece of per-game state: how a player leaves it behind, whether it is
// there, the text that shows it and the request its use would send.
struct LeftState {
    const char* name;
    std::function<void(KivaApplication&)> set;
    std::function<bool(const KivaApplication&)> held;
    std::function<std::string()> shownText;  // empty: none of its own
    const char* sentPrefix;                  // empty: it sends nothing
    // Whether the next game (online or not) shows it; empty: as `held`.
    std::function<bool(const KivaApplication&, bool online)> leftInNext = {};
};
void PrintTo(const LeftState& s, std::ostream* os) { *os << s.name; }

constexpr int kHeldItem = 3, kHeldCount = 77;  // the last character's held stack, as no bag holds it

const std::vector<LeftState>& leftStates() {
    static const std::vector<LeftState> states = {
        {"ControlsResetQuestion",
         [](KivaApplication& app) { (void)app.runtime.commandDispatcher("game:controls_reset"); },
         [](const KivaApplication& app) { return app.routing.controlsResetConfirmOpen; },
         [] { return tr("game.controls.reset_confirm.title", "Reset controls?"); }, ""},
        {"AssignKeyPrompt", [](KivaApplication& app) { assignCell(app, "hotkeys", "attack_1", "key"); },
         [](const KivaApplication& app) { return app.game.controls.prompt.open; },
         [] { return tr("game.spellbook.hotkey.title", "Assign hotkey"); }, ""},
        {"AdminPunishQuestion",
         [](KivaApplication& app) {
             app.game.admin.values.targetName = "Kim";
             (void)app.runtime.commandDispatcher("game:admin:ban_confirm");
         },
         [](const KivaApplication& app) { return app.game.admin.punishConfirmOpen; },
         [] { return tr("game.admin.ban.confirm.title", "Confirm ban"); }, "BN"},
        {"SpellDrag",
         [](KivaApplication& app) {
             KivaSpellHudDrag& drag = app.game.spellHud.drag;
             drag.pressed = drag.dragging = true;
             drag.source = 1;
             drag.words = "vix";
         },
         [](const KivaApplication& app) { return app.game.spellHud.drag.pressed || app.game.spellHud.drag.dragging; },
         {},
         "ACvix"},
        {"SpellPanelMove",
         [](KivaApplication& app) {
             app.game.spellHud.panelMove = true;
             app.game.spellHud.movePanel = 0;
         },
         [](const KivaApplication& app) { return app.game.spellHud.panelMove; },
         {},
         ""},
        {"FloatIconDrag",
         [](KivaApplication& app) { app.game.spellHud.floatDrag = 0; },
         [](const KivaApplication& app) { return app.game.spellHud.floatDrag >= 0; },
         {},
         ""},
        {"ItemDrag",
         [](KivaApplication& app) {
             KivaItemDragState& drag = app.routing.drag;
             drag.dragging = true;
             drag.sourceKind = 1;
             drag.sourceSlot = 0;
             drag.item.StdIdx = kHeldItem;
             drag.item.Count = kHeldCount;
         },
         [](const KivaApplication& app) {
             const auto& bag = app.playerItems.bag;
             return app.routing.drag.dragging || std::any_of(bag.begin(), bag.end(), [](const KivaItemInstance& i) {
                        return i.StdIdx == kHeldItem && i.Count == kHeldCount;
                    });
         },
         {},
         ""},
        {"TableFilterInEdit",
         [](KivaApplication& app) {
             listScrollStateFor(*app.runtime.listScrollStates, "controls/hotkeys").filterEditing = true;
             app.runtime.focusedTableFilterKey = "controls/hotkeys";
         },
         [](const KivaApplication& app) {
             const auto it = app.listScrollStates.find("controls/hotkeys");
             return !app.runtime.focusedTableFilterKey.empty() ||
                    (it != app.listScrollStates.end() && it->second.filterEditing);
         },
         {},
         ""},
        {"RefusedZoneValue",
         [](KivaApplication& app) {
             KivaUiZoneTextEdit& edit = app.zoneTextEdit;
             edit.windowName = "side_panel";
             edit.zoneName = "btn_account";
             setTextFieldText(edit.field, "4242x");
             edit.error = true;
         },
         [](const KivaApplication& app) { return app.zoneTextEdit.error || app.zoneTextEdit.active; },
         [] { return std::string("4242x"); }, ""},
        {"RepeatSpellWords",
         [](KivaApplication& app) { app.game.repeatSpellWords = "vix"; },
         [](const KivaApplication& app) { return app.game.repeatSpellWords == "vix"; },
         {},
         "ACvix"},
        {"AttackModeShown",
         [](KivaApplication& app) { app.game.commandState.attackMode = 1; },
         [](const KivaApplication& app) { return app.game.commandState.attackMode == 1; },
         {},
         "",
         // Offline shows a fresh client's mode; a server's entry the mode it accepted.
         [](const KivaApplication& app, bool online) { return app.game.commandState.attackMode != (online ? 2 : 0); }},
        {"DropGoldAmount",
         [](KivaApplication& app) { app.dropGoldAmount = 37; },
         [](const KivaApplication& app) { return app.dropGoldAmount == 37; },
         {},
         ""},
    };
    return states;
}

enum class End { acceptedAkk, combatQuitLeave, connectionGivenUp, offlineAkk };

std::string endName(End end) {
    switch (end) {
        case End::acceptedAkk:
            return "AcceptedAkk";
        case End::combatQuitLeave:
            return "CombatQuitLeave";
        case End::connectionGivenUp:
            return "ConnectionGivenUp";
        case End::offlineAkk:
            return "OfflineAkk";
    }
    return "?";
}

// What one next game showed of the state left behind.
struct NextGame {
    bool heldBeforeEnd = false;
    bool ended = false;  // the end reached the character list or the title
    bool left = false;   // the state is there in the next game
    bool shown = false;  // its text drawn there
    bool chatTyped = false;
    bool chatSent = true;  // the chat line reached the server (online)
    std::size_t sentOfIt = 0;
};

class GameEndApp : public DemoRootAppTest, public ::testing::WithParamInterface<std::tuple<LeftState, End>> {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;  // its chat window
        hero.setHandler([this](const std::string& line, PeerReply& out) {
            if (line.rfind("VR", 0) != 0) return false;
            out = dropping ? PeerReply::of(PeerReply::Kind::Close)
                           : PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n");
            return true;
        });
        hero.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        if (std::get<1>(GetParam()) == End::combatQuitLeave) hero.setReply("QR", PeerReply::ofText("-ERR1\r\n"));
        ann.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Ann", 86, 63)) + "\r\n"));
        ann.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
    }
    void TearDown() override {
        setDrawnTextObserver({});
        setUiSurfaceDrawCache(true);
        DemoRootAppTest::TearDown();
    }

    static WirePeerAccount annAccount() {
        WirePeerAccount account;
        account.characterName = "Ann";
        return account;
    }
    static bool inTheGame(const KivaApplication& app, bool online) {
        return app.inGame && (!online || isConnected(app.connection));
    }
    // The game the end leaves: Hero's on his server, or the offline one.
    AppStep startGame(End end) {
        return [this, end](KivaApplication& app) {
            if (!app.mapImagesReady || app.inGame) return false;
            setVisSizeX(10);
            setVisSizeY(10);
            if (end == End::offlineAkk) {
                backToTitle(app);
                setTextFieldText(app.signIn.accountField, "");
                setTextFieldText(app.signIn.passwordField, "");
                pressPlay(app);
            } else {
                signInAsHero(app, hero.port());
            }
            return true;
        };
    }
    // The game ends the column's way; done on the character list or the title.
    std::vector<AppStep> endGame(End end, NextGame& seen) {
        std::vector<AppStep> steps;
        if (end == End::connectionGivenUp) {
            steps.push_back([this](KivaApplication&) {
                dropping = true;  // this connection and the reconnect's drop
                return true;
            });
        } else {
            steps.push_back([](KivaApplication& app) { return app.runtime.commandDispatcher("game:return_account"); });
        }
        if (end == End::combatQuitLeave)
            steps.push_back([](KivaApplication& app) {
                return app.connection.combatQuitOpen && app.runtime.commandDispatcher("game:combat_quit_confirm");
            });
        steps.push_back([this, &seen](KivaApplication& app) {
            if (app.inGame) return false;
            dropping = false;
            seen.ended = true;
            return true;
        });
        return steps;
    }
    // Ann on her server, or the offline game.
    AppStep enterNext(bool online) {
        return [this, online](KivaApplication& app) {
            if (!app.mapImagesReady) return false;
            if (online) {
                signInAs(app, "Ann", ann.port());
            } else {
                backToTitle(app);
                setTextFieldText(app.signIn.accountField, "");
                setTextFieldText(app.signIn.passwordField, "");
                pressPlay(app);
            }
            return true;
        };
    }
    std::size_t heroWorldRequests() const {
        const auto lines = hero.lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("VR", 0) == 0; }));
    }
    // "Акк" while the server holds a world request: the quit waits for its
    // answer, and the state is set during the wait.
    std::vector<AppStep> endAfterTheWait(const LeftState& state, NextGame& seen) {
        auto polls = std::make_shared<std::size_t>(0);
        return {[this, polls](KivaApplication&) {
                    hero.hold("VR");
                    *polls = heroWorldRequests();
                    return true;
                },
                [this, polls](KivaApplication&) { return heroWorldRequests() > *polls; },
                [](KivaApplication& app) { return app.runtime.commandDispatcher("game:return_account"); },
                [&state](KivaApplication& app) {
                    if (!app.connection.quitWaiting) return false;
                    state.set(app);
                    return true;
                },
                [this, &state, &seen](KivaApplication& app) {
                    seen.heldBeforeEnd = state.held(app) && app.inGame;
                    hero.release("VR");
                    return true;
                },
                [&seen](KivaApplication& app) {
                    if (app.inGame) return false;
                    seen.ended = true;
                    return true;
                }};
    }
    // One round: the state set in the column's game, the end, the next game
    // looked at, played a little and left.
    void addRound(std::vector<AppStep>& steps, const LeftState& state, End end, bool nextOnline, NextGame& seen,
                  const std::string& probe, bool duringQuitWait = false) {
        const bool online = end != End::offlineAkk;
        steps.push_back(startGame(end));
        steps.push_back([online](KivaApplication& app) { return inTheGame(app, online) && worldPollQuiet(app); });
        if (duringQuitWait) {
            const std::vector<AppStep> ending = endAfterTheWait(state, seen);
            steps.insert(steps.end(), ending.begin(), ending.end());
        } else {
            steps.push_back([&state](KivaApplication& app) {
                state.set(app);
                return true;
            });
            steps.push_back([&state, &seen](KivaApplication& app) {
                seen.heldBeforeEnd = state.held(app);
                return true;
            });
            const std::vector<AppStep> ending = endGame(end, seen);
            steps.insert(steps.end(), ending.begin(), ending.end());
        }
        steps.push_back(enterNext(nextOnline));
        auto annBefore = std::make_shared<std::size_t>(0);
        auto frames = std::make_shared<int>(0);
        auto watching = std::make_shared<bool>(false);
        steps.push_back([this, nextOnline, annBefore, watching, &state, &seen](KivaApplication& app) {
            if (!inTheGame(app, nextOnline)) return false;
            *annBefore = ann.lines().size();
            seen.left = state.leftInNext ? state.leftInNext(app, nextOnline) : state.held(app);
            const std::string text = state.shownText ? state.shownText() : std::string();
            const auto note = [text, watching, &seen](std::string_view drawn) {
                if (*watching && !text.empty() && drawn.find(text) != std::string_view::npos) seen.shown = true;
            };
            *watching = true;
            // The dialogs' texts and the interface's, each surface drawn anew each frame.
            KivaDrawTextFn draw = app.drawText;
            app.drawText = [note, draw](std::string_view text, float x, float y, unsigned size, sf::Color colour,
                                        const char* font) {
                note(text);
                if (draw) draw(text, x, y, size, colour, font);
            };
            setUiSurfaceDrawCache(false);
            setDrawnTextObserver([note](std::string_view drawn, const sf::FloatRect&) { note(drawn); });
            return true;
        });
        steps.push_back([frames, watching](KivaApplication&) {
            if (++*frames < 5) return false;
            *frames = 0;
            *watching = false;
            setDrawnTextObserver({});
            setUiSurfaceDrawCache(true);
            return true;
        });
        // The chat takes the keys, and online its line goes out.
        steps.push_back([probe](KivaApplication& app) {
            typeIntoChatInput(app, probe);
            return true;
        });
        steps.push_back([probe, nextOnline, &seen](KivaApplication& app) {
            seen.chatTyped = chatInputTexts(app).find(probe) != std::string::npos;
            if (nextOnline) pressKey(app, sf::Keyboard::Return);
            return true;
        });
        steps.push_back([this, nextOnline, probe, frames, &seen](KivaApplication&) {
            if (!nextOnline) return true;
            const auto lines = ann.lines();
            seen.chatSent = std::any_of(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.rfind("AC" + probe, 0) == 0; });
            return seen.chatSent || ++*frames > 120;
        });
        steps.push_back([this, nextOnline, annBefore, &state, &seen](KivaApplication& app) {
            // A drop the chat's press made of it, too.
            seen.left = seen.left || (state.leftInNext ? state.leftInNext(app, nextOnline) : state.held(app));
            const auto lines = ann.lines();
            const std::string prefix = state.sentPrefix;
            if (!prefix.empty())
                seen.sentOfIt = static_cast<std::size_t>(
                    std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(*annBefore), lines.end(),
                                  [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
            return app.runtime.commandDispatcher("game:return_account");
        });
        steps.push_back([](KivaApplication& app) { return !app.inGame; });
    }

    std::atomic<bool> dropping{false};  // declared before the peers, whose threads read it
    WirePeer hero;
    WirePeer ann{annAccount()};
};

// Rows: the states; columns: the ends. The next game is another character on
// another server, then offline; the accepted "Акк" before the offline game
// waits for a world request the server holds, and the state is set meanwhile.
TEST_P(GameEndApp, TheNextGameShowsNothingOfIt) {
    const LeftState& state = std::get<0>(GetParam());
    const End end = std::get<1>(GetParam());
    NextGame onAnnsServer, offline;
    std::vector<AppStep> steps = {[](KivaApplication&) {
        setOnlineReconnectMax(1);  // the reconnect's own connection drops too, and it gives up
        return true;
    }};
    addRound(steps, state, end, true, onAnnsServer, "probe1");
    // The accepted "Акк" also after a wait for the server, with the state set during it.
    addRound(steps, state, end, false, offline, "probe2", end == End::acceptedAkk);
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 3000, &done), 0);
    ASSERT_TRUE(done);
    for (const auto& [where, seen] : {std::pair<const char*, const NextGame*>{"on Ann's server", &onAnnsServer},
                                      std::pair<const char*, const NextGame*>{"offline", &offline}}) {
        SCOPED_TRACE(where);
        EXPECT_TRUE(seen->heldBeforeEnd);
        EXPECT_TRUE(seen->ended);
        EXPECT_FALSE(seen->left);
        EXPECT_FALSE(seen->shown);
        EXPECT_TRUE(seen->chatTyped);
        EXPECT_TRUE(seen->chatSent);
        EXPECT_EQ(seen->sentOfIt, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(StatesByEnds, GameEndApp,
                         ::testing::Combine(::testing::ValuesIn(leftStates()),
                                            ::testing::Values(End::acceptedAkk, End::combatQuitLeave,
                                                              End::connectionGivenUp, End::offlineAkk)),
                         [](const ::testing::TestParamInfo<std::tuple<LeftState, End>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + endName(std::get<1>(info.param));
                         });

}  // namespace
