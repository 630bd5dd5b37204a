// Notices a player always sees: a refusal shows its text in the game area's
// lower left corner, in the demo profile's notice zone and, when the only
// notice zone is too small for a line, in the box drawn without a zone. A
// first start over a fresh demo root leaves the interface profile's file
// as it was written.
#include "base/localisation.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/model/zone_presets.hpp"

#include "items_fixture.hpp"
#include "notice_pixels.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

using namespace tavri::test;

namespace {

std::filesystem::path demoProfilePath(const std::filesystem::path& root) {
    return interfaceProfileDir(root) / "demo.ui";
}

// The demo profile as written, or with its notice zones traded for one a
// pixel high in the chat window.
enum class NoticeProfile { demo, onePixelZone };

class NoticesApp : public ItemsApp, public ::testing::WithParamInterface<NoticeProfile> {
protected:
    void SetUp() override {
        ItemsApp::SetUp();
        if (GetParam() != NoticeProfile::onePixelZone) return;
        KivaUiProfile profile;
        ASSERT_TRUE(readInterfaceProfile(demoProfilePath(root->path()), profile));
        for (KivaUiWindowDefinition& w : profile.windows) {
            std::erase_if(w.zones, [](const KivaUiZoneDefinition& z) {
                return z.kind == KivaUiZoneKind::system_messages || z.kind == KivaUiZoneKind::network_status;
            });
            if (w.system_name == "chat")
                w.zones.push_back(makeZone("system_messages", 6, 26, 508, 1, KivaUiZoneKind::system_messages));
        }
        ASSERT_TRUE(writeInterfaceProfile(demoProfilePath(root->path()), profile));
    }
};

TEST_P(NoticesApp, TradeWithoutATargetShowsItsRefusalInTheGameAreasLowerLeftCorner) {
    sf::Image before, after;
    std::string notice, expected;
    sf::FloatRect corner;
    int frames = 0;
    inGame([&](KivaApplication& app) { before = screenshot(app, "notices_before.png"); },
           {[&](KivaApplication& app) {
                const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_trade_other");
                pressAt(app, at.x, at.y);
                notice = lastNoticeOf(app);
                expected = tr("game.trade.msg.no_target", "No player selected for trade");
                return true;
            },
            [&](KivaApplication& app) {
                if (++frames < 3) return false;
                after = screenshot(app, GetParam() == NoticeProfile::demo ? "notices_demo.png" : "notices_box.png");
                const sf::FloatRect area = app.gameArea;
                corner = sf::FloatRect(area.left, area.top + area.height - 130.f, 640.f, 130.f);
                return true;
            }});
    EXPECT_FALSE(notice.empty());
    EXPECT_EQ(notice, expected);
    ASSERT_GT(after.getSize().x, 0u);
    EXPECT_GE(newNoticePixels(before, after, corner), 60);
}

INSTANTIATE_TEST_SUITE_P(Profiles, NoticesApp, ::testing::Values(NoticeProfile::demo, NoticeProfile::onePixelZone),
                         [](const ::testing::TestParamInfo<NoticeProfile>& info) {
                             return std::string(info.param == NoticeProfile::demo ? "Demo" : "OnePixelZone");
                         });

// The demo's notice zone hides while the feed holds nothing for it. A line
// of spaces has nothing to read, yet it is a line: the zone shows.
using HiddenNoticeZoneApp = ItemsApp;

// The share of the rectangle's pixels darkened as under the demo notice
// zone's background, a see-through night blue.
double noticeBackgroundShare(const sf::Image& shot, const sf::FloatRect& r) {
    int dark = 0, total = 0;
    for (int y = static_cast<int>(r.top) + 2; y < static_cast<int>(r.top + r.height) - 2; ++y)
        for (int x = static_cast<int>(r.left) + 2; x < static_cast<int>(r.left + r.width) - 2; ++x) {
            const sf::Color c = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            ++total;
            dark += c.r < 60 && c.g < 60 && c.b < 60;
        }
    return total ? static_cast<double>(dark) / total : 0.0;
}

TEST_F(HiddenNoticeZoneApp, ShowsWhileTheFeedHoldsALineForIt) {
    struct Case {
        const char* name;
        void (*fill)(KivaStatusFeed&);
        bool shown;
    };
    const std::vector<Case> cases = {
        {"no line", [](KivaStatusFeed&) {}, false},
        {"a young line of spaces", [](KivaStatusFeed& f) { appendStatusFeedLine(f, "   "); }, true},
        {"a line past the zone's time",
         [](KivaStatusFeed& f) {
             appendStatusFeedLine(f, "Предмет поднят");
             f.lines.back().time -= 10.0;
         },
         false},
        {"a sticky line of spaces", [](KivaStatusFeed& f) { setStatusFeedStickyLine(f, "  "); }, true},
    };
    std::vector<double> shares(cases.size(), -1.0);
    std::vector<AppStep> steps;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        steps.push_back([&, i](KivaApplication& app) {
            app.statusFeed.lines.clear();
            clearStatusFeedStickyLine(app.statusFeed);
            cases[i].fill(app.statusFeed);
            return true;
        });
        steps.push_back([](KivaApplication&) { return true; });  // one whole frame with the feed as set
        steps.push_back([&, i](KivaApplication& app) {
            std::string gameArea;
            for (const KivaUiWindowDefinition& w : app.runtime.profile.windows)
                if (w.type == KivaUiWindowType::game_area) gameArea = w.system_name;
            shares[i] = noticeBackgroundShare(screenshot(app, "notice_zone_" + std::to_string(i) + ".png"),
                                              zoneRectOf(app, gameArea, "notices"));
            return true;
        });
    }
    inGame([](KivaApplication&) {}, steps);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].shown)
            EXPECT_GT(shares[i], 0.9) << cases[i].name;
        else
            EXPECT_LT(shares[i], 0.1) << cases[i].name;
    }
}

class FirstStartApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
};

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(FirstStartApp, LeavesTheInterfaceProfileFileUntouched) {
    const std::filesystem::path path = demoProfilePath(root->path());
    // An hour old, so that a rewrite within the same second shows too.
    const auto stamp = std::filesystem::last_write_time(path) - std::chrono::hours(1);
    std::filesystem::last_write_time(path, stamp);
    const std::string bytes = fileBytes(path);
    int frames = 0;
    bool done = false;
    const int status = runAppScript({[](KivaApplication& app) {
                                         if (!app.inGame) {
                                             setTextFieldText(app.signIn.accountField, "");
                                             pressKey(app, sf::Keyboard::Num1);
                                             return false;
                                         }
                                         return true;
                                     },
                                     [&](KivaApplication&) { return ++frames >= 30; }},
                                    400, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_TRUE(fileBytes(path) == bytes);
    EXPECT_TRUE(std::filesystem::last_write_time(path) == stamp);
}

}  // namespace
