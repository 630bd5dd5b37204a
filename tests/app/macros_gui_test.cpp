// Macros and auto actions in the running client with the demo profile: a
// recorded window opening and closing is saved and played back, and the
// fishing hotkey reaches the loopback server, whose answer shows the HUD.
#include "app/application.hpp"
#include "app/title_screen.hpp"
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "demo/demo_registry.hpp"
#include "game/commands/text_variable.hpp"
#include "game/macros/macro_files.hpp"
#include "net/world_peer_fixture.hpp"
#include "render/status_feed.hpp"
#include "support/wire_peer.hpp"
#include "widgets/drawn_text_observer.hpp"

#include "event_peer_app.hpp"
#include "table_row_press.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

void clickZone(KivaApplication& app, const char* window, const char* zone) {
    const sf::Vector2i p = centreOfZone(app, window, zone);
    pressAt(app, p.x, p.y);
}

class MacrosApp : public EventPeerAppTest {
protected:
    void SetUp() override {
        EventPeerAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
    std::vector<AppStep> enterSteps() {
        return {[this](KivaApplication& app) {
                    if (!app.mapImagesReady) return false;
                    signInAsHero(app, peer.port());
                    return true;
                },
                [](KivaApplication& app) { return app.inGame && isConnected(app.connection); }};
    }
    // Enters the game, opens the macros window from the side panel and
    // makes a macro named `name` there.
    std::vector<AppStep> newMacroSteps(const char* name) {
        std::vector<AppStep> steps = enterSteps();
        steps.push_back([](KivaApplication& app) {
            clickZone(app, "side_panel", "btn_macros");
            return isWindowOpen(app.runtime, "macros");
        });
        steps.push_back([name](KivaApplication& app) {
            clickZone(app, "macros", "btn_macro_0");  // New
            typeText(app, name);
            pressKey(app, sf::Keyboard::Enter);
            return app.game.macros.macros.size() == 1;
        });
        return steps;
    }
    std::size_t sent(const std::string& line) const {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line + "\r\n"));
    }
};

int differingPixels(const sf::Image& a, const sf::Image& b, const sf::IntRect& r, int tolerance = 8) {
    int n = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x)
            if (!near(a.getPixel(x, y), b.getPixel(x, y), tolerance)) ++n;
    return n;
}

void pressAlt(KivaApplication& app, sf::Keyboard::Key key) {
    sf::Event e;
    e.type = sf::Event::KeyPressed;
    e.key = {};
    e.key.code = key;
    e.key.alt = true;
    sendEvent(app, e);
    e.type = sf::Event::KeyReleased;
    sendEvent(app, e);
}
void pressAltF(KivaApplication& app) { pressAlt(app, sf::Keyboard::F); }

bool feedShows(const KivaApplication& app, const std::string& text) {
    for (const KivaStatusFeedLine& line : app.statusFeed.lines)
        if (line.text == text) return true;
    return false;
}

// The macro window's rectangle in the demo profile.
const sf::IntRect kMacroWindow{200, 120, 760, 470};

// A player opens the macro window, makes "Bag", records opening and closing
// the bag from the side panel and starting to fish by hotkey, saves it and
// presses Run: the bag opens and closes again and the server is asked to
// fish a second time. Sitting down meanwhile is refused with a notice.
TEST_F(MacrosApp, ARecordedWindowOpeningAndClosingIsSavedAndPlayedBack) {
    std::vector<bool> bagDuringRun;
    sf::Image noWindow, withWindow, idle, playing;
    std::string file;
    std::string notices;
    int waitFrames = 0;
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([&](KivaApplication& app) {
        noWindow = screenshot(app, "macros_closed.png");
        clickZone(app, "side_panel", "btn_macros");
        return isWindowOpen(app.runtime, "macros");
    });
    steps.push_back([&](KivaApplication& app) {
        withWindow = screenshot(app, "macros_open.png");
        clickZone(app, "macros", "btn_macro_0");  // New
        typeText(app, "Bag");
        pressKey(app, sf::Keyboard::Enter);
        return app.game.macros.macros.size() == 1 && app.game.macros.openIndex == 0;
    });
    steps.push_back([](KivaApplication& app) {
        clickZone(app, "macros", "btn_macro_4");  // Record
        return app.game.macros.recording;
    });
    steps.push_back([](KivaApplication& app) {
        clickZone(app, "side_panel", "btn_bag");
        return isWindowOpen(app.runtime, "bag");
    });
    steps.push_back([](KivaApplication& app) {
        clickZone(app, "side_panel", "btn_bag");
        return !isWindowOpen(app.runtime, "bag");
    });
    // Sitting down has no step: the recorder says so and records nothing.
    steps.push_back([](KivaApplication& app) {
        pressAlt(app, sf::Keyboard::S);
        return app.world.walk.sitting && feedShows(app, "Это действие нельзя записать");
    });
    steps.push_back([](KivaApplication& app) {
        pressAlt(app, sf::Keyboard::S);
        return !app.world.walk.sitting;
    });
    steps.push_back([](KivaApplication& app) {
        pressAltF(app);
        return true;
    });
    // The fishing step stays pending until the server confirms the start.
    steps.push_back([this](KivaApplication&) {
        if (sent("AUF1:K") != 1) return false;
        send("51F1:0");
        return true;
    });
    steps.push_back([](KivaApplication& app) {
        const KivaMacro& macro = app.game.macros.macros.front();
        return macro.steps.size() == 3 && !macro.steps.back().pending;
    });
    steps.push_back([](KivaApplication& app) {
        clickZone(app, "macros", "btn_macro_5");  // Stop recording
        clickZone(app, "macros", "btn_macro_3");  // Save
        return !app.game.macros.recording && !app.game.macros.changed;
    });
    steps.push_back([&](KivaApplication& app) {
        std::ifstream in(app.dataRoot / "action_macros" / "Hero" / "Bag.cfg");
        std::stringstream s;
        s << in.rdbuf();
        file = s.str();
        idle = screenshot(app, "macros_idle.png");
        clickZone(app, "macros", "btn_macro_6");  // Run
        return true;
    });
    auto readNotices = [&notices](KivaApplication& app) {
        notices.clear();
        for (const KivaStatusFeedLine& line : app.statusFeed.lines) notices += line.text + "|";
    };
    // Sampled every frame from the press on: the bag may show for one frame only.
    steps.push_back([&](KivaApplication& app) {
        bagDuringRun.push_back(isWindowOpen(app.runtime, "bag"));
        if (isWindowOpen(app.runtime, "bag") && playing.getSize().x == 0) playing = screenshot(app, "macros_run.png");
        if (sent("AUF1:K") == 2) {
            send("51F1:0");
            return true;
        }
        return ++waitFrames > 400;
    });
    steps.push_back([&](KivaApplication& app) {
        readNotices(app);
        return !app.game.macros.player.playing;
    });
    bool finished = false;
    runAppScript(steps, 1200, &finished);
    ASSERT_TRUE(finished) << file << notices;
    EXPECT_NE(file.find("name=Bag\n"), std::string::npos);
    const std::size_t open = file.find("op=open_window\nslot=-1");
    const std::size_t close = file.find("op=close_window\n");
    const std::size_t fish = file.find("op=auto_fish\n");
    EXPECT_LT(open, close);
    EXPECT_LT(close, fish);
    EXPECT_NE(file.find("kind=fish\n"), std::string::npos);
    EXPECT_NE(file.find("window=bag\n"), std::string::npos);
    EXPECT_NE(file.find("au=F1:K\n"), std::string::npos);
    EXPECT_NE(std::find(bagDuringRun.begin(), bagDuringRun.end(), true), bagDuringRun.end());
    EXPECT_FALSE(bagDuringRun.back());
    // The replayed fishing step reached the server once more.
    EXPECT_EQ(sent("AUF1:K"), 2u);
    EXPECT_NE(notices.find("Воспроизведение|Макрос выполнен|"), std::string::npos) << notices;
    ASSERT_GT(playing.getSize().x, 0u);
    // The macro window shows where the profile puts it; the bag window shows
    // while the macro plays it.
    EXPECT_GT(differingPixels(noWindow, withWindow, kMacroWindow), 20000);
    EXPECT_GT(differingPixels(idle, playing, {990, 140, 200, 200}), 1000);
}

TEST_F(MacrosApp, TheFishingHotkeyReachesTheServerAndItsAnswerShowsTheHud) {
    sf::Image before, after;
    std::optional<std::string> fishingBefore, fishingAfter;
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([&](KivaApplication& app) {
        before = screenshot(app, "auto_hud_before.png");
        fishingBefore = textVariable(app.game, "Client.AutoFish");
        pressAltF(app);
        return true;
    });
    steps.push_back([this](KivaApplication&) {
        if (sent("AUF1:K") != 1) return false;
        send("51F1:0");
        return true;
    });
    steps.push_back([&](KivaApplication& app) {
        if (!isWindowOpen(app.runtime, "auto_action_hud")) return false;
        after = screenshot(app, "auto_hud_after.png");
        fishingAfter = textVariable(app.game, "Client.AutoFish");
        return true;
    });
    steps.push_back([&](KivaApplication& app) {
        after = screenshot(app, "auto_hud_after.png");
        return true;
    });
    bool finished = false;
    runAppScript(steps, 900, &finished);
    ASSERT_TRUE(finished);
    EXPECT_EQ(sent("AUF1:K"), 1u);
    EXPECT_GT(differingPixels(before, after, {620, 60, 100, 40}), 200);
    // The value zones bind to follows the server's answer.
    EXPECT_EQ(fishingBefore, "0");
    EXPECT_EQ(fishingAfter, "1");
}

// Lines of `code` the server received.
std::size_t linesOf(const WirePeer& peer, const std::string& code) {
    const auto lines = peer.lines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(code, 0) == 0; }));
}

// A depot opened from the playfield and an item taken out of it are
// recorded as the ground steps are; played back, the macro opens the depot
// again and takes the item again, and ends as done.
TEST_F(MacrosApp, ADepotOpenedAndTakenFromIsPlayedBack) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        otherFigures = ";I1:88:65";  // something lies two cells from the hero
    }
    peer.setReply("VG", PeerReply::ofText("1#05:78:7\r\n"));  // the depot's first page, item 5 in its first cell
    peer.setReply("GI", PeerReply::ofText("OK\r\n"));
    peer.setReply("VB", PeerReply::ofText("0\r\n"));
    std::string file, notices;
    std::size_t viewsRecorded = 0, takesRecorded = 0;
    std::vector<AppStep> steps = newMacroSteps("Depot");
    steps.push_back([](KivaApplication& app) {
        clickZone(app, "macros", "btn_macro_4");  // Record
        return app.game.macros.recording;
    });
    // The macro window stands over the hero; it steps aside while he acts.
    steps.push_back([](KivaApplication& app) {
        clickZone(app, "side_panel", "btn_macros");
        return !isWindowOpen(app.runtime, "macros");
    });
    // A right press on the cell opens what lies there: the depot.
    steps.push_back([](KivaApplication& app) {
        const std::optional<sf::Vector2i> at = pixelOfCell(app, 88, 65);
        if (!at) return false;
        rightClickAt(app, at->x, at->y);
        return isWindowOpen(app.runtime, "player_depot") && app.world.openContainer.kind == 2;
    });
    // A press on its first cell takes the item.
    steps.push_back([&](KivaApplication& app) {
        const sf::FloatRect r = zoneRectOf(app, "player_depot", "items_panel");
        const int x = static_cast<int>(r.left + r.width / 12.f), y = static_cast<int>(r.top + r.height / 10.f);
        pressAt(app, x, y);
        return linesOf(peer, "GI") == 1;
    });
    steps.push_back([](KivaApplication& app) {
        if (app.game.macros.macros.front().steps.size() != 2) return false;
        clickZone(app, "side_panel", "btn_macros");
        return isWindowOpen(app.runtime, "macros");
    });
    steps.push_back([&](KivaApplication& app) {
        clickZone(app, "macros", "btn_macro_5");  // Stop recording
        clickZone(app, "macros", "btn_macro_3");  // Save
        std::ifstream in(app.dataRoot / "action_macros" / "Hero" / "Depot.cfg");
        std::stringstream text;
        text << in.rdbuf();
        file = text.str();
        viewsRecorded = linesOf(peer, "VG88:65");
        takesRecorded = linesOf(peer, "GI");
        clickZone(app, "macros", "btn_macro_6");  // Run
        return true;
    });
    steps.push_back([&](KivaApplication& app) {
        if (app.game.macros.player.playing || !feedShows(app, "Воспроизведение")) return false;
        for (const KivaStatusFeedLine& line : app.statusFeed.lines) notices += line.text + "|";
        return true;
    });
    bool finished = false;
    std::string state;
    runAppScript(steps, 1200, &finished, [&](KivaApplication& app) {
        state = "macros " + std::to_string(app.game.macros.macros.size()) + " recording " +
                std::to_string(app.game.macros.recording) + " depot " +
                std::to_string(isWindowOpen(app.runtime, "player_depot")) + " kind " +
                std::to_string(app.world.openContainer.kind) + " steps " +
                std::to_string(app.game.macros.macros.empty()
                                   ? -1
                                   : static_cast<int>(app.game.macros.macros.front().steps.size()));
        for (const std::string& l : withoutWorldPolls(peer.lines())) state += " " + l.substr(0, l.size() - 2);
        for (const KivaStatusFeedLine& line : app.statusFeed.lines) state += "|" + line.text;
    });
    ASSERT_TRUE(finished) << notices << state;
    const std::size_t open = file.find("op=open_ground\n"), take = file.find("op=pickup\n");
    ASSERT_NE(open, std::string::npos) << file;
    EXPECT_LT(open, take) << file;
    // Played back: the depot asked for again and the item taken again.
    EXPECT_GT(linesOf(peer, "VG88:65"), viewsRecorded);
    EXPECT_EQ(linesOf(peer, "GI"), takesRecorded + 1);
    EXPECT_NE(notices.find("Макрос выполнен|"), std::string::npos) << notices;
    EXPECT_EQ(notices.find("Сервер отклонил действие"), std::string::npos) << notices;
    EXPECT_EQ(notices.find("Пустая ячейка"), std::string::npos) << notices;
}

// The macro window takes the focus with a press on its list; a press on the
// chat's input line then gives the keys to the chat: a guild line typed
// there reaches the server, while a recording runs too.
TEST_F(MacrosApp, APressOnTheChatInputAfterTheMacroListGivesTheChatTheKeys) {
    struct Case {
        const char* name;
        bool recording;
        const char* typed;
        const char* wire;
    };
    const Case cases[] = {{"after a press on a macro", false, "/G hello", "GChello"},
                          {"while recording", true, "/G again", "GCagain"}};
    std::vector<AppStep> steps = newMacroSteps("test1");
    for (const Case& c : cases) {
        steps.push_back(pressFirstTableRow("macros", "macro_list"));
        if (c.recording)
            steps.push_back([](KivaApplication& app) {
                clickZone(app, "macros", "btn_macro_4");  // Record
                return app.game.macros.recording;
            });
        steps.push_back([c](KivaApplication& app) {
            const sf::FloatRect chat = zoneRectOf(app, "chat", "chat_all");
            pressAt(app, static_cast<int>(chat.left + chat.width / 2.f),
                    static_cast<int>(chat.top + chat.height - 8.f));
            typeText(app, c.typed);
            // The first tab leaves its channel for the guild's: the second Enter sends.
            pressKey(app, sf::Keyboard::Enter);
            pressKey(app, sf::Keyboard::Enter);
            return true;
        });
        steps.push_back([this, c](KivaApplication&) { return sent(c.wire) == 1; });
    }
    bool finished = false;
    runAppScript(steps, 900, &finished);
    EXPECT_TRUE(finished);
    for (const Case& c : cases) EXPECT_EQ(sent(c.wire), 1u) << c.name;
}

// A window opened from the side panel while the macro window is open shows
// in front of it: where the two overlap, the new window looks as it does with
// nothing under it (its ground lets the one under it show through faintly),
// whatever the macro window was doing: a row just pressed, a recording, a
// value being typed, a value just refused.
TEST_F(MacrosApp, AWindowOpenedFromTheSidePanelShowsInFrontOfTheMacroWindow) {
    struct Case {
        const char* name;
        std::vector<AppStep> before;  // what the macro window does first
        bool refused;                 // the repeat count's red box shows once the stats window is gone
    };
    const auto press = [](const char* zone) {
        return [zone](KivaApplication& app) {
            clickZone(app, "macros", zone);
            return true;
        };
    };
    // The first step's repeat count typed, then erased: an empty count is refused.
    const auto typeRepeat = [](const char* text) {
        return [text](KivaApplication& app) {
            clickZone(app, "macros", "macro_repeat");
            for (int i = 0; i < 8; ++i) pressKey(app, sf::Keyboard::BackSpace);
            typeText(app, text);
            return app.zoneTextEdit.active;
        };
    };
    const Case cases[] = {
        {"after a press on a macro", {pressFirstTableRow("macros", "macro_list")}, false},
        {"while recording",
         {press("btn_macro_4"), [](KivaApplication& app) { return app.game.macros.recording; }},
         false},
        {"with a value being typed",
         {press("btn_macro_5"), pressFirstTableRow("macros", "macro_steps"), typeRepeat("7")},
         false},
        {"with a value just refused", {pressFirstTableRow("macros", "macro_steps"), typeRepeat("")}, true},
    };
    const sf::IntRect overlap{320, 120, 480, 506};  // the stats window over the macro window
    const int settle = 5;                           // frames for the stats window's answer to show
    sf::Image alone;
    std::vector<int> differing, redPixels;
    int frames = 0;
    const auto waitFrames = [&frames, settle](KivaApplication&) { return ++frames % settle == 0; };
    std::vector<AppStep> steps = enterSteps();
    steps.push_back([](KivaApplication& app) {
        clickZone(app, "side_panel", "btn_stats");
        return isWindowOpen(app.runtime, "stats");
    });
    steps.push_back(waitFrames);
    steps.push_back([&](KivaApplication& app) {
        alone = screenshot(app, "macros_front_alone.png");
        clickZone(app, "side_panel", "btn_stats");
        clickZone(app, "side_panel", "btn_macros");
        return !isWindowOpen(app.runtime, "stats") && isWindowOpen(app.runtime, "macros");
    });
    // A macro with two steps to choose from.
    steps.push_back([](KivaApplication& app) {
        clickZone(app, "macros", "btn_macro_0");  // New
        typeText(app, "m");
        pressKey(app, sf::Keyboard::Enter);
        clickZone(app, "macros", "btn_macro_4");  // Record
        clickZone(app, "side_panel", "btn_bag");
        clickZone(app, "side_panel", "btn_bag");
        clickZone(app, "macros", "btn_macro_5");  // Stop recording
        return !app.game.macros.macros.empty() && app.game.macros.macros.front().steps.size() == 2;
    });
    for (const Case& c : cases) {
        for (const AppStep& step : c.before) steps.push_back(step);
        steps.push_back([](KivaApplication& app) {
            clickZone(app, "side_panel", "btn_stats");
            return isWindowOpen(app.runtime, "stats");
        });
        steps.push_back(waitFrames);
        steps.push_back([&, c](KivaApplication& app) {
            const sf::Image shown =
                screenshot(app, std::string("macros_front_") + std::to_string(differing.size()) + ".png");
            differing.push_back(differingPixels(alone, shown, overlap, 40));
            clickZone(app, "side_panel", "btn_stats");
            return !isWindowOpen(app.runtime, "stats");
        });
        steps.push_back([&](KivaApplication& app) {
            const sf::Image shown = screenshot(app, "macros_front_closed.png");
            const sf::FloatRect r = zoneRectOf(app, "macros", "macro_repeat");
            int red = 0;  // the box's outline lies just outside the zone
            for (int y = static_cast<int>(r.top) - 2; y < static_cast<int>(r.top + r.height) + 2; ++y)
                for (int x = static_cast<int>(r.left) - 2; x < static_cast<int>(r.left + r.width) + 2; ++x)
                    if (near(shown.getPixel(x, y), sf::Color(220, 60, 60), 30)) ++red;
            redPixels.push_back(red);
            return true;
        });
    }
    bool finished = false;
    runAppScript(steps, 900, &finished);
    ASSERT_TRUE(finished);
    ASSERT_EQ(differing.size(), std::size(cases));
    for (std::size_t i = 0; i < differing.size(); ++i) {
        EXPECT_LT(differing[i], 20) << cases[i].name;
        // The refused value is still marked in its own window.
        if (cases[i].refused)
            EXPECT_GT(redPixels[i], 100) << cases[i].name;
        else
            EXPECT_EQ(redPixels[i], 0) << cases[i].name;
    }
}

}  // namespace

namespace {

// Each number of the macro window shows whole beside its whole name, at the
// longest value it takes, in either language.
TEST_F(MacrosApp, TheNumbersShowWholeBesideTheirWholeNamesAtTheirLongest) {
    // Each name (Russian, English) is drawn with its separator, a colon and a no-break space.
    const struct {
        const char* zone;
        std::array<const char*, 2> names;
        const char* value;
    } fields[] = {{"macro_passes", {"Проходы", "Passes"}, "999"},
                  {"macro_repeat", {"Повтор", "Repeat"}, "999"},
                  {"macro_pause", {"Пауза, мс", "Pause, ms"}, "600000"},
                  {"macro_hp", {"Жизни %", "Life %"}, "100"}};
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language == 0 ? "Russian" : "English");
        if (language == 1) {  // a data root without the first run's macro
            root = makeDemoRoot();
            std::filesystem::current_path(root->path());
            std::string error;
            ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        }
        auto drawn = std::make_shared<std::vector<std::pair<std::string, sf::FloatRect>>>();
        std::vector<sf::FloatRect> rects;
        std::vector<AppStep> steps = {[language](KivaApplication& app) {
            if (!app.mapImagesReady) return false;
            const sf::FloatRect& button = language == 0 ? kTitleRussianRect : kTitleEnglishRect;
            pressAt(app, static_cast<int>(button.left + 10.f), static_cast<int>(button.top + 10.f));
            return getUiLanguage() == language;
        }};
        for (const AppStep& step : newMacroSteps("m")) steps.push_back(step);
        steps.push_back([](KivaApplication& app) {
            clickZone(app, "macros", "btn_macro_4");  // Record
            clickZone(app, "side_panel", "btn_bag");
            clickZone(app, "macros", "btn_macro_5");  // Stop recording
            return app.game.macros.macros.front().steps.size() == 1;
        });
        steps.push_back(pressFirstTableRow("macros", "macro_steps"));
        steps.push_back([drawn](KivaApplication& app) {
            KivaMacro& macro = app.game.macros.macros.front();
            macro.passes = 999;
            macro.steps.front().repeat = 999;
            macro.steps.front().pauseMs = 600000;
            macro.steps.front().hpPercent = 100;
            setUiSurfaceDrawCache(false);  // the next frame draws every text to the screen
            setDrawnTextObserver([drawn](std::string_view text, const sf::FloatRect& at) {
                drawn->emplace_back(std::string(text), at);
            });
            return true;
        });
        steps.push_back([&](KivaApplication& app) {
            setDrawnTextObserver({});
            setUiSurfaceDrawCache(true);
            for (const auto& f : fields) rects.push_back(zoneRectOf(app, "macros", f.zone));
            return true;
        });
        bool finished = false;
        runAppScript(steps, 900, &finished);
        setDrawnTextObserver({});
        setUiSurfaceDrawCache(true);
        ASSERT_TRUE(finished);
        ASSERT_EQ(rects.size(), std::size(fields));
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            const sf::FloatRect& zone = rects[i];
            std::string shown;
            bool nameInside = false, valueInside = false;
            for (const auto& [text, at] : *drawn) {
                if (!zone.intersects(at)) continue;
                shown += "[" + text + "]";
                const bool inside = at.left >= zone.left && at.left + at.width <= zone.left + zone.width + 1.f;
                if (text == std::string(fields[i].names[static_cast<std::size_t>(language)]) + ":\xC2\xA0")
                    nameInside = inside;
                if (text == fields[i].value) valueInside = inside;
            }
            EXPECT_TRUE(nameInside) << fields[i].zone << " shows " << shown;
            EXPECT_TRUE(valueInside) << fields[i].zone << " shows " << shown;
        }
    }
}

}  // namespace
