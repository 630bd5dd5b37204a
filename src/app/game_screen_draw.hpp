#pragma once
// The game screen: playfield, notices and the diagnostic box, then display.

struct KivaApplication;

struct KivaVisibleCells {
    int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
};

KivaVisibleCells visibleCells(const KivaApplication& app);
void drawGame(KivaApplication& app);
