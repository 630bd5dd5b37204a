// Whole solves checked against rectangles written once from a reviewed run.
// Set TAVRI_WRITE_GOLDEN=1 to write missing golden files (review them before
// committing); without it a missing or different file fails the test.

#include "ui/model/band_layout.hpp"
#include "ui/model/default_profile.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Beside this source file (the build passes absolute source paths).
std::filesystem::path goldenDir() {
    return std::filesystem::path(TAVRI_SOURCE_DIR_BUILT_IN) / "tests" / "ui_model" / "band_golden";
}

// Three decimals keep smaller float noise out of the text comparison. Very long numbers are cut
// off at the buffer size rather than written past it.
std::string formatRect(const sf::FloatRect& r) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.3f %.3f %.3f %.3f", r.left, r.top, r.width, r.height);
    return buf;
}

// This text is the whole content of a golden file, with windows in the order windowRects is
// iterated. Changing the line format makes the existing files differ.
std::string describe(const KivaUiLayoutResult& out) {
    std::ostringstream s;
    s << "solved " << out.solved << "\n";
    if (out.hasGameArea) s << "[game area] " << formatRect(out.gameArea) << "\n";
    for (const auto& [name, r] : out.windowRects) s << name << " " << formatRect(r) << "\n";
    return s.str();
}

// An existing file is compared byte for byte even with the write variable set, so it must be
// deleted before it can be written anew. FAIL leaves only this function, which has to return void
// for that, and the caller goes on to the next screen size.
void checkGolden(const std::string& name, const KivaUiLayoutResult& out) {
    const std::filesystem::path file = goldenDir() / (name + ".txt");
    const std::string got = describe(out);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        const char* write = std::getenv("TAVRI_WRITE_GOLDEN");
        if (write && std::string(write) == "1") {
            std::filesystem::create_directories(file.parent_path());
            // The temporary stream closes at the end of this statement, so the file is complete
            // before its path is printed.
            std::ofstream(file, std::ios::binary) << got;
            std::printf("wrote %s\n", file.string().c_str());
            return;
        }
        FAIL() << "missing golden file " << file << "; this run gives:\n" << got;
    }
    std::stringstream want;
    want << in.rdbuf();
    EXPECT_EQ(want.str(), got) << "golden " << file;
}

// Finish setting up one window before adding the next, since the list may move its windows as it
// grows and the returned reference would then dangle. Placements 11 to 14 mean left, top, right
// and bottom; 0 leaves the side to the solver.
KivaUiWindowDefinition& add(KivaUiProfile& p, const std::string& name, int placement, float w, float h, int order = 0) {
    KivaUiWindowDefinition& win = p.windows.emplace_back();
    win.system_name = name;
    win.interface_default = true;
    win.placement = static_cast<KivaUiWindowPlacement>(placement);
    win.width = w;
    win.height = h;
    win.order = order;
    return win;
}

KivaUiWindowDefinition& addGame(KivaUiProfile& p) {
    KivaUiWindowDefinition& g = p.windows.emplace_back();
    g.system_name = "game";
    g.type = KivaUiWindowType::game_area;
    g.fixed_x = 260;
    g.fixed_y = 90;
    g.width = 1080;
    g.height = 640;
    return g;
}

// Ranked bands with their own alignments, windows on every side.
KivaUiProfile rankedProfile() {
    KivaUiProfile p;
    KivaUiWindowDefinition& g = addGame(p);
    g.game_pad = {6, 4, 6, 4};
    // The first value is the rank, followed by horizontal and vertical alignment. Top, bottom and
    // right claim places one to three, which leaves the unranked left band to go last.
    p.header.bands[band_top] = {1, KivaUiBandAlign::center, KivaUiBandAlign::start};
    p.header.bands[band_bottom] = {2, KivaUiBandAlign::space, KivaUiBandAlign::end};
    p.header.bands[band_right] = {3, KivaUiBandAlign::start, KivaUiBandAlign::center};
    add(p, "hotbar", 14, 520, 64, 1).band_gap = 4;
    // Order 0 puts chat ahead of hotbar, though it is added later.
    add(p, "chat", 14, 480, 180, 0).autoresize = true;
    add(p, "status", 12, 700, 40);
    add(p, "minimap", 13, 240, 240, 0);
    KivaUiWindowDefinition& party = add(p, "party", 13, 240, 300, 1);
    party.band_flow = KivaUiBandFlow::vertical;
    party.autoresize = true;
    party.max_h = 420;
    // No window of this profile has that name; orderDockedWindows treats such an item as a root.
    add(p, "buffs", 11, 64, 400).band_follow = "nothing_here";
    return p;
}

// Keep-aspect windows stretched inside their slots.
KivaUiProfile keepAspectProfile() {
    KivaUiProfile p;
    addGame(p);
    KivaUiWindowDefinition& map = add(p, "map", 11, 300, 200, 0);
    map.band_flow = KivaUiBandFlow::vertical;
    map.autoresize = map.autoresize_keep_aspect = true;
    KivaUiWindowDefinition& list = add(p, "list", 11, 260, 300, 1);
    list.band_flow = KivaUiBandFlow::vertical;
    list.autoresize = true;
    list.min_h = 150;
    KivaUiWindowDefinition& portrait = add(p, "portrait", 12, 160, 240);
    portrait.autoresize = portrait.autoresize_keep_aspect = true;
    // The maximum lies below the design height of 240, so the limit and the proportion both bear
    // on the result.
    portrait.max_h = 200;
    KivaUiWindowDefinition& banner = add(p, "banner", 12, 600, 100, 1);
    banner.autoresize = banner.autoresize_keep_aspect = true;
    return p;
}

// More windows than the bands can hold; followers, free windows, neighbours.
KivaUiProfile crowdedProfile() {
    KivaUiProfile p;
    KivaUiWindowDefinition& g = addGame(p);
    g.game_pad_mode = KivaUiGamePadMode::window;
    g.game_pad = {0, 0, 0, 30};
    // Widths run from 180 to 270 and add up to 2250, more than the widest screen of 1920. Orders
    // run from 9 down to 0, so the slot added last comes first; slots 0, 4 and 8 stretch, and each
    // gap equals its index.
    for (int i = 0; i < 10; ++i) {
        KivaUiWindowDefinition& w = add(p, "slot" + std::to_string(i), 14, 180 + 10 * i, 70 + (i % 3) * 10, 9 - i);
        w.autoresize = i % 4 == 0;
        w.band_gap = static_cast<float>(i);
    }
    add(p, "tall", 11, 200, 1200).band_flow = KivaUiBandFlow::vertical;
    KivaUiWindowDefinition& free1 = add(p, "free_near_tall", 0, 180, 300);
    // This point lies 230 left of the game area and 30 below it, and the next window's 40 right
    // and 80 above, so for each the solver must choose between two sides.
    free1.fixed_x = 30;
    free1.fixed_y = 760;
    KivaUiWindowDefinition& free2 = add(p, "free_top_right", 0, 220, 90);
    free2.fixed_x = 1380;
    free2.fixed_y = 10;
    KivaUiWindowDefinition& follower = add(p, "follows_slot3", 0, 150, 60);
    // With placement 0 and no position of its own, this window depends on slot3 for its side.
    follower.band_follow = "slot3";
    return p;
}

struct ScreenSize {
    float w, h;
    const char* tag;
};
constexpr ScreenSize kScreens[] = {{1600, 900, "1600x900"}, {1280, 720, "1280x720"}, {1920, 1080, "1920x1080"}};

// The game area's minimum is what a 20 x 11 cell view at 20 px a cell needs.
KivaUiLayoutResult solveAt(const KivaUiProfile& profile, const ScreenSize& s, bool allowBelowMin) {
    KivaUiLayoutRequest r;
    r.profile = &profile;
    r.screenWidth = s.w;
    r.screenHeight = s.h;
    r.minGameWidth = 820;
    r.minGameHeight = 460;
    r.allowBelowMin = allowBelowMin;
    return solveInterfaceLayout(r);
}

void runProfile(const std::string& name, const KivaUiProfile& profile, bool allowBelowMin = false) {
    // Each size has its own file, such as ranked_1600x900.txt, so a new profile name must not
    // clash with one already in use.
    for (const auto& s : kScreens) checkGolden(name + "_" + s.tag, solveAt(profile, s, allowBelowMin));
}

TEST(BandLayoutGolden, BuiltInDefaultProfile) {
    for (const auto& s : kScreens) {
        // The default profile depends on the screen size, so it is built anew for each one and
        // cannot go through runProfile.
        const KivaUiProfile profile =
            buildDefaultInterfaceProfile(static_cast<unsigned>(s.w), static_cast<unsigned>(s.h));
        const KivaUiLayoutResult out = solveAt(profile, s, false);
        // Without this check, a golden file written from an unsolved layout would go on passing.
        EXPECT_TRUE(out.solved);
        checkGolden(std::string("default_") + s.tag, out);
    }
}

TEST(BandLayoutGolden, RankedBands) { runProfile("ranked", rankedProfile()); }
TEST(BandLayoutGolden, KeepAspectSlots) { runProfile("keep_aspect", keepAspectProfile()); }
TEST(BandLayoutGolden, KeepAspectSlotsBelowMinimum) { runProfile("keep_aspect_below_min", keepAspectProfile(), true); }
TEST(BandLayoutGolden, CrowdedBands) { runProfile("crowded", crowdedProfile()); }

}  // namespace
