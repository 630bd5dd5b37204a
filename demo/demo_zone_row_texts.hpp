#pragma once
// Demo language texts shared by a zone's property rows: the mixed value
// of a disagreeing selection, the alignment row of a font block and the hint
// of the label row's mark.

#include "demo/demo_particle_editor_texts.hpp"

namespace tavri::demo {

inline constexpr KivaDemoText kInspectorWalkTexts[] = {
    {"ui.editor.zones.field.align", "align", "align"},
    {"ui.editor.zones.hint.label_without_graphic",
     "Вкл: надпись только без UI-графики окна/зоны. Выкл: надпись всегда.",
     "On: the label only without the window's or zone's UI graphic. Off: always the label."},
    {"ui.editor.zones.space.mixed", "—", "—"},
};

}  // namespace tavri::demo
