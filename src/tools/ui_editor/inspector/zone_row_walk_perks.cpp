// The perks zone's look in the inspector: five text styles, the spacing
// numbers, the display flags, ten colours, the check mark's style and four
// graphics, as one block of 37 rows walked alike for drawing and presses.
#include "base/localisation.hpp"
#include "tools/ui_editor/inspector/colour_targets.hpp"
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/inspector/graphic_targets.hpp"
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"

#include <algorithm>
#include <string>

namespace {

using Z = KivaUiZoneDefinition;

struct PerksFontRows {
    const char* key;
    const char* label;
    KivaUiTextStyle Z::*style;
    int fontType;
    int sizeType;
    int colourTarget;
};

constexpr PerksFontRows kPerksFonts[] = {
    {"ui.editor.zones.field.perks_section_font", "шрифт раздела", &Z::perks_section, 31, 36, 39},
    {"ui.editor.zones.field.perks_level_font", "шрифт уровня", &Z::perks_level, 32, 37, 40},
    {"ui.editor.zones.field.perks_chosen_font", "шрифт выбранного", &Z::perks_chosen, 33, 38, 41},
    {"ui.editor.zones.field.perks_option_font", "шрифт перка", &Z::perks_option, 34, 39, 42},
    {"ui.editor.zones.field.perks_apply_font", "шрифт кнопки", &Z::perks_apply, 35, 40, 43},
};

struct PerksKeyedRow {
    const char* key;
    const char* label;
    int id;  // text-field id, colour or graphic target
};

// Number rows: the text-field ids show their values rounded (63 with two decimals).
constexpr PerksKeyedRow kPerksNumbers[] = {
    {"ui.editor.zones.field.perks_pad", "отступ", 62},
    {"ui.editor.zones.field.perks_sections_fraction", "доля разделов", 63},
    {"ui.editor.zones.field.perks_block_gap", "зазор списков", 64},
    {"ui.editor.zones.field.perks_section_row_gap", "зазор разделов", 65},
    {"ui.editor.zones.field.perks_option_row_gap", "зазор перков", 66},
    {"ui.editor.zones.field.perks_checkbox", "Чекбокс", 67},
    {"ui.editor.zones.field.perks_checkbox_gap", "отступ от чекбокса", 68},
    {"ui.editor.zones.field.perks_apply_h", "высота кнопки", 69},
};

struct PerksFlagRow {
    const char* key;
    const char* label;
    bool Z::*flag;
};

constexpr PerksFlagRow kPerksFlags[] = {
    {"ui.editor.zones.field.perks_show_apply", "кнопка установки", &Z::perks_show_apply},
    {"ui.editor.zones.field.perks_show_chosen", "выбранный на строке", &Z::perks_show_chosen},
    {"ui.editor.zones.field.perks_hide_chosen_if_tight", "прятать, если не влезает и со второй строки",
     &Z::perks_hide_chosen_if_tight},
    {"ui.editor.zones.field.perks_row_hover", "подсветка строки", &Z::perks_row_hover},
};

constexpr PerksKeyedRow kPerksColours[] = {
    {"ui.editor.zones.field.perks_section_locked_color", "закрытый раздел", 44},
    {"ui.editor.zones.field.perks_section_selected_color", "текст выбранного раздела", 45},
    {"ui.editor.zones.field.perks_section_selected_bg", "фон выбранного раздела", 46},
    {"ui.editor.zones.field.perks_level_locked_color", "уровень закрытого", 47},
    {"ui.editor.zones.field.perks_option_selected_color", "текст выбранного перка", 48},
    {"ui.editor.zones.field.perks_option_selected_bg", "фон выбранного перка", 49},
    {"ui.editor.zones.field.perks_hover_bg", "фон под курсором", 50},
    {"ui.editor.zones.field.perks_checkbox_color", "рамка квадрата", 51},
    {"ui.editor.zones.field.perks_checkbox_mark_color", "цвет галки", 52},
    {"ui.editor.zones.field.perks_apply_bg", "фон кнопки", 53},
};

constexpr PerksKeyedRow kPerksGraphics[] = {
    {"ui.editor.zones.field.perks_checkbox_graphic", "картинка квадрата", 13},
    {"ui.editor.zones.field.perks_checkbox_on_graphic", "картинка отметки", 14},
    {"ui.editor.zones.field.perks_section_selected_graphic", "фон выбранного раздела", 15},
    {"ui.editor.zones.field.perks_apply_graphic", "картинка кнопки", 16},
};

// 1 cross, 2 fill; anything else is drawn as the check mark.
std::string perksMarkText(int mark) {
    if (mark == 1) return tr("ui.editor.zones.field.perks_mark_cross", "крест");
    if (mark == 2) return tr("ui.editor.zones.field.perks_mark_fill", "заливка");
    return tr("ui.editor.zones.field.perks_mark_check", "галка");
}

// A text style's font and size rows: the inspector's font block, whose
// alignment row the perks styles lack is cut off by ending the view above it.
void perksFontRows(KivaInspectorWalk& w, const PerksFontRows& f) {
    const float bottom = w.contentBottom;
    w.contentBottom = std::min(bottom, w.y + 26.f * 2.f - 1.f);
    inspectorFontRows(w, f.key, f.label, &(w.zone.*f.style), f.fontType, f.sizeType, f.colourTarget, 0);
    w.contentBottom = bottom;
    inspectorSkipRows(w, -1);
}

// A row's label and value are looked up only while it is drawn.
std::string shownText(const KivaInspectorWalk& w, const char* key, const char* label) {
    return inspectorDrawing(w) ? tr(key, label) : std::string();
}

}  // namespace

void buildPerksStyleRows(KivaInspectorWalk& w) {
    KivaUiWindowSettingsEditor& e = w.editor;
    Z& z = w.zone;
    for (const PerksFontRows& f : kPerksFonts) perksFontRows(w, f);
    for (const PerksKeyedRow& n : kPerksNumbers)
        inspectorTextRowPlain(w, shownText(w, n.key, n.label),
                              inspectorDrawing(w) ? editorFieldText(e, n.id) : std::string(), n.id);
    // The primary zone's value is shown; a press flips every selected zone
    // only while they all agree.
    for (const PerksFlagRow& f : kPerksFlags) {
        const bool value = z.*f.flag;
        inspectorToggleRowPlain(w, shownText(w, f.key, f.label), value, true, [&e, flag = f.flag, value] {
            if (selectedZonesShareBool(e, flag)) setBoolOnSelectedZones(e, flag, !value);
        });
    }
    for (const PerksKeyedRow& c : kPerksColours) inspectorColorRow(w, c.key, c.label, *perksColorField(z, c.id), c.id);
    inspectorDropdownRow(w, shownText(w, "ui.editor.zones.field.perks_checkbox_mark", "галка"),
                         inspectorDrawing(w) ? perksMarkText(z.perks_checkbox_mark) : std::string(), 41);
    for (const PerksKeyedRow& g : kPerksGraphics)
        inspectorGraphicRow(w, shownText(w, g.key, g.label), *perksGraphicField(z, g.id), g.id);
}
