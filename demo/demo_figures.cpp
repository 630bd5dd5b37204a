// Figure sheets of the demo data root: player figures 0 to 5 (nine sheets
// each) and three monster figures (four sheets each), 60x60 cells, 8 to a
// row, laid out as the renderer's frame tables read them: people with head,
// shirt, arms and legs, and beasts on four legs, in the eight facings with
// their walk, stand and fight steps.
#include "demo/demo_draw.hpp"
#include "demo/demo_registry.hpp"

#include <cmath>
#include <vector>

namespace {

using namespace tavri::demo;

constexpr int kCell = 60;
constexpr int kPerRow = 8;
constexpr int kSheetSize = kCell * kPerRow;

// A stretch of whole rows on one sheet. A pose that doesn't fit on a sheet goes on in its next
// run.
struct Run {
    int sheet;
    int firstRow;
    int rows;
};

struct PoseBlock {
    // The first character picks the pose in poseOf, and a B after it puts a bow in the hand. A
    // single letter is fine, since index 1 then reads the closing zero, but the string must not be
    // empty.
    const char* letter;
    // The order of the runs counts, as the frame number goes on from one to the next. For the
    // player's S the first run has six rows, frames 0 to 47: frame 47 is facing 4, step 7 in the
    // last cell of sheet 1, and frame 48 is step 8 in the first cell of sheet 2.
    std::vector<Run> runs;  // 80 cells in all: facing x 10 + step
};

// The six blocks lie back to back with ten rows each, 60 rows in all: sheets 0 to 6 are full and
// sheet 7 is used for its first four rows. Sheet 8 is left for the seated cells that writeFigure
// adds.
const std::vector<PoseBlock>& playerBlocks() {
    static const std::vector<PoseBlock> blocks = {
        {"W", {{0, 0, 8}, {1, 0, 2}}},  {"S", {{1, 2, 6}, {2, 0, 4}}},  {"F", {{2, 4, 4}, {3, 0, 6}}},
        {"WB", {{3, 6, 2}, {4, 0, 8}}}, {"SB", {{5, 0, 8}, {6, 0, 2}}}, {"FB", {{6, 2, 6}, {7, 0, 4}}},
    };
    return blocks;
}

// Here the fight block lies first and the walk block last, the other way round from the players.
// The order within this list only sets what is drawn first, as the runs alone give the place. The
// 30 rows fill sheets 0 to 2 and six rows of sheet 3.
const std::vector<PoseBlock>& monsterBlocks() {
    static const std::vector<PoseBlock> blocks = {
        {"W", {{2, 4, 4}, {3, 0, 6}}}, {"S", {{1, 2, 6}, {2, 0, 4}}}, {"F", {{0, 0, 8}, {1, 0, 2}}}};
    return blocks;
}

constexpr float kPi = 3.14159265f;

enum class Pose { walk, stand, fight, seated };

struct Look {
    sf::Color body;  // the shirt; the body pixel the tests look for
    sf::Color skin, hair, legs;
    bool zombie = false;
};

struct Frame {
    int facing = 4;
    int step = 0;
    Pose pose = Pose::stand;
    bool bow = false;
};

Pose poseOf(const char* letter) {
    switch (letter[0]) {
        case 'W':
            return Pose::walk;
        case 'F':
            return Pose::fight;
        case 'Z':
            return Pose::seated;
        default:
            return Pose::stand;
    }
}

// A limb as a thick line, its far half a little darker.
void limb(sf::Image& s, float x0, float y0, float x1, float y1, sf::Color c, int width) {
    drawLine(s, x0, y0, x1, y1, c, width);
    drawLine(s, x0 + (x1 - x0) * 0.5f + 1, y0 + (y1 - y0) * 0.5f, x1 + 1, y1, scaled(c, 0.78f), 1);
}

void drawBow(sf::Image& s, float hx, float hy, float dx, bool drawn) {
    const sf::Color wood(120, 80, 40), string(220, 220, 210);
    for (int k = -8; k <= 8; ++k) {
        // A parabola: the wood stands 4 pixels out at the grip (k 0), 3 at k 4 and 0 at both tips,
        // where the string is tied. The sign of dx turns the curve, and a drawn string is pulled 4
        // pixels the opposite way.
        const float bend = 4.f * (1.f - (k * k) / 64.f);
        fillRect(s, static_cast<int>(hx + dx * bend), static_cast<int>(hy + k), 1, 1, wood);
    }
    drawLine(s, hx, hy - 8, hx - dx * (drawn ? 4.f : 0.f), hy, string);
    drawLine(s, hx - dx * (drawn ? 4.f : 0.f), hy, hx, hy + 8, string);
}

// A person in a 60 x 60 cell: feet on the cell's bottom row of the tile
// (y 56), head at y 18, facing 0 north to 7 north-west clockwise. The shirt
// fills x 22 to 37 from y 26 to 45 in every pose, so the same point shows the
// body's colour in every frame.
void drawPerson(sf::Image& sheet, int cellX, int cellY, const Look& look, const Frame& f) {
    const float a = f.facing * kPi / 4.f;
    // Screen y grows downward, hence the minus: facing 0 gives (0, -1) and facing 2 gives (1, 0).
    // Facings 7, 0 and 1 count as back, with a dy of about -0.71 or -1.
    const float dx = std::sin(a), dy = -std::cos(a);
    const bool side = f.facing == 2 || f.facing == 6, back = dy < -0.3f;
    // One full sine over the ten steps, so step 9 leads back into step 0. It is about 0 at steps 0
    // and 5 and peaks near 0.95 at steps 2 and 3.
    const float cycle = std::sin(f.step * 2 * kPi / 10.f);
    const bool walking = f.pose == Pose::walk, seated = f.pose == Pose::seated;
    // A walker bobs twice per cycle, once for each stride. A standing person uses whole-number
    // division: 0 for steps 0 to 4 and 1 for steps 5 to 9, a slow breath of one pixel.
    const float bob = walking ? std::fabs(cycle) : f.pose == Pose::stand ? ((f.step / 5) % 2) : 0.f;
    const float lift = seated ? -16.f : 0.f;  // seated frames sit a cell lower on screen
    const float ox = static_cast<float>(cellX), oy = static_cast<float>(cellY) + lift;
    const sf::Color boots(60, 44, 32);

    // The shadow goes first because later parts simply paint over earlier ones. The order below
    // (legs, far arm, shirt, near arms, weapon, head) is what puts each part in front of the last.
    blendEllipse(sheet, ox + 30, oy + (seated ? 47 : 56), 12, 3.5f, sf::Color(0, 0, 0, 80));
    // Legs: striding in the facing's direction when seen from the side,
    // lifting in turn when seen from front or back.
    if (seated) {
        fillRect(sheet, cellX + 21, static_cast<int>(oy) + 44, 18, 5, look.legs);
        fillRect(sheet, cellX + 21 + static_cast<int>(dx * 4), static_cast<int>(oy) + 47, 6, 3, boots);
        fillRect(sheet, cellX + 33 + static_cast<int>(dx * 4), static_cast<int>(oy) + 47, 6, 3, boots);
    } else {
        const float swing = walking ? cycle : 0.f;
        for (int leg = 0; leg < 2; ++leg) {
            const float sign = leg == 0 ? 1.f : -1.f;
            const float hipX = side ? 30.f : (leg == 0 ? 26.f : 34.f);
            // The sign makes the two legs opposite. Facing 2 at step 2 has a swing of 0.95, so one
            // foot lands 5.7 pixels ahead of the hip and the other 5.7 behind.
            const float footX = hipX + (side ? dx * 6.f * swing * sign : dx * 3.f * swing * sign);
            // The floor of 0 lifts only the foot whose turn it is, by up to about 2.9 pixels,
            // while the other stays on the ground line.
            const float footY = 56.f - (side ? 0.f : std::max(0.f, swing * sign) * 3.f);
            limb(sheet, ox + hipX, oy + 44, ox + footX, oy + footY - 2, scaled(look.legs, leg ? 0.85f : 1.f), 5);
            fillRect(sheet, static_cast<int>(ox + footX) - 2, static_cast<int>(oy + footY) - 3, 5, 3, boots);
        }
    }
    // Arms behind the body when seen from the side (the far arm).
    const float armSwing = walking ? -cycle : 0.f;
    const sf::Color sleeve = scaled(look.body, 0.82f);
    const float shoulderY = oy + 29 + bob;
    if (side) limb(sheet, ox + 31, shoulderY, ox + 31 - dx * 3 * armSwing, shoulderY + 13, scaled(sleeve, 0.8f), 4);
    // The shirt, lit from the left, with a belt.
    const int top = static_cast<int>(oy + 26 + bob);
    // The top was cut to a whole pixel, so a walker's bob, which stays below 1, doesn't move the
    // shirt. Only the standing steps 5 to 9 shift it by one pixel.
    fillRect(sheet, cellX + 22, top, 16, 20, look.body);
    fillRect(sheet, cellX + 22, top, 1, 20, scaled(look.body, 1.2f));
    fillRect(sheet, cellX + 35, top, 3, 20, scaled(look.body, 0.74f));
    fillRect(sheet, cellX + 22, top + 17, 16, 2, sf::Color(92, 62, 36));
    if (look.zombie)  // torn hem
        for (int x = 22; x < 38; x += 3) fillRect(sheet, cellX + x, top + 19, 2, 2, scaled(look.body, 0.6f));
    if (!back && !side) fillRect(sheet, cellX + 28, top, 4, 2, look.skin);  // the neck opening
    // Near arms; a zombie reaches forward, a fighter swings a sword.
    if (!side) {
        const float reach = look.zombie ? 6.f : 0.f;
        limb(sheet, ox + 19, shoulderY, ox + 19 + dx * reach, shoulderY + 13 + armSwing * 2 - reach, sleeve, 4);
        fillRect(sheet, static_cast<int>(ox + 18 + dx * reach), static_cast<int>(shoulderY + 12 + armSwing * 2 - reach),
                 3, 3, look.skin);
    }
    // The hand is kept relative to the cell while shoulderY already includes oy, so oy is taken
    // off here and added back when drawing. Mixing the two would throw the arm off by the cell's
    // row.
    float handX = 41.f, handY = shoulderY - oy + 13 + armSwing * 2;
    const float shoulderX = side ? 31.f : 40.f;
    if (f.pose == Pose::fight) {
        // Raised over steps 0 to 3, struck down through 4 to 7, back by 9.
        const float t = f.step < 4 ? f.step / 3.f : f.step < 8 ? 1.f - (f.step - 3) / 4.f : (f.step - 7) * 0.2f;
        // The arm's angle above the horizontal in radians, from 0.3 to 1.5. At step 3 t is 1 and
        // the hand is about 11 pixels above the shoulder. At step 7 t is 0, so it is only about 3
        // above but, seen from the side, 10.5 out in front.
        const float up = 0.3f + 1.2f * t;
        handX = shoulderX + dx * 11 * std::cos(up) + (side ? 0.f : 1.f);
        handY = shoulderY - oy - 11 * std::sin(up) + dy * 4;
    } else if (side) {
        handX = 31 + dx * (look.zombie ? 10.f : -3.f * armSwing);
        handY = shoulderY - oy + (look.zombie ? 6.f : 13.f);
    }
    limb(sheet, ox + shoulderX, shoulderY, ox + handX, oy + handY, sleeve, 4);
    fillRect(sheet, static_cast<int>(ox + handX) - 1, static_cast<int>(oy + handY) - 1, 3, 3, look.skin);
    if (f.bow) {
        drawBow(sheet, ox + handX + (side ? dx * 3 : 2.f), oy + handY - 2, side ? dx : 1.f, f.pose == Pose::fight);
    } else if (f.pose == Pose::fight && !look.zombie) {
        // The blade carries on the line from shoulder to hand for 13 pixels, so it turns with the
        // arm. The lower limit of 1 on the length keeps the division sound if the hand comes very
        // close to the shoulder.
        const float bx = handX - shoulderX, by = handY - (shoulderY - oy);
        const float len = std::max(1.f, std::sqrt(bx * bx + by * by));
        drawLine(sheet, ox + handX, oy + handY, ox + handX + bx / len * 13, oy + handY + by / len * 13,
                 sf::Color(200, 204, 214), 2);
        fillRect(sheet, static_cast<int>(ox + handX) - 2, static_cast<int>(oy + handY) - 1, 5, 1,
                 sf::Color(150, 120, 60));
    }
    // The head: a face toward the viewer, hair from behind, a profile from the side.
    const float hx = ox + 30, hy = oy + 18 + bob;
    // The skin goes down first in every facing, and hair and eyes are painted on top, so the
    // hair's size and offset decide how much face is left to see.
    shadedEllipse(sheet, hx, hy, 7.f, 7.5f, look.skin);
    const sf::Color eye(40, 30, 30);
    if (back) {
        shadedEllipse(sheet, hx, hy - 0.5f, 7.f, 7.f, look.hair);
    } else if (side) {
        shadedEllipse(sheet, hx - dx * 2, hy - 3, 6.f, 4.5f, look.hair);
        fillRect(sheet, static_cast<int>(hx + dx * 4), static_cast<int>(hy), 2, 2, eye);
        fillRect(sheet, static_cast<int>(hx + dx * 7), static_cast<int>(hy + 2), 1, 2, scaled(look.skin, 0.8f));
    } else {
        shadedEllipse(sheet, hx, hy - 4.5f, 7.f, 3.5f, look.hair);
        fillRect(sheet, static_cast<int>(hx - 3 + dx * 2), static_cast<int>(hy + 1), 2, 2, eye);
        fillRect(sheet, static_cast<int>(hx + 2 + dx * 2), static_cast<int>(hy + 1), 2, 2, eye);
        if (look.zombie) fillRect(sheet, static_cast<int>(hx - 2), static_cast<int>(hy + 4), 5, 1, eye);
    }
}

// A beast on four legs: the body stretched along the facing (foreshortened
// toward and away from the viewer), the head in front, the tail behind.
void drawBeast(sf::Image& sheet, int cellX, int cellY, sf::Color fur, bool rat, const Frame& f) {
    const float a = f.facing * kPi / 4.f;
    const float dx = std::sin(a), dy = -std::cos(a);
    const float size = rat ? 0.62f : 1.f;
    const float cycle = std::sin(f.step * 2 * kPi / 10.f);
    // The beast springs 4 pixels along its facing in steps 4 to 7 only. Head, legs and tail hang
    // on cx and cy, so they all move with it.
    const float lunge = f.pose == Pose::fight ? (f.step >= 4 && f.step <= 7 ? 4.f : 0.f) : 0.f;
    const float cx = cellX + 30.f + dx * lunge, cy = cellY + 44.f + dy * lunge * 0.5f;
    // The facing changes the proportions: a wolf seen from the side has radii of 14 by 6, and seen
    // from the front 6 by 8. The rat is the same shape at 0.62 of the size.
    const float bodyX = (6.f + 8.f * std::fabs(dx)) * size, bodyY = (6.f + 2.f * std::fabs(dy)) * size;
    const float legY = cy + 10.f * size;
    blendEllipse(sheet, cx, cellY + 55.f, bodyX + 3, 3.5f, sf::Color(0, 0, 0, 80));
    const auto legs = [&](bool far) {
        for (int k = 0; k < 4; ++k) {
            const float along = (k < 2 ? 1.f : -1.f) * 9.f * size, across = (k % 2 ? 1.f : -1.f) * 3.5f * size;
            // Together with the next test this puts each leg in exactly one of the two passes, so
            // none is lost or drawn twice. Change both tests together, as the 0.3 limit splits the
            // facings between them.
            if ((across * -dy + across * dx > 0) != far && std::fabs(dx) > 0.3f) continue;
            if (std::fabs(dx) <= 0.3f && (k % 2 == 0) != far) continue;
            // Legs 0 and 3 are a diagonal pair and move together, against legs 1 and 2, which
            // gives a trot. Only the foot end of the line gets the step, so the hip stays in
            // place.
            const float step = f.pose == Pose::walk ? cycle * ((k == 0 || k == 3) ? 3.f : -3.f) : 0.f;
            const float x = cx + dx * along - dy * across, y = cy + dy * along * 0.4f + dx * across * 0.3f;
            const sf::Color c = far ? scaled(fur, 0.7f) : fur;
            drawLine(sheet, x, y, x + dx * step, legY + dy * along * 0.4f, c, rat ? 2 : 3);
        }
    };
    const auto head = [&] {
        const float hx = cx + dx * 13.f * size, hy = cy - 6.f * size + dy * 6.f * size;
        shadedEllipse(sheet, hx, hy, 5.5f * size, 5.f * size, fur);
        shadedEllipse(sheet, hx + dx * 5 * size, hy + 2 * size + dy, (2.5f + 1.5f * std::fabs(dx)) * size, 2.5f * size,
                      scaled(fur, 0.9f));  // the snout
        const sf::Color ear = rat ? sf::Color(220, 150, 150) : scaled(fur, 0.75f);
        for (int side = -1; side <= 1; side += 2)
            fillEllipse(sheet, hx + side * 3.f * size * (1 - std::fabs(dx) * 0.6f) - dx * size, hy - 5.f * size,
                        1.6f * size, 2.5f * size, ear);
        if (dy > -0.3f) {
            fillRect(sheet, static_cast<int>(hx + dx * 2 - 2), static_cast<int>(hy - 1), 1, 1, sf::Color(250, 220, 60));
            // Facings 2 and 6 have a dx of 1 or -1 and show a profile, so they get one eye.
            if (std::fabs(dx) < 0.9f)
                fillRect(sheet, static_cast<int>(hx + dx * 2 + 2), static_cast<int>(hy - 1), 1, 1,
                         sf::Color(250, 220, 60));
        }
        if (f.pose == Pose::fight && lunge > 0)  // bared teeth
            fillRect(sheet, static_cast<int>(hx + dx * 6 * size - 1), static_cast<int>(hy + 3 * size), 3, 1,
                     sf::Color(240, 240, 230));
    };
    const auto tail = [&] {
        const float tx = cx - dx * 12.f * size, ty = cy - 2.f - dy * 5.f * size;
        // The tail swings only while standing, by up to 1.9 pixels to each side.
        const float wag = f.pose == Pose::stand ? cycle * 2.f : 0.f;
        drawLine(sheet, tx, ty, tx - dx * (rat ? 14.f : 8.f) * size + wag, ty - (rat ? -2.f : 6.f) * size,
                 rat ? sf::Color(200, 140, 140) : scaled(fur, 0.85f), rat ? 1 : 3);
    };
    if (dy < -0.3f) head();  // walking away: the head behind the body
    legs(true);
    if (dy >= -0.3f) tail();
    shadedEllipse(sheet, cx, cy, bodyX, bodyY, fur);
    fillEllipse(sheet, cx - dy * 1.f, cy + bodyY * 0.5f, bodyX * 0.7f, bodyY * 0.35f, scaled(fur, 1.25f));  // belly
    // Walking away turns the tail to the viewer, so it has to come after the body, while the head
    // was drawn before it. In the other facings the two change places.
    if (dy < -0.3f) tail();
    legs(false);
    if (dy >= -0.3f) head();
}

using CellDrawer = void (*)(sf::Image&, int, int, const Frame&, const void*);

// Draws all sheets in memory and then saves them, stopping at the first failure; files saved
// before that stay. The sheet numbers in the blocks must be below sheetCount, and withSeated needs
// at least nine sheets, as nothing checks the index. The look pointer is untyped, so it must point
// to the type that the draw function casts it to.
bool writeFigure(const std::filesystem::path& folder, int figure, int sheetCount, const std::vector<PoseBlock>& blocks,
                 CellDrawer draw, const void* look, bool withSeated, std::string& error) {
    std::vector<sf::Image> sheets(static_cast<std::size_t>(sheetCount));
    for (auto& s : sheets) s.create(kSheetSize, kSheetSize, sf::Color::Transparent);
    for (const auto& block : blocks) {
        int frame = 0;
        const bool bow = block.letter[1] == 'B';
        for (const auto& run : block.runs)
            for (int row = run.firstRow; row < run.firstRow + run.rows; ++row)
                for (int col = 0; col < kPerRow; ++col, ++frame)
                    draw(sheets[run.sheet], col * kCell, row * kCell,
                         Frame{frame / 10, frame % 10, poseOf(block.letter), bow}, look);
    }
    // One seated cell per facing, four to a row: facing 5 goes to column 1, row 1, at pixel (60,
    // 60).
    if (withSeated) {
        for (int facing = 0; facing < 8; ++facing)
            draw(sheets[8], (facing % 4) * kCell, (facing / 4) * kCell, Frame{facing, 0, Pose::seated, false}, look);
    }
    for (int i = 0; i < sheetCount; ++i) {
        // Names follow figure, underscore, sheet, so the last sheet of player 0 is 0_8.png.
        const auto path = folder / (std::to_string(figure) + "_" + std::to_string(i) + ".png");
        if (!tavri::demo::saveDemoImage(sheets[i], path, error)) return false;
    }
    return true;
}

// The look must point to a Look here and to a BeastLook in beastCell. The compiler can't check
// this through the untyped pointer.
void personCell(sf::Image& sheet, int x, int y, const Frame& f, const void* look) {
    drawPerson(sheet, x, y, *static_cast<const Look*>(look), f);
}

struct BeastLook {
    sf::Color fur;
    // Besides the size, this picks thinner legs, pink ears and a long thin tail that hangs down
    // instead of up.
    bool rat;
};

void beastCell(sf::Image& sheet, int x, int y, const Frame& f, const void* look) {
    const auto& b = *static_cast<const BeastLook*>(look);
    drawBeast(sheet, x, y, b.fur, b.rat, f);
}

}  // namespace

TAVRI_DEMO_WRITER(figures) {
    const auto base = root / "tga" / "figures";
    const sf::Color shirts[6] = {{40, 160, 60, 255},  {50, 90, 200, 255},  {150, 100, 50, 255},
                                 {110, 130, 40, 255}, {210, 90, 160, 255}, {140, 140, 150, 255}};
    const sf::Color skins[6] = {{236, 204, 172}, {226, 190, 150}, {214, 176, 140},
                                {150, 170, 110}, {240, 208, 184}, {232, 200, 170}};
    const sf::Color hairs[6] = {{230, 210, 140}, {92, 60, 34},  {170, 90, 40},
                                {40, 40, 36},    {120, 40, 30}, {200, 200, 204}};
    for (int f = 0; f < 6; ++f) {
        // The index is both the figure number in the file names and the row in the three colour
        // tables, so a new figure needs an entry in each. The look lives on the stack, which is
        // enough because writeFigure is done with it on return.
        const Look look{shirts[f], skins[f], hairs[f], sf::Color(70, 62, 80), false};
        if (!writeFigure(base / "figures_complete", f, 9, playerBlocks(), personCell, &look, true, error)) return false;
    }
    // Monster figure 0 is race 4 (the zombie), 2 race 6 (the rat), 3 race 7 (the wolf).
    const Look zombie{sf::Color(90, 120, 80), sf::Color(150, 176, 130), sf::Color(60, 70, 50), sf::Color(70, 60, 50),
                      true};
    const auto monsters = base / "figures_complete_monsters";
    const BeastLook rat{sf::Color(120, 90, 70), true}, wolf{sf::Color(118, 118, 124), false};
    // The monsters are written in turn, and a failed one stops those after it, so the error text
    // stays that of the first failure.
    return writeFigure(monsters, 0, 4, monsterBlocks(), personCell, &zombie, false, error) &&
           writeFigure(monsters, 2, 4, monsterBlocks(), beastCell, &rat, false, error) &&
           writeFigure(monsters, 3, 4, monsterBlocks(), beastCell, &wolf, false, error);
}
