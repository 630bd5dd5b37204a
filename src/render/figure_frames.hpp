#pragma once
// Figures are cut from sheets of 60 x 60 cells. The two frame tables turn a
// frame number into a sheet cell, the lookup picks the pose block and the
// frame from an entity's state and the clock, and the anchors place the
// sprite and its label point on the 20-pixel cell grid.

#include <array>

struct KivaVrEntity;

struct KivaFigureFrameRect {
    int sheet = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

inline constexpr int kMonsterFrameCount = 240;
inline constexpr int kPlayerFrameCount = 2928;
inline constexpr int kSeatedFrameBase = 2880;

using KivaMonsterFrameTable = std::array<KivaFigureFrameRect, kMonsterFrameCount>;
using KivaPlayerFrameTable = std::array<KivaFigureFrameRect, kPlayerFrameCount>;

struct KivaFigureFrame {
    bool monster = false;
    int figure = 0;
    int sheetCount = 9;
    KivaFigureFrameRect rect;
    float heightOffset = 0.f;
};

// Sprite top-left and the point above the figure where labels hang, in
// world pixels.
struct KivaFigureAnchors {
    float spriteLeft = 0.f;
    float spriteTop = 0.f;
    float headX = 0.f;
    float headY = 0.f;
};

void fillMonsterFrameTable(KivaMonsterFrameTable& table);
void fillPlayerFrameTable(KivaPlayerFrameTable& table);

// The frame lookup. An attack timer below 0 means no attack. Either table
// may be null: the rectangle then stays empty.
KivaFigureFrame selectFigureFrame(const KivaVrEntity& entity, int facing, int pose, float walkProgress,
                                  float timeSeconds, const KivaFigureFrameRect* playerTable,
                                  const KivaFigureFrameRect* monsterTable, float attackTimer, bool bow);

// clamp(facing, 0, 7) x 10 + clamp(step, 0, 9).
int figureFrameIndex(int facing, int step);
int skipLastStandFrame(int race, int facing, int step);
// The stand loop's step at a clock value: ten frames a second.
int figureStandStep(float timeSeconds);

// (x, y) is the figure's tile centre in tile units.
KivaFigureAnchors figureScreenAnchors(float x, float y, float heightOffset);
KivaFigureAnchors figureTileAnchors(float tileX, float tileY, float heightOffset);
