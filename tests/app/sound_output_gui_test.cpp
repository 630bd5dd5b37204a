// The audio output opened at start-up, off the frame loop: it is open before
// the first sound, and the first press on the side panel's bag button still
// plays the click once and shows the bag with its items.
#include "demo/demo_registry.hpp"
#include "world/character_items.hpp"
#include "world/sound_bank.hpp"

#include "app_script.hpp"

#include <dlfcn.h>

namespace tavri::test {
namespace {

constexpr int kButtonSound = 5;

// The audio library's current context, as the library itself reports it:
// there is one once its output is open.
bool audioContextCurrent() {
    void* lib = dlopen("libopenal.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!lib) return false;
    using CurrentContext = void* (*)();
    const auto current = reinterpret_cast<CurrentContext>(dlsym(lib, "alcGetCurrentContext"));
    return current && current() != nullptr;
}

// Pixels that differ between two equal-sized areas of an image.
int differingPixels(const sf::Image& image, sf::IntRect a, sf::IntRect b) {
    int differ = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!near(image.getPixel(static_cast<unsigned>(a.left + x), static_cast<unsigned>(a.top + y)),
                      image.getPixel(static_cast<unsigned>(b.left + x), static_cast<unsigned>(b.top + y))))
                ++differ;
    return differ;
}

class SoundOutput : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
};

TEST_F(SoundOutput, OpenBeforeTheFirstSoundAndTheFirstBagOpeningShowsItsItems) {
    bool openedAhead = false, contextBefore = false, bagOpened = false;
    int startsBefore = -1, startsAfter = -1, occupied = -1, empty = -1, differ = -1;
    std::vector<AppStep> steps = {
        enterOfflineWithTenCellView,
        [&](KivaApplication&) {
            startsBefore = soundStartCount(kButtonSound);
            openedAhead = soundOutputOpenedAhead();
            contextBefore = audioContextCurrent();
            return true;
        },
        [&](KivaApplication& app) {
            const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_bag");
            pressAt(app, at.x, at.y);
            bagOpened = isWindowOpen(app.runtime, "bag");
            startsAfter = soundStartCount(kButtonSound);
            return true;
        },
        [&](KivaApplication& app) {
            // The frame that drew the bag first: an occupied cell against an empty one.
            for (int i = 0; i < 30; ++i) {
                const bool held = itemSlotOccupied(app.playerItems.bag[static_cast<std::size_t>(i)]);
                if (held && occupied < 0) occupied = i;
                if (!held) empty = i;
            }
            if (occupied < 0 || empty < 0) return true;
            const sf::FloatRect grid = zoneRectOf(app, "bag", "bag_items");
            const int w = static_cast<int>(grid.width / 6.f), h = static_cast<int>(grid.height / 5.f);
            const auto cell = [&](int i) {
                return sf::IntRect(static_cast<int>(grid.left) + (i % 6) * w + 4,
                                   static_cast<int>(grid.top) + (i / 6) * h + 4, w - 8, h - 8);
            };
            differ = differingPixels(screenshot(app, "sound_output_bag.png"), cell(occupied), cell(empty));
            return true;
        }};
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 600, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(startsBefore, 0);
    EXPECT_TRUE(openedAhead);
    EXPECT_TRUE(contextBefore) << "the audio output was not open before the first sound";
    EXPECT_TRUE(bagOpened);
    EXPECT_EQ(startsAfter, 1) << "the bag button's click sound";
    ASSERT_GE(occupied, 0) << "the offline bag holds no item";
    ASSERT_GE(empty, 0);
    EXPECT_GT(differ, 40) << "the occupied cell " << occupied << " looks like the empty cell " << empty;
}

}  // namespace
}  // namespace tavri::test
