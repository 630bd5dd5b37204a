/*
 * Places the second stretch of inspector rows: position, anchors, size limits, text options, the
 * two-state settings and the font block. walkGeometryRows runs the helpers in screen order, and
 * the same calls serve drawing and pressing, with the mode in the walk object deciding which a row
 * does. That object is the shared state: its running y places the next row, while its zone's kind
 * and flags decide which rows exist. A helper that leaves early does not move y for the rows it
 * drops, so the later ones close up.
 */
#include "tools/ui_editor/inspector/zone_row_walk.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/inspector/inspector_small_widgets.hpp"
#include "tools/ui_editor/preview_geometry.hpp"
#include "ui/model/zone_geometry.hpp"
#include "widgets/list_box.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using K = KivaUiZoneKind;
using Z = KivaUiZoneDefinition;

struct TextRowSpec {
    const char* key;
    const char* fallback;
    int id;
};

// A text row showing its field as editing would begin with it.
void fieldTextRow(KivaInspectorWalk& w, const TextRowSpec& row) {
    // One id selects both the value shown and the field a press starts editing, so the two cannot
    // drift apart; key and fallback affect the label alone.
    inspectorTextRowPlain(w, tr(row.key, row.fallback), editorFieldText(w.editor, row.id), row.id);
}

// One drop-down of a row that holds two side by side.
struct DropdownPart {
    sf::FloatRect rect;
    int type;
    std::string text;
};

// A row of one or two drop-downs under one label.
void dropdownPartsRow(KivaInspectorWalk& w, const std::string& label, const std::vector<DropdownPart>& parts) {
    if (inspectorDrawing(w)) {
        if (w.drawText) w.drawText(label, w.labelX + 8.f, w.y + 3.f, 11, kivaColour("inspector.label"), nullptr);
        for (const DropdownPart& p : parts)
            drawComboBox(*w.target, w.drawText, w.font, p.rect, p.text, true, dropdownActive(w.editor, p.type, p.rect));
    }
    // Each part may be offered the press: inspectorPressIn answers false in drawing mode and once
    // a part has taken it, so at most one list opens. y moves only afterwards, since the hit test
    // reads the row at w.y.
    for (const DropdownPart& p : parts)
        if (inspectorPressIn(w, p.rect, KivaInspectorHit::Drawn)) editorEnumChoices(w.editor, p.type, p.rect);
    inspectorSkipRows(w, 1);
}

void positionRows(KivaInspectorWalk& w) {
    static constexpr TextRowSpec kRows[] = {{"ui.editor.zones.field.x", "x", 17},
                                            {"ui.editor.zones.field.y", "y", 18},
                                            {"ui.editor.zones.field.w", "w", 19},
                                            {"ui.editor.zones.field.h", "h", 20}};
    for (const TextRowSpec& row : kRows) fieldTextRow(w, row);
}

void anchorRows(KivaInspectorWalk& w) {
    inspectorAnchorRow(w, tr("ui.editor.zones.field.anchor_h", "по горизонтали"), 56);
    inspectorAnchorRow(w, tr("ui.editor.zones.field.anchor_v", "по вертикали"), 57);
    struct Edge {
        const char* key;
        const char* fallback;
        int refType;
        int edgeType;
        KivaUiZoneAnchor Z::*anchor;
    };
    // Each edge pairs a reference list type with an edge list type 6 higher (58 with 64, 61 with
    // 67), and the member pointer picks the matching anchor. A mismatch would show one edge's
    // value beside another edge's lists.
    static constexpr Edge kEdges[] = {{"ui.editor.zones.field.anchor_l", "левая грань", 58, 64, &Z::anchor_l},
                                      {"ui.editor.zones.field.anchor_r", "правая грань", 59, 65, &Z::anchor_r},
                                      {"ui.editor.zones.field.anchor_t", "верхняя грань", 60, 66, &Z::anchor_t},
                                      {"ui.editor.zones.field.anchor_b", "нижняя грань", 61, 67, &Z::anchor_b}};
    for (const Edge& e : kEdges)
        inspectorAnchorRefRow(w, tr(e.key, e.fallback), e.refType, e.edgeType, w.zone.*e.anchor);
}

// Two drop-downs of half the column each, horizontal then vertical.
void limitAlignRow(KivaInspectorWalk& w) {
    // A 208 px column gives (208 - 8) / 2 = 100 per box, the second starting 108 px in. Below 56
    // px the floor of 24 holds and the pair runs past the column.
    const float width = std::max((w.fieldWidth - 8.f) * 0.5f, 24.f);
    dropdownPartsRow(w, tr("ui.editor.zones.field.limit_align", "прижать при пределе"),
                     {{{w.fieldX, w.y, width, 22.f}, 62, anchorChoiceName(w.editor, 62)},
                      {{w.fieldX + width + 8.f, w.y, width, 22.f}, 63, anchorChoiceName(w.editor, 63)}});
}

// Size limits exist only while an edge follows something.
void limitRows(KivaInspectorWalk& w) {
    // Without anchors none of these four rows is placed and y stays, so the text options move up
    // by 104 px.
    if (!zoneHasAnchors(w.zone)) return;
    inspectorSizePairRow(w, tr("ui.editor.zones.field.zone_min", "мин. размер"), 92, 93);
    inspectorSizePairRow(w, tr("ui.editor.zones.field.zone_max", "макс. размер"), 94, 95);
    limitAlignRow(w);
    inspectorToggleRowAll(w, "ui.editor.zones.field.keep_aspect", "сохранять пропорции", &Z::keep_aspect);
}

void textOptionRows(KivaInspectorWalk& w) {
    const K kind = w.zone.kind;
    if (zoneKindShows(kind, KivaInspectorRow::fitContent))
        inspectorToggleRowAll(w, "ui.editor.zones.field.fit_content", "подгон по содержимому", &Z::fit_content);
    if (zoneKindShows(kind, KivaInspectorRow::label)) fieldTextRow(w, {"ui.editor.zones.field.label", "label", 16});
    // The rows from here on depend on maxChars: a kind listed for allowCopy or itemParamToggles
    // but not for maxChars gets neither.
    if (!zoneKindShows(kind, KivaInspectorRow::maxChars)) return;
    fieldTextRow(w, {"ui.editor.zones.field.max_chars", "max_chars", 21});
    inspectorToggleRowAll(w, "ui.editor.zones.field.text_scroll", "text_scroll", &Z::text_scroll);
    if (zoneKindShows(kind, KivaInspectorRow::allowCopy))
        inspectorToggleRowAll(w, "ui.editor.zones.field.text_allow_copy", "text_allow_copy", &Z::text_allow_copy);
    if (zoneKindShows(kind, KivaInspectorRow::itemParamToggles)) {
        inspectorToggleRowAll(w, "ui.editor.zones.field.show_durability", "show_durability", &Z::show_durability);
        inspectorToggleRowAll(w, "ui.editor.zones.field.show_description", "show_description", &Z::show_description);
    }
}

// The display drop-down, split with the mark drop-down for a checkbox.
void toggleDisplayRow(KivaInspectorWalk& w) {
    const Z& z = w.zone;
    // Only display value 1 asks for a split. The count of rectangles returned then decides whether
    // the mark list joins the row; rects[0] is read unchecked, so at least one must come back.
    const std::vector<sf::FloatRect> rects = splitRowRects(w.fieldX, w.y, w.fieldWidth, z.button_on_off_display == 1);
    std::vector<DropdownPart> parts{{rects[0], 49, toggleDisplayLabel(z.button_on_off_display)}};
    if (rects.size() > 1) parts.push_back({rects[1], 50, checkboxMarkLabel(z.button_on_off_checkbox_mark)});
    dropdownPartsRow(w, tr("ui.editor.zones.field.button_on_off_display", "button_on_off_display"), parts);
}

void toggleRows(KivaInspectorWalk& w) {
    if (!zoneKindIs(w.zone.kind, KivaZoneKindTrait::toggle)) return;
    inspectorToggleRowAll(w, "ui.editor.zones.field.save_state", "save_state", &Z::save_state);
    fieldTextRow(w, {"ui.editor.zones.field.button_on_off_group", "button_on_off_group", 41});
    toggleDisplayRow(w);
    if (!isToggleWithMark(w.zone)) return;
    fieldTextRow(w, {"ui.editor.zones.field.mark_size", "mark_size", 42});
    fieldTextRow(w, {"ui.editor.zones.field.mark_offset_x", "mark_offset_x", 43});
}

}  // namespace

// A row added to a helper needs no separate hit test, because a press is matched against this same
// sequence. Row conditions must not depend on the mode, or a press would land on another row than
// the one drawn.
void walkGeometryRows(KivaInspectorWalk& w) {
    positionRows(w);
    anchorRows(w);
    limitRows(w);
    textOptionRows(w);
    toggleRows(w);
    // The zone's own text look, or the edited state's for a two-state zone.
    if (zoneKindShows(w.zone.kind, KivaInspectorRow::font))
        inspectorFontRows(w, "ui.editor.zones.field.font_id", "font_id", nullptr, 9, 10, 3, 11);
}
