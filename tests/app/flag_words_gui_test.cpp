// A display flag written by hand in client_settings.cfg: the common words
// for on and off read as the player meant them, and a text that reads as
// neither leaves the flag at its default, is said once and stays in the file
// as it was written. Never is the opposite of what a line said written back.
#include "app/application.hpp"
#include "base/settings.hpp"

#include "alt_key_steps.hpp"
#include "app_script.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

struct FlagLine {
    const char* name;
    const char* value;    // as the player wrote it
    bool namesShown;      // the name tag over the figure
    const char* written;  // the line's value after a save
    bool said;            // a line on the error stream about it
};

void PrintTo(const FlagLine& c, std::ostream* out) { *out << c.name; }

class FlagWords : public DemoRootAppTest, public ::testing::WithParamInterface<FlagLine> {};

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The values of every line of `key` in a settings text, in file order.
std::vector<std::string> valuesOf(const std::string& text, const std::string& key) {
    std::vector<std::string> values;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + "=", 0) == 0) values.push_back(line.substr(key.size() + 1));
    return values;
}

// Pixels of the players' name colour in the band over the figure.
int nameTagPixels(const sf::Image& shot, sf::Vector2i player) {
    int tag = 0;
    for (int y = player.y - 50; y < player.y - 10; ++y)
        for (int x = player.x - 35; x < player.x + 35; ++x)
            tag +=
                near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), sf::Color(100, 255, 120), 12);
    return tag;
}

// The line is the last of its key in the file, so it is the one read. The
// client enters offline, the name tag is looked at, and Alt+G (guild names)
// saves the settings.
TEST_P(FlagWords, AHandWrittenShowPlayerNamesLineReadsAsMeantAndIsNeverTurnedAround) {
    const FlagLine c = GetParam();
    const std::filesystem::path file = root->path() / "client_settings.cfg";
    { std::ofstream(file, std::ios::binary | std::ios::app) << "\nshow_player_names=" << c.value << "\n"; }
    bool namesFlag = !c.namesShown, guildBefore = false, guildAfter = false;
    sf::Image shot;
    sf::Vector2i player;
    bool done = false;
    testing::internal::CaptureStderr();
    const int status = runAppScript(
        {enterOfflineWithTenCellView, [](KivaApplication&) { return true; }, [](KivaApplication&) { return true; },
         [&](KivaApplication& app) {
             namesFlag = getShowPlayerNames();
             player = playerPixel(app);
             shot = screenshot(app, std::string("flag_words_") + c.name + ".png");
             guildBefore = getShowGuildNames();
             altCombination(app, sf::Keyboard::G, 'g');
             guildAfter = getShowGuildNames();
             return true;
         }},
        600, &done);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(namesFlag, c.namesShown);
    if (c.namesShown) {
        EXPECT_GT(nameTagPixels(shot, player), 20);
    } else {
        EXPECT_EQ(nameTagPixels(shot, player), 0);
    }
    EXPECT_NE(guildBefore, guildAfter) << "the save was not asked for";
    const std::string saved = readText(file);
    EXPECT_NE(valuesOf(saved, "show_guild_names"), std::vector<std::string>{}) << saved;
    const std::vector<std::string> values = valuesOf(saved, "show_player_names");
    ASSERT_FALSE(values.empty()) << saved;
    EXPECT_EQ(values.back(), c.written) << saved;
    const std::string line = std::string("show_player_names=") + c.value;
    std::size_t said = 0;
    for (std::size_t at = err.find(line); at != std::string::npos; at = err.find(line, at + 1)) ++said;
    EXPECT_EQ(said, c.said ? 1u : 0u) << err;
}

INSTANTIATE_TEST_SUITE_P(
    FlagWords, FlagWords,
    ::testing::Values(FlagLine{"yes", "yes", true, "1", false}, FlagLine{"True", "True", true, "1", false},
                      FlagLine{"ON", "ON", true, "1", false}, FlagLine{"no", "no", false, "0", false},
                      FlagLine{"False", "False", false, "0", false}, FlagLine{"off", "off", false, "0", false},
                      FlagLine{"zero", "0", false, "0", false}, FlagLine{"two", "2", true, "1", false},
                      FlagLine{"garbage", "maybe", true, "maybe", true}, FlagLine{"empty", "", true, "", true}),
    [](const ::testing::TestParamInfo<FlagLine>& info) { return info.param.name; });

}  // namespace

namespace {

class FlagSetByPlayer : public DemoRootAppTest {};

// The unreadable line stands as the file's last line of its key; the player
// turns the names off and on again with Alt+N. The file then holds the
// player's value where the line stood, every other byte as the first save
// left it, and the next start reads the line without a word about it.
TEST_F(FlagSetByPlayer, AnUnreadableLineTakesThePlayersValueOnceThePlayerSetsTheFlag) {
    const std::filesystem::path file = root->path() / "client_settings.cfg";
    { std::ofstream(file, std::ios::binary | std::ios::app) << "\nshow_player_names=maybe\n"; }
    std::string afterOff, afterOn;
    bool namesOn = false;
    bool done = false;
    testing::internal::CaptureStderr();
    int status = runAppScript({enterOfflineWithTenCellView, [](KivaApplication&) { return true; },
                               [](KivaApplication& app) {
                                   altCombination(app, sf::Keyboard::N, 'n');
                                   return true;
                               },
                               [&](KivaApplication& app) {
                                   afterOff = readText(file);
                                   altCombination(app, sf::Keyboard::N, 'n');
                                   return true;
                               },
                               [&](KivaApplication&) {
                                   afterOn = readText(file);
                                   namesOn = getShowPlayerNames();
                                   return true;
                               }},
                              600, &done);
    (void)testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_TRUE(namesOn);
    EXPECT_EQ(valuesOf(afterOff, "show_player_names"), std::vector<std::string>{"0"}) << afterOff;
    std::string expected = afterOff;
    const std::string offLine = "show_player_names=0";
    if (const std::size_t at = expected.find(offLine); at != std::string::npos)
        expected.replace(at, offLine.size(), "show_player_names=1");
    EXPECT_EQ(afterOn, expected);

    resetSettingsToDefaults();
    done = false;
    testing::internal::CaptureStderr();
    status = runAppScript({enterOfflineWithTenCellView, [](KivaApplication&) { return true; }}, 600, &done);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    EXPECT_EQ(err.find("show_player_names"), std::string::npos) << err;
    EXPECT_TRUE(getShowPlayerNames());
}

}  // namespace
