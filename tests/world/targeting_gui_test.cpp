/*
 * Checks which cursor is picked for the cell under the pointer, and that choosing one sets it on a
 * real window. Each test first calls writeCursors, which writes the images into a temporary root
 * and loads them into the store and the cursor set. The pick then depends on which slots are
 * filled, what the snapshot and map hold around the cell, and the two flags.
 */
#include "world/targeting.hpp"

#include "support/temp_dir.hpp"
#include "world/map_file.hpp"
#include "world/texture_store.hpp"
#include "world/world_snapshot.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Window.hpp>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

KivaVrEntity at(int id, int x, int y) {
    KivaVrEntity e;
    e.id = id;
    e.tileX = x;
    e.tileY = y;
    return e;
}

// A data root with the cursor images except the ones named missing.
struct CursorRoot : ::testing::Test {
    tavri::test::TempDir root;
    KivaTextureStore store;
    KivaCursorSet cursors;

    void writeCursors(std::initializer_list<const char*> missing) {
        const auto dir = root.path() / "tga" / "menuimg";
        std::filesystem::create_directories(dir);
        for (const char* name : {"Pickup", "Gomap", "Talk", "Use", "See", "Attack"}) {
            bool skip = false;
            // Compared as strings, since two pointers to equal text need not be equal.
            for (const char* m : missing) skip = skip || std::string(m) == name;
            if (skip) continue;
            sf::Image image;
            image.create(16, 16, sf::Color(200, 40, 40, 255));
            ASSERT_TRUE(image.saveToFile((dir / (std::string(name) + "_CURS.tga")).string()));
        }
        initTextureStore(store, root.path());
        // Loading succeeds even when some images were left out; their slots stay null.
        ASSERT_TRUE(loadCursors(cursors, store));
    }
};

TEST_F(CursorRoot, ChainPicksTheFirstCheckWhoseImageExists) {
    writeCursors({});
    KivaWorldSnapshot s;
    KivaVrEntity exitMarker = at(-1, 5, 5);
    exitMarker.isExitMarker = true;
    KivaVrEntity npc = at(-1, 7, 7);
    npc.isNpcMarker = true;
    s.entities = {exitMarker, npc, at(2005, 9, 12)};
    s.groundItems.push_back({5, 5, 3});
    KivaMap map;
    map.signs.push_back({"", "", 3, 3});

    // top is the first map row in view, so y - top is the pointer's row: (9, 12) with top 11 is
    // row 1, with top 0 it is row 12.
    auto pick = [&](int x, int y, int top, bool active = true, bool use = false) {
        return pickCursorKind(cursors, s, &map, x, y, top, 15, active, use);
    };
    EXPECT_EQ(pick(5, 5, 0), KivaCursorKind::Gomap);  // exit over an item
    EXPECT_EQ(pick(3, 3, 0), KivaCursorKind::See);
    EXPECT_EQ(pick(9, 11, 0), KivaCursorKind::Attack);   // just above the monster
    EXPECT_EQ(pick(9, 12, 0), KivaCursorKind::Arrow);    // its own cell, low in the view
    EXPECT_EQ(pick(9, 12, 11), KivaCursorKind::Attack);  // its own cell, second row
    EXPECT_EQ(pick(7, 7, 0), KivaCursorKind::Talk);
    EXPECT_EQ(pick(1, 1, 0), KivaCursorKind::Arrow);
    // The same empty cell as above: the use flag alone turns the arrow into Use.
    EXPECT_EQ(pick(1, 1, 0, true, true), KivaCursorKind::Use);
    EXPECT_EQ(pick(5, 5, 0, false, true), KivaCursorKind::Arrow);  // not active
}

TEST_F(CursorRoot, MissingImagesLeaveTheirSlotEmptyAndTheChainGoesOn) {
    writeCursors({"Gomap", "Use"});
    EXPECT_EQ(cursors.gomap, nullptr);
    EXPECT_EQ(cursors.use, nullptr);
    EXPECT_NE(cursors.pickup, nullptr);
    KivaWorldSnapshot s;
    KivaVrEntity exitMarker = at(-1, 5, 5);
    exitMarker.isExitMarker = true;
    s.entities = {exitMarker};
    s.groundItems.push_back({5, 5, 3});
    // The exit would come first, but its slot is null, so the item on the same cell is picked.
    EXPECT_EQ(pickCursorKind(cursors, s, nullptr, 5, 5, 0, 15, true, false), KivaCursorKind::Pickup);
    EXPECT_EQ(pickCursorKind(cursors, s, nullptr, 5, 5, 0, 15, true, true), KivaCursorKind::Pickup);

    // A path that leaves the data root is never read.
    EXPECT_EQ(loadCursorImage(store, "../outside.tga"), nullptr);
}

TEST_F(CursorRoot, ChoosingShowsTheCursorAndTellsTheInterface) {
    writeCursors({});
    int shown = 0;
    // The hook holds a reference to the local counter, so it has to be removed before the test
    // returns.
    setCursorShownHook([&] { ++shown; });
    sf::Window window(sf::VideoMode(200, 150), "cursor");
    KivaWorldSnapshot s;
    chooseCursor(cursors, window, s, nullptr, 1, 1, 0, 15, true, false);
    EXPECT_EQ(shown, 1);

    KivaCursorSet none;  // nothing to show: the window is left alone
    chooseCursor(none, window, s, nullptr, 1, 1, 0, 15, true, false);
    EXPECT_EQ(shown, 1);
    setCursorShownHook(nullptr);
}

}  // namespace
