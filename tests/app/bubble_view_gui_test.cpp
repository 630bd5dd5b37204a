// Overhead bubbles of speakers the view does not show, in the running client
// against a loopback game server: a line from a speaker the world does not
// hold, from one who left, from one beyond the view; and, shown, one that
// arrives with its speaker and one over a figure in the view's top row. None of them may stand in the playfield's top-left
// corner, where a bubble pushed inside the view from far away would end.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "base/settings.hpp"
#include "demo/demo_registry.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"
#include "event_peer_app.hpp"
#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>
#include <ostream>

using namespace tavri::test;

namespace {

bool chatText(sf::Color p) { return near(p, sf::Color(245, 245, 255), 10); }

int countIn(const sf::Image& image, sf::IntRect r, bool (*match)(sf::Color)) {
    int n = 0;
    for (int y = std::max(r.top, 0); y < r.top + r.height && y < static_cast<int>(image.getSize().y); ++y)
        for (int x = std::max(r.left, 0); x < r.left + r.width && x < static_cast<int>(image.getSize().x); ++x)
            if (match(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)))) ++n;
    return n;
}

struct Stage {
    std::string events;  // the head of the first reply of the stage only
    std::string world;
};

struct Case {
    const char* name;
    Stage before;  // until the world is seen
    Stage then;    // the line, and what the world holds when it is drawn
    Stage after;   // a last world, with no line
    bool bubbleShown;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::string kHero = player(1001, "Hero", 86, 63);
// Below right of the player, where her bubble stands clear of every corner.
const std::string kMira = player(1002, "Mira", 90, 66);
// In the view's top row, her head above its edge: she shows, and so does her bubble.
const std::string kMiraTop = player(1002, "Mira", 92, 53);
// Far up and left of the player, out of the view.
const std::string kMiraFar = player(1002, "Mira", 40, 20);
const std::string kLine = "061002:Hello there, travellers";

class BubbleViewApp : public DemoRootAppTest, public ::testing::WithParamInterface<Case> {
protected:
    WirePeer peer;
    std::mutex mutex;
    Stage stage;
    bool fresh = true;

    void SetUp() override {
        DemoRootAppTest::SetUp();
        stage = GetParam().before;
        peer.setHandler([this](const std::string& line, PeerReply& out) {
            if (line.rfind("VR", 0) != 0) return false;
            std::lock_guard<std::mutex> lock(mutex);
            const std::string head = fresh ? stage.events : std::string();
            fresh = false;
            out = PeerReply::ofText(worldReplyText(head, stage.world) + "\r\n");
            return true;
        });
    }
    void setStage(const Stage& s) {
        std::lock_guard<std::mutex> lock(mutex);
        stage = s;
        fresh = true;
    }
    bool stageSent() {
        std::lock_guard<std::mutex> lock(mutex);
        return !fresh;
    }
};

TEST_P(BubbleViewApp, NoBubbleStandsInTheTopLeftCornerForASpeakerTheViewDoesNotShow) {
    const Case& c = GetParam();
    sf::Image shot;
    sf::FloatRect field;
    int frames = 0;
    bool done = false;
    const auto settle = [&](int n) { return [&frames, n](KivaApplication&) { return ++frames % n == 0; }; };
    std::vector<AppStep> steps = {
        signInWithViewStep(peer.port()),
        [](KivaApplication& app) { return app.inGame && isConnected(app.connection) && app.world.localRecord.valid; },
        settle(10),
        [&](KivaApplication&) {
            setStage(c.then);
            return true;
        },
        [&](KivaApplication&) { return stageSent(); },
        settle(20),
        [&](KivaApplication&) {
            setStage(c.after);
            return true;
        },
        [&](KivaApplication&) { return stageSent(); },
        settle(20),
        [&](KivaApplication& app) {
            shot = screenshot(app, std::string("bubble_view_") + c.name + ".png");
            field = gameAreaPlayfieldRect(app);
            return true;
        }};
    const int status = runAppScript(steps, 1200, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    const sf::IntRect corner(static_cast<int>(field.left), static_cast<int>(field.top), 200, 40);
    EXPECT_EQ(countIn(shot, corner, chatText), 0) << c.name;
    const sf::IntRect whole(static_cast<int>(field.left), static_cast<int>(field.top), static_cast<int>(field.width),
                            static_cast<int>(field.height));
    if (c.bubbleShown)
        EXPECT_GE(countIn(shot, whole, chatText), 30) << c.name << ": the bubble over its speaker";
    else
        EXPECT_EQ(countIn(shot, whole, chatText), 0) << c.name << ": a bubble with no speaker to hang from";
}

INSTANTIATE_TEST_SUITE_P(
    Speakers, BubbleViewApp,
    ::testing::Values(
        Case{"unknown_speaker", {"", kHero}, {kLine, kHero}, {"", kHero}, false},
        Case{"speaker_who_left", {"", kHero + ";" + kMira}, {kLine, kHero}, {"", kHero}, false},
        Case{"spoke_then_left", {"", kHero + ";" + kMira}, {kLine, kHero + ";" + kMira}, {"", kHero}, false},
        Case{"speaker_far_away", {"", kHero}, {kLine, kHero + ";" + kMiraFar}, {"", kHero + ";" + kMiraFar}, false},
        Case{"spoke_then_went_far",
             {"", kHero + ";" + kMira},
             {kLine, kHero + ";" + kMira},
             {"", kHero + ";" + kMiraFar},
             false},
        Case{"speaker_in_top_row",
             {"", kHero + ";" + kMiraTop},
             {kLine, kHero + ";" + kMiraTop},
             {"", kHero + ";" + kMiraTop},
             true},
        Case{"arrives_with_line", {"", kHero}, {kLine, kHero + ";" + kMira}, {"", kHero + ";" + kMira}, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Stats with free points to spend, so that the reminder shows.
std::string statsWithFreePoints() {
    std::string reply = statsReply(150, 50);
    std::size_t at = 0;
    for (int field = 0; field < 20 + kStatStatPoints; ++field) at = reply.find(':', at) + 1;
    return reply.substr(0, at) + "3" + reply.substr(reply.find(':', at));
}

// Rows of `image` inside the columns x0..x1 and rows y0..y1 holding a pixel that matches.
std::vector<int> rowsHolding(const sf::Image& image, int x0, int x1, int y0, int y1, bool (*match)(sf::Color)) {
    std::vector<int> rows;
    for (int y = std::max(0, y0); y <= y1; ++y)
        for (int x = std::max(0, x0); x <= x1; ++x)
            if (match(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)))) {
                rows.push_back(y);
                break;
            }
    return rows;
}

// The bubbles' cool white, the reminder's plain white and the names' green,
// also where the scaled playfield blends them with what lies behind.
bool bubbleText(sf::Color p) { return p.r >= 190 && p.g >= 190 && p.b >= 230 && p.b >= p.r + 6; }
bool reminderText(sf::Color p) { return p.r >= 235 && p.g >= 235 && p.b >= 235 && p.b <= p.r + 2; }
bool nameText(sf::Color p) { return near(p, sf::Color(100, 255, 120), 40); }

// The demo profile, as the README's hour has it.
class BubbleLayoutApp : public EventPeerAppTest {
protected:
    void SetUp() override {
        EventPeerAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
};

// The player speaks with points to spend, and a figure a cell down and right
// greets: the player's bubble, the reminder line and the player's name tag
// each stand clear of the others.
TEST_F(BubbleLayoutApp, BubblesTheReminderAndNameTagsReadApart) {
    peer.setReply("ST", PeerReply::ofText(statsWithFreePoints() + "\r\n"));
    otherFigures = ";" + player(1002, "Mira", 87, 64);
    sf::Image shot;
    sf::Vector2i hero;
    int frames = 0;
    bool done = false;
    std::vector<AppStep> steps = {
        [this](KivaApplication& app) {
            if (!app.mapImagesReady) return false;
            signInAsHero(app, peer.port());  // the demo's own view
            return true;
        },
        [](KivaApplication& app) {
            return app.inGame && isConnected(app.connection) && app.world.localRecord.valid && app.world.stats &&
                   app.world.stats->values[kStatStatPoints] == 3;
        },
        [this](KivaApplication&) {
            send("061001:Hello from the hero, who came here to stay a while;061002:Greetings to you, traveller;");
            return true;
        },
        [&](KivaApplication& app) { return app.bubbles.bubbles.size() == 2 && ++frames > 5; },
        [&](KivaApplication& app) {
            shot = screenshot(app, "bubble_layout.png");
            hero = playerPixel(app);
            return true;
        }};
    EXPECT_EQ(runAppScript(steps, 1200, &done), 0);
    ASSERT_TRUE(done);
    // Above the figure, across the columns the reminder spans around it.
    const std::vector<int> bubbleRows = rowsHolding(shot, hero.x - 150, hero.x + 150, hero.y - 260, hero.y, bubbleText);
    const std::vector<int> reminderRows =
        rowsHolding(shot, hero.x - 150, hero.x + 150, hero.y - 260, hero.y, reminderText);
    ASSERT_FALSE(bubbleRows.empty());
    ASSERT_FALSE(reminderRows.empty());
    const auto shared = std::count_if(bubbleRows.begin(), bubbleRows.end(), [&](int row) {
        return std::find(reminderRows.begin(), reminderRows.end(), row) != reminderRows.end();
    });
    EXPECT_EQ(shared, 0) << "rows where a bubble runs into the reminder";
    // The player's name tag, left of where the figure beside it has its
    // name: no bubble letter inside its box.
    const std::vector<int> nameRows = rowsHolding(shot, hero.x - 12, hero.x - 2, hero.y - 90, hero.y - 20, nameText);
    ASSERT_FALSE(nameRows.empty());
    const sf::IntRect nameBox(hero.x - 20, nameRows.front(), 24, nameRows.back() - nameRows.front() + 1);
    EXPECT_EQ(countIn(shot, nameBox, bubbleText), 0) << "a bubble over the player's name";
}

}  // namespace
