// Demo map art: the map images of tga/mapimg with their size table, the
// image groups of GROUPS.DAT (an animated water group, an oak tree group with
// a shadow-mix label, a labelled three-piece birch, the four-part fir) and TABS.DAT, whose tab 4 names the pine group.
#include "demo/demo_draw.hpp"
#include "demo/demo_map_art.hpp"
#include "demo/demo_registry.hpp"
#include "demo/demo_terrain.hpp"
#include "demo/demo_util.hpp"

#include <cmath>

namespace {

using namespace tavri::demo;

// Covers 20 to 22 and 24 to 27; 23 belongs to neither tree. The oaks and the pine are left out
// because drawMapImage draws them in its own switch.
bool isTreeArt(int n) { return (n >= kImgBirchTrunk && n <= kImgBirchShadow) || (n >= kImgFir && n < kImgFir + 4); }

constexpr float kPi = 3.14159265f;

// Leaves as overlapping shaded clusters around a centre, with single lighter
// and darker leaves sprinkled over them.
void leafCrown(sf::Image& img, float cx, float cy, float rx, float ry, sf::Color leaf, int seed, int clusters) {
    for (int k = 0; k < clusters; ++k) {
        // One noise value gives the angle and another the distance. The square root spreads the
        // cluster centres over the area instead of crowding them in the middle: noise 64 gives a
        // distance of about 0.5, not 0.25.
        const float a = noiseAt(k, 0, seed) / 255.f * 2 * kPi, d = std::sqrt(noiseAt(k, 1, seed) / 255.f);
        const float r = 0.28f + 0.16f * noiseAt(k, 2, seed) / 255.f;
        // Centres stay within 0.72 of the crown's radii. With the largest cluster, 0.44 of the
        // radius, leaves can reach about 1.16 times rx, so leave a little room beyond the nominal
        // ellipse.
        const float x = cx + std::cos(a) * d * rx * 0.72f, y = cy + std::sin(a) * d * ry * 0.72f;
        shadedEllipse(img, x, y, rx * r, ry * r * 0.9f, scaled(leaf, 0.9f + 0.2f * noiseAt(k, 3, seed) / 255.f));
    }
    const int w = static_cast<int>(img.getSize().x), h = static_cast<int>(img.getSize().y);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const sf::Color c = img.getPixel(x, y);
            // The scan covers the whole image, so colour tells leaves from wood: oak bark (96, 64,
            // 38) has less green than red and is passed over. A crown colour whose green is not at
            // least 20 above its red would get no single leaves.
            if (c.a != 255 || c.g < c.r + 20) continue;  // leaves only
            // The shifted seed keeps this pattern apart from the cluster noise. The two ranges do
            // not meet, so a pixel is lightened or darkened, not both.
            const int n = noiseAt(x, y, seed + 7);
            if (n > 238) img.setPixel(x, y, scaled(c, 1.25f));
            if (n < 16) img.setPixel(x, y, scaled(c, 0.7f));
        }
}

// The bottom argument is a y coordinate, not a height. The right third is darkened and the left
// column lightened, to match the light from the left in conifer.
void trunk(sf::Image& img, int x, int top, int w, int bottom, sf::Color bark) {
    fillRect(img, x, top, w, bottom - top, bark);
    fillRect(img, x + w - w / 3, top, w / 3, bottom - top, scaled(bark, 0.7f));
    fillRect(img, x, top, 1, bottom - top, scaled(bark, 1.2f));
    // Bark marks every five rows, shifted by y % 3: from top = 46 they fall on y = 48, 53 and 58
    // with shifts 0, 2 and 1. A mark can reach column x + 4, so the trunk has to be at least 5
    // wide to hold it.
    for (int y = top + 2; y < bottom; y += 5) fillRect(img, x + 1 + (y % 3), y, 2, 1, scaled(bark, 0.6f));
    fillRect(img, x - 2, bottom - 2, w + 4, 2, scaled(bark, 0.85f));  // roots
}

// A jagged cone of branches: each tier wider than the one above, its edge
// broken by needles, lit from the left.
void conifer(sf::Image& img, float cx, float top, float height, float width, int tiers, sf::Color needles, int seed) {
    const float tierHeight = height / tiers;
    for (int t = 0; t < tiers; ++t) {
        // Tiers start 0.82 of a tier apart, so each hides the narrow top of the next. For the big
        // fir a tier is 30 high, and the sixth starts at 8 + 5 * 24.6 = 131 and covers rows 131 to
        // 160, meeting the trunk that begins at 160. Its half width is 75, against about 34 for
        // the first.
        const float y0 = top + t * tierHeight * 0.82f, half = width * (0.35f + 0.65f * (t + 1) / tiers) / 2;
        for (int row = 0; row < static_cast<int>(tierHeight); ++row) {
            const float y = y0 + row;
            const float reach = half * (row + 1) / tierHeight;
            // The margin of 2 on both sides leaves room for the ragged edge, which can push the
            // outline out by 2 * 0.8 = 1.6 pixels.
            for (int x = static_cast<int>(cx - reach - 2); x <= static_cast<int>(cx + reach + 2); ++x) {
                const float jag = (noiseAt(x, static_cast<int>(y), seed) % 5) - 2.f;
                const float dx = x + 0.5f - cx;
                if (std::fabs(dx) > reach + jag * 0.8f) continue;
                float f = dx < -reach * 0.35f ? 1.15f : dx > reach * 0.3f ? 0.72f : 0.95f;
                if (row > tierHeight - 3) f *= 0.8f;  // the shaded underside of the tier
                // Uses another seed than the edge noise, so the bright needles do not follow the
                // notches in the outline.
                if (noiseAt(x, static_cast<int>(y), seed + 3) > 240) f *= 1.25f;
                blendPixel(img, x, static_cast<int>(y), scaled(needles, f));
            }
        }
    }
}

// The big fir, 200 x 200, cut into its quarter `part` (0 to 3, row by row).
sf::Image drawFirPart(int part) {
    // The whole tree is drawn again for every part. All noise comes from fixed seeds, so the four
    // calls give the same picture and the quarters join without a seam.
    sf::Image whole;
    whole.create(200, 200, sf::Color::Transparent);
    // The ground shadow comes first so that the trunk and branches cover it.
    blendEllipse(whole, 108, 194, 46, 7, sf::Color(0, 0, 0, 70));
    trunk(whole, 94, 160, 12, 198, sf::Color(98, 64, 36));
    conifer(whole, 100, 8, 180, 150, 6, sf::Color(30, 96, 58), 24);
    for (int k = 0; k < 12; ++k)  // snow on a few branch tips
        fillRect(whole, 50 + noiseAt(k, 0, 24) % 100, 40 + noiseAt(k, 1, 24) % 110, 3, 1, sf::Color(236, 242, 246));
    sf::Image img;
    img.create(100, 100, sf::Color::Transparent);
    // Part 1 is the top right quarter and part 2 the bottom left. The demo map places the parts in
    // the same order, 5 cells apart, which is 100 pixels at 20 a cell.
    img.copy(whole, 0, 0, sf::IntRect((part % 2) * 100, (part / 2) * 100, 100, 100));
    return img;
}

// Expects a number that isTreeArt accepts: anything from kImgFir up is taken as a fir part, and
// any other number that is not the trunk or crown becomes the shadow piece.
sf::Image drawTreeArt(int n, int& w, int& h) {
    sf::Image img;
    if (n >= kImgFir) {
        w = h = 100;
        return drawFirPart(n - kImgFir);
    }
    w = 40;
    h = n == kImgBirchCrown ? 100 : n == kImgBirchTrunk ? 40 : 20;
    img.create(static_cast<unsigned>(w), static_cast<unsigned>(h), sf::Color::Transparent);
    const sf::Color shadow(70, 70, 70, 150);
    if (n == kImgBirchTrunk) {
        fillEllipse(img, 22, 37, 8.f, 3.f, shadow);  // where the trunk meets the ground
        fillRect(img, 16, 0, 8, 40, sf::Color(214, 208, 190));
        fillRect(img, 22, 0, 2, 40, sf::Color(170, 164, 150));
        for (int y = 3; y < 40; y += 7) fillRect(img, 17 + (y % 3), y, 4, 2, sf::Color(50, 44, 40));
        fillRect(img, 18, 16, 4, 6, shadow);
    } else if (n == kImgBirchCrown) {
        // The stem runs down to the last row so that it meets the trunk image, which the map puts
        // directly below the crown. It is drawn before the leaves, which then cover most of it.
        drawLine(img, 20, 99, 20, 40, sf::Color(214, 208, 190), 3);
        leafCrown(img, 20, 56, 18.f, 40.f, sf::Color(104, 176, 64), 21, 22);
    } else {
        // Drawn on the cell right of the foot: it starts at the trunk's edge.
        fillEllipse(img, 22, 10, 17.f, 8.f, shadow);
    }
    return img;
}

// Flames and lamps: a dark stand with a flame whose height moves with the frame.
sf::Image drawLightImage(int n, int& w, int& h) {
    w = 20;
    h = 20;
    if (n == kImgLamp) h = 40;
    // The range takes in the brazier, beacon and lantern numbers, 782 to 792, which share one
    // size.
    if (n >= kImgBrazier && n <= kImgLantern) w = h = 60;
    sf::Image img;
    img.create(static_cast<unsigned>(w), static_cast<unsigned>(h), sf::Color::Transparent);
    const sf::Color stand(70, 60, 50), flame(255, 190, 60), core(255, 245, 170);
    if (n == kImgDarkMark) {
        fillRect(img, 0, 0, 20, 20, sf::Color(60, 50, 45));
    } else if (n == kImgLamp) {
        fillRect(img, 9, 12, 3, 28, stand);
        fillRect(img, 5, 2, 11, 10, sf::Color(90, 80, 60));
        fillRect(img, 7, 4, 7, 6, core);
    } else if (n == kImgMarkerStone) {
        fillEllipse(img, 10, 10, 8.f, 6.f, sf::Color(120, 110, 100));
        fillEllipse(img, 10, 9, 3.f, 3.f, core);
    } else {
        // Beacon frames need no case of their own: 787 is five above 782, so the remainder starts
        // again at 0. The lantern goes through the torch formula and gets (792 - 316 + 5) % 5 = 1,
        // a single still picture.
        const int frame = n >= kImgBrazier && n < kImgLantern ? (n - kImgBrazier) % 5 : (n - kImgTorch + 5) % 5;
        const float cx = static_cast<float>(w) / 2.f, base = static_cast<float>(h) * 0.8f;
        // The flame grows from 0.25 to 0.37 of the image height over five frames, or 15 to about
        // 22 pixels in a 60 pixel image.
        const float tall = static_cast<float>(h) * (0.25f + 0.03f * static_cast<float>(frame));
        fillRect(img, static_cast<int>(cx) - 2, static_cast<int>(base), 4, h - static_cast<int>(base), stand);
        // The centre lies half a flame above the base and the vertical radius is the same half, so
        // the foot stays on the stand while the tip moves.
        fillEllipse(img, cx, base - tall / 2.f, static_cast<float>(w) / 6.f, tall / 2.f, flame);
        fillEllipse(img, cx, base - tall / 3.f, static_cast<float>(w) / 12.f, tall / 4.f, core);
    }
    return img;
}

// Translucent, so the caustics drawn under the ground show through; the
// ripples move one step a frame.
sf::Image drawWater(int frame) {
    sf::Image img;
    img.create(20, 20, sf::Color::Transparent);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const float f = 0.9f + 0.2f * smoothNoise(static_cast<float>(x + frame * 2), static_cast<float>(y), 6.f, 3);
            img.setPixel(x, y, scaled(sf::Color(56, 130, 226, 150), f));
        }
    for (int x = 0; x < 20; ++x) {
        // The sine repeats after 20 pixels, the tile's width, so crests join between neighbouring
        // tiles. A frame shifts it by 5, so four frames make one full period and the step from the
        // last frame to the first is like the others. The crest stays in rows 4 to 8, its fainter
        // copy in rows 12 to 16.
        const int y = 6 + static_cast<int>(std::lround(2 * std::sin((x + frame * 5) * kPi / 10)));
        blendPixel(img, x, y, sf::Color(170, 210, 255, 90));
        blendPixel(img, (x + 7) % 20, y + 8, sf::Color(170, 210, 255, 70));
    }
    return img;
}

// The fill colour is the mortar: 9 x 4 stones on a 10 x 5 grid leave one pixel of it between them.
sf::Image drawWall() {
    sf::Image img;
    img.create(20, 20, sf::Color(70, 68, 66));
    for (int row = 0; row < 4; ++row)
        for (int col = -1; col < 2; ++col) {
            // Odd rows shift by half a stone. Starting at column -1 fills the left edge there: in
            // row 1 that stone begins at x = -4 and shows pixels 0 to 4, while the last one begins
            // at 16 and is cut by the right edge.
            const int x = col * 10 + (row % 2) * 5 + 1, y = row * 5 + 1;
            const sf::Color stone = scaled(sf::Color(126, 122, 116), 0.85f + noiseAt(col + 2, row, 6) / 255.f * 0.3f);
            fillRect(img, x, y, 9, 4, stone);
            fillRect(img, x, y, 9, 1, scaled(stone, 1.2f));
            fillRect(img, x + 8, y, 1, 4, scaled(stone, 0.7f));
        }
    return img;
}

// Sets w and h on every path, because the caller writes them to the size table. The range tests
// run first, so the switch sees just the numbers they leave over.
sf::Image drawMapImage(int n, int& w, int& h) {
    if (isTreeArt(n)) return drawTreeArt(n, w, h);
    if (isDemoLightImage(n)) return drawLightImage(n, w, h);
    if (isDemoTerrainImage(n)) {
        sf::Image img = drawTerrainImage(n);
        w = static_cast<int>(img.getSize().x);
        h = static_cast<int>(img.getSize().y);
        return img;
    }
    w = 20;
    h = 20;
    if (n == kImgOak || n == kImgOak + 1) {
        w = 60;
        h = 80;
    } else if (n == kImgPine) {
        w = 40;
        h = 80;
    } else if (n == kImgSign) {
        h = 40;
    }
    sf::Image img;
    img.create(static_cast<unsigned>(w), static_cast<unsigned>(h), sf::Color::Transparent);
    // Cases that return a picture made elsewhere rely on it being 20 x 20, since w and h are
    // already fixed at this point.
    switch (n) {
        case kImgGrass:
            return drawGrassTile();
        case kImgFlowers:  // flowers alone: what lies under them shows
            for (int k = 0; k < 4; ++k) {
                const int x = 2 + noiseAt(k, 0, 11) % 15, y = 3 + noiseAt(k, 1, 11) % 14;
                const sf::Color petal = k % 2 ? sf::Color(240, 220, 70) : sf::Color(236, 120, 160);
                drawLine(img, static_cast<float>(x), static_cast<float>(y + 1), static_cast<float>(x),
                         static_cast<float>(y + 4), sf::Color(50, 120, 40));
                fillRect(img, x - 1, y, 3, 1, petal);
                fillRect(img, x, y - 1, 1, 3, petal);
                fillRect(img, x, y, 1, 1, sf::Color(250, 240, 200));
            }
            break;
        case kImgRoad:
            // Road and cave floor reuse the first tile of the earth and cave stone sets, so these
            // low numbers look like the tiles the maps lay.
            return drawTerrainImage(kImgEarth);
        case kImgWall:
            return drawWall();
        case kImgOak:
        case kImgOak + 1:
            // Painted from back to front: shadow, trunk, branch, crown. The trunk stands in the
            // middle 20 pixel column and ends in the bottom row of cells, and the map blocks that
            // cell for each oak it places.
            blendEllipse(img, 32, 75, 22, 5, sf::Color(0, 0, 0, 70));
            trunk(img, 26, 46, 8, 78, sf::Color(96, 64, 38));
            drawLine(img, 30, 52, 20, 40, sf::Color(96, 64, 38), 3);  // a branch into the crown
            leafCrown(img, 30, 30, n == kImgOak ? 29.f : 25.f, 27.f,
                      n == kImgOak ? sf::Color(40, 116, 44) : sf::Color(70, 124, 40), n, 18);
            break;
        case kImgPine:
            blendEllipse(img, 21, 77, 14, 3, sf::Color(0, 0, 0, 70));
            trunk(img, 17, 60, 6, 79, sf::Color(96, 62, 34));
            conifer(img, 20, 2, 66, 36, 4, sf::Color(24, 92, 54), 13);
            break;
        case kImgSign:
            fillRect(img, 9, 16, 3, 24, sf::Color(100, 65, 30));
            fillRect(img, 11, 16, 1, 24, sf::Color(74, 48, 24));
            fillRect(img, 1, 4, 18, 13, sf::Color(200, 160, 60));
            for (int y = 6; y < 16; y += 3) fillRect(img, 2, y, 16, 1, sf::Color(172, 134, 50));  // grain
            drawFrame(img, 1, 4, 18, 13, sf::Color(100, 65, 30));
            break;
        case kImgExit:  // a swirl of violet light within its own cell: a press on it is a press on the exit
            blendEllipse(img, 10, 10, 9.f, 9.f, sf::Color(110, 40, 160, 150));
            for (int k = 0; k < 60; ++k) {
                // The radius grows from 1.5 to 8.875 over a little more than three turns. With
                // dots of radius 1 the spiral stays inside the 10 pixels from centre to edge.
                const float a = k * 0.35f, r = 1.5f + k * 0.125f;
                blendEllipse(img, 10 + std::cos(a) * r, 10 + std::sin(a) * r, 1.f, 1.f, sf::Color(230, 170, 255, 200));
            }
            blendEllipse(img, 10, 10, 2.5f, 2.5f, sf::Color(250, 230, 255, 220));
            break;
        case kImgCaveFloor:
            return drawTerrainImage(kImgCaveFloorStone);
        // Any number without a case lands here and is drawn as water, so a new image needs its own
        // case or range test.
        default:  // water frames 2 to 5
            return drawWater(n - kImgWater);
    }
    return img;
}

// The count on the second line has to match the entries that follow. An entry ends with its first
// and last image numbers, which repeat values of DemoMapImage: 2 and 5 for water, 20 and 22 for
// the birch. Renumbering the enum means editing this text by hand.
const char* kGroups =
    "; Map image groups of the demo data root\r\n"
    "Groups: 13\r\n"
    "Grass\r\nstatic\r\n0\r\n0\r\n"
    "Road\r\nstatic\r\n1\r\n1\r\n"
    "Water\r\nyesanim:2\r\n2\r\n5\r\n"
    "Wall\r\nstatic\r\n6\r\n6\r\n"
    "Tree oak\r\ngroup 7,0,8,1:8,0,4,1\r\nstatic\r\n7\r\n8\r\n"
    "Signs and exits\r\nstatic\r\n9\r\n10\r\n"
    "Ground\r\nstatic\r\n11\r\n12\r\n"
    "\"Pine\"\r\nstatic\r\n13\r\n13\r\n"
    "Tree birch\r\ngroup 20,0,5,1:21,0,0,2:22,1,5,2\r\nstatic\r\n20\r\n22\r\n"
    "NY ELKA1\r\nstatic\r\n24\r\n24\r\n"
    "NY ELKA2\r\nstatic\r\n25\r\n25\r\n"
    "NY ELKA3\r\nstatic\r\n26\r\n26\r\n"
    "NY ELKA4\r\nstatic\r\n27\r\n27\r\n";

// Group names are repeated exactly as in kGroups, including the quotation marks around "Pine".
const char* kTabs =
    "; Tabs of the map editor\r\n"
    "Tab 1\r\nGround\r\nGrass\r\nRoad\r\nWall\r\n"
    "Tab 4\r\nTrees\r\n\"Pine\"\r\n";

}  // namespace

// Works in two passes. Numbers below kDemoMapImageCount get a place in the size table and, if
// drawn, a file; higher numbers get a file alone. The first failure ends the run with false, and
// files written before it stay on disk.
TAVRI_DEMO_WRITER(map_art) {
    const auto dir = root / "tga" / "mapimg";
    std::vector<std::uint8_t> sizes;
    for (int n = 0; n < kDemoMapImageCount; ++n) {
        // False for 14 to 19, 23, 39 and 45. They still take two zero values, because an entry is
        // found by position: image n starts at byte 4 * n.
        const bool drawn = n < kDemoArtImageCount || isTreeArt(n) || isDemoLightImage(n) || isDemoTerrainImage(n);
        int w = 0, h = 0;
        if (!drawn) {  // an unused number: size 0 in the table, no file
            putU16(sizes, 0);
            putU16(sizes, 0);
            continue;
        }
        // Has to run before the two writes below, since it fills in w and h.
        const sf::Image img = drawMapImage(n, w, h);
        putU16(sizes, static_cast<std::uint16_t>(w));
        putU16(sizes, static_cast<std::uint16_t>(h));
        if (!saveDemoImage(img, dir / (std::to_string(n) + ".BMP000.png"), error)) return false;
    }
    // Ends at the lantern, 792, the highest number either test accepts. Trees are not tested
    // because their numbers all lie below the table's end; one numbered above it would be left out
    // here.
    for (int n = kDemoMapImageCount; n <= kImgLantern; ++n) {
        if (!isDemoLightImage(n) && !isDemoTerrainImage(n)) continue;
        int w = 0, h = 0;
        if (!saveDemoImage(drawMapImage(n, w, h), dir / (std::to_string(n) + ".BMP000.png"), error)) return false;
    }
    // The calls are chained, so a failed write skips the ones after it and leaves its own message
    // in error.
    return writeDemoFile(dir / "sz_img.tvr", sizes, error) && writeDemoFile(dir / "GROUPS.DAT", kGroups, error) &&
           writeDemoFile(dir / "TABS.DAT", kTabs, error);
}
