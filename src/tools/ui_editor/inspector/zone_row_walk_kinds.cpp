/*
 * Lays out the inspector rows that depend on a zone's kind, one block under another.
 * walkKindBlocks asks zoneKindShows which blocks the kind has and calls their walkers, which share
 * one KivaInspectorWalk holding the zone, the editor state and the current position. The same walk
 * serves painting and presses: a row built by hand here paints if inspectorDrawing holds, tests
 * its boxes with inspectorPressIn, then moves on with inspectorSkipRows, so both passes have to
 * meet the same rows in the same order. A press either changes a flag at once or opens a
 * drop-down, picker or dialog on the editor. The number given to a row says what it edits and
 * counts per type of row: 8 is a drop-down for the answer style, a colour for hover_bg and a
 * graphic for inc_graphic.
 */
#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "tools/ui_editor/inspector/colour_targets.hpp"
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/inspector/graphic_targets.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/inspector/inspector_small_widgets.hpp"
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "tools/ui_editor/preview_input.hpp"
#include "tools/ui_editor/inspector/ref_picker_setups.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"
#include "ui/model/zone_key_groups.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tables/table_content_layout.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "ui/runtime/tables/ui_table_view.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/fonts.hpp"
#include "widgets/graphic_dialog.hpp"
#include "widgets/list_box.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/ref_picker.hpp"

#include <algorithm>
#include <cmath>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using K = KivaUiZoneKind;
using Z = KivaUiZoneDefinition;

std::string intText(int value) { return std::to_string(value); }

// Called from the drawing branch of the hand-built rows. An empty drawText callback leaves the
// label out instead of being called, since calling an empty std::function would throw.
void drawRowLabel(const KivaInspectorWalk& w, const std::string& text, sf::Color colour) {
    if (w.drawText) w.drawText(text, w.labelX + 8.f, w.y + 3.f, 11, colour, nullptr);
}

// A text row whose label the block looks up itself (no hover hint).
void textRow(KivaInspectorWalk& w, std::string_view key, std::string_view fallback, const std::string& value,
             int fieldId) {
    // The value goes in as finished text, so the row has nothing to write back through; fieldId is
    // what ties the row to its zone field. A new text row therefore needs an id of its own among
    // the text rows.
    inspectorTextRowPlain(w, tr(key, fallback), value, fieldId);
}

// An ON/OFF row over every selected zone that shows "—" while they disagree
// and then ignores the press; no hover hint.
void toggleAllRow(KivaInspectorWalk& w, std::string_view key, std::string_view fallback, bool Z::*field) {
    // Worked out once and captured by value, so the press follows the same answer that decided
    // whether the row shows a value or the dash.
    const bool agree = selectedZonesShareBool(w.editor, field);
    inspectorToggleRowPlain(w, tr(key, fallback), w.zone.*field, agree, [&w, field, agree] {
        // Because the zones agree, the negation of the primary zone's flag is the negation of them
        // all: three zones that are ON all go OFF.
        if (agree) setBoolOnSelectedZones(w.editor, field, !(w.zone.*field));
    });
}

// An ON/OFF row showing the primary zone's flag; a press writes its
// negation to every selected zone without asking them to agree.
void primaryToggleRow(KivaInspectorWalk& w, std::string_view key, std::string_view fallback, bool Z::*field) {
    // The fixed true stands where toggleAllRow passes its agreement test, so this row has no dash.
    // With the primary zone ON and another OFF, a press writes OFF to both, and the second press
    // writes ON to both.
    inspectorToggleRowPlain(w, tr(key, fallback), w.zone.*field, true,
                            [&w, field] { setBoolOnSelectedZones(w.editor, field, !(w.zone.*field)); });
}

// A flag row switching this zone only.
void zoneFlagRow(KivaInspectorWalk& w, std::string_view key, std::string_view fallback, bool Z::*field) {
    // The flag is flipped straight in w.zone and does not pass through setBoolOnSelectedZones, so
    // other selected zones keep their own value.
    inspectorFlagRow(w, key, fallback, w.zone.*field, [&w, field] { w.zone.*field = !(w.zone.*field); });
}

// The unlabelled line under a font drop-down: the size drop-down, the
// bold, italic and underline boxes, and the text colour swatch.
void fontSizeLine(KivaInspectorWalk& w, KivaUiTextStyle& block, int sizeType, int colourTarget) {
    // The boxes are worked out before the drawing branch, so painting and press tests use the same
    // rectangles. The line has no label and starts at the field column, under the font row that
    // the caller has just laid out.
    const float x = w.fieldX, y = w.y;
    const sf::FloatRect size(x, y, 56.f, 22.f);
    const std::array<sf::FloatRect, 3> style = {smallButtonRect(x, y, 0), smallButtonRect(x, y, 1),
                                                smallButtonRect(x, y, 2)};
    const sf::FloatRect swatch = fourthSmallButtonRect(x, y);
    // Pointers into the caller's style block, in the order bold, italic, underline. The boxes, the
    // letters and both loops below share this index, so a change of order has to be made in all of
    // them.
    const std::array<bool*, 3> flags = {&block.bold, &block.italic, &block.underline};
    if (inspectorDrawing(w)) {
        // A size of 0 means unset and falls through: block, then zone, then 14. A block at 0 in a
        // zone at 18 gives 18; with both at 0 it gives 14. The box then shows the nearest preset,
        // so the number on screen can differ from the stored one, which this line leaves alone.
        const int px = block.font_px != 0 ? block.font_px : (w.zone.font_px != 0 ? w.zone.font_px : 14);
        drawComboBox(*w.target, w.drawText, w.font, size, intText(nearestFontSizePreset(px)), true,
                     dropdownActive(w.editor, sizeType, size));
        static constexpr std::array<const char*, 3> kLetters = {"b", "i", "u"};
        // The three comparisons tell the button which style its letter is drawn in: index 0 is
        // bold, 1 italic and 2 underlined, whether or not the flag is on.
        for (std::size_t i = 0; i < 3; ++i)
            drawStyleToggleButton(*w.target, w.font, w.drawText, style[i], kLetters[i], *flags[i], i == 0, i == 1,
                                  i == 2);
        // Unlike the size, the colour has no fallback to the zone: the swatch shows the block's
        // own text_color. The same colourTarget opens the picker below and marks the swatch while
        // that picker is open.
        drawSmallColorSwatch(*w.target, swatch, block.text_color, isColorPickerOpenFor(w.editor, colourTarget));
    }
    // The size list is anchored to the rectangle that was drawn, and sizeType is the value
    // dropdownActive checks above, so the box looks open while its own list is showing.
    if (inspectorPressIn(w, size, KivaInspectorHit::Drawn)) {
        editorEnumChoices(w.editor, sizeType, size);
    } else if (inspectorPressIn(w, swatch, KivaInspectorHit::Drawn)) {
        openColorTarget(w.editor, colourTarget);
    } else {
        // The flip goes through the pointer into the style block itself, so it takes effect at
        // once and for this zone only.
        for (std::size_t i = 0; i < 3; ++i)
            if (inspectorPressIn(w, style[i], KivaInspectorHit::Drawn)) *flags[i] = !*flags[i];
    }
    // Runs in both passes, pressed or not. Without it the next row would be laid over this one and
    // its press boxes would no longer match the picture.
    inspectorSkipRows(w, 1);
}

void walkFriendsRows(KivaInspectorWalk& w) {
    Z& z = w.zone;
    // An empty font id in the friends block means the zone's font is used, so the drop-down names
    // the font that applies and not a blank.
    const std::string& font = z.friends_online.font_id.empty() ? z.font_id : z.friends_online.font_id;
    inspectorDropdownRow(w, tr("ui.editor.zones.field.friends_online_font", "friends_online_font"), fontLabelOf(font),
                         24);
    // 30 is the drop-down type of the size list and 21 the colour target of the swatch. The style
    // block is passed by reference because the style boxes write to it.
    fontSizeLine(w, z.friends_online, 30, 21);
    textRow(w, "ui.editor.zones.field.friends_row_gap", "friends_row_gap", intText(z.friends_row_gap), 46);
    textRow(w, "ui.editor.zones.field.list_row_height", "list_row_height", intText(z.list_row_height), 45);
    textRow(w, "ui.editor.zones.field.friends_text_pad_x", "friends_text_pad_x", intText(z.friends_text_pad_x), 47);
    textRow(w, "ui.editor.zones.field.friends_text_pad_y", "friends_text_pad_y", intText(z.friends_text_pad_y), 48);
    inspectorToggleRowAll(w, "ui.editor.zones.field.friends_row_hover", "friends_row_hover", &Z::friends_row_hover);
    inspectorColorRow(w, "ui.editor.zones.field.friends_hover_row_color", "friends_hover_row_color",
                      z.friends_hover_row_color, 22);
    // The flag is shown as a word: true reads "single" and false reads "double". Both words are
    // literals and do not go through tr.
    inspectorDropdownRow(w, tr("ui.editor.zones.field.friends_chat_click", "friends_chat_click"),
                         z.friends_chat_click ? "single" : "double", 42);
}

void walkSystemMessageRows(KivaInspectorWalk& w) {
    const Z& z = w.zone;
    textRow(w, "ui.editor.zones.field.system_message_duration", "duration_sec",
            roundedIntText(z.system_message_duration_sec), 50);
    textRow(w, "ui.editor.zones.field.system_message_max_lines", "max_messages", intText(z.system_message_max_lines),
            51);
    toggleAllRow(w, "ui.editor.zones.field.system_message_hide_empty", "hide_if_empty", &Z::system_message_hide_empty);
}

void walkChatRows(KivaInspectorWalk& w) {
    toggleAllRow(w, "ui.editor.zones.field.chat_allow_resize", "chat_allow_resize", &Z::chat_allow_resize);
    toggleAllRow(w, "ui.editor.zones.field.chat_stretch_composer", "chat_stretch_composer", &Z::chat_stretch_composer);
    toggleAllRow(w, "ui.editor.zones.field.chat_ctrl_enter", "chat_ctrl_enter", &Z::chat_ctrl_enter);
}

// The gap, size and colour rows come from tables, so adding one means adding an entry with an
// unused number and raising the array size. The order of the entries is the order on screen.
void walkPlayerStatsRows(KivaInspectorWalk& w) {
    Z& z = w.zone;
    // One numeric row: the text field id, the translation key, the fallback label and the zone
    // member to show. The member pointer lets one loop read ten different fields.
    struct Metric {
        int id;
        const char* key;
        const char* name;
        float Z::*field;
    };
    // The size has to match the number of entries. Too many entries do not compile, but too few
    // leave a zeroed tail with a null key and a null member pointer, which the loop below would
    // then use.
    static constexpr std::array<Metric, 10> kMetrics = {{
        {52, "ui.editor.zones.field.player_stats_row_gap", "row_gap", &Z::player_stats_row_gap},
        {53, "ui.editor.zones.field.player_stats_section_gap", "section_gap", &Z::player_stats_section_gap},
        {54, "ui.editor.zones.field.player_stats_name_value_gap", "name_value_gap", &Z::player_stats_name_value_gap},
        {55, "ui.editor.zones.field.player_stats_name_bar_gap", "name_bar_gap", &Z::player_stats_name_bar_gap},
        {56, "ui.editor.zones.field.player_stats_bar_value_gap", "bar_value_gap", &Z::player_stats_bar_value_gap},
        {57, "ui.editor.zones.field.player_stats_value_bonus_gap", "value_bonus_gap", &Z::player_stats_value_bonus_gap},
        {58, "ui.editor.zones.field.player_stats_value_btn_gap", "value_btn_gap", &Z::player_stats_value_btn_gap},
        {59, "ui.editor.zones.field.player_stats_value_btn_w", "value_btn_w", &Z::player_stats_value_btn_w},
        {60, "ui.editor.zones.field.player_stats_value_btn_h", "value_btn_h", &Z::player_stats_value_btn_h},
        {61, "ui.editor.zones.field.player_stats_bar_height", "bar_height", &Z::player_stats_bar_height},
    }};
    // The member access binds tighter than the pointer-to-member operator, so this reads
    // z.*(m.field). The fields are floats, hence roundedIntText in place of intText.
    for (const Metric& m : kMetrics) textRow(w, m.key, m.name, roundedIntText(z.*m.field), m.id);
    // The same idea for colour rows, with target as the number that tells the colour picker which
    // field it edits.
    struct Colour {
        int target;
        const char* key;
        const char* name;
        KivaUiColor Z::*field;
    };
    // The row hover switch stands between the value colours and the row colours.
    static constexpr std::array<Colour, 3> kValueColours = {{
        {12, "ui.editor.zones.field.player_stats_bar_bg_color", "bar_bg_color", &Z::player_stats_bar_bg_color},
        {10, "ui.editor.zones.field.player_stats_skill_value_color", "skill_value_color",
         &Z::player_stats_skill_value_color},
        {11, "ui.editor.zones.field.player_stats_pending_color", "pending_color", &Z::player_stats_pending_color},
    }};
    // Kept apart from kValueColours so that the hover switch can be laid out between the two
    // loops. Targets 10 to 15 are spread over both tables, so check both before taking a new
    // number.
    static constexpr std::array<Colour, 3> kRowColours = {{
        {13, "ui.editor.zones.field.player_stats_selected_row_color", "selected_row_color",
         &Z::player_stats_selected_row_color},
        {14, "ui.editor.zones.field.player_stats_hover_row_color", "hover_row_color", &Z::player_stats_hover_row_color},
        {15, "ui.editor.zones.field.player_stats_value_btn_color", "value_btn_color", &Z::player_stats_value_btn_color},
    }};
    for (const Colour& c : kValueColours) inspectorColorRow(w, c.key, c.name, z.*c.field, c.target);
    inspectorToggleRowAll(w, "ui.editor.zones.field.player_stats_row_hover", "row_hover", &Z::player_stats_row_hover);
    for (const Colour& c : kRowColours) inspectorColorRow(w, c.key, c.name, z.*c.field, c.target);
    inspectorGraphicRow(w, tr("ui.editor.zones.field.player_stats_dec_graphic", "dec_graphic"),
                        z.player_stats_dec_graphic, 7);
    inspectorGraphicRow(w, tr("ui.editor.zones.field.player_stats_inc_graphic", "inc_graphic"),
                        z.player_stats_inc_graphic, 8);
}

// Shows the switches and layout first, then the separator and widths, then the font rows. The
// three switches write to the whole selection, while the values shown are those of the primary
// zone.
void walkEntityValueRows(KivaInspectorWalk& w) {
    Z& z = w.zone;
    primaryToggleRow(w, "ui.editor.zones.field.entity_value_show_name", "show name", &Z::entity_value_show_name);
    primaryToggleRow(w, "ui.editor.zones.field.entity_value_use_placeholder", "placeholder hint",
                     &Z::entity_value_use_placeholder);
    primaryToggleRow(w, "ui.editor.zones.field.entity_value_multiline", "multiline", &Z::entity_value_multiline);
    inspectorDropdownRow(w, tr("ui.editor.zones.field.entity_value_layout", "layout"),
                         entityValueLayoutLabel(z.entity_value_layout), 17);
    textRow(w, "ui.editor.zones.field.entity_value_separator", "separator", z.entity_value_separator, 70);
    // The two column widths are offered for layout 2 alone. In other layouts the rows take no
    // space, and the font rows move up by two text rows.
    if (z.entity_value_layout == 2) {
        textRow(w, "ui.editor.zones.field.entity_value_name_col_width", "name_col_width",
                roundedIntText(z.entity_value_name_col_width), 71);
        textRow(w, "ui.editor.zones.field.entity_value_value_col_width", "value_col_width",
                roundedIntText(z.entity_value_value_col_width), 72);
    }
    // Each style block gets four numbers, and each of them rises by one from block to block: 19,
    // 25, 16, 43 here, then 20, 26, 17, 44 for the separator. A further block has to continue all
    // four sequences without meeting a number already used for the same purpose.
    inspectorFontRows(w, "ui.editor.zones.field.entity_value_name_font", "name_font", &z.entity_value_name, 19, 25, 16,
                      43);
    inspectorFontRows(w, "ui.editor.zones.field.entity_value_sep_font", "sep_font", &z.entity_value_sep, 20, 26, 17,
                      44);
    inspectorFontRows(w, "ui.editor.zones.field.entity_value_value_font", "value_font", &z.entity_value_value, 21, 27,
                      18, 45);
    // The placeholder's font matters only while the placeholder is in use, so its rows appear with
    // the flag. They stand last, so showing or hiding them moves no other row of this block.
    if (z.entity_value_use_placeholder)
        inspectorFontRows(w, "ui.editor.zones.field.entity_value_placeholder_font", "placeholder_font",
                          &z.entity_value_placeholder, 22, 28, 19, 46);
}

// Scroll and row commands of the quick inventory act on the linked zone,
// so a zone running one without a link is flagged.
bool linkedZoneMissing(const Z& z) {
    // Any text in linked_zone counts as a link; whether a zone of that name exists is not looked
    // up here.
    if (!z.linked_zone.empty()) return false;
    if (hasInventoryQuickCommand(z.clicks)) return true;
    // A two-state zone has click lists for both looks, and both are searched whichever look is
    // being edited. A command found only in the OFF list flags the row even while the ON look is
    // on screen. For other kinds the two state lists are ignored.
    return zoneKindIs(z.kind, KivaZoneKindTrait::toggle) &&
           (hasInventoryQuickCommand(z.on.clicks) || hasInventoryQuickCommand(z.off.clicks));
}

// Built by hand because the label and the outline change colour when the link is missing, which
// the shared row helpers are not asked to do here.
void linkedZoneRow(KivaInspectorWalk& w) {
    const sf::FloatRect box = inspectorFieldBox(w);
    if (inspectorDrawing(w)) {
        const bool missing = linkedZoneMissing(w.zone);
        drawRowLabel(w, tr("ui.editor.zones.field.linked_zone", "linked_zone"),
                     missing ? kivaColour("inspector.kind.missing_link_label") : kivaColour("inspector.label"));
        // 10 is the picker type for this field. It is the same number the press passes to
        // editorRefPickerSetup, so the field looks active only while the picker is open on its
        // behalf.
        drawRefPickerField(*w.target, w.drawText, w.font, box, w.zone.linked_zone, true,
                           w.editor.refPickerOpen && w.editor.refPickerType == 10);
        // Drawn after the field so that the field does not cover it, with a transparent fill so
        // that the text stays readable.
        if (missing)
            drawOutlinedRect(*w.target, box, sf::Color::Transparent, kivaColour("inspector.kind.missing_link_outline"),
                             -1.f);
    }
    if (inspectorPressIn(w, box)) editorRefPickerSetup(w.editor, 10, w.dialog);
    inspectorSkipRows(w, 1);
}

// Linked zone, graphic, background and mark fill: the last three follow the
// edited ON or OFF look of a two-state zone.
void walkLookRows(KivaInspectorWalk& w) {
    Z& z = w.zone;
    // Decides below whether a row reads the zone's own look or that of a state. The kind decides
    // it, not whether the state fields hold anything.
    const bool toggle = zoneKindIs(z.kind, KivaZoneKindTrait::toggle);
    // Bound for every kind, but read only where toggle is true. For a zone without two states the
    // choice made here has no effect.
    KivaUiToggleState& state = w.editor.editingOnState ? z.on : z.off;
    if (zoneKindShows(z.kind, KivaInspectorRow::linkedZone)) linkedZoneRow(w);
    // The graphic target names the place to edit: 2 for the zone itself, 3 for the ON look and 4
    // for the OFF look. The number and the graphic shown have to be picked by the same conditions,
    // or the dialog would edit another graphic than the one in the row.
    if (zoneKindShows(z.kind, KivaInspectorRow::graphic))
        inspectorGraphicRow(w, tr("ui.editor.zones.field.graphic", "graphic"), toggle ? state.style.graphic : z.graphic,
                            toggle ? (w.editor.editingOnState ? 3 : 4) : 2);
    if (zoneKindShows(z.kind, KivaInspectorRow::bgColor)) {
        // Unlike the graphic, the background keeps target 2 for the zone and for both states, so
        // the number alone does not tell which of the three colours is meant.
        inspectorColorRow(w, "ui.editor.zones.field.bg_color", "bg_color", toggle ? state.style.bg_color : z.bg_color,
                          2);
        // The mark fill sits inside the background test, so a kind without a background row has no
        // mark fill row either.
        if (toggle && isToggleWithMark(z))
            inspectorColorRow(w, "ui.editor.zones.field.mark_fill_color", "mark_fill_color", state.mark_fill, 26);
    }
}

// Both branches show the same two fields under the same ids, 31 and 32. Only the keys and labels
// differ, so a change in how either id is handled affects quick bars and other grids alike.
void walkGridRows(KivaInspectorWalk& w) {
    const Z& z = w.zone;
    if (zoneKindIs(z.kind, KivaZoneKindTrait::quickBar)) {
        textRow(w, "ui.editor.zones.field.inventory_cols", "inventory_cols (3/5/6)", intText(z.inventory_cols), 31);
        textRow(w, "ui.editor.zones.field.inventory_rows", "inventory_rows", intText(z.inventory_rows), 32);
    } else {
        textRow(w, "ui.editor.zones.field.grid_columns", "columns", intText(z.inventory_cols), 31);
        textRow(w, "ui.editor.zones.field.grid_rows", "rows", intText(z.inventory_rows), 32);
    }
}

// The colours and the gap are shown for each kind with answers, while the style drop-down needs a
// kind that shows answerStyle as well. Text id 33 is also used by the separate answer gap row in
// walkKindBlocks.
void walkAnswerRows(KivaInspectorWalk& w) {
    const Z& z = w.zone;
    inspectorColorRow(w, "ui.editor.zones.field.answer_idle_bg", "answer_idle_bg", z.answer_idle_bg, 5);
    inspectorColorRow(w, "ui.editor.zones.field.answer_hover_bg", "answer_hover_bg", z.answer_hover_bg, 6);
    inspectorColorRow(w, "ui.editor.zones.field.answer_pressed_bg", "answer_pressed_bg", z.answer_pressed_bg, 7);
    textRow(w, "ui.editor.zones.field.answer_item_gap", "answer_item_gap", intText(z.answer_item_gap), 33);
    if (zoneKindShows(z.kind, KivaInspectorRow::answerStyle))
        inspectorDropdownRow(w, tr("ui.editor.zones.field.answer_list_style", "answer_list_style"),
                             answerListStyleLabel(z.answer_list_style), 8);
}

// Shared by the selected colour block, the plain row height block and the table block. A kind
// should show only one of these, or the same field appears twice.
void listRowHeightRow(KivaInspectorWalk& w) {
    textRow(w, "ui.editor.zones.field.list_row_height", "list_row_height", intText(w.zone.list_row_height), 45);
}

// The grouping chooser lists the zone's ordered columns that its source
// knows, then the source's others; the zone's group keys start ticked.
void openGroupingChooser(KivaUiWindowSettingsEditor& e, int zoneIndex, const Z& z) {
    // Stays empty when the editor has no runtime, as the column choices come from the runtime's
    // table sources. The rest still runs, with no known columns.
    std::vector<std::pair<std::string, std::string>> catalogue;
    if (e.runtime) catalogue = tableSourceColumnChoices(e.runtime->tableSources, z.table_content_source);
    std::vector<std::string> known;
    for (const auto& column : catalogue) known.push_back(column.first);
    // This list sets the order of the chooser's lines. Labels and ticks are built from it one by
    // one, so the three lists have equal length and match by index.
    std::vector<std::string> keys = resolveColumnOrder(known, z.table_content_column_order);
    const std::vector<std::string> grouped = splitCommaList(z.table_content_group);
    std::vector<std::string> labels;
    std::vector<std::uint8_t> ticked;
    // With columns name ("Name") and lvl (no label), keys in the order lvl, name and a group of
    // "lvl", the labels become "lvl", "Name" and the ticks 1, 0.
    for (const std::string& key : keys) {
        const auto named =
            std::find_if(catalogue.begin(), catalogue.end(), [&key](const auto& c) { return c.first == key; });
        // A key missing from the catalogue, or listed there with an empty label, is shown as the
        // key itself, so no line of the chooser is blank.
        labels.push_back(named != catalogue.end() && !named->second.empty() ? named->second : key);
        // A group key that is not among the keys gets no line, and so no tick either.
        ticked.push_back(std::find(grouped.begin(), grouped.end(), key) != grouped.end() ? 1 : 0);
    }
    // The lists are handed over by move and are not to be used after this call.
    openTableColumnsChooser(e, zoneIndex, true, std::move(keys), std::move(labels), std::move(ticked));
}

void groupingButtonRow(KivaInspectorWalk& w) {
    // A fixed 72 by 22 button at the field column instead of the full field box, shared by the
    // drawing and the press test.
    const sf::FloatRect button(w.fieldX, w.y, 72.f, 22.f);
    if (inspectorDrawing(w)) {
        drawRowLabel(w, tr("ui.editor.zones.field.table_content_group", "Grouping"), kivaColour("inspector.label"));
        drawEditorButton(*w.target, w.drawText, button, "...", kivaColour("inspector.kind.grouping_button"), true);
    }
    if (inspectorPressIn(w, button)) openGroupingChooser(w.editor, w.zoneIndex, w.zone);
    inspectorSkipRows(w, 1);
}

// The switches here use zoneFlagRow, so they change the primary zone alone, unlike those of the
// chat block, which write to the whole selection.
void walkTableContentRows(KivaInspectorWalk& w) {
    Z& z = w.zone;
    inspectorDropdownRow(w, tr("ui.editor.zones.field.table_content_source", "table_content_source"),
                         tableContentSourceName(z.table_content_source), 53);
    groupingButtonRow(w);
    zoneFlagRow(w, "ui.editor.zones.field.table_content_show_header", "show_header", &Z::table_content_show_header);
    zoneFlagRow(w, "ui.editor.zones.field.table_content_col_resize", "col_resize", &Z::table_content_col_resize);
    zoneFlagRow(w, "ui.editor.zones.field.table_content_filter", "filter", &Z::table_content_filter);
    zoneFlagRow(w, "ui.editor.zones.field.table_content_row_drag", "row_drag", &Z::table_content_row_drag);
    zoneFlagRow(w, "ui.editor.zones.field.horizontal_scroll", "horizontal_scroll", &Z::horizontal_scroll);
    zoneFlagRow(w, "ui.editor.zones.field.column_width_clamp", "Clamp columns to table width", &Z::column_width_clamp);
    // Only the value 1 reads as per column; any other number is shown as unified.
    inspectorDropdownRow(w, tr("ui.editor.zones.field.table_filter_layout", "filter_layout"),
                         z.table_content_filter_layout == 1
                             ? tr("ui.editor.zones.table.filter_layout.columns", "Per column")
                             : tr("ui.editor.zones.table.filter_layout.unified", "Unified"),
                         54);
    // Here any value but 0 means that the player chooses, in contrast to the filter layout above,
    // which tests for 1.
    inspectorDropdownRow(w, tr("ui.editor.zones.field.table_match_ui", "search_mode"),
                         z.table_content_match_ui != 0 ? tr("ui.editor.zones.table.match_ui.choose", "Player chooses")
                                                       : tr("ui.editor.zones.table.match_ui.fixed", "Contains"),
                         55);
    zoneFlagRow(w, "ui.editor.zones.field.table_autofit", "autofit", &Z::table_content_autofit);
    listRowHeightRow(w);
    textRow(w, "ui.editor.zones.field.table_content_header_row_height", "header_row_height",
            intText(z.table_content_header_row_height), 83);
    // The widths of all columns are one text field, shown as stored, while the neighbouring sizes
    // are numbers turned into text.
    textRow(w, "ui.editor.zones.field.table_content_col_widths", "col_widths", z.table_content_col_widths, 82);
    textRow(w, "ui.editor.zones.field.table_max_lines", "max_lines", intText(z.table_content_max_lines), 84);
    textRow(w, "ui.editor.zones.field.table_col_min", "col_min", roundedIntText(z.table_content_col_min), 85);
    textRow(w, "ui.editor.zones.field.table_col_max", "col_max", roundedIntText(z.table_content_col_max), 86);
    inspectorColorRow(w, "ui.editor.zones.field.table_content_header_bg", "header_bg", z.table_content_header_bg, 29);
    // The group rows are drawn in this colour, derived when group_bg is unset.
    inspectorColorRow(w, "ui.editor.zones.field.table_content_group_bg", "group_bg", tableGroupRowColor(z), 30);
    inspectorColorRow(w, "ui.editor.zones.field.table_content_header_text", "header_text", z.table_content_header_text,
                      31);
    inspectorColorRow(w, "ui.editor.zones.field.table_content_row_bg", "row_bg", z.table_content_row_bg, 32);
    inspectorColorRow(w, "ui.editor.zones.field.table_content_row_alt_bg", "row_alt_bg", z.table_content_row_alt_bg,
                      33);
    inspectorColorRow(w, "ui.editor.zones.field.table_content_grid_color", "grid_color", z.table_content_grid_color,
                      34);
    // Tables have no hover colour of their own here: this is the answer list's field, key and
    // target 6, with only the fallback label changed. A change to answer_hover_bg therefore shows
    // in both kinds of zone.
    inspectorColorRow(w, "ui.editor.zones.field.answer_hover_bg", "row_hover_bg", z.answer_hover_bg, 6);
}

// The name serves as the end of the translation key and as the fallback label: "ring" looks up
// ui.editor.zones.field.filter_graphic_ring and reads "ring" if there is no translation.
void filterGraphicRow(KivaInspectorWalk& w, int index, const char* name) {
    const sf::FloatRect box = inspectorFieldBox(w);
    if (inspectorDrawing(w)) {
        drawRowLabel(w, tr(std::string("ui.editor.zones.field.filter_graphic_") + name, name),
                     kivaColour("inspector.label"));
        const KivaUiWindowSettingsEditor& e = w.editor;
        // All filter graphics share target type 5, so the index has to match too; otherwise every
        // filter row would look active while one of them is being edited.
        drawGraphicField(*w.target, w.drawText, box, w.zone.filter_graphic[static_cast<std::size_t>(index)], true,
                         e.graphicDialogOpen && e.graphicTargetType == 5 && e.graphicTargetIndex == index);
    }
    if (inspectorPressIn(w, box)) {
        // Set before the dialog opens, because type 5 alone does not say which filter graphic is
        // meant.
        w.editor.graphicTargetIndex = index;
        openGraphicDialogFor(w.editor, 5);
    }
    inspectorSkipRows(w, 1);
}

void walkForgeRows(KivaInspectorWalk& w) {
    const Z& z = w.zone;
    inspectorColorRow(w, "ui.editor.zones.field.forge_craftable_color", "craftable_color", z.forge_craftable_color, 23);
    inspectorColorRow(w, "ui.editor.zones.field.forge_selected_color", "selected_color", z.forge_selected_color, 24);
    // The position of a name is its index in filter_graphic: "ring" is entry 3 and edits
    // filter_graphic[3]. Changing the order would put the labels on other graphics. The list has
    // to grow with kFilterGraphicCount, since a missing name would be a null pointer that
    // filterGraphicRow appends to a string.
    static constexpr std::array<const char*, kFilterGraphicCount> kFilters = {
        "have_mats", "leg", "weapon", "ring", "armour", "helm", "amulet", "gloves", "shield", "boot", "other"};
    for (int i = 0; i < kFilterGraphicCount; ++i) filterGraphicRow(w, i, kFilters[static_cast<std::size_t>(i)]);
}

}  // namespace

// The order of the tests is the order of the blocks on screen. Blocks are independent, so a kind
// may show several, and a kind that shows none of them adds no rows.
void walkKindBlocks(KivaInspectorWalk& w) {
    const Z& z = w.zone;
    const K k = z.kind;
    const auto shows = [k](KivaInspectorRow row) { return zoneKindShows(k, row); };
    if (shows(KivaInspectorRow::friendsBlock)) walkFriendsRows(w);
    if (shows(KivaInspectorRow::systemMessages)) walkSystemMessageRows(w);
    if (shows(KivaInspectorRow::chatBlock)) walkChatRows(w);
    if (shows(KivaInspectorRow::perksStyle)) buildPerksStyleRows(w);
    if (shows(KivaInspectorRow::playerStats)) walkPlayerStatsRows(w);
    if (shows(KivaInspectorRow::entityValueBlock)) walkEntityValueRows(w);
    // Called without a test because it checks the kind for each of its rows itself.
    walkLookRows(w);
    if (shows(KivaInspectorRow::grid)) walkGridRows(w);
    // The label needs the kind as well as the slot number, so the same number can read differently
    // from one kind to another.
    if (shows(KivaInspectorRow::wearSlot))
        inspectorDropdownRow(w, tr("ui.editor.zones.field.wear_slot", "wear_slot (ONMAN)"),
                             wearSlotLabel(k, z.wear_slot), 12);
    if (shows(KivaInspectorRow::fillColor))
        inspectorColorRow(w, "ui.editor.zones.field.fill_color", "fill_color", z.fill_color, 4);
    if (shows(KivaInspectorRow::answers)) walkAnswerRows(w);
    if (shows(KivaInspectorRow::hoverPressed)) {
        inspectorColorRow(w, "ui.editor.zones.field.hover_bg", "hover_bg", z.hover_bg, 8);
        inspectorColorRow(w, "ui.editor.zones.field.pressed_bg", "pressed_bg", z.pressed_bg, 9);
    }
    // Uses the forge block's selected colour, with the same field and target 24, for kinds that
    // are a plain list, and adds the row height that goes with it.
    if (shows(KivaInspectorRow::selectedColor)) {
        inspectorColorRow(w, "ui.editor.zones.field.forge_selected_color", "selected_color", z.forge_selected_color,
                          24);
        listRowHeightRow(w);
    }
    if (shows(KivaInspectorRow::punishmentGaps)) {
        textRow(w, "ui.editor.zones.field.punishment_text_header_gap", "punishment_text_header_gap",
                intText(z.punishment_text_header_gap), 38);
        textRow(w, "ui.editor.zones.field.punishment_text_wrap_gap", "punishment_text_wrap_gap",
                intText(z.punishment_text_wrap_gap), 39);
        textRow(w, "ui.editor.zones.field.punishment_text_paragraph_gap", "punishment_text_paragraph_gap",
                intText(z.punishment_text_paragraph_gap), 40);
    }
    // The gap on its own, for kinds that space out answers without the colour rows of
    // walkAnswerRows. Field and id are the same as there.
    if (shows(KivaInspectorRow::answerGap))
        textRow(w, "ui.editor.zones.field.answer_item_gap", "answer_item_gap", intText(z.answer_item_gap), 33);
    if (shows(KivaInspectorRow::listRowHeight)) listRowHeightRow(w);
    if (shows(KivaInspectorRow::tableContentBlock)) walkTableContentRows(w);
    if (shows(KivaInspectorRow::forgeBlock)) walkForgeRows(w);
}
