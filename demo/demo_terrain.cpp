/*
 * Turns an image number into a painted picture: a square ground tile, a blend of two grounds, or
 * an object on a transparent canvas. Ground tiles come from per-pixel colour functions with one
 * shared signature, which are handed as pointers to the tile builders. Objects are layered from
 * back to front, so the order of the drawing calls decides what stays visible. A second lookup
 * gives one flat colour per ground number and has to follow the same number ranges as the painter.
 */
#include "demo/demo_terrain.hpp"

#include "demo/demo_draw.hpp"
#include "demo/demo_map_art.hpp"

#include <cmath>

namespace tavri::demo {

namespace {

constexpr int kTile = 20;
constexpr float kPi = 3.14159265f;

// The pixel functions pick a tone with variant & 3, so each of these tables must keep four
// entries.
const sf::Color kGrassTones[4] = {{64, 140, 58}, {67, 143, 58}, {62, 136, 57}, {68, 140, 60}};
const sf::Color kEarthTones[4] = {{142, 108, 72}, {150, 116, 78}, {134, 102, 70}, {146, 112, 80}};
const sf::Color kStoneTones[4] = {{128, 124, 116}, {120, 117, 112}, {132, 126, 118}, {124, 122, 118}};
const sf::Color kCaveTones[4] = {{58, 53, 50}, {54, 50, 49}, {60, 55, 50}, {56, 52, 52}};

sf::Image blank(int w, int h) {
    sf::Image img;
    img.create(static_cast<unsigned>(w), static_cast<unsigned>(h), sf::Color::Transparent);
    return img;
}

void setAt(sf::Image& img, int x, int y, sf::Color c) {
    // Writes outside the image are dropped, because setPixel itself does no bounds check.
    if (x >= 0 && y >= 0 && x < static_cast<int>(img.getSize().x) && y < static_cast<int>(img.getSize().y))
        img.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), c);
}

// Blades of lighter and darker green over soft patches.
sf::Color grassPixel(int x, int y, int variant) {
    // Each variant shifts the noise seed as well as the tone, so variants differ in pattern and
    // not just in shade.
    const int seed = 11 + variant;
    float f = 0.86f + 0.26f * smoothNoise(static_cast<float>(x), static_cast<float>(y), 4.f, seed);
    const int n = noiseAt(x, y, seed);
    if (n > 232) f += 0.16f;
    if (n < 22) f -= 0.14f;
    // Dividing y by 3 gives three rows the same noise value. The blade adds to whatever speckle
    // the pixel already has.
    if (noiseAt(x, y / 3, seed + 5) > 236) f += 0.1f;  // a blade, three pixels tall
    return scaled(kGrassTones[variant & 3], f);
}

sf::Color earthPixel(int x, int y, int variant) {
    const int seed = 31 + variant;
    float f = 0.88f + 0.22f * smoothNoise(static_cast<float>(x), static_cast<float>(y), 5.f, seed);
    const int n = noiseAt(x, y, seed);
    // Returns early, so a pebble ignores the variant's tone and the patches. The low three bits
    // vary its brightness: n = 250 gives 2, a factor of 0.96.
    if (n > 247) return scaled(sf::Color(156, 146, 128), 0.9f + (n & 7) * 0.03f);  // a pebble
    if (n < 18) f -= 0.12f;
    return scaled(kEarthTones[variant & 3], f);
}

// Gravel: pebbles of several greys with dark gaps between them.
sf::Color stonePixel(int x, int y, int variant) {
    const int seed = 51 + variant;
    const float cell = smoothNoise(static_cast<float>(x), static_cast<float>(y), 2.5f, seed);
    float f = 0.8f + 0.35f * smoothNoise(static_cast<float>(x), static_cast<float>(y), 4.f, seed + 1);
    // These two lines replace f instead of adding to it, so their order counts: a bright speck
    // wins over a gap.
    if (cell < 0.22f) f = 0.62f;
    if (noiseAt(x, y, seed) > 242) f = 1.15f;
    return scaled(kStoneTones[variant & 3], f);
}

// Kept dark: the cave floor is lit only by its lamps.
sf::Color caveFloorPixel(int x, int y, int variant) {
    const int seed = 61 + variant;
    // The distance from 0.5 is small only where the noise crosses its middle value, which gives
    // thin winding lines instead of round spots.
    const float crack = std::fabs(smoothNoise(static_cast<float>(x), static_cast<float>(y), 7.f, seed) - 0.5f);
    float f = 0.9f + 0.18f * smoothNoise(static_cast<float>(x), static_cast<float>(y), 3.f, seed + 1);
    if (crack < 0.035f) f = 0.7f;
    if (noiseAt(x, y, seed) > 240) f = 1.13f;
    return scaled(kCaveTones[variant & 3], f);
}

sf::Image groundTile(sf::Color (*pixel)(int, int, int), int variant) {
    sf::Image img = blank(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) img.setPixel(x, y, pixel(x, y, variant));
    // The function pointer tells grass from the other grounds, so flowers appear on one grass
    // variant only. Each flower is two pixels wide, and fx stops at 18 to leave room for the
    // second one in column 19.
    if (pixel == grassPixel && variant == 3)  // clover and small flowers
        for (int k = 0; k < 5; ++k) {
            const int fx = noiseAt(k, 1, 77) % 18 + 1, fy = noiseAt(k, 2, 77) % 18 + 1;
            const sf::Color petal = k % 2 ? sf::Color(236, 232, 240) : sf::Color(196, 150, 226);
            setAt(img, fx, fy, petal);
            setAt(img, fx + 1, fy, scaled(petal, 0.85f));
        }
    return img;
}

// Grass whose sides named by `mask` fade into the other ground, along a
// wavy line with a darker seam, so neighbouring tiles meet without a step.
sf::Image edgeTile(sf::Color (*other)(int, int, int), int mask, int seed) {
    sf::Image img = blank(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            // Signed distance to the wavy border, the smallest over the sides in the mask;
            // negative lies inside the other ground. The large start value leaves a pixel as grass
            // when no side applies.
            float depth = 99.f;
            auto side = [&](int bit, float d, float along) {
                if (!(mask & bit)) return;
                // The bit serves as the second noise coordinate, so each side gets its own wave.
                // With noise 0.5 the reach is 5.5: a pixel 4 from the side has depth -1.5 and
                // takes the other ground, those at 5 and 6 form the seam, and 7 is grass.
                const float reach = 3.5f + 4.f * smoothNoise(along, static_cast<float>(bit), 4.f, seed);
                depth = std::min(depth, d - reach);
            };
            // Bits are 1 top, 2 right, 4 bottom and 8 left, so mask 3 fades the top and right
            // sides.
            side(1, static_cast<float>(y), static_cast<float>(x));
            side(2, static_cast<float>(kTile - 1 - x), static_cast<float>(y));
            side(4, static_cast<float>(kTile - 1 - y), static_cast<float>(x));
            side(8, static_cast<float>(x), static_cast<float>(y));
            sf::Color c = grassPixel(x, y, seed & 3);
            if (depth < -0.5f)
                c = other(x, y, seed & 3);
            else if (depth < 0.8f)
                c = scaled(other(x, y, seed & 3), 0.78f);
            img.setPixel(x, y, c);
        }
    return img;
}

sf::Image bush(bool berries) {
    sf::Image img = blank(30, 24);
    blendEllipse(img, 15, 21, 13, 3, sf::Color(0, 0, 0, 70));
    const sf::Color leaf = berries ? sf::Color(46, 112, 52) : sf::Color(58, 124, 46);
    // Each row is centre x, centre y and radius; the blobs overlap into one crown.
    const float blobs[5][3] = {{9, 14, 7}, {21, 14, 7}, {15, 10, 8}, {11, 8, 5}, {19, 8, 5}};
    for (const auto& b : blobs) shadedEllipse(img, b[0], b[1], b[2], b[2] * 0.85f, leaf);
    for (int k = 0; k < 26; ++k) {
        const int x = 4 + noiseAt(k, 0, berries ? 3 : 4) % 22, y = 3 + noiseAt(k, 1, berries ? 3 : 4) % 16;
        // The alpha test keeps specks on pixels already painted, so none floats beside the bush.
        // This must run after the blobs.
        if (img.getPixel(x, y).a) setAt(img, x, y, scaled(leaf, k % 2 ? 1.3f : 0.65f));
    }
    if (berries)
        for (int k = 0; k < 7; ++k) {
            const int x = 6 + noiseAt(k, 5, 9) % 18, y = 6 + noiseAt(k, 6, 9) % 12;
            if (img.getPixel(x, y).a) setAt(img, x, y, sf::Color(196, 40, 52));
        }
    return img;
}

sf::Image rock(bool pair) {
    sf::Image img = blank(kTile, kTile);
    // The shadow goes first so the stone covers its upper part.
    blendEllipse(img, 10, 16, 9, 3, sf::Color(0, 0, 0, 70));
    const sf::Color grey(128, 124, 118);
    if (pair) {
        shadedEllipse(img, 7, 13, 5, 4, grey);
        shadedEllipse(img, 14, 15, 4, 3, scaled(grey, 0.9f));
    } else {
        shadedEllipse(img, 10, 11, 8, 6.5f, grey);
        drawLine(img, 7, 8, 10, 12, scaled(grey, 0.7f));
        shadedEllipse(img, 6, 15, 3, 2, scaled(grey, 1.1f));
    }
    return img;
}

sf::Image tuft(bool pebbles) {
    sf::Image img = blank(kTile, kTile);
    if (pebbles) {
        for (int k = 0; k < 5; ++k)
            shadedEllipse(img, 4.f + noiseAt(k, 0, 21) % 13, 5.f + noiseAt(k, 1, 21) % 11, 1.6f, 1.2f,
                          sf::Color(150, 142, 130));
        return img;
    }
    for (int k = 0; k < 9; ++k) {
        // Blades fan out from the middle one: the lean runs from -3.6 at k = 0 through 0 at k = 4
        // to 3.6 at k = 8.
        const float x = 6.f + k * 1.1f, lean = (k - 4) * 0.9f;
        drawLine(img, x, 17, x + lean, 9.f + noiseAt(k, 0, 22) % 5, scaled(sf::Color(70, 150, 56), 0.8f + k * 0.05f));
    }
    return img;
}

sf::Image mushrooms() {
    sf::Image img = blank(kTile, kTile);
    // Each row is cap centre x, centre y and cap radius. The stem is drawn before the cap, which
    // hides its top, and the light spot comes last.
    const float at[3][3] = {{6, 12, 3.5f}, {12, 14, 2.5f}, {14, 9, 3}};
    for (const auto& m : at) {
        fillRect(img, static_cast<int>(m[0]) - 1, static_cast<int>(m[1]), 2, 4, sf::Color(232, 224, 206));
        shadedEllipse(img, m[0], m[1], m[2], m[2] * 0.7f, sf::Color(186, 50, 40));
        setAt(img, static_cast<int>(m[0]) - 1, static_cast<int>(m[1]) - 1, sf::Color(244, 240, 232));
    }
    return img;
}

sf::Image stump() {
    sf::Image img = blank(kTile, kTile);
    blendEllipse(img, 10, 16, 8, 3, sf::Color(0, 0, 0, 70));
    fillRect(img, 4, 8, 12, 8, sf::Color(104, 72, 44));
    fillRect(img, 12, 8, 4, 8, sf::Color(80, 54, 34));
    // The cut face is drawn over the sides to hide their straight upper edge; the smaller ellipse
    // inside it is a growth ring.
    shadedEllipse(img, 10, 8, 6, 2.5f, sf::Color(176, 142, 96));
    fillEllipse(img, 10, 8, 2.5f, 1, sf::Color(140, 108, 70));
    return img;
}

// A straw figure on a post: a sack head, crossed arms of wood, a straw skirt.
sf::Image dummy() {
    sf::Image img = blank(60, 60);
    blendEllipse(img, 30, 56, 12, 3.5f, sf::Color(0, 0, 0, 80));
    const sf::Color wood(112, 78, 46), straw(206, 176, 96), sack(190, 168, 128), rope(120, 92, 60);
    // The post and arms come first, so the skirt, rope and head painted later cover the joints.
    fillRect(img, 28, 30, 5, 27, wood);
    fillRect(img, 31, 30, 2, 27, scaled(wood, 0.75f));
    fillRect(img, 13, 27, 34, 4, wood);
    fillRect(img, 13, 30, 34, 1, scaled(wood, 0.7f));
    for (int k = 0; k < 3; ++k) drawLine(img, 12, 26.f + k, 8, 30.f + k * 2, straw);
    for (int k = 0; k < 3; ++k) drawLine(img, 47, 26.f + k, 51, 30.f + k * 2, straw);
    shadedEllipse(img, 30, 36, 10, 11, straw);
    for (int k = 0; k < 10; ++k) {
        const float x = 22.f + k * 1.8f;
        drawLine(img, x, 40, x + (k - 5) * 0.5f, 48.f + noiseAt(k, 0, 5) % 3, scaled(straw, k % 2 ? 0.8f : 1.1f));
    }
    fillRect(img, 21, 32, 19, 2, rope);
    shadedEllipse(img, 30, 18, 7, 7.5f, sack);
    drawLine(img, 25, 23, 35, 23, rope, 2);
    fillRect(img, 27, 16, 2, 2, sf::Color(70, 50, 36));  // stitched eyes
    fillRect(img, 32, 16, 2, 2, sf::Color(70, 50, 36));
    drawLine(img, 20, 36, 40, 36, sf::Color(170, 40, 40), 1);  // the target stripe
    shadedEllipse(img, 30, 36, 3, 3, sf::Color(180, 46, 40));
    return img;
}

// A burst of rays around the struck body, fading outward.
sf::Image spark(bool hit) {
    sf::Image img = blank(60, 60);
    const sf::Color outer = hit ? sf::Color(255, 120, 40, 120) : sf::Color(170, 200, 255, 100);
    const sf::Color inner = hit ? sf::Color(255, 236, 160, 200) : sf::Color(230, 240, 255, 160);
    const int rays = hit ? 8 : 6;
    for (int k = 0; k < rays; ++k) {
        const float a = k * 2 * kPi / rays + 0.3f;
        // Odd rays are 4 pixels longer, so a hit alternates between 13 and 17.
        const float len = (hit ? 13.f : 9.f) + (k % 2) * 4.f;
        // Rays start at 3, under the central discs drawn afterwards. Alpha falls with distance: on
        // a hit ray of length 13 it is 92 at t = 3 and nears zero at the tip. The half-pixel step
        // leaves no holes in slanted rays, though a pixel may be blended twice.
        for (float t = 3; t < len; t += 0.5f)
            blendPixel(img, static_cast<int>(30 + std::cos(a) * t), static_cast<int>(34 + std::sin(a) * t),
                       sf::Color(outer.r, outer.g, outer.b, static_cast<sf::Uint8>(outer.a * (1 - t / len))));
    }
    blendEllipse(img, 30, 34, hit ? 6.f : 4.f, hit ? 6.f : 4.f, outer);
    blendEllipse(img, 30, 34, hit ? 3.f : 2.f, hit ? 3.f : 2.f, inner);
    return img;
}

// A ring at the feet of a figure the server marked, under its body.
sf::Image figureMark() {
    sf::Image img = blank(60, 60);
    for (int y = 44; y < 60; ++y)
        for (int x = 10; x < 50; ++x) {
            // Scales the offset from (30, 54) so that r = 1 is an ellipse 16 wide and 5.5 high
            // from its centre; the 0.5 measures from pixel centres. The lowest point is 59.5, just
            // inside the canvas.
            const float dx = (x + 0.5f - 30) / 16.f, dy = (y + 0.5f - 54) / 5.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r > 0.72f && r <= 1.f)
                blendPixel(img, x, y, sf::Color(250, 210, 90, static_cast<sf::Uint8>(r > 0.86f ? 170 : 110)));
        }
    // Rows of 5, 3 and 1 pixels make the arrow point down.
    for (int k = 0; k < 3; ++k)  // a small arrow above the head
        fillRect(img, 28 + k, 3 + k, 5 - 2 * k, 1, sf::Color(250, 210, 90, 180));
    return img;
}

// A rune circle turning by a sixth of a turn per phase.
sf::Image groundMark(int phase) {
    sf::Image img = blank(kTile, kTile);
    blendEllipse(img, 10, 10, 8.5f, 8.5f, sf::Color(120, 200, 255, 40));
    for (int k = 0; k < 3; ++k) {
        // The three lights stand 120 degrees apart, and each phase adds 60 degrees to all of them.
        const float a = (phase + 2 * k) * kPi / 3;
        blendEllipse(img, 10 + std::cos(a) * 6, 10 + std::sin(a) * 6, 1.8f, 1.8f, sf::Color(170, 230, 255, 150));
    }
    for (int k = 0; k < 24; ++k) {
        const float a = k * kPi / 12;
        blendPixel(img, static_cast<int>(10 + std::cos(a) * 8.5f), static_cast<int>(10 + std::sin(a) * 8.5f),
                   sf::Color(150, 220, 255, 120));
    }
    return img;
}

}  // namespace

// Maps a number to its painter. Ranges are tested first, and the offset within a range becomes the
// variant, mask or phase.
sf::Image drawTerrainImage(int n) {
    // Offsets 0 to 2 become variants 1 to 3, because variant 0 is the plain grass of the default
    // case.
    if (n >= kImgGrassVariant && n < kImgGrassVariant + 3) return groundTile(grassPixel, n - kImgGrassVariant + 1);
    if (n >= kImgEarth && n < kImgEarth + 4) return groundTile(earthPixel, n - kImgEarth);
    if (n >= kImgStone && n < kImgStone + 4) return groundTile(stonePixel, n - kImgStone);
    if (n >= kImgCaveFloorStone && n < kImgCaveFloorStone + 4)
        return groundTile(caveFloorPixel, n - kImgCaveFloorStone);
    // The offset plus one is the side mask, 1 to 15, so kImgEarthEdge + 2 fades the top and right.
    // The number itself is the seed, which gives neighbouring masks different waves.
    if (n >= kImgEarthEdge && n < kImgEarthEdge + 15) return edgeTile(earthPixel, n - kImgEarthEdge + 1, n);
    if (n >= kImgStoneEdge && n < kImgStoneEdge + 15) return edgeTile(stonePixel, n - kImgStoneEdge + 1, n);
    if (n >= kImgGroundMark && n < kImgGroundMark + 6) return groundMark(n - kImgGroundMark);
    switch (n) {
        case kImgHitSpark:
            return spark(true);
        case kImgMissSpark:
            return spark(false);
        case kImgFigureMark:
            return figureMark();
        case kImgDummy:
            return dummy();
        case kImgBush:
        case kImgBush + 1:
            // The second number of the pair selects the berries; rock and tuft choose their second
            // form the same way.
            return bush(n != kImgBush);
        case kImgRock:
        case kImgRock + 1:
            return rock(n != kImgRock);
        case kImgTuft:
        case kImgTuft + 1:
            return tuft(n != kImgTuft);
        case kImgMushrooms:
            return mushrooms();
        case kImgStump:
            return stump();
        default:
            // A number without a painter gives plain grass, so callers get a full tile and not an
            // empty image.
            return groundTile(grassPixel, 0);
    }
}

sf::Image drawGrassTile() { return groundTile(grassPixel, 0); }

// Gives the base tone with no noise applied. Ranges and offsets must match drawTerrainImage, or
// the overview will show another variant's tone. Edge tiles and objects fall through to the plain
// grass tone.
sf::Color groundOverviewColour(int n) {
    if (n >= kImgEarth && n < kImgEarth + 4) return kEarthTones[n - kImgEarth];
    if (n >= kImgStone && n < kImgStone + 4) return kStoneTones[n - kImgStone];
    if (n >= kImgCaveFloorStone && n < kImgCaveFloorStone + 4) return kCaveTones[n - kImgCaveFloorStone];
    if (n >= kImgGrassVariant && n < kImgGrassVariant + 3) return kGrassTones[n - kImgGrassVariant + 1];
    return kGrassTones[0];
}

}  // namespace tavri::demo
