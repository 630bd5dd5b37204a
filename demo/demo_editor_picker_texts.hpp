/*
 * Gives the editor's position pickers their wording as one constant table of key, Russian and
 * English. The row type comes from the included header, and the table is inline, so the sources
 * that include it share one object.
 */
#pragma once
// The interface editor's pickers in the demo language files: the anchors and
// the graphic dialog's placements.

#include "demo/demo_particle_editor_texts.hpp"

namespace tavri::demo {

// The rows follow the layout on screen, left to right and top to bottom, and not the alphabet.
// Nine anchors come first. The placements repeat the nine positions under short keys, such as tl
// for top left, with exact before them and tile, the two fits and nine after.
inline constexpr KivaDemoText kEditorPickerTexts[] = {
    {"ui.anchor.top_left", "сверху слева", "top left"},
    {"ui.anchor.top_center", "сверху по центру", "top center"},
    {"ui.anchor.top_right", "сверху справа", "top right"},
    {"ui.anchor.middle_left", "слева по центру", "middle left"},
    {"ui.anchor.center", "по центру", "center"},
    {"ui.anchor.middle_right", "справа по центру", "middle right"},
    {"ui.anchor.bottom_left", "снизу слева", "bottom left"},
    {"ui.anchor.bottom_center", "снизу по центру", "bottom center"},
    {"ui.anchor.bottom_right", "снизу справа", "bottom right"},
    {"ui.graphic.placement.exact", "точно", "exact"},
    {"ui.graphic.placement.tl", "сверху слева", "top left"},
    {"ui.graphic.placement.tc", "сверху по центру", "top center"},
    {"ui.graphic.placement.tr", "сверху справа", "top right"},
    {"ui.graphic.placement.ml", "посередине слева", "middle left"},
    {"ui.graphic.placement.c", "по центру", "center"},
    {"ui.graphic.placement.mr", "посередине справа", "middle right"},
    {"ui.graphic.placement.bl", "снизу слева", "bottom left"},
    {"ui.graphic.placement.bc", "снизу по центру", "bottom center"},
    {"ui.graphic.placement.br", "снизу справа", "bottom right"},
    {"ui.graphic.placement.tile", "плиткой", "tile"},
    {"ui.graphic.placement.fit", "растянуть", "fit stretch"},
    {"ui.graphic.placement.fit_aspect", "вписать с пропорциями", "fit keep aspect"},
    {"ui.graphic.placement.nine", "9 частей", "9-slice"},
};

}  // namespace tavri::demo
