// A profile file changed outside the client while the title is shown: the
// title's list, the game's window and the interface editor follow the file
// as it now is, however it was replaced (in place or renamed over, its size
// and time kept or not), and leaving the editor keeps the change.
#include "app/title_screen.hpp"
#include "demo/demo_registry.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/runtime/runtime.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace tavri::test;

namespace {

// How a changed profile lands on the disk.
enum class Replace {
    inPlaceTimeKept,  // written over, its time set back (cp -p onto the file)
    renamedTimeKept,  // a new file renamed over it with the old time (rsync -t, an unpacked archive)
    editedBySize,     // an editor's save: another size, a new time
};

struct ReplaceCase {
    const char* name;
    Replace how;
    int designW;  // the new design size
    int designH;
};

const ReplaceCase kReplaceCases[] = {
    {"InPlaceWithItsSizeAndTimeKept", Replace::inPlaceTimeKept, 1200, 700},
    {"RenamedOverWithItsSizeAndTimeKept", Replace::renamedTimeKept, 1200, 700},
    {"EditedToAnotherSize", Replace::editedBySize, 960, 640},
};

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class ProfileRereadTest : public DemoRootAppTest, public ::testing::WithParamInterface<ReplaceCase> {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        file = interfaceProfileDir(root->path()) / "demo.ui";
    }

    // The demo profile changed by hand to the row's design size, the way
    // the row says; returns the new bytes.
    std::string changeByHand() {
        const ReplaceCase& c = GetParam();
        const std::string before = readFileText(file);
        std::string after = replaced(before, "\ndesign_w=1600\n", "\ndesign_w=" + std::to_string(c.designW) + "\n");
        after = replaced(after, "\ndesign_h=900\n", "\ndesign_h=" + std::to_string(c.designH) + "\n");
        if (c.how != Replace::editedBySize) {
            EXPECT_EQ(after.size(), before.size());
        }
        const fs::file_time_type written = fs::last_write_time(file);
        if (c.how == Replace::renamedTimeKept) {
            const fs::path fresh = file.parent_path() / "demo.ui.unpacked";
            writeBytes(fresh, after);
            fs::last_write_time(fresh, written);
            fs::rename(fresh, file);
        } else {
            writeBytes(file, after);
            if (c.how == Replace::inPlaceTimeKept) fs::last_write_time(file, written);
        }
        return after;
    }

    fs::path file;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) { *out << c.name; }

std::string caseName(const ::testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Replacements, ProfileRereadTest, ::testing::ValuesIn(kReplaceCases), caseName);

// The title's list gives the new design size, and the game's window takes it.
TEST_P(ProfileRereadTest, TheTitleAndTheGamesWindowFollowTheFileAsItNowIs) {
    const ReplaceCase& c = GetParam();
    const std::string newSize = std::to_string(c.designW) + "x" + std::to_string(c.designH);
    std::vector<std::string> drawn;
    bool done = false;
    const int status =
        runAppScript({[&](KivaApplication& app) {
                          if (!app.mapImagesReady) return false;
                          EXPECT_EQ(app.runtime.profileName, "demo");
                          // The title has read the headers for its list.
                          pressAt(app, 530, 92);  // the profile box
                          EXPECT_TRUE(app.signIn.profileList.open);
                          pressAt(app, 20, 20);  // closes it
                          changeByHand();
                          return true;
                      },
                      [&](KivaApplication& app) {
                          recordDrawnTexts(app, drawn);
                          pressAt(app, 530, 92);
                          EXPECT_TRUE(app.signIn.profileList.open);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          bool shown = false;
                          for (const std::string& d : drawn) shown = shown || d.find(newSize) != std::string::npos;
                          EXPECT_TRUE(shown) << "no row of the list gives " << newSize;
                          pressAt(app, 20, 20);
                          pressKey(app, sf::Keyboard::Num1);  // empty fields: the offline game
                          EXPECT_TRUE(app.inGame);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          EXPECT_EQ(app.runtime.profile.header.design_w, c.designW);
                          EXPECT_EQ(app.window->getSize(),
                                    sf::Vector2u(static_cast<unsigned>(c.designW), static_cast<unsigned>(c.designH)));
                          done = true;
                          return true;
                      }},
                     300);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

// The editor opens on the file as it now is, so leaving it with no edit
// leaves the hand edit in the file byte for byte.
TEST_P(ProfileRereadTest, TheInterfaceEditorOpensOnTheFileAsItNowIsAndLeavingKeepsIt) {
    const ReplaceCase& c = GetParam();
    std::string byHand;
    bool done = false;
    const int status = runAppScript({[&](KivaApplication& app) {
                                         if (!app.mapImagesReady) return false;
                                         EXPECT_EQ(app.runtime.profileName, "demo");
                                         byHand = changeByHand();
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         pressAt(app, static_cast<int>(kTitleUiEditorRect.left + 20.f),
                                                 static_cast<int>(kTitleUiEditorRect.top + 20.f));
                                         EXPECT_TRUE(app.uiEditor.active);
                                         EXPECT_EQ(app.runtime.profileName, "demo");
                                         EXPECT_EQ(app.runtime.profile.header.design_w, c.designW);
                                         EXPECT_EQ(app.runtime.profile.header.design_h, c.designH);
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         pressKey(app, sf::Keyboard::Escape);  // leaves the editor
                                         EXPECT_FALSE(app.uiEditor.active);
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         EXPECT_EQ(app.screen, 0);
                                         EXPECT_FALSE(app.inGame);
                                         done = true;
                                         return true;
                                     }},
                                    300);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    EXPECT_TRUE(readFileText(file) == byHand) << "the hand edit was written over";
}

// A profile in another form than the writer's (comments by hand): the
// client keeps the text it read as what the profile holds, so the game's
// entry does not write the profile out again, and the editor opened and
// left with no edit still leaves the file as it is, byte for byte.
class HandWrittenProfileTest : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        file = interfaceProfileDir(root->path()) / "demo.ui";
        byHand = replaced(readFileText(file), "\n[window]\n", "\n# The windows, as laid out by hand.\n[window]\n");
        writeBytes(file, byHand);
    }
    fs::path file;
    std::string byHand;
};

TEST_F(HandWrittenProfileTest, TheGamesEntryKeepsTheTextItRead) {
    bool done = false;
    const int status = runAppScript({[&](KivaApplication& app) {
                                         if (!app.mapImagesReady) return false;
                                         pressKey(app, sf::Keyboard::Num1);  // empty fields: the offline game
                                         EXPECT_TRUE(app.inGame);
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         EXPECT_EQ(app.runtime.profileName, "demo");
                                         EXPECT_TRUE(app.runtime.storedProfileText == byHand)
                                             << "the profile was written out again";
                                         done = true;
                                         return true;
                                     }},
                                    300);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    EXPECT_TRUE(readFileText(file) == byHand);
}

TEST_F(HandWrittenProfileTest, TheInterfaceEditorLeftWithNoEditKeepsTheFile) {
    bool done = false;
    const int status = runAppScript({[&](KivaApplication& app) {
                                         if (!app.mapImagesReady) return false;
                                         pressAt(app, static_cast<int>(kTitleUiEditorRect.left + 20.f),
                                                 static_cast<int>(kTitleUiEditorRect.top + 20.f));
                                         EXPECT_TRUE(app.uiEditor.active);
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         pressKey(app, sf::Keyboard::Escape);  // leaves the editor
                                         EXPECT_FALSE(app.uiEditor.active);
                                         done = true;
                                         return true;
                                     }},
                                    300);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    EXPECT_TRUE(readFileText(file) == byHand) << "the hand-written file was written over";
}

}  // namespace
