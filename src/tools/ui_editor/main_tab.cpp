/*
 * Shows and edits the window-level settings as a scrolled list of rows, with the width and height
 * rows pinned below it and a preview beside it. mainTabRows describes the rows from the working
 * window; drawMainTab hands them to Painter and handleMainTabClick hands them to pressRow. Both
 * walk the list from the same Geometry in steps of 26, so a change to a row's layout has to be
 * made in both paths. Changes go straight into e.workingWindow, and controls other than text boxes
 * first commit the text field being edited. The rows are rebuilt for each frame and press, so a
 * changed setting shows or hides its dependent rows at once.
 */
#include "tools/ui_editor/main_tab.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "platform/clip.hpp"
#include "platform/input_event.hpp"
#include "tools/ui_editor/inspector/colour_targets.hpp"
#include "tools/ui_editor/dialogs/default_hotkey_capture.hpp"
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/inspector/graphic_targets.hpp"
#include "tools/ui_editor/languages/language_scan.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/settings_dialog_routing.hpp"
#include "tools/ui_editor/languages/translations_dialog.hpp"
#include "tools/ui_editor/settings_drags.hpp"
#include "tools/ui_editor/inspector/ref_picker_setups.hpp"
#include "tools/ui_editor/window_preview_draw.hpp"
#include "tools/ui_editor/zone_layout_ops.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/graphic_dialog.hpp"
#include "widgets/graphic_line.hpp"
#include "widgets/list_box.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/ref_picker.hpp"
#include "widgets/resize_handles.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/text_field_view.hpp"
#include "world/item_catalog.hpp"
#include "world/item_values.hpp"
#include "world/texture_store.hpp"

#include <cmath>
#include <functional>
#include <optional>

namespace {

using E = KivaUiWindowSettingsEditor;
using Flip = std::function<void(E&)>;

// Selects both how Painter::row draws a row and how pressRow reacts to it, so a new kind needs a
// case in each of the two switches.
enum class Widget { Text, Toggle, Pair, Choice, Picker, Swatch, Graphic, SizePair, Policy, Hotkey };

// One ON/OFF button with its own label, enabled state and action. A Toggle row uses one of these,
// a Pair row two. `on` is just what was read when the row was built; the action works on the
// editor's current value.
struct Half {
    std::string key, label;
    bool on = false, enabled = true;
    Flip flip;
};

// Description of one row, built by value and independent of the window afterwards. `id` and `id2`
// are text field ids, with 0 for a box that cannot be edited, while `type` is the dropdown or
// picker number. The two number ranges are separate, so type 1 and id 1 have nothing to do with
// each other.
struct Row {
    Widget widget = Widget::Text;
    std::string key, label, value;
    int id = 0, id2 = 0, type = 0;
    bool enabled = true;
    Half a, b;
};

// The geometry of one frame, shared by drawing and presses.
struct Geometry {
    // `top` already includes the scroll offset and may lie above the column, while `bottom` and
    // the two pinned row positions do not scroll.
    sf::FloatRect column, preview;
    float labelWidth = 0.f, fieldX = 0.f, fieldW = 0.f;
    float top = 0.f, bottom = 0.f, widthRowY = 0.f, heightRowY = 0.f;
};

const sf::Color kLabel = kivaColour("inspector.label"), kLabelOff = kivaColour("editor.label_off");

// The ".field." part matters beyond translation: hintKeyOf swaps it to find the row's tooltip
// text.
std::string fieldKey(std::string_view name) { return "ui.editor.settings.field." + std::string(name); }

// The base for most row kinds: several callers build a text row and then change its widget,
// keeping key, label and id.
Row text(std::string_view name, std::string_view label, std::string value, int id, bool enabled = true) {
    Row r;
    r.widget = Widget::Text;
    r.key = fieldKey(name);
    r.label = tr(r.key, label);
    r.value = std::move(value);
    r.id = id;
    r.enabled = enabled;
    return r;
}

// The enabled state is stored twice: the row's copy dims the label, while the half's copy governs
// the button and its press.
Row toggle(std::string_view name, std::string_view label, bool on, bool enabled, Flip flip) {
    Row r;
    r.widget = Widget::Toggle;
    r.key = fieldKey(name);
    r.label = tr(r.key, label);
    r.enabled = enabled;
    r.a = {r.key, r.label, on, enabled, std::move(flip)};
    return r;
}

Half half(std::string_view name, std::string_view label, bool on, bool enabled, Flip flip) {
    const std::string key = fieldKey(name);
    return {key, tr(key, label), on, enabled, std::move(flip)};
}

// The row's own key, label and enabled state stay at their defaults; drawing and presses must use
// those of the two halves.
Row pair(Half a, Half b) {
    Row r;
    r.widget = Widget::Pair;
    r.a = std::move(a);
    r.b = std::move(b);
    return r;
}

// Builds on text() with field id 0 and stores the dropdown or picker number in `type`.
Row choice(Widget widget, std::string_view name, std::string_view label, std::string value, int type,
           bool enabled = true) {
    Row r = text(name, label, std::move(value), 0, enabled);
    r.widget = widget;
    r.type = type;
    return r;
}

// Drops the fraction towards zero, so 12.9 gives "12" and -3.7 gives "-3". Infinities and NaN give
// "0", because converting them to an integer is undefined.
std::string integerText(float v) {
    if (!std::isfinite(v)) return "0";
    return std::to_string(static_cast<long long>(std::trunc(v)));
}

// Rounds to the nearest whole number, with halves away from zero: 2.5 gives "3", where integerText
// would give "2".
std::string roundedText(float v) {
    if (!std::isfinite(v)) return "0";
    return std::to_string(static_cast<long long>(std::lround(v)));
}

bool typeIs(const KivaUiWindowDefinition& w, int type) { return static_cast<int>(w.type) == type; }

bool bandSideOn(const KivaUiWindowDefinition& w, int side) {
    // Until band_allow_set is true the stored flags are ignored and all sides count as allowed.
    // `side` runs 0 left, 1 top, 2 right, 3 bottom and is not checked here.
    if (!w.band_allow_set) return true;
    const bool sides[4] = {w.band_allow_left, w.band_allow_top, w.band_allow_right, w.band_allow_bottom};
    return sides[side];
}

// Returns a reference to the stored flag so the caller can change it. Anything other than 0 to 2
// means bottom, so the range has to be checked first, as toggleBandSide does.
bool& bandSide(KivaUiWindowDefinition& w, int side) {
    return side == 0   ? w.band_allow_left
           : side == 1 ? w.band_allow_top
           : side == 2 ? w.band_allow_right
                       : w.band_allow_bottom;
}

// Shows the translation for the content language and falls back to the plain name when that
// translation is empty, so the row does not look blank for an untranslated window.
std::string displayNameText(const E& e) {
    const std::string& t = localizedTextFor(e.workingWindow.display_name_texts, e.contentLanguage);
    return t.empty() ? e.workingWindow.display_name : t;
}

std::string bandFollowText(const E& e) {
    const std::string& follow = e.workingWindow.band_follow;
    // A followed name that matches no window in the profile is shown like no choice at all; the
    // stored value is not changed by this.
    if (!follow.empty() && e.profileWindows)
        for (const auto& w : *e.profileWindows)
            if (w.system_name == follow) return w.display_name.empty() ? w.system_name : w.display_name;
    return tr("ui.editor.settings.field.band_follow.none", "—");
}

std::string focusZoneText(const E& e) { return choiceTextForKey(buildFocusZoneChoices(e), e.workingWindow.focus_zone); }

// The id, and the item's name when the game's catalogue holds it.
std::string previewItemText(const E& e) {
    const int id = e.workingWindow.preview_std_id;
    if (id < 1) return tr("ui.editor.choice.none", "(none)");
    std::string text = std::to_string(id);
    // Without a loaded catalogue, or with an id it does not hold, the bare number is shown. With a
    // known item the text becomes the number, a dash and the name in the current language.
    if (!e.itemCatalog || !e.itemCatalog->loaded) return text;
    const KivaItemCatalogEntry* entry = itemCatalogGet(*e.itemCatalog, id);
    if (!entry || !itemCatalogEntryExists(*entry)) return text;
    const std::string& name = pickLanguageText(entry->rName, entry->eName);
    return name.empty() ? text : text + " — " + name;
}

std::string padModeText(const KivaUiWindowDefinition& w) {
    if (w.game_pad_mode == KivaUiGamePadMode::window) return tr("game.ui_layout.pad_mode.window", "From window");
    if (w.game_pad_mode == KivaUiGamePadMode::edge) return tr("game.ui_layout.pad_mode.edge", "From edge");
    // Any mode other than window and edge is shown as both.
    return tr("game.ui_layout.pad_mode.both", "From both");
}

// Shared by the two branches of mainTabRows that offer autoresizing. The proportional button is
// enabled only while autoresize is on, but its stored value is kept when autoresize is turned off.
void appendAutoresizePair(std::vector<Row>& rows, const KivaUiWindowDefinition& w) {
    Half a{"ui.editor.settings.field.autoresize", tr("ui.editor.settings.field.autoresize", "autoresize"), w.autoresize,
           true, [](E& e) { e.workingWindow.autoresize = !e.workingWindow.autoresize; }};
    Half b{"ui.editor.settings.field.autoresize_keep_aspect",
           tr("ui.editor.settings.field.autoresize_keep_aspect", "proportional"), w.autoresize_keep_aspect,
           w.autoresize,
           [](E& e) { e.workingWindow.autoresize_keep_aspect = !e.workingWindow.autoresize_keep_aspect; }};
    rows.push_back(pair(std::move(a), std::move(b)));
}

// The rows in drawing order, under the conditions of the frame.
std::vector<Row> mainTabRows(const E& e) {
    // The list order is the order on screen, with one step of 26 for each entry. The scroll range
    // comes from mainTabContentHeight, which is given the window and not this list, so rows added
    // or removed here must be accounted for there as well.
    const KivaUiWindowDefinition& w = e.workingWindow;
    const bool locked = e.isSystemLocked;
    std::vector<Row> rows;
    rows.push_back(text("system_name", "1. system_name", w.system_name, 1, !locked));
    rows.push_back(text("display_name", "2. display_name", displayNameText(e), 2));
    // The type cannot be changed for a locked system window, nor for a window that already has
    // type 0. The value is still shown in both cases.
    rows.push_back(choice(Widget::Choice, "type", "3. type", windowTypeName(w.type), 1, !locked && !typeIs(w, 0)));
    rows.push_back(choice(Widget::Choice, "reopen", "3a. reopen", reopenPolicyName(w.reopen), 2));
    // A copy limit has meaning only under the copy policy, so the row exists only then and the
    // rows after it move up or down by one step.
    if (w.reopen == KivaUiReopenPolicy::copy)
        rows.push_back(text("max_copies", "3b. max_copies", std::to_string(w.max_copies), 13));
    if (typeIs(w, 4)) {
        rows.push_back(choice(Widget::Picker, "preview_item", "3c. preview_item", previewItemText(e), 1));
        rows.push_back(choice(Widget::Choice, "preview_rarity", "3d. preview_rarity", rarityName(w.preview_rarity), 3));
    }
    rows.push_back(
        pair(half("modal", "4. modal", w.modal, !typeIs(w, 11),
                  [](E& e) { e.workingWindow.modal = !e.workingWindow.modal; }),
             half("popup", "4b. popup", w.popup, true, [](E& e) { e.workingWindow.popup = !e.workingWindow.popup; })));
    // Built as a text row for its key and label, then turned into a swatch. The value stays empty
    // because the painter reads the colour and opacity from the window itself.
    Row bg = text("bg_color", "5. bg_color", "", 3);
    bg.widget = Widget::Swatch;
    rows.push_back(bg);
    Row graphic = text("graphic", "5a. graphic", w.graphic, 4);
    graphic.widget = Widget::Graphic;
    rows.push_back(graphic);
    // The switch can be pressed only when graphicUsesNaturalSize accepts the current graphic text;
    // the stored value is shown either way.
    rows.push_back(toggle("graphic_scale_with_window", "5c. масштаб графики", w.graphic_scale_with_window,
                          graphicUsesNaturalSize(w.graphic), [](E& e) {
                              e.workingWindow.graphic_scale_with_window = !e.workingWindow.graphic_scale_with_window;
                          }));
    rows.push_back(toggle("holes_window", "Окно с дырками", w.holes_window, true, [](E& e) {
        e.workingWindow.holes_window = !e.workingWindow.holes_window;
        // Sets the companion flag along with the value, so a value chosen here is marked as set
        // even when it is turned back off.
        e.workingWindow.holes_window_set = true;
    }));
    rows.push_back(toggle("show_borders", "5b. show_borders", w.show_borders, true,
                          [](E& e) { e.workingWindow.show_borders = !e.workingWindow.show_borders; }));
    rows.push_back(toggle("chat_access", "6. chat_access", w.chat_access, true,
                          [](E& e) { e.workingWindow.chat_access = !e.workingWindow.chat_access; }));
    // Click-through of empty parts depends on game access and is greyed without it.
    rows.push_back(
        pair(half("game_access", "7. game_access", w.game_access, true,
                  [](E& e) { e.workingWindow.game_access = !e.workingWindow.game_access; }),
             half("click_through_empty", "7a. empty click-through", w.click_through_empty, w.game_access,
                  [](E& e) { e.workingWindow.click_through_empty = !e.workingWindow.click_through_empty; })));
    rows.push_back(pair(half("draggable", "8. draggable", w.draggable, !typeIs(w, 0),
                             [](E& e) { e.workingWindow.draggable = !e.workingWindow.draggable; }),
                        half("resizable", "9. resizable", w.resizable, !typeIs(w, 0) && !typeIs(w, 11),
                             [](E& e) { e.workingWindow.resizable = !e.workingWindow.resizable; })));
    // Follows resizable: turning that off greys this button but leaves its value alone.
    rows.push_back(toggle("resize_keep_aspect", "9a. с пропорциями", w.resize_keep_aspect, w.resizable,
                          [](E& e) { e.workingWindow.resize_keep_aspect = !e.workingWindow.resize_keep_aspect; }));
    rows.push_back(toggle("remember_pos", "10. remember_pos", w.remember_pos, true,
                          [](E& e) { e.workingWindow.remember_pos = !e.workingWindow.remember_pos; }));
    rows.push_back(choice(Widget::Choice, "placement", "11. placement", placementName(w.placement), 4));
    rows.push_back(toggle("rel_full_window", "12. rel. full window", w.placement_full_window, true, [](E& e) {
        e.workingWindow.placement_full_window = !e.workingWindow.placement_full_window;
    }));
    rows.push_back(text("fixed_x", "13. fixed_x", integerText(w.fixed_x), 5));
    rows.push_back(text("fixed_y", "14. fixed_y", integerText(w.fixed_y), 6));
    // Always disabled, so the order is shown here but cannot be edited on this tab.
    rows.push_back(text("order", "15. order", std::to_string(w.order), 9, false));
    rows.push_back(toggle("archived", "16. archived", w.archived, true,
                          [](E& e) { e.workingWindow.archived = !e.workingWindow.archived; }));
    rows.push_back(toggle("interface_default", "17. interface_default", w.interface_default,
                          !typeIs(w, 0) && !typeIs(w, 4),
                          [](E& e) { e.workingWindow.interface_default = !e.workingWindow.interface_default; }));
    // Type 0 has its padding rows, and other windows get the band rows only while
    // interface_default is on. The type test comes first, so a type 0 window shows no band rows
    // even if that flag is set.
    if (typeIs(w, 0)) {
        appendAutoresizePair(rows, w);
        rows.push_back(text("game_pad_l", "pad left", roundedText(w.game_pad.left), 97));
        rows.push_back(text("game_pad_t", "pad top", roundedText(w.game_pad.top), 98));
        rows.push_back(text("game_pad_r", "pad right", roundedText(w.game_pad.right), 99));
        rows.push_back(text("game_pad_b", "pad bottom", roundedText(w.game_pad.bottom), 100));
        rows.push_back(choice(Widget::Choice, "game_pad_mode", "Padding mode", padModeText(w), 70));
    } else if (w.interface_default) {
        const char* names[4] = {"band_allow_left", "band_allow_top", "band_allow_right", "band_allow_bottom"};
        const char* labels[4] = {"Allowed on the left", "Allowed on the top", "Allowed on the right",
                                 "Allowed on the bottom"};
        // The action captures `side` by value, because it runs after the loop has ended. Labels
        // and names are indexed in the same order as bandSide: left, top, right, bottom.
        for (int side = 0; side < 4; ++side)
            rows.push_back(toggle(names[side], labels[side], bandSideOn(w, side), true,
                                  [side](E& e) { toggleBandSide(e.workingWindow, side); }));
        rows.push_back(choice(Widget::Choice, "band_flow", "Arrangement",
                              w.band_flow == KivaUiBandFlow::vertical
                                  ? tr("ui.editor.settings.field.band_flow.vertical", "Vertical")
                                  : tr("ui.editor.settings.field.band_flow.horizontal", "Horizontal"),
                              68));
        rows.push_back(choice(Widget::Choice, "band_follow", "Follow window", bandFollowText(e), 69));
        rows.push_back(text("band_gap", "gap", roundedText(w.band_gap), 96));
        appendAutoresizePair(rows, w);
    }
    rows.push_back(choice(Widget::Picker, "window_open_command", "18. open_command", w.server_command, 2));
    rows.push_back(choice(Widget::Choice, "focus_zone", "18a. focus_zone", focusZoneText(e), 16));
    // Field id 0 keeps this box from becoming a text field; a press steps to the next policy
    // instead.
    Row policy = text("hotkey_policy", "19. hotkey_policy", hotkeyPolicyName(w.hotkey_policy), 0);
    policy.widget = Widget::Policy;
    rows.push_back(policy);
    Row hotkey = text("default_hotkey", "20. default_hotkey", w.default_hotkey, 12);
    hotkey.widget = Widget::Hotkey;
    rows.push_back(hotkey);
    // Carries two field ids, 87 for the width and 88 for the height. The value stays empty because
    // the painter asks limitFieldText for each half.
    Row minSize = text("min_size", "21. min_w / min_h", "", 87);
    minSize.widget = Widget::SizePair;
    minSize.id2 = 88;
    rows.push_back(minSize);
    Row maxSize = text("max_size", "22. max_w / max_h", "", 89);
    maxSize.widget = Widget::SizePair;
    maxSize.id2 = 90;
    rows.push_back(maxSize);
    rows.push_back(text("content_inset", "23. content_inset", limitFieldText(e, 91), 91));
    return rows;
}

Geometry mainTabGeometry(E& e, const sf::FloatRect& page) {
    // Takes the editor by mutable reference because it also refreshes the scroll state. The range
    // must be resized and clamped before `top` is computed; otherwise an offset left over from a
    // longer list would show and hit rows in the wrong place.
    const KivaSettingsColumns c = layoutSettingsColumns(e, page);
    Geometry g;
    g.column = leftColumnsRect(c);
    g.preview = previewColumnRect(c);
    g.labelWidth = mainTabLabelWidth();
    g.fieldX = g.column.left + g.labelWidth;
    g.fieldW = std::max(g.column.width - g.labelWidth - 8.f, 72.f);
    resizeScrollRange(e.mainRowsScroll, mainTabContentHeight(e.workingWindow), std::max(g.column.height - 60.f, 0.f));
    clampScrollRange(e.mainRowsScroll);
    g.top = g.column.top + 4.f - e.mainRowsScroll.offset;
    // Reserves 60 at the foot for the two pinned rows. For a column at 100 with height 400, the
    // rows area ends at 440 and the pinned rows start at 444 and 470, so the last one ends at 492.
    g.bottom = g.column.top + g.column.height - 60.f;
    g.widthRowY = g.column.top + g.column.height - 56.f;
    g.heightRowY = g.widthRowY + 26.f;
    return g;
}

// Accepts rows that are only partly visible. With the column top at 100, a row at 90 reaches 112
// and is shown, while one at 70 ends at 92 and is skipped.
bool rowShown(const Geometry& g, float y) { return y + 22.f >= g.column.top && y <= g.bottom; }

// The scrolled rows' band; the size rows below it are pinned.
sf::FloatRect rowsBand(const Geometry& g) {
    // Reaches 2 past the rows area and so ends 2 above the width row. The same rectangle serves as
    // clip when drawing and as gate for presses.
    return {g.column.left, g.column.top, g.column.width, g.bottom - g.column.top + 2.f};
}

// Shared by the colour row and the graphic row, which place the same four parts differently. In
// the graphic row `swatch` is the wide graphic field.
struct SwatchRects {
    sf::FloatRect swatch, toggle, caption, box;
};

SwatchRects layoutSwatchRow(float x, float y, float w) {
    // The first three parts have fixed places and the opacity box takes what is left, but at least
    // 40.
    return {{x, y, 22.f, 22.f},
            {x + 28.f, y, 22.f, 22.f},
            {x + 56.f, y, 34.f, 22.f},
            {x + 92.f, y, std::max(w - 92.f, 40.f), 22.f}};
}

SwatchRects layoutFieldButtonsRow(float x, float y, float w) {
    // Here the first part takes the spare width. With w = 200 it is 84 wide, followed by the
    // toggle at 90, the caption at 118 and the box from 154 to 200. Below w = 176 the minimum of
    // 60 makes the row wider than asked.
    const float f = std::max(w - 116.f, 60.f);
    return {
        {x, y, f, 22.f}, {x + f + 6.f, y, 22.f, 22.f}, {x + f + 34.f, y, 34.f, 22.f}, {x + f + 70.f, y, 46.f, 22.f}};
}

sf::FloatRect sizeBox(const Geometry& g, float y, int which) {
    // Splits the field into two halves with 8 between them and keeps 18 at the start of each for
    // its letter. A field 208 wide gives halves of 100 and boxes of 82, at 18 and at 126.
    const float s = std::max((g.fieldW - 8.f) / 2.f, 0.f);
    const float b = std::max(s - 18.f, 24.f);
    return which == 0 ? sf::FloatRect(g.fieldX + 18.f, y, b, 22.f) : sf::FloatRect(g.fieldX + s + 26.f, y, b, 22.f);
}

sf::FloatRect pairButton(const Geometry& g, float y, int which) {
    // The first button starts at the field column, while the second is placed from the column's
    // right edge, 8 inside it. The second label fits between them.
    return which == 0 ? sf::FloatRect(g.fieldX, y, 56.f, 22.f)
                      : sf::FloatRect(g.column.left + g.column.width - 8.f - 56.f, y, 56.f, 22.f);
}

// ---- Drawing ------------------------------------------------------------------

struct Painter {
    // Holds references to the caller's objects, so a painter must not outlive the frame it was
    // made for.
    E& e;
    sf::RenderWindow& t;
    const KivaDrawTextFn& drawText;
    const sf::Font* font;
    const Geometry& g;
    sf::Vector2f pointer;
    // Filled while the rows are painted and searched by drawMainTab afterwards, so tooltips follow
    // the rows really drawn.
    std::vector<std::pair<sf::FloatRect, std::string>> hints;

    void label(std::string_view text, float y, bool enabled, float x = -1.f) const {
        if (drawText)
            drawText(text, x < 0.f ? g.column.left + 8.f : x, y + 3.f, 11, enabled ? kLabel : kLabelOff, nullptr);
    }

    void hint(const sf::FloatRect& r, const std::string& key) {
        // An empty key, as hintKeyOf returns for keys without a field part, registers nothing.
        if (!key.empty()) hints.emplace_back(r, key);
    }

    void valueBox(const sf::FloatRect& r, std::string_view value, int id, bool enabled, sf::Color idleOutline) const {
        // Id 0 can never be active. The active box shows the live field editor with its
        // uncommitted text, while `value` is what the window holds; a disabled box does not show
        // the editor even if its id matches.
        const bool active = enabled && id != 0 && e.activeFieldId == id;
        drawOutlinedRect(t, r, enabled ? kivaColour("inspector.box_fill") : kivaColour("editor.box_fill_off"),
                         active ? kivaColour("inspector.box_active") : idleOutline);
        if (active) {
            drawTextField(e.fieldEditor, t, r, true, 12, font, drawText, e.caretClock.elapsedSeconds(), false, {},
                          kivaColour("editor.placeholder"));
        } else if (drawText) {
            drawText(fitTextWithEllipsis(value, r.width - 8.f, 12, font), r.left + 4.f, r.top + 4.f, 12,
                     enabled ? kivaColour("editor.value_text") : kivaColour("editor.value_text_off"), nullptr);
        }
    }

    void onOff(const sf::FloatRect& r, bool on, bool enabled) const {
        // The disabled colour takes precedence over the state, but the word still tells whether
        // the value is on.
        const sf::Color fill = !enabled ? kivaColour("inspector.inapplicable")
                               : on     ? kivaColour("inspector.on")
                                        : kivaColour("inspector.off");
        drawEditorButton(t, drawText, r, on ? tr("ui.common.on", "ON") : tr("ui.common.off", "OFF"), fill, true);
    }

    void transparencyToggle(const sf::FloatRect& r, bool on, bool enabled) const {
        const sf::Color fill = !enabled ? kivaColour("editor.choice_off_fill")
                               : on     ? kivaColour("inspector.kind.mark_on_fill")
                                        : kivaColour("inspector.box_fill");
        drawOutlinedRect(t, r, fill, on ? kivaColour("inspector.box_active") : kivaColour("inspector.box_idle"));
        const sf::Color light = enabled ? kivaColour("editor.text") : kivaColour("editor.glyph_off");
        const sf::Color dark = enabled ? kivaColour("editor.glyph_dark") : kivaColour("editor.glyph_dark_off");
        // Four squares of 6 form a small chequerboard, with the light colour on the first and
        // last.
        const float offs[4][2] = {{4, 4}, {10, 4}, {4, 10}, {10, 10}};
        for (int i = 0; i < 4; ++i)
            drawRect(t, {r.left + offs[i][0], r.top + offs[i][1], 6.f, 6.f}, i == 0 || i == 3 ? light : dark,
                     sf::Color::Transparent);
        if (!enabled) return;
        const sf::Color line = on ? kivaColour("editor.line_on") : kivaColour("editor.line_off");
        // Thirteen single dots make a diagonal from the lower left (5, 17) to the upper right (17,
        // 5). A disabled button has already returned and shows none.
        for (int k = 0; k <= 12; ++k)
            drawRect(t, {r.left + 5.f + static_cast<float>(k), r.top + 17.f - static_cast<float>(k), 1.f, 1.f}, line,
                     sf::Color::Transparent);
    }

    void caption(const sf::FloatRect& r, bool bright) const {
        if (drawText)
            drawText("0-255", r.left, r.top + 3.f, 11,
                     bright ? kivaColour("editor.range_text") : kivaColour("editor.range_text_off"), nullptr);
    }

    void row(const Row& r, float y) {
        const sf::FloatRect field(g.fieldX, y, g.fieldW, 22.f);
        const KivaUiWindowDefinition& w = e.workingWindow;
        // One hint covers the whole row, label included. Pairs are left out because they register
        // a separate hint for each half.
        if (r.widget != Widget::Pair) hint({g.column.left + 8.f, y, g.column.width - 16.f, 22.f}, hintKeyOf(r.key));
        switch (r.widget) {
            case Widget::Text:
            case Widget::Policy:
            case Widget::Hotkey:
                label(r.label, y, r.enabled);
                // The display name's box is narrowed to leave room for its translation button. The
                // policy's id is forced to 0, so its box is drawn as plain text.
                valueBox(r.id == 2 ? translatedTextBox(field) : field, r.value, r.widget == Widget::Policy ? 0 : r.id,
                         r.enabled, kivaColour("editor.value_box_outline"));
                if (r.id == 2) {
                    const sf::FloatRect button = translationButtonRect(field);
                    // Reddish while a language lacks the display name.
                    const sf::Color fill = hasMissingTranslation(e, 1) ? kivaColour("inspector.translation_missing")
                                                                       : kivaColour("inspector.action");
                    drawOutlinedRect(t, button, fill, kivaColour("editor.button_outline"));
                    if (drawText)
                        drawText(tr("ui.editor.translation.button", "TR"), button.left + 4.f, button.top + 3.f, 12,
                                 kivaColour("editor.button_text"), nullptr);
                }
                break;
            case Widget::Toggle:
                label(r.label, y, r.enabled);
                onOff({g.fieldX, y, 72.f, 22.f}, r.a.on, r.a.enabled);
                break;
            case Widget::Pair: {
                // The second label starts 18 after the first button, which is 56 wide; this must
                // stay in step with pairButton.
                const float second = g.fieldX + 56.f + 18.f;
                label(r.a.label, y, r.a.enabled);
                onOff(pairButton(g, y, 0), r.a.on, r.a.enabled);
                label(r.b.label, y, r.b.enabled, second);
                onOff(pairButton(g, y, 1), r.b.on, r.b.enabled);
                // Ends 4 before the second label, so the hints of the two halves do not overlap.
                hint({g.column.left + 8.f, y, second - g.column.left - 12.f, 22.f}, hintKeyOf(r.a.key));
                hint({second, y, g.column.left + g.column.width - 8.f - second, 22.f}, hintKeyOf(r.b.key));
                break;
            }
            case Widget::Choice: {
                label(r.label, y, true);
                // Highlighted both while its list is open and while it merely holds the dropdown
                // focus, which the next press on the tab clears.
                const bool active = e.dropdownOpenType == r.type || e.dropdownFocusType == r.type;
                drawComboBox(t, drawText, font, field, r.value, r.enabled, active);
                break;
            }
            case Widget::Picker:
                label(r.label, y, true);
                drawRefPickerField(t, drawText, font, field, r.value, true,
                                   e.refPickerOpen && e.refPickerType == r.type);
                break;
            case Widget::Swatch: {
                label(r.label, y, true);
                const SwatchRects s = layoutSwatchRow(g.fieldX, y, g.fieldW);
                hint(s.toggle, "ui.editor.settings.hint.bg_transparency");
                hint(s.box, "ui.editor.settings.hint.bg_opacity");
                drawSmallColorSwatch(t, s.swatch, w.bg_color, isColorPickerOpenFor(e, 1));
                transparencyToggle(s.toggle, w.transparent, true);
                // Opacity can be edited only with transparency on and a colour set; otherwise the
                // box is dimmed and shows 255 with id 0. pressRow tests the same condition, so a
                // dimmed box takes no press.
                const bool boxOn = w.transparent && w.bg_color.set;
                caption(s.caption, boxOn);
                valueBox(s.box, boxOn ? std::to_string(w.opacity) : "255", boxOn ? 3 : 0, boxOn,
                         kivaColour("editor.value_box_outline"));
                break;
            }
            case Widget::Graphic: {
                label(r.label, y, true);
                const SwatchRects s = layoutFieldButtonsRow(g.fieldX, y, g.fieldW);
                hint(s.toggle, "ui.editor.settings.hint.graphic_transparency");
                hint(s.box, "ui.editor.settings.hint.graphic_opacity");
                drawGraphicField(t, drawText, s.swatch, w.graphic, true,
                                 e.graphicDialogOpen && e.graphicTargetType == 1);
                transparencyToggle(s.toggle, w.graphic_transparent, !w.graphic.empty());
                caption(s.caption, w.graphic_transparent);
                // The box depends on the transparency flag alone, while the toggle beside it also
                // needs a graphic.
                const bool boxOn = w.graphic_transparent;
                valueBox(s.box, boxOn ? std::to_string(w.graphic_opacity) : "255", boxOn ? 4 : 0, boxOn,
                         kivaColour("editor.value_box_outline"));
                break;
            }
            case Widget::SizePair: {
                label(r.label, y, true);
                const float s = std::max((g.fieldW - 8.f) / 2.f, 0.f);
                if (drawText) {
                    drawText("w", g.fieldX, y + 3.f, 11, kLabel, nullptr);
                    drawText("h", g.fieldX + s + 8.f, y + 3.f, 11, kLabel, nullptr);
                }
                valueBox(sizeBox(g, y, 0), limitFieldText(e, r.id), r.id, true, kivaColour("editor.value_box_outline"));
                valueBox(sizeBox(g, y, 1), limitFieldText(e, r.id2), r.id2, true,
                         kivaColour("editor.value_box_outline"));
                break;
            }
        }
    }
};

// Draws a bar with a cap at each end, lying for the width button and upright for the height
// button. `enabled` changes only the look; the press is handled elsewhere.
void drawFitButton(sf::RenderTarget& t, const sf::FloatRect& r, bool horizontal, bool enabled) {
    drawOutlinedRect(t, r, enabled ? kivaColour("editor.move_button") : kivaColour("editor.button_off"),
                     kivaColour("inspector.box_idle"));
    const sf::Color c = enabled ? kivaColour("editor.text") : kivaColour("editor.text_off");
    const float cx = r.left + r.width / 2.f, cy = r.top + r.height / 2.f;
    if (horizontal) {
        drawRect(t, {cx - 6.f, cy - 1.f, 12.f, 2.f}, c, sf::Color::Transparent);
        drawRect(t, {cx - 7.f, cy - 3.f, 2.f, 6.f}, c, sf::Color::Transparent);
        drawRect(t, {cx + 5.f, cy - 3.f, 2.f, 6.f}, c, sf::Color::Transparent);
    } else {
        drawRect(t, {cx - 1.f, cy - 6.f, 2.f, 12.f}, c, sf::Color::Transparent);
        drawRect(t, {cx - 3.f, cy - 7.f, 6.f, 2.f}, c, sf::Color::Transparent);
        drawRect(t, {cx - 3.f, cy + 5.f, 6.f, 2.f}, c, sf::Color::Transparent);
    }
}

// ---- Presses --------------------------------------------------------------------

bool inRect(const sf::FloatRect& r, sf::Vector2f p) { return r.contains(p); }

bool begin(E& e, int id, const sf::FloatRect& box, sf::Vector2f p, const sf::Font* font) {
    // Returns true unconditionally so that it can end the && chains in pressRow, where a hit
    // starts the edit and counts as taken in one expression.
    beginTextFieldEdit(e, id, box, p, font, e.pressButton, e.screenSize);
    return true;
}

bool flip(E& e, const Half& h) {
    // Commits the open text field first, so the pending text is stored before the window changes
    // under it. The actions then negate the current value and not the `on` read when the row was
    // built.
    commitEditorTextField(e);
    if (h.flip) h.flip(e);
    return true;
}

bool pressRow(E& e, const Row& r, const Geometry& g, float y, sf::Vector2f p, const sf::FloatRect& dialog,
              const sf::Font* font) {
    // Repeats the rectangles used by Painter::row and returns true when the press acted. False for
    // a miss or a disabled control lets handleMainTabClick carry on.
    const sf::FloatRect field(g.fieldX, y, g.fieldW, 22.f);
    KivaUiWindowDefinition& w = e.workingWindow;
    switch (r.widget) {
        case Widget::Text:
            if (!r.enabled) return false;
            // The button lies inside the field's rectangle, so it has to be tested before the text
            // box, or the press would start an edit instead.
            if (r.id == 2 && inRect(translationButtonRect(field), p)) {
                commitEditorTextField(e);
                openTranslationsDialog(e, 1);
                return true;
            }
            return inRect(field, p) && begin(e, r.id, field, p, font);
        case Widget::Toggle:
            // Only the button reacts; its rectangle must equal the one passed to onOff, and a
            // press on the label does nothing.
            return r.a.enabled && inRect({g.fieldX, y, 72.f, 22.f}, p) && flip(e, r.a);
        case Widget::Pair:
            if (r.a.enabled && inRect(pairButton(g, y, 0), p)) return flip(e, r.a);
            return r.b.enabled && inRect(pairButton(g, y, 1), p) && flip(e, r.b);
        case Widget::Choice:
            if (!r.enabled || !inRect(field, p)) return false;
            // The list is opened after the commit, so its choices are built from a window that
            // already has the typed text.
            commitEditorTextField(e);
            editorEnumChoices(e, r.type, field);
            return true;
        case Widget::Picker:
            if (!inRect(field, p)) return false;
            commitEditorTextField(e);
            editorRefPickerSetup(e, r.type, dialog);
            return true;
        case Widget::Swatch: {
            const SwatchRects s = layoutSwatchRow(g.fieldX, y, g.fieldW);
            if (inRect(s.swatch, p)) {
                commitEditorTextField(e);
                openColorTarget(e, 1);
                return true;
            }
            if (inRect(s.toggle, p)) {
                commitEditorTextField(e);
                const bool was = w.transparent;
                // Turning transparency on without a colour sets a default one, since the opacity
                // box stays closed while no colour is set. Turning it off keeps both colour and
                // opacity.
                w.transparent = !w.transparent;
                if (!was && !w.bg_color.set) w.bg_color = makeUiColor(32, 36, 48);
                // An almost opaque value would make the switch seem to do nothing, so 255 becomes
                // 170. A value of 240 or less is kept.
                if (w.transparent && w.opacity > 240) w.opacity = 170;
                return true;
            }
            return w.transparent && w.bg_color.set && inRect(s.box, p) && begin(e, 3, s.box, p, font);
        }
        case Widget::Graphic: {
            const SwatchRects s = layoutFieldButtonsRow(g.fieldX, y, g.fieldW);
            if (inRect(s.swatch, p)) {
                commitEditorTextField(e);
                openGraphicDialogFor(e, 1);
                return true;
            }
            // Without a graphic the toggle is drawn disabled, and the press is refused here to
            // match.
            if (!w.graphic.empty() && inRect(s.toggle, p)) {
                commitEditorTextField(e);
                w.graphic_transparent = !w.graphic_transparent;
                if (w.graphic_transparent && w.graphic_opacity > 240) w.graphic_opacity = 170;
                return true;
            }
            return w.graphic_transparent && inRect(s.box, p) && begin(e, 4, s.box, p, font);
        }
        case Widget::SizePair:
            // The two boxes start edits under their own ids, and each passes the very box that was
            // hit, so the caret can be placed from the press.
            if (inRect(sizeBox(g, y, 0), p)) return begin(e, r.id, sizeBox(g, y, 0), p, font);
            return inRect(sizeBox(g, y, 1), p) && begin(e, r.id2, sizeBox(g, y, 1), p, font);
        case Widget::Policy:
            if (!inRect(field, p)) return false;
            commitEditorTextField(e);
            // Steps through the three policies and wraps: 0, 1, 2, then 0 again.
            w.hotkey_policy = static_cast<KivaUiHotkeyPolicy>((static_cast<int>(w.hotkey_policy) + 1) % 3);
            return true;
        case Widget::Hotkey:
            if (!inRect(field, p)) return false;
            commitEditorTextField(e);
            openDefaultHotkeyCapture(e);
            return true;
    }
    return false;
}

}  // namespace

// Turns "ui.editor.settings.field.type" into "ui.editor.settings.hint.type". A key without
// ".field." gives an empty string, which means no tooltip.
std::string hintKeyOf(std::string_view key) {
    const std::size_t at = key.find(".field.");
    if (key.size() <= 6 || at == std::string_view::npos) return {};
    std::string out(key);
    out.replace(at, 7, ".hint.");
    return out;
}

void toggleBandSide(KivaUiWindowDefinition& w, int side) {
    if (side < 0 || side > 3) return;
    // The first change turns the implied state, all sides allowed, into stored flags. Without this
    // step the old flag values would suddenly take effect.
    if (!w.band_allow_set) {
        w.band_allow_set = true;
        w.band_allow_left = w.band_allow_top = w.band_allow_right = w.band_allow_bottom = true;
    }
    const int allowed = static_cast<int>(w.band_allow_left) + static_cast<int>(w.band_allow_top) +
                        static_cast<int>(w.band_allow_right) + static_cast<int>(w.band_allow_bottom);
    bool& value = bandSide(w, side);
    // The last allowed side cannot be turned off, so a window always keeps a place to go. With
    // only left allowed, pressing left changes nothing; with left and top allowed, pressing left
    // leaves top.
    if (value && allowed == 1) return;
    value = !value;
}

// Returns the graphic's size in pixels, or nothing when the text cannot be parsed or a dimension
// stays unknown. The drawing uses an empty result to grey the fit buttons, and the fit functions
// then do nothing.
std::optional<sf::Vector2f> windowGraphicSize(const KivaUiWindowSettingsEditor& e, bool applyScale) {
    KivaGraphicSpec spec;
    if (!parseGraphicSpec(e.workingWindow.graphic, spec)) return std::nullopt;
    float w = static_cast<float>(spec.cropW), h = static_cast<float>(spec.cropH);
    // The crop size comes first and the texture fills in only the dimension that is below 1, so a
    // crop with just a width still gets the texture's full height.
    if ((w < 1.f || h < 1.f) && e.textureStore && !spec.path.empty()) {
        if (const sf::Texture* tex = textureForPath(*e.textureStore, spec.path)) {
            if (w < 1.f) w = static_cast<float>(tex->getSize().x);
            if (h < 1.f) h = static_cast<float>(tex->getSize().y);
        }
    }
    if (w < 1.f || h < 1.f) return std::nullopt;
    // The scale is a percentage and applies only to placements that use it. A fragment of 64 x 33
    // at 150 becomes 96 x 50, as 49.5 rounds up; the result is at least 1 x 1.
    if (applyScale && placementUsesScale(spec.placement)) {
        const float scale = static_cast<float>(clampGraphicScale(spec.scale)) / 100.f;
        w = std::max(std::round(w * scale), 1.f);
        h = std::max(std::round(h * scale), 1.f);
    }
    return sf::Vector2f(w, h);
}

void fitWidthToGraphic(KivaUiWindowSettingsEditor& e) {
    if (const auto size = windowGraphicSize(e, true)) {
        // The old width is saved before it is overwritten, because followWindowWidth needs both.
        // The zones are clamped last, against the final width.
        const float fromWidth = e.workingWindow.width;
        e.workingWindow.width = size->x;
        followWindowWidth(e.workingWindow, fromWidth);
        clampZoneRects(e);
    }
}

void fitHeightToGraphic(KivaUiWindowSettingsEditor& e) {
    if (const auto size = windowGraphicSize(e, true)) {
        // Unlike the width there is no follow step; only the zones are clamped to the new height.
        e.workingWindow.height = size->y;
        clampZoneRects(e);
    }
}

void drawMainTab(KivaUiWindowSettingsEditor& e, sf::RenderWindow& t, const sf::FloatRect& page,
                 const KivaDrawTextFn& drawText, const sf::Font* font, float) {
    // Also settles the scroll offset for this frame, so it has to come before anything that reads
    // the row positions.
    const Geometry g = mainTabGeometry(e, page);
    drawOutlinedRect(t, g.column, kivaColour("editor.column"), kivaColour("editor.column_outline"));
    drawWindowPreview(e, t, g.preview, drawText, font);
    const sf::Vector2i m = logicalMousePosition(t);
    Painter painter{e, t, drawText, font, g, {static_cast<float>(m.x), static_cast<float>(m.y)}, {}};
    const sf::FloatRect band = rowsBand(g);
    {
        // Rows reaching past the rows area are cut before the size rows.
        const KivaClipScope clip(t, band, logicalTargetSize(t));
        float y = g.top;
        for (const Row& r : mainTabRows(e)) {
            // Rows out of sight are not painted and register no hints, but y still advances, so
            // the later rows keep their places.
            if (rowShown(g, y)) painter.row(r, y);
            y += 26.f;
        }
    }
    // A cut row's hints end with the band: below it the pinned rows answer.
    if (!band.contains(painter.pointer)) painter.hints.clear();
    drawRect(t, {g.column.left + 4.f, band.top + band.height, g.column.width - 8.f, 1.f},
             kivaColour("editor.column_outline"), sf::Color::Transparent);
    // Asked without the scale, since only the existence of a size matters here; the fit itself
    // uses the scaled size.
    const bool fit = windowGraphicSize(e, false).has_value();
    const KivaUiWindowDefinition& w = e.workingWindow;
    const float rowsY[2] = {g.widthRowY, g.heightRowY};
    // The pinned width and height rows are drawn outside the clip and do not scroll. Their boxes
    // use field ids 7 and 8 and start 26 after the field's left edge, behind the fit button.
    for (int i = 0; i < 2; ++i) {
        const float ry = rowsY[i];
        drawFitButton(t, {g.fieldX, ry, 22.f, 22.f}, i == 0, fit);
        painter.label(i == 0 ? tr("ui.editor.fields.width", "width") : tr("ui.editor.fields.height", "height"), ry,
                      true);
        painter.valueBox({g.fieldX + 26.f, ry, std::max(g.fieldW - 26.f, 40.f), 22.f},
                         integerText(i == 0 ? w.width : w.height), i == 0 ? 7 : 8, true,
                         kivaColour("inspector.box_idle"));
    }
    // The first hint in painting order that holds the pointer and has a text wins; one whose key
    // has no text is passed over, so a later one may answer.
    for (const auto& [rect, key] : painter.hints) {
        if (!rect.contains(painter.pointer)) continue;
        const std::string& text = trOrEmpty(key);
        if (text.empty()) continue;
        e.hoverHintText = text;
        e.hoverHintPos = painter.pointer;
        break;
    }
    // The fit buttons explain themselves only when they can act and when no other hint text is
    // already set.
    if (e.hoverHintText.empty() && fit) {
        if (sf::FloatRect(g.fieldX, g.widthRowY, 22.f, 22.f).contains(painter.pointer)) {
            e.hoverHintText =
                tr("ui.editor.settings.fit_width", "Fit window width to graphic fragment size (includes scale %)");
            e.hoverHintPos = painter.pointer;
        } else if (sf::FloatRect(g.fieldX, g.heightRowY, 22.f, 22.f).contains(painter.pointer)) {
            e.hoverHintText =
                tr("ui.editor.settings.fit_height", "Fit window height to graphic fragment size (includes scale %)");
            e.hoverHintPos = painter.pointer;
        }
    }
}

bool handleMainTabClick(KivaUiWindowSettingsEditor& e, const KivaInputEvent&, sf::Vector2f p,
                        const sf::FloatRect& dialog, const sf::Font* font) {
    // Any press on the tab drops the dropdown focus, even if it hits nothing.
    e.dropdownFocusType = 0;
    // The page is derived from the dialog here, while drawing receives it as an argument; the two
    // must be the same rectangle for presses to land on the drawn rows.
    const Geometry g = mainTabGeometry(e, previewPanelRect(dialog));
    // A row cut at the band's edge takes no press meant for a size row.
    if (rowsBand(g).contains(p)) {
        float y = g.top;
        // The same walk as in drawMainTab, with the same skip of hidden rows. Returning at the
        // first hit also means the old row list is not used after a press has changed the window.
        for (const Row& r : mainTabRows(e)) {
            if (rowShown(g, y) && pressRow(e, r, g, y, p, dialog, font)) return true;
            y += 26.f;
        }
    }
    if (sf::FloatRect(g.fieldX, g.widthRowY, 22.f, 22.f).contains(p)) {
        // The press is taken even when the button is greyed. The commit comes first, so a width
        // still being typed is stored before the fit replaces it.
        commitEditorTextField(e);
        fitWidthToGraphic(e);
        return true;
    }
    if (sf::FloatRect(g.fieldX, g.heightRowY, 22.f, 22.f).contains(p)) {
        commitEditorTextField(e);
        fitHeightToGraphic(e);
        return true;
    }
    // Must stay equal to the box width in drawMainTab, including the minimum of 40.
    const float boxW = std::max(g.fieldW - 26.f, 40.f);
    if (sf::FloatRect(g.fieldX + 26.f, g.widthRowY, boxW, 22.f).contains(p))
        return begin(e, 7, {g.fieldX + 26.f, g.widthRowY, boxW, 22.f}, p, font);
    if (sf::FloatRect(g.fieldX + 26.f, g.heightRowY, boxW, 22.f).contains(p))
        return begin(e, 8, {g.fieldX + 26.f, g.heightRowY, boxW, 22.f}, p, font);
    // A press near the window's edge in the preview starts resizing it. Windows of the game area
    // type are left out and cannot be resized this way.
    if (e.workingWindow.type != KivaUiWindowType::game_area && g.preview.contains(p)) {
        // The scroll bars are brought in line with the window's size before the viewport and
        // origin are read. The viewport test then keeps presses outside the visible part from
        // grabbing a hidden edge.
        updatePreviewScrollBars(e, g.preview, e.workingWindow.width, e.workingWindow.height);
        const KivaPreviewScrollArea a = settingsPreviewArea(e, dialog);
        if (a.viewport.contains(p)) {
            // The frame is at least 20 x 20, so a tiny window still has edges that can be told
            // apart. The window's own size is not changed by this.
            const sf::FloatRect frame(a.origin.x, a.origin.y, std::max(e.workingWindow.width, 20.f),
                                      std::max(e.workingWindow.height, 20.f));
            const int handle = resizeHandleAt(frame, p.x, p.y, 5.f);
            if (handle != 0) {
                beginPreviewDrag(e, KivaPreviewResize::window, p, a.origin, -1, handle);
                return true;
            }
        }
    }
    // A press on empty ground in the column or the preview is still taken; only one outside both
    // is reported as unhandled.
    return g.column.contains(p) || g.preview.contains(p);
}
