#pragma once
// The grid over the playfield and its two styles: the grid options flip
// them, their toggles show them and the game screen draws them. Not saved.

struct KivaPlayfieldGrid {
    bool shown = false;
    bool colour = false;  // the red-tinted lines and texts
    bool thick = false;
};
