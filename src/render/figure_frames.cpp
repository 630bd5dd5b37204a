/*
 * Picks the 60-pixel sheet cell that shows a figure and works out where it goes on screen. The
 * fill functions lay the tables out as pose blocks with 80 entries per figure, eight facings of
 * ten steps, and the player table ends with eight seated entries per figure. selectFigureFrame
 * computes the same offsets again from its own numbers, so block order and sizes must change in
 * both places together.
 */
#include "render/figure_frames.hpp"

#include "base/settings.hpp"
#include "render/camera.hpp"
#include "world/figures.hpp"
#include "world/world_snapshot.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr int kCell = 60;
constexpr int kCellsPerRow = 8;

struct Run {
    int sheet;
    int firstRow;
    int rows;
};

// Writes whole sheet rows, left to right, from `at` on; returns the next entry.
int fillRuns(KivaFigureFrameRect* table, int at, std::initializer_list<Run> runs) {
    // Rows hold 8 cells but a facing takes 10 entries, so steps run on over row ends. Entry 13 of
    // the monster walk block (facing 1, step 3) is row 4 + 1, column 5 of sheet 2, at x 300, y
    // 300.
    for (const Run& run : runs)
        for (int row = run.firstRow; row < run.firstRow + run.rows; ++row)
            for (int col = 0; col < kCellsPerRow; ++col)
                table[at++] = {run.sheet, col * kCell, row * kCell, kCell, kCell};
    return at;
}

}  // namespace

void fillMonsterFrameTable(KivaMonsterFrameTable& table) {
    int at = fillRuns(table.data(), 0, {{2, 4, 4}, {3, 0, 6}});  // walk
    at = fillRuns(table.data(), at, {{1, 2, 6}, {2, 0, 4}});     // stand
    fillRuns(table.data(), at, {{0, 0, 8}, {1, 0, 2}});          // fight
}

void fillPlayerFrameTable(KivaPlayerFrameTable& table) {
    // Six pose blocks of 480; each figure's run of 80 shows the same cells
    // of its own sheets.
    const std::initializer_list<Run> blocks[6] = {
        {{0, 0, 8}, {1, 0, 2}},  // walk
        {{1, 2, 6}, {2, 0, 4}},  // stand
        {{2, 4, 4}, {3, 0, 6}},  // fight
        {{3, 6, 2}, {4, 0, 8}},  // walk with bow
        {{5, 0, 8}, {6, 0, 2}},  // stand with bow
        {{6, 2, 6}, {7, 0, 4}},  // fight with bow
    };
    // The last run ends at 5 x 480 + 5 x 80 + 80 = 2880, which is where the seated frames begin.
    for (int b = 0; b < 6; ++b)
        for (int figure = 0; figure < 6; ++figure) fillRuns(table.data(), b * 480 + figure * 80, blocks[b]);
    for (int figure = 0; figure < 6; ++figure)
        for (int facing = 0; facing < 8; ++facing)
            table[static_cast<std::size_t>(kSeatedFrameBase + figure * 8 + facing)] = {
                8, (facing % 4) * kCell, (facing / 4) * kCell, kCell, kCell};
}

// The integer part of t x 10, modulo 10, for any clock value.
int figureStandStep(float timeSeconds) {
    const double tenths = std::floor(static_cast<double>(timeSeconds) * 10.0);
    // Casting an infinity or NaN to int is undefined, so such a clock gives step 0.
    if (!std::isfinite(tenths)) return 0;
    double m = std::fmod(tenths, 10.0);
    // fmod keeps the sign: -0.05 s floors to -1 tenth and becomes step 9, so the loop stays in
    // order across zero.
    if (m < 0.0) m += 10.0;
    return static_cast<int>(m);
}

int figureFrameIndex(int facing, int step) { return std::clamp(facing, 0, 7) * 10 + std::clamp(step, 0, 9); }

int skipLastStandFrame(int race, int facing, int step) {
    if (getMonsterStandSkipLastFrame() && race == 8 && facing == 1 && step == 9) return 8;
    return step;
}

KivaFigureFrame selectFigureFrame(const KivaVrEntity& entity, int facing, int pose, float walkProgress,
                                  float timeSeconds, const KivaFigureFrameRect* playerTable,
                                  const KivaFigureFrameRect* monsterTable, float attackTimer, bool bow) {
    KivaFigureFrame frame;
    const KivaFigureDescriptor kind = figureKindOf(entity);
    frame.monster = kind.monster == 1;
    frame.figure = kind.figure;
    frame.sheetCount = frame.monster ? 4 : 9;
    const int d = std::clamp(facing, 0, 7);
    const bool moving = entity.step == 1 || entity.step == 2;
    // Moving and step 3 both override an attack. Outside a fight the caller's bow flag is replaced
    // by the entity's own.
    const bool fighting = attackTimer >= 0.f && !moving && entity.step != 3;
    if (!fighting) bow = entity.bow != 0;

    // Seated players return before any step is computed; a monster with pose 3 goes on to the
    // ordinary poses.
    if (pose == 3 && !frame.monster) {
        if (playerTable) frame.rect = playerTable[kSeatedFrameBase + std::clamp(frame.figure, 0, 5) * 8 + d];
        frame.heightOffset = 1.f;
        return frame;
    }

    const bool walking = moving || pose == 1 || pose == 2;
    int s = 0;
    if (fighting) {
        // Twenty steps a second, held on the last: 0.32 s gives step 6, and 0.5 s or more gives
        // 10, cut to 9.
        s = std::min(9, static_cast<int>(std::floor(std::min(attackTimer, 0.5f) * 20.f)));
    } else if (walking) {
        // Walk progress repeats every 0.44, so p stays below 1.
        const float p = std::fmod(std::max(walkProgress, 0.f), 0.44f) / 0.44f;
        s = frameFromProgress(p);
    } else {
        s = figureStandStep(timeSeconds);
        if (frame.monster) s = skipLastStandFrame(entity.race, d, s);
    }
    const int n = figureFrameIndex(d, s);

    if (frame.monster) {
        if (monsterTable) frame.rect = monsterTable[fighting ? 160 + n : walking ? n : 80 + n];
        return frame;
    }
    // Only the index is clamped; frame.figure keeps the descriptor's value.
    const int run = std::clamp(frame.figure, 0, 5) * 80 + n;
    int base = bow ? 1920 : 480;
    if (fighting)
        base = bow ? 2400 : 960;
    else if (walking)
        base = bow ? 1440 : 0;
    if (playerTable) frame.rect = playerTable[base + run];
    return frame;
}

// For a tile centre of (10.5, 10.5) and h 0 the sprite starts at (180, 160), so its 60-pixel cell
// is centred on x 210 and ends at the tile's lower edge, 220. Each unit of h adds 20 pixels to
// both y values.
KivaFigureAnchors figureScreenAnchors(float x, float y, float h) {
    return {(x - 1.5f) * 20.f, (y - 0.5f) * 20.f - 40.f + h * 20.f, x * 20.f, (y - 2.f) * 20.f + h * 20.f - 4.f};
}

KivaFigureAnchors figureTileAnchors(float tileX, float tileY, float h) {
    return figureScreenAnchors(tileX + 0.5f, tileY + 0.5f, h);
}
