#pragma once
// Where a dragged spell lands (a panel cell, an F-key chat macro, a float
// icon on the game area), the float icon limit, the drag ghost, the layout
// edit mode and the confirmation before a panel with spells is deleted.

#include "widgets/draw_text_fn.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace sf {
class RenderTarget;
}
struct KivaSpellHud;
struct KivaSpellHudRuntime;
struct KivaSpellRuntimeContext;

// The four fields a panel cell and a float icon share.
struct KivaSpellSlotValues {
    std::string words;
    int item = 0;
    int cat = -1;
    std::string hotkey;
};

// Ends a drag at the point; the drag state is reset in every case.
void dropDraggedSpell(KivaSpellHudRuntime& runtime, float x, float y, KivaSpellRuntimeContext& context);
// A float icon centred on the point; false at the limit or for empty words.
bool addFloatIcon(KivaSpellHudRuntime& runtime, float x, float y, const KivaSpellSlotValues& slot,
                  KivaSpellRuntimeContext& context);
// Copies a slot into a cell of the last hit panel (else the active one).
void setTargetPanelCell(KivaSpellHudRuntime& runtime, int cellIndex, const KivaSpellSlotValues& slot,
                        KivaSpellRuntimeContext& context);
struct KivaFloatIconHit {
    int index = -1;
    bool found = false;
};
KivaFloatIconHit findFloatIconAt(float x, float y, const KivaSpellHud& hud);
// The text next to the dragged icon: over 22 bytes it is cut at a character
// boundary at or before byte 19 and ends in "...".
std::string spellDragGhostText(std::string_view description);
void drawSpellDragGhost(const KivaSpellHudRuntime& runtime, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                        const KivaSpellRuntimeContext& context);
void beginHudLayoutEdit(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context);
void endHudLayoutEdit(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context);
void drawPanelDeleteConfirm(KivaSpellHudRuntime& runtime, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                            KivaSpellRuntimeContext& context);
// Cells that fit an extent: floor((extent - 2 margin + gap) / pitch) + 1,
// 1..32.
std::int32_t gridCountForExtent(int margin, int gap, float pitch, float extent);
