// The bag of the demo profile as the running client draws it: stack counts,
// rarity dots and a slot dimmed while it is offered on the showcase.
#include "demo/demo_registry.hpp"
#include "world/item_instance.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace tavri::test;

namespace {

// The grid is cut into 6 columns and 5 rows, so slots 0 to 29 have a cell. Both numbers must match
// what the bag zone draws, or the measured rectangles land on the wrong items.
constexpr int kColumns = 6;
constexpr int kRows = 5;

class ItemCellsAppTest : public DemoRootAppTest {
protected:
    // The base SetUp runs first because the interface selection is written below root. A failed
    // ASSERT here makes gtest skip the test body.
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
};

// Takes index, count and rarity in that order and leaves the present flags alone, which is what
// separates an ordinary item from money() below.
KivaItemInstance item(int index, int count, int rarity) {
    KivaItemInstance i;
    i.StdIdx = index;
    i.Count = count;
    i.Rarity = rarity;
    return i;
}

// Money is index 0 with its count property flagged as present; the flag is set by hand because
// item() does not set it.
KivaItemInstance money(int count) {
    KivaItemInstance i = item(0, count, 2);
    i.present[kItemPropCount] = true;
    return i;
}

// Takes logical coordinates and scales them to the window's real pixels: with a window 1600 wide
// and a logical width of 800, x = 10 reads column 20. Fractions are cut off. getPixel does not
// check its coordinates, so the point must lie inside the picture.
sf::Color pixelAt(const KivaApplication& app, const sf::Image& image, float x, float y) {
    const sf::Vector2u window = app.window->getSize();
    const sf::Vector2u logical = logicalTargetSize(*app.window);
    return image.getPixel(static_cast<unsigned>(x * static_cast<float>(window.x) / static_cast<float>(logical.x)),
                          static_cast<unsigned>(y * static_cast<float>(window.y) / static_cast<float>(logical.y)));
}

struct Cells {
    sf::FloatRect grid;
    // Slots run row by row: slot 7 is column 7 % 6 = 1 and row 7 / 6 = 1, so in a 300 by 250 grid
    // its cell starts 50 right and 50 down from the grid's corner. The slot is not range-checked.
    sf::FloatRect at(int slot) const {
        const float w = grid.width / kColumns, h = grid.height / kRows;
        return {grid.left + w * static_cast<float>(slot % kColumns), grid.top + h * static_cast<float>(slot / kColumns),
                w, h};
    }
};

// Pixels of the count label's colour in the cell's bottom right, below the
// sprite's square (inset 6), so the sprite never counts.
int labelPixels(const KivaApplication& app, const sf::Image& image, const sf::FloatRect& cell) {
    // The sprite is a square as wide as the cell's shorter side less 12. In a cell 50 wide and 64
    // high it ends 6 + 50 - 12 = 44 below the top, so the scan covers rows 45 to 62.
    const float spriteBottom = cell.top + 6.f + std::min(cell.width, cell.height) - 12.f;
    int n = 0;
    for (float y = spriteBottom + 1.f; y < cell.top + cell.height - 1.f; y += 1.f)
        for (float x = cell.left + cell.width * 0.6f; x < cell.left + cell.width - 1.f; x += 1.f) {
            const sf::Color c = pixelAt(app, image, x, y);
            // Accepts a bright, yellowish pixel: (230, 210, 150) passes, while pure white fails
            // because its red is not more than 25 above its blue.
            if (c.r > 150 && c.g > 140 && c.r > c.b + 25) ++n;
        }
    return n;
}

// The channels are added as int, so the sum runs from 0 to 765 without wrapping at 255.
int brightness(sf::Color c) { return c.r + c.g + c.b; }

// Filled by the script's last step and judged after the client has ended, so a failed expectation
// does not cut the run short.
struct Seen {
    int moneyLabel = 0, singleLabel = 0, stackLabel = 0;
    sf::Color rareDot, plainDot, plainBare;
    int dimmed = 0, undimmed = 0;
};

TEST_F(ItemCellsAppTest, BagShowsCountsRarityDotsAndTheDimmedShowcaseSlot) {
    Seen seen;
    bool done = false;
    const int status = runAppScript({[](KivaApplication& app) {
                                         pressKey(app, sf::Keyboard::Num1);  // play offline
                                         return true;
                                     },
                                     [](KivaApplication& app) {
                                         // Returning false keeps the script on this step until the
                                         // key press above has brought the client into the game.
                                         if (!app.inGame) return false;
                                         auto& bag = app.playerItems.bag;
                                         // The slots differ in one respect at a time: 0 and 1 both
                                         // hold a single piece but only 0 is money, 2 has the
                                         // higher rarity, 3 has a count of 5, and 4 repeats slot 1
                                         // so that only the showcase can make them look different.
                                         bag[0] = money(1);
                                         bag[1] = item(1, 1, 2);
                                         bag[2] = item(2, 1, 3);
                                         bag[3] = item(3, 5, 2);
                                         bag[4] = item(1, 1, 2);
                                         // The own showcase offers bag slot 4.
                                         app.uiDrawHooks.bagSlotOnShowcase = [](int slot) { return slot == 4; };
                                         return openRuntimeWindow(app.runtime, findWindowIndex(app.runtime, "bag"),
                                                                  std::nullopt, true, true);
                                     },
                                     [](KivaApplication& app) {
                                         // The items and the showcase hook were set directly, so
                                         // the change is reported by hand. The empty step that
                                         // follows keeps the screenshot out of the step that
                                         // reports it.
                                         markUiChanged(app.runtime, 3);
                                         return true;
                                     },
                                     [](KivaApplication&) { return true; },
                                     [&](KivaApplication& app) {
                                         const sf::Image shot = screenshot(app, "item_cells.png");
                                         const Cells cells{zoneRectOf(app, "bag", "bag_items")};
                                         seen.moneyLabel = labelPixels(app, shot, cells.at(0));
                                         seen.singleLabel = labelPixels(app, shot, cells.at(1));
                                         seen.stackLabel = labelPixels(app, shot, cells.at(3));
                                         // The dot's centre, and a bare spot left of the sprite.
                                         auto dot = [&](int slot) {
                                             const sf::FloatRect r = cells.at(slot);
                                             // The sample point is 5 in from the left and 5 up
                                             // from the bottom: (105, 245) for a 50 by 50 cell at
                                             // (100, 200).
                                             return pixelAt(app, shot, r.left + 5.f, r.top + r.height - 5.f);
                                         };
                                         auto bare = [&](int slot) {
                                             const sf::FloatRect r = cells.at(slot);
                                             // Only 3 in from the left edge, so the point stays
                                             // clear of the sprite, which is inset by 6.
                                             return pixelAt(app, shot, r.left + 3.f, r.top + r.height * 0.5f);
                                         };
                                         seen.rareDot = dot(2);
                                         seen.plainDot = dot(1);
                                         seen.plainBare = bare(1);
                                         // Slots 4 and 1 hold the same item and are sampled at the
                                         // same relative spot. The check below asks for less than
                                         // 80 percent in whole numbers: against 300 undimmed, 239
                                         // passes and 240 does not.
                                         seen.dimmed = brightness(bare(4));
                                         seen.undimmed = brightness(bare(1));
                                         return true;
                                     }},
                                    900, &done);
    EXPECT_EQ(status, 0);
    // Stops here if the script did not finish, since seen would then still hold its starting
    // values and the checks below would mislead.
    ASSERT_TRUE(done);
    // Counts: money shows even 1, another item only above 1.
    EXPECT_GT(seen.moneyLabel, 2);
    EXPECT_EQ(seen.singleLabel, 0);
    EXPECT_GT(seen.stackLabel, 2);
    // Rarity 3 has the green dot, rarity 2 none.
    EXPECT_TRUE(near(seen.rareDot, sf::Color(0, 195, 0), 40))
        << int(seen.rareDot.r) << "," << int(seen.rareDot.g) << "," << int(seen.rareDot.b);
    // Without a dot, the dot's place must look like the bare cell, so it is compared with a sample
    // from the same cell and not with a fixed colour.
    EXPECT_TRUE(near(seen.plainDot, seen.plainBare, 12));
    // The showcase slot is darker than the same item elsewhere.
    EXPECT_LT(seen.dimmed * 10, seen.undimmed * 8) << seen.dimmed << " vs " << seen.undimmed;
}

// A right click on a bag cell opens the item viewer with that cell's item.
TEST_F(ItemCellsAppTest, BagCellOpensTheItemViewerWithItsItem) {
    // Copied out of the runtime window, because the checks run after runAppScript has returned.
    std::optional<KivaItemInstance> shown;
    bool viewerOpen = false;
    bool done = false;
    const int status = runAppScript(
        {[](KivaApplication& app) {
             pressKey(app, sf::Keyboard::Num1);
             return true;
         },
         [](KivaApplication& app) {
             if (!app.inGame) return false;
             // Slot 7 lies in the second row and second column, so a mix-up of rows and columns
             // would hit another cell. Index 2, count 4 and rarity 3 all differ, which shows up
             // swapped fields.
             app.playerItems.bag[7] = item(2, 4, 3);
             KivaUiWindowDefinition viewer;
             viewer.system_name = "viewer";
             viewer.type = KivaUiWindowType::item_viewer;
             viewer.width = 200;
             viewer.height = 120;
             // Added before the loop takes references into the same vector, as push_back may move
             // its elements.
             app.runtime.profile.windows.push_back(viewer);
             for (KivaUiWindowDefinition& w : app.runtime.profile.windows)
                 if (w.system_name == "bag")
                     for (KivaUiZoneDefinition& z : w.zones)
                         if (z.system_name == "bag_items") {
                             KivaUiClickBinding open;
                             open.mouse = KivaUiMouseButton::right;
                             open.act.open_window = "viewer";
                             z.clicks.push_back(open);
                         }
             // The rebuild comes after both profile edits, and the bag's index is looked up only
             // after the rebuild.
             rebuildRuntimeWindows(app.runtime);
             return openRuntimeWindow(app.runtime, findWindowIndex(app.runtime, "bag"), std::nullopt, true, true);
         },
         [](KivaApplication&) { return true; },
         [](KivaApplication& app) {
             const sf::FloatRect grid = zoneRectOf(app, "bag", "bag_items");
             const sf::FloatRect cell = Cells{grid}.at(7);
             rightClickAt(app, static_cast<int>(cell.left + cell.width / 2.f),
                          static_cast<int>(cell.top + cell.height / 2.f));
             return true;
         },
         [&](KivaApplication& app) {
             const int index = findWindowIndex(app.runtime, "viewer");
             // Ends the script instead of waiting when the viewer has no runtime window;
             // viewerOpen stays false and fails the check below.
             if (index < 0) return true;
             const KivaUiRuntimeWindow& w = app.runtime.windows[static_cast<std::size_t>(index)];
             viewerOpen = w.open;
             shown = w.item;
             return true;
         }},
        600, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_TRUE(viewerOpen);
    // Guards the dereferences that follow: an open viewer without an item stops the test here.
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->StdIdx, 2);
    EXPECT_EQ(shown->Count, 4);
    EXPECT_EQ(shown->Rarity, 3);
}

}  // namespace
