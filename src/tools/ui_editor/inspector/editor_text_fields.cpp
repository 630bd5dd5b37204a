/*
 * Turns the number of an inspector field into the text of its box, and the typed text back into
 * the window definition, its zones, click bindings and enum states. Tables tie ids to a member, a
 * range, a fallback for empty text and a way of showing the value; ids with rules of their own get
 * a branch. beginTextFieldEdit commits the field still open and fills the box from
 * editorFieldText; commitEditorTextField hands the text to storeField, which tries the translated,
 * window, click and zone groups and stops at the first that owns the id. Remarks for the user go
 * to e.fieldNotice, both at commit and while typing.
 */
#include "tools/ui_editor/inspector/editor_text_fields.hpp"

#include "base/localisation.hpp"
#include "tools/ui_editor/dialogs/click_sync_dialog.hpp"
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"
#include "tools/ui_editor/settings_dialog_routing.hpp"
#include "tools/typed_number.hpp"
#include "tools/ui_editor/zone_layout_ops.hpp"
#include "ui/model/profile_values.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "widgets/text_field_view.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using Z = KivaUiZoneDefinition;
using W = KivaUiWindowDefinition;

// Bounds of values with no range of their own: far enough for any layout, and
// short enough to say in the line that names a field's range.
constexpr float kNoLow = -kMaxWindowEditSize, kNoHigh = kMaxWindowEditSize;
constexpr int kFarInt = 999999;
constexpr float kMaxMessageSeconds = 3600.f;

// How a stored number becomes text: 12.9 reads "12" with trunc and "13" with round, size leaves
// zero and negative values empty, and atLeastOne shows a stored 0 as 1. A commit parses this text
// back, so the form chosen here also decides what an untouched box stores.
enum class Shown { integer, trunc, round, twoDecimals, size, emptyWhenZero, atLeastOne };
// What a text without a number gives: the current value, a fixed value, or
// (keep) nothing stored.
enum class Fallback { current, fixed, keep };
// Where a zone row stores: the primary zone, or every selected zone.
enum class Scope { window, zone, zones };

// One whole-number field of R. `fixed` is read only with Fallback::fixed, and low..high binds the
// fallback as well as the typed number. `scope` matters for zone rows only; storeWindowRow never
// looks at it.
template <class R>
struct IntRow {
    int id;
    // A pointer to member, so one constant table serves whichever window or zone is being edited:
    // the caller applies it as object.*row.member.
    int R::*member;
    Fallback fallback;
    int fixed;
    int low, high;
    Shown shown = Shown::integer;
    Scope scope = Scope::zone;
};

// The float twin of IntRow. `shown` has no default here, so each row must choose how its fraction
// is displayed.
template <class R>
struct FloatRow {
    int id;
    float R::*member;
    Fallback fallback;
    float fixed;
    float low, high;
    Shown shown;
    Scope scope = Scope::zone;
};

// A field stored exactly as typed, with no range, fallback or notice.
template <class R>
struct TextRow {
    int id;
    std::string R::*member;
};

// Ids must stay unique across all tables and special branches, because lookups stop at the first
// owner. Typing 300 into field 3 stores 255 and leaves a notice; emptying it keeps the current
// opacity.
const std::array<IntRow<W>, 4> kWindowInts = {{
    {3, &W::opacity, Fallback::current, 0, 0, 255, Shown::integer, Scope::window},
    {4, &W::graphic_opacity, Fallback::current, 0, 0, 255, Shown::integer, Scope::window},
    {9, &W::order, Fallback::current, 0, -kFarInt, kFarInt, Shown::integer, Scope::window},
    {13, &W::max_copies, Fallback::current, 0, 1, kFarInt, Shown::integer, Scope::window},
}};

// Fields 7 and 8 have side effects beyond the stored member; storeWindowRow handles them after the
// store.
const std::array<FloatRow<W>, 9> kWindowFloats = {{
    {5, &W::fixed_x, Fallback::current, 0, kNoLow, kNoHigh, Shown::trunc, Scope::window},
    {6, &W::fixed_y, Fallback::current, 0, kNoLow, kNoHigh, Shown::trunc, Scope::window},
    {7, &W::width, Fallback::current, 0, 40, kMaxWindowEditSize, Shown::trunc, Scope::window},
    {8, &W::height, Fallback::current, 0, 24, kMaxWindowEditSize, Shown::trunc, Scope::window},
    {87, &W::min_w, Fallback::current, 0, 0, kNoHigh, Shown::size, Scope::window},
    {88, &W::min_h, Fallback::current, 0, 0, kNoHigh, Shown::size, Scope::window},
    {89, &W::max_w, Fallback::current, 0, 0, kNoHigh, Shown::size, Scope::window},
    {90, &W::max_h, Fallback::current, 0, 0, kNoHigh, Shown::size, Scope::window},
    {96, &W::band_gap, Fallback::current, 0, 0, kNoHigh, Shown::round, Scope::window},
}};

const std::array<TextRow<W>, 4> kWindowTexts = {{
    {1, &W::system_name},
    {10, &W::server_command},
    {11, &W::focus_zone},
    {12, &W::default_hotkey},
}};

// Fallbacks decide what emptying a box does: field 33 goes back to 2, field 49 keeps its value,
// and the `keep` rows 45, 83 and 84 store nothing at all. Field 42 shows 0 as an empty text and
// reads an empty text as 0, so the two directions agree.
const std::array<IntRow<Z>, 19> kZoneInts = {{
    {21, &Z::max_chars, Fallback::current, 0, -kFarInt, kFarInt},
    {33, &Z::answer_item_gap, Fallback::fixed, 2, 0, kFarInt},
    {34, &Z::tab_lines, Fallback::current, 0, 1, kFarInt, Shown::atLeastOne},
    {38, &Z::punishment_text_header_gap, Fallback::fixed, 4, 0, kFarInt},
    {39, &Z::punishment_text_wrap_gap, Fallback::fixed, 0, 0, kFarInt},
    {40, &Z::punishment_text_paragraph_gap, Fallback::fixed, 6, 0, kFarInt},
    {42, &Z::button_on_off_mark_size, Fallback::fixed, 0, 0, kFarInt, Shown::emptyWhenZero},
    {43, &Z::button_on_off_mark_offset_x, Fallback::current, 0, -kFarInt, kFarInt},
    {45, &Z::list_row_height, Fallback::keep, 0, 0, kFarInt},
    {46, &Z::friends_row_gap, Fallback::fixed, 2, 0, kFarInt},
    {47, &Z::friends_text_pad_x, Fallback::fixed, 4, 0, kFarInt},
    {48, &Z::friends_text_pad_y, Fallback::fixed, 1, 0, kFarInt},
    {49, &Z::wear_slot, Fallback::current, 0, 0, kFarInt},
    {51, &Z::system_message_max_lines, Fallback::current, 0, 1, kFarInt},
    {73, &Z::entity_value_dropdown_to_ref_at, Fallback::current, 0, 0, 9999, Shown::integer, Scope::zones},
    {74, &Z::entity_value_max_chars, Fallback::fixed, 0, 0, 9999, Shown::integer, Scope::zones},
    {77, &Z::step_amount, Fallback::current, 0, 1, kFarInt, Shown::integer, Scope::zones},
    {83, &Z::table_content_header_row_height, Fallback::keep, 0, 0, kFarInt},
    {84, &Z::table_content_max_lines, Fallback::keep, 0, 0, kFarInt},
}};

// The fixed fallback is held to the row's range too: emptying field 50 asks for 0 but stores 0.1,
// its low end. Fields 92 to 95 show 0 as an empty text and store 0 for an empty text.
const std::array<FloatRow<Z>, 34> kZoneFloats = {{
    {35, &Z::tab_w, Fallback::current, 0, 4, kNoHigh, Shown::round},
    {36, &Z::tab_h, Fallback::current, 0, 4, kNoHigh, Shown::round},
    {37, &Z::tab_gap, Fallback::current, 0, 0, kNoHigh, Shown::round},
    {50, &Z::system_message_duration_sec, Fallback::fixed, 0, 0.1f, kMaxMessageSeconds, Shown::round},
    {52, &Z::player_stats_row_gap, Fallback::fixed, 0, 0, kNoHigh, Shown::round},
    {53, &Z::player_stats_section_gap, Fallback::fixed, 0, 0, kNoHigh, Shown::round},
    {54, &Z::player_stats_name_value_gap, Fallback::fixed, 0, 0, kNoHigh, Shown::round},
    {55, &Z::player_stats_name_bar_gap, Fallback::fixed, 0, 0, kNoHigh, Shown::round},
    {56, &Z::player_stats_bar_value_gap, Fallback::fixed, 0, 0, kNoHigh, Shown::round},
    {57, &Z::player_stats_value_bonus_gap, Fallback::fixed, 0, 0, kNoHigh, Shown::round},
    {58, &Z::player_stats_value_btn_gap, Fallback::fixed, 0, 0, kNoHigh, Shown::round},
    {59, &Z::player_stats_value_btn_w, Fallback::fixed, 0, 4, kNoHigh, Shown::round},
    {60, &Z::player_stats_value_btn_h, Fallback::fixed, 0, 4, kNoHigh, Shown::round},
    {61, &Z::player_stats_bar_height, Fallback::fixed, 0, 4, kNoHigh, Shown::round},
    {62, &Z::perks_pad, Fallback::fixed, 0, 0, kNoHigh, Shown::round},
    {63, &Z::perks_sections_fraction, Fallback::fixed, 0, 0.15f, 0.85f, Shown::twoDecimals},
    {64, &Z::perks_block_gap, Fallback::fixed, 0, 0, kNoHigh, Shown::round},
    {65, &Z::perks_section_row_gap, Fallback::fixed, 0, 0, kNoHigh, Shown::round},
    {66, &Z::perks_option_row_gap, Fallback::fixed, 0, 0, kNoHigh, Shown::round},
    {67, &Z::perks_checkbox, Fallback::fixed, 0, 4, kNoHigh, Shown::round},
    {68, &Z::perks_checkbox_gap, Fallback::fixed, 0, 0, kNoHigh, Shown::round},
    {69, &Z::perks_apply_h, Fallback::fixed, 0, 8, kNoHigh, Shown::round},
    {71, &Z::entity_value_name_col_width, Fallback::fixed, 0, 16, kNoHigh, Shown::round},
    {72, &Z::entity_value_value_col_width, Fallback::fixed, 0, 16, kNoHigh, Shown::round},
    {75, &Z::entity_value_edit_offset_x, Fallback::fixed, 0, kNoLow, kNoHigh, Shown::trunc, Scope::zones},
    {76, &Z::entity_value_edit_offset_y, Fallback::fixed, 0, kNoLow, kNoHigh, Shown::trunc, Scope::zones},
    {85, &Z::table_content_col_min, Fallback::fixed, 0, 1, kNoHigh, Shown::round},
    {86, &Z::table_content_col_max, Fallback::fixed, 0, 0, kNoHigh, Shown::round},
    {92, &Z::zone_min_w, Fallback::fixed, 0, 0, kNoHigh, Shown::size, Scope::zones},
    {93, &Z::zone_min_h, Fallback::fixed, 0, 0, kNoHigh, Shown::size, Scope::zones},
    {94, &Z::zone_max_w, Fallback::fixed, 0, 0, kNoHigh, Shown::size, Scope::zones},
    {95, &Z::zone_max_h, Fallback::fixed, 0, 0, kNoHigh, Shown::size, Scope::zones},
    {17, &Z::x, Fallback::current, 0, 0, kMaxZoneSize, Shown::trunc, Scope::zones},
    {18, &Z::y, Fallback::current, 0, 0, kMaxZoneSize, Shown::trunc, Scope::zones},
}};

// Looked up after kZoneFloats wherever zone floats are searched. Together with 17 and 18 these ids
// form the group 17..20 that storeZoneRow and beginTextFieldEdit treat apart, so a new geometry id
// needs those checks widened.
const std::array<FloatRow<Z>, 2> kZoneSizes = {{
    {19, &Z::w, Fallback::current, 0, 4, kMaxZoneSize, Shown::trunc, Scope::zones},
    {20, &Z::h, Fallback::current, 0, 4, kMaxZoneSize, Shown::trunc, Scope::zones},
}};

// Field 22 is more than a plain text: storeField runs afterEntityIdChange once it is stored.
const std::array<TextRow<Z>, 6> kZoneTexts = {{
    {14, &Z::system_name},
    {22, &Z::entity_id},
    {26, &Z::linked_zone},
    {41, &Z::button_on_off_group},
    {70, &Z::entity_value_separator},
    {82, &Z::table_content_col_widths},
}};

// Linear search; nullptr means "not in this table", which callers use to move on to the next one.
// The pointer refers to the table itself, so it stays valid for the whole run.
template <class Row, std::size_t N>
const Row* findRow(const std::array<Row, N>& rows, int id) {
    for (const Row& r : rows)
        if (r.id == id) return &r;
    return nullptr;
}

// The fraction is dropped toward zero by the cast, so callers wanting another rounding must round
// first.
std::string integerText(double v) {
    if (!std::isfinite(v)) return "0";
    // Casting a double that does not fit in long long is undefined, so the value is limited before
    // the cast.
    v = std::clamp(v, -1e15, 1e15);
    return std::to_string(static_cast<long long>(v));
}

// The one place that applies a row's Shown mode; integers arrive as doubles, which hold each int
// exactly.
std::string shownNumber(double v, Shown shown) {
    switch (shown) {
        case Shown::integer:
            return integerText(v);
        case Shown::trunc:
            return integerText(std::trunc(v));
        case Shown::round:
            return integerText(std::round(v));
        case Shown::twoDecimals: {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.2f", v);
            return buf;
        }
        case Shown::size:
            return positiveSizeText(static_cast<float>(v));
        case Shown::emptyWhenZero:
            return v == 0 ? std::string() : std::to_string(static_cast<unsigned>(static_cast<int>(v)));
        case Shown::atLeastOne:
            return integerText(std::max(v, 1.0));
    }
    // Reached only by a value that is none of the enumerators, since each case returns.
    return {};
}

// Words the notice for a number that was moved into its range. It replaces any earlier notice, so
// when one store clamps twice the last remark is the one left.
void noteClamped(std::string& notice, std::string_view typed, const std::string& range, double stored) {
    static constexpr const char* kClamped = "%s is outside %s: set to %s";
    char shown[64];
    // %g writes up to six significant digits: 0.1f reads "0.1", and 999999 is still written in
    // full, while 1000000 would turn into 1e+06.
    std::snprintf(shown, sizeof shown, "%g", stored);
    notice = formatTranslated(tr("ui.editor.field_notice.clamped", kClamped), kClamped,
                              {echoedNumberText(typed), range, shown});
}

// A typed number held to low..high, or nothing to store. An empty text gives
// `empty` (nothing: keep the value) silently; a text that is not one number
// keeps the value, and a number past the range is set to its nearest end:
// both say so, with the range, in `notice`.
std::optional<double> takeTypedNumber(std::string_view text, double low, double high, bool whole,
                                      std::optional<double> empty, std::string& notice) {
    // Spaces and tabs count as empty. The caller's empty value is clamped without a notice, since
    // the user typed nothing that could be out of range.
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return empty ? std::optional<double>(std::clamp(*empty, low, high)) : std::nullopt;
    const std::optional<double> typed = readWholeNumber(text, whole);
    if (!typed) {
        static constexpr const char* kNotNumber = "Not a number: the value stays; it takes %s";
        static constexpr const char* kNotWhole = "Not a whole number: the value stays; it takes %s";
        notice = formatTranslated(whole ? tr("ui.editor.field_notice.not_whole", kNotWhole)
                                        : tr("ui.editor.field_notice.not_number", kNotNumber),
                                  whole ? kNotWhole : kNotNumber, {numberRangeText(low, high)});
        // The same result as an empty text with nothing to store: callers cannot tell the two
        // apart except by the notice, and keep the old value in both cases.
        return std::nullopt;
    }
    const double v = std::clamp(*typed, low, high);
    // An exact comparison is enough, because clamp returns the typed number unchanged when it lies
    // within the range.
    if (v != *typed) noteClamped(notice, text, numberRangeText(low, high), v);
    return v;
}

// The parsed int of a row, or nothing to store.
template <class R>
std::optional<int> parsedInt(const IntRow<R>& row, std::string_view text, int current, std::string& notice) {
    // Left unset for Fallback::keep, which makes takeTypedNumber answer an empty text with no
    // value, so the member is not written.
    std::optional<double> empty;
    if (row.fallback != Fallback::keep) empty = row.fallback == Fallback::fixed ? row.fixed : current;
    const std::optional<double> v = takeTypedNumber(text, row.low, row.high, true, empty, notice);
    if (!v) return std::nullopt;
    // Cannot overflow: the value has been held to low..high, which are ints themselves.
    return static_cast<int>(*v);
}

// Unlike parsedInt it always returns a number, giving `current` when there is nothing to store, so
// callers can assign the result without a check.
template <class R>
float parsedFloat(const FloatRow<R>& row, std::string_view text, float current, std::string& notice) {
    std::optional<double> empty;
    if (row.fallback != Fallback::keep) empty = row.fallback == Fallback::fixed ? row.fixed : current;
    const std::optional<double> v = takeTypedNumber(text, row.low, row.high, false, empty, notice);
    return v ? static_cast<float>(*v) : current;
}

// The text of `language` (English for 1, else Russian), else the other
// translations, else the plain text.
std::string translatedText(const std::string& plain, const KivaLocalizedText& texts, int language) {
    const std::string& own = language == 1 ? texts.en : texts.ru;
    if (!own.empty()) return own;
    const std::string& any = localizedTextFor(texts, language);
    return any.empty() ? plain : any;
}

// An empty text clears the plain text and the translations of all languages, not just the one
// being edited. Any other text replaces the plain text whatever the language, and sets one
// translation: entry 1 for language 1, entry 0 for every other value.
void storeTranslated(std::string& plain, KivaLocalizedText& texts, int language, const std::string& text) {
    if (text.empty()) {
        plain.clear();
        clearLocalizedText(texts);
        return;
    }
    plain = text;
    setLocalizedTextFor(texts, language == 1 ? 1 : 0, text);
}

// Both pointers are set or both are null, so callers test `plain` alone. They point into the
// edited window, so use them at once and do not keep them across a change to its zones or enum
// states.
struct TranslatedRef {
    std::string* plain = nullptr;
    KivaLocalizedText* texts = nullptr;
};

// Gives the enum state being edited, or null without a zone or without states. The result points
// into the zone's vector.
KivaUiEnumState* editedEnumState(KivaUiWindowSettingsEditor& e) {
    KivaUiZoneDefinition* z = selectedZoneDef(e);
    if (!z || z->enum_states.empty()) return nullptr;
    // The corrected index is written back, so even reading a field's text can change the editor:
    // with three states, an index of 5 becomes 2.
    e.selectedEnumState = std::clamp(e.selectedEnumState, 0, static_cast<int>(z->enum_states.size()) - 1);
    return &z->enum_states[static_cast<std::size_t>(e.selectedEnumState)];
}

// Finds where a translated field lives, for both showing and storing. An empty result means the
// field has no owner now; it then shows an empty text and stores nothing.
TranslatedRef translatedField(KivaUiWindowSettingsEditor& e, int id) {
    // The window's own name needs no selected zone, so it is answered before that check.
    if (id == 2) return {&e.workingWindow.display_name, &e.workingWindow.display_name_texts};
    KivaUiZoneDefinition* z = selectedZoneDef(e);
    if (!z) return {};
    switch (id) {
        case 15:
            return {&z->display_name, &z->display_name_texts};
        case 16:
            // A toggle keeps one label per state, so the same field edits the on or the off label
            // according to editingOnState; other kinds have a single label on the zone.
            if (zoneKindIs(z->kind, KivaZoneKindTrait::toggle)) {
                KivaUiStateStyle& s = e.editingOnState ? z->on.style : z->off.style;
                return {&s.label, &s.label_texts};
            }
            return {&z->label, &z->label_texts};
        case 44:
            return {&z->team_leader_prefix, &z->team_leader_prefix_texts};
        case 80:
            if (KivaUiEnumState* s = editedEnumState(e)) return {&s->style.label, &s->style.label_texts};
            return {};
        default:
            return {};
    }
}

// Writes the four sides as "left,top,right,bottom", the order storeInset reads back.
std::string insetText(const KivaUiEdges& inset) {
    const std::array<float, 4> v = {inset.left, inset.top, inset.right, inset.bottom};
    // Nothing above zero on any side gives an empty text, which storeInset turns into four zeros
    // again. The negated test counts a NaN as "not above zero" as well.
    if (std::all_of(v.begin(), v.end(), [](float x) { return !(x > 0); })) return {};
    std::string out;
    for (const float x : v) out += (out.empty() ? "" : ",") + integerText(std::round(x));
    return out;
}

// Reads up to four comma-separated sides. Sides that are missing or blank become 0, so "4,8" gives
// left 4, top 8, right 0, bottom 0, while a part that is not a number keeps its old side. Anything
// after the fourth part is ignored.
void storeInset(KivaUiEdges& inset, std::string_view text, std::string& notice) {
    std::array<float, 4> v{};
    const std::array<float, 4> old = {inset.left, inset.top, inset.right, inset.bottom};
    for (std::size_t k = 0; k < v.size() && !text.empty(); ++k) {
        // Without a comma this is npos, and substr then takes the whole rest, which is the last
        // side.
        const std::size_t comma = text.find(',');
        v[k] = static_cast<float>(
            takeTypedNumber(text.substr(0, comma), 0, kMaxWindowEditSize, false, 0.0, notice).value_or(old[k]));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    inset = {v[0], v[1], v[2], v[3]};
}

// Any id other than 97, 98 and 99 falls through to the bottom side, so callers must check for
// 97..100 first. The reference lets storeWindowRow write through it.
float& gamePad(KivaUiWindowDefinition& w, int id) {
    return id == 97 ? w.game_pad.left : id == 98 ? w.game_pad.top : id == 99 ? w.game_pad.right : w.game_pad.bottom;
}

// The gate for clickFieldText and storeClickField, whose default case stands for field 79; an id
// added here needs its own case in both.
bool isClickField(int id) { return id == 28 || id == 29 || id == 30 || id == 78 || id == 79; }

std::string clickFieldText(KivaUiWindowSettingsEditor& e, int id) {
    const KivaUiClickBinding* b = editedClickBinding(e);
    if (!b) return {};
    switch (id) {
        case 28:
            return b->act.open_window;
        case 29:
            return b->act.client_cmd;
        case 30:
            return b->hotkey;
        case 78:
            return std::to_string(b->repeat_initial_ms);
        default:
            return std::to_string(b->repeat_interval_ms);
    }
}

// Writes straight into the live binding. commitEditorTextField therefore copies the binding before
// it calls down to here.
void storeClickField(KivaUiWindowSettingsEditor& e, int id, const std::string& text) {
    KivaUiClickBinding* b = editedClickBinding(e);
    if (!b) return;
    // Shared by the two repeat times. An empty text or one that is not a number keeps the field,
    // but the empty case still clamps: a stored interval of 0 becomes 1.
    const auto milliseconds = [&](int& field, int low) {
        field = static_cast<int>(
            takeTypedNumber(text, low, kFarInt, true, static_cast<double>(field), e.fieldNotice).value_or(field));
    };
    switch (id) {
        case 28:
            b->act.open_window = text;
            break;
        case 29:
            b->act.client_cmd = text;
            break;
        case 30:
            b->hotkey = text;
            break;
        case 78:
            milliseconds(b->repeat_initial_ms, 0);
            break;
        default:
            milliseconds(b->repeat_interval_ms, 1);
            break;
    }
}

}  // namespace

// Returns a reference, so without a runtime it hands out one static empty object rather than a
// temporary that would be gone on return.
const KivaUiEditableOwners& editorEditableOwners(const KivaUiWindowSettingsEditor& editor) {
    static const KivaUiEditableOwners kNone;
    return editor.runtime ? editor.runtime->editableOwners : kNone;
}

// The value binding follows a new key.
void afterEntityIdChange(const KivaUiEditableOwners& owners, KivaUiZoneDefinition& z) {
    // Call this after entity_id has been stored: the steps below judge the key now in the zone.
    resetEntityValueEditDefaults(owners, z);
    const bool editableKey = isEditableValueKey(owners, z.entity_id);
    // Follows the key both ways, on and off, but only for kinds whose inspector shows that row.
    if (zoneKindShows(z.kind, KivaInspectorRow::editable)) z.editable = editableKey;
    // Only ever switches interactive on; a later key that is not editable leaves it as it is.
    if (editableKey && zoneKindIs(z.kind, KivaZoneKindTrait::keyMakesInteractive)) z.interactive = true;
}

namespace {

// Stores columns for field 31 and rows otherwise. The limits depend on the zone's kind, which is
// why these two fields are not table rows.
void storeGridField(KivaUiZoneDefinition& z, int id, std::string_view text, std::string& notice) {
    int& field = id == 31 ? z.inventory_cols : z.inventory_rows;
    const bool wide = zoneKindIs(z.kind, KivaZoneKindTrait::wideGrid);
    const bool quick = id == 31 && !wide && zoneKindIs(z.kind, KivaZoneKindTrait::quickBar);
    // The conditional covers the whole "or" chain: the low end is 1 for wide grids, quick bars and
    // rows, and 0 for the columns of other kinds.
    const int low = wide || quick || id == 32 ? 1 : 0;
    const int high = wide ? 30 : kFarInt;
    const std::optional<double> v = takeTypedNumber(text, low, high, true, static_cast<double>(field), notice);
    if (!v) return;
    field = static_cast<int>(*v);
    // A quick bar has 3, 5 or 6 cells.
    if (quick && field != 3 && field != 5 && field != 6) {
        // Typing 4 into a quick bar gives 6. Typing 0 is first clamped to 1 and then set to 6, and
        // this notice replaces the one about the range.
        noteClamped(notice, text, "3, 5, 6", 6);
        field = 6;
    }
}

template <class R>
void storeIntRow(const IntRow<R>& row, R& target, std::string_view text, int current, std::string& notice) {
    if (const std::optional<int> v = parsedInt(row, text, current, notice)) target.*row.member = *v;
}

// Zone rows: the primary zone, or with Scope::zones every selected zone
// (ids 17..20 take each zone's own value as the fallback, the others the
// primary's, which must exist).
bool storeZoneRow(KivaUiWindowSettingsEditor& e, int id, const std::string& text) {
    // The function returns true as soon as a zone number table owns the id, even if no zone took
    // the value, so that storeField stops searching. False means the id belongs elsewhere.
    KivaUiZoneDefinition* primary = selectedZoneDef(e);
    const bool ownFallback = id >= 17 && id <= 20;
    std::vector<KivaUiZoneDefinition*> targets;
    const auto collect = [&](Scope scope) {
        if (scope == Scope::zone) {
            if (primary) targets.push_back(primary);
            return;
        }
        // Without a primary zone there is no fallback value for ids outside 17..20, so nothing is
        // collected and nothing is stored.
        if (!primary && !ownFallback) return;
        for (const int i : validSelectedZoneIndices(e))
            targets.push_back(&e.workingWindow.zones[static_cast<std::size_t>(i)]);
    };
    if (const IntRow<Z>* row = findRow(kZoneInts, id)) {
        collect(row->scope);
        if (targets.empty()) return true;
        const int current = primary ? primary->*row->member : 0;
        // Parsed once for all targets, so each selected zone gets the same number and the notice
        // is written once.
        const std::optional<int> v = parsedInt(*row, text, current, e.fieldNotice);
        for (KivaUiZoneDefinition* z : targets)
            if (v) z->*row->member = *v;
        return true;
    }
    const FloatRow<Z>* row = findRow(kZoneFloats, id);
    if (!row) row = findRow(kZoneSizes, id);
    if (!row) return false;
    collect(row->scope);
    // Parsed anew per zone because the fallback may differ: emptying field 17 with zones at x 10
    // and 50 leaves them at 10 and 50 instead of moving both to one place.
    for (KivaUiZoneDefinition* z : targets) {
        const float current = ownFallback ? z->*row->member : (primary ? primary->*row->member : 0.f);
        z->*row->member = parsedFloat(*row, text, current, e.fieldNotice);
    }
    // Runs once, after all targets have their new position or size, so it sees the finished layout
    // and not a half-applied change.
    if (ownFallback) clampZoneRects(e);
    return true;
}

// Returns whether the id is a window field; storeField goes on to the click and zone groups only
// on false.
bool storeWindowRow(KivaUiWindowSettingsEditor& e, int id, const std::string& text) {
    KivaUiWindowDefinition& w = e.workingWindow;
    if (const TextRow<W>* row = findRow(kWindowTexts, id)) {
        w.*row->member = text;
        return true;
    }
    if (const IntRow<W>* row = findRow(kWindowInts, id)) {
        storeIntRow(*row, w, text, w.*row->member, e.fieldNotice);
        return true;
    }
    if (const FloatRow<W>* row = findRow(kWindowFloats, id)) {
        // Must be read before the store, since followWindowWidth needs the old width next to the
        // new one.
        const float fromWidth = w.width;
        w.*row->member = parsedFloat(*row, text, w.*row->member, e.fieldNotice);
        if (id == 7) followWindowWidth(w, fromWidth);
        // Both preview scroll offsets return to the start when the window's width or height is
        // committed.
        if (id == 7 || id == 8) e.previewVScrollBar.offset = e.previewHScrollBar.offset = 0.f;
        return true;
    }
    if (id == 91) {
        storeInset(w.content_inset, text, e.fieldNotice);
        return true;
    }
    if (id >= 97 && id <= 100) {
        float& pad = gamePad(w, id);
        // An empty text keeps the current padding, held to 0 or more; a text that is not a number
        // keeps it unchanged.
        pad = static_cast<float>(takeTypedNumber(text, 0, kMaxWindowEditSize, false, pad, e.fieldNotice).value_or(pad));
        return true;
    }
    return false;
}

// Must list the same ids as translatedField: one present only here would always show an empty text
// and never store.
bool isTranslatedField(int id) { return id == 2 || id == 15 || id == 16 || id == 44 || id == 80; }

void storeField(KivaUiWindowSettingsEditor& e, int id, const std::string& text) {
    if (isTranslatedField(id)) {
        const TranslatedRef ref = translatedField(e, id);
        // A box left as it was shown keeps the plain text and every translation.
        if (ref.plain && text != translatedText(*ref.plain, *ref.texts, e.contentLanguage))
            storeTranslated(*ref.plain, *ref.texts, e.contentLanguage, text);
        // Returns even when no text was found for the field, as no later group handles these ids.
        return;
    }
    if (storeWindowRow(e, id, text)) return;
    if (isClickField(id)) {
        storeClickField(e, id, text);
        return;
    }
    if (storeZoneRow(e, id, text)) return;
    KivaUiZoneDefinition* z = selectedZoneDef(e);
    if (!z) return;
    if (const TextRow<Z>* row = findRow(kZoneTexts, id)) {
        // The key has to be in place first, because afterEntityIdChange reads it from the zone.
        z->*row->member = text;
        if (id == 22) afterEntityIdChange(editorEditableOwners(e), *z);
    } else if (id == 31 || id == 32) {
        storeGridField(*z, id, text, e.fieldNotice);
    } else if (id == 81) {
        // The font size is held to 8..48: an empty text gives 14, "60" gives 48 with a notice, and
        // a text that is not a number keeps the size.
        if (KivaUiEnumState* s = editedEnumState(e))
            s->style.font_px =
                static_cast<int>(takeTypedNumber(text, 8, 48, true, 14.0, e.fieldNotice).value_or(s->style.font_px));
    }
}

// Reads the selected primary zone alone, even for rows that store to every selected zone. An
// unknown id gives an empty text.
std::string zoneFieldText(KivaUiWindowSettingsEditor& e, int id) {
    KivaUiZoneDefinition* z = selectedZoneDef(e);
    if (!z) return {};
    if (const IntRow<Z>* row = findRow(kZoneInts, id)) return shownNumber(z->*row->member, row->shown);
    const FloatRow<Z>* row = findRow(kZoneFloats, id);
    if (!row) row = findRow(kZoneSizes, id);
    if (row) return shownNumber(z->*row->member, row->shown);
    if (const TextRow<Z>* t = findRow(kZoneTexts, id)) return z->*t->member;
    if (id == 31) return std::to_string(z->inventory_cols);
    if (id == 32) return std::to_string(z->inventory_rows);
    return {};
}

}  // namespace

// The reading side of storeField; a field added to one needs its branch in the other. The editor
// is not const because finding the enum state may correct the selected index.
std::string editorFieldText(KivaUiWindowSettingsEditor& e, int id) {
    const KivaUiWindowDefinition& w = e.workingWindow;
    if (isTranslatedField(id)) {
        const TranslatedRef ref = translatedField(e, id);
        return ref.plain ? translatedText(*ref.plain, *ref.texts, e.contentLanguage) : std::string();
    }
    if (id == 81) {
        const KivaUiEnumState* s = editedEnumState(e);
        return s ? std::to_string(s->style.font_px) : std::string();
    }
    if (const TextRow<W>* row = findRow(kWindowTexts, id)) return w.*row->member;
    if (const IntRow<W>* row = findRow(kWindowInts, id)) return shownNumber(w.*row->member, row->shown);
    if (const FloatRow<W>* row = findRow(kWindowFloats, id)) return shownNumber(w.*row->member, row->shown);
    if (id == 91) return insetText(w.content_inset);
    if (id >= 97 && id <= 100) return shownNumber(gamePad(e.workingWindow, id), Shown::round);
    if (isClickField(id)) return clickFieldText(e, id);
    return zoneFieldText(e, id);
}

bool beginTextFieldEdit(KivaUiWindowSettingsEditor& e, int id, const sf::FloatRect& box, sf::Vector2f press,
                        const sf::Font* font, int pressButton, sf::Vector2u screen) {
    e.dropdownFocusType = 0;
    // Position and size can be edited for several zones only while they share the value. Refusing
    // here comes before the commit, so a field already open stays open with its text.
    if (id >= 17 && id <= 20 && !selectedZonesShareFloat(e, id)) return false;
    const std::string text = (id >= 1 && id <= 100) ? editorFieldText(e, id) : std::string();
    commitEditorTextField(e);
    closeTextFieldMenu(e.fieldEditor);
    // Set only after the commit above, which reads this id to know what to store and then resets
    // it to 0.
    e.activeFieldId = id;
    e.activeFieldRect = box;
    e.fieldEditor.multiline = e.fieldEditor.wrap = false;
    setTextFieldText(e.fieldEditor, text);
    e.caretClock.restart();
    constexpr unsigned kSize = 12;
    const sf::FloatRect part = activeFieldTextRect(e);
    // The text field works with positions relative to its own text area, while the menu also gets
    // the raw press position and the screen size.
    const float x = press.x - part.left, y = press.y - part.top;
    if (pressButton == 1)
        openTextFieldMenuAt(e.fieldEditor, x, y, part.width, part.height, press.x, press.y, screen.x, screen.y, kSize,
                            font);
    else
        pressTextFieldAt(e.fieldEditor, x, y, part.width, part.height, kSize, font);
    return true;
}

// Stores the open field and closes it; id 0 means none is open, so repeated calls do nothing.
void commitEditorTextField(KivaUiWindowSettingsEditor& e) {
    const int id = e.activeFieldId;
    if (id == 0) return;
    // A copy, not a pointer: storeField changes the binding in place, and the sync offer needs the
    // values from before. It stays empty unless a click field of a toggle zone is committed and
    // syncing is not suppressed.
    std::optional<KivaUiClickBinding> before;
    const KivaUiZoneDefinition* z = selectedZoneDef(e);
    if (!e.clickSyncSuppressed && isClickField(id) && z && zoneKindIs(z->kind, KivaZoneKindTrait::toggle))
        if (const KivaUiClickBinding* b = editedClickBinding(e)) before = *b;
    // Cleared before the store, so whatever remains afterwards concerns this commit alone.
    e.fieldNotice.clear();
    if (id >= 1 && id <= 100) storeField(e, id, e.fieldEditor.text);
    // The field is closed before the sync offer below, so a commit made from there would return at
    // once.
    e.activeFieldId = 0;
    if (before)
        if (const KivaUiClickBinding* after = editedClickBinding(e))
            offerClickActionSync(e, e.editedClickIndex, *before, *after);
}

// Judges one character, not the whole text: "1-2" passes a signed field and is left to the parser
// at commit. Ids not named here take every character, among them 91, whose text needs commas.
bool editorFieldCharFilter(int id, std::uint32_t c) {
    const bool digit = c >= '0' && c <= '9';
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (id == 1 || id == 14) return digit || letter || c == '_';
    if (id == 3) return digit;
    const bool signedDecimal = (id >= 5 && id <= 9) || (id >= 17 && id <= 21) || (id >= 74 && id <= 76) ||
                               (id >= 87 && id <= 90) || (id >= 92 && id <= 100);
    if (signedDecimal) return digit || c == '-' || c == '.';
    return true;
}

namespace {

// The range of a number field, for the line that says why a character was
// not taken.
std::string numberFieldRange(int id) {
    // Reads the same rows the commit clamps with, so the range named while typing is the one
    // applied later.
    if (const IntRow<W>* r = findRow(kWindowInts, id)) return numberRangeText(r->low, r->high);
    if (const FloatRow<W>* r = findRow(kWindowFloats, id)) return numberRangeText(r->low, r->high);
    if (const IntRow<Z>* r = findRow(kZoneInts, id)) return numberRangeText(r->low, r->high);
    const FloatRow<Z>* r = findRow(kZoneFloats, id);
    if (!r) r = findRow(kZoneSizes, id);
    if (r) return numberRangeText(r->low, r->high);
    // For the padding fields 97..100, which have no table row; it matches the range storeWindowRow
    // uses for them.
    return numberRangeText(0, kMaxWindowEditSize);
}

// A decimal value may carry an exponent.
bool exponentCharacter(int id, std::uint32_t c) {
    // Fields in the integer tables take no exponent. '-' and '.' need no mention, as
    // editorFieldCharFilter already accepts them for the decimal fields.
    const bool whole = findRow(kWindowInts, id) || findRow(kZoneInts, id);
    return !whole && (c == 'e' || c == 'E' || c == '+');
}

// The line that says what a number field takes.
std::string numberFieldNotice(int id) {
    static constexpr const char* kDigits = "Only digits: it takes %s";
    static constexpr const char* kNumbers = "Only a number: it takes %s";
    // A field that refuses a minus sign takes digits alone, like field 3, and gets the stricter
    // wording.
    const bool digits = !editorFieldCharFilter(id, '-');
    return formatTranslated(digits ? tr("ui.editor.field_notice.digits_only", kDigits)
                                   : tr("ui.editor.field_notice.numbers_only", kNumbers),
                            digits ? kDigits : kNumbers, {numberFieldRange(id)});
}

}  // namespace

// The filter holds a reference, so the editor must outlive it. It looks up the active id on every
// call, so one filter serves whichever field is open.
KivaCharFilter editorFieldFilter(KivaUiWindowSettingsEditor& e) {
    return [&e](std::uint32_t c) {
        const int id = e.activeFieldId;
        if (editorFieldCharFilter(id, c)) return true;
        // A name field refuses other characters as its names do, and says
        // what a name takes.
        if (editorFieldCharFilter(id, 'a')) {
            // A number field refuses letters, so a field that accepts 'a' yet refused this
            // character must be a name field.
            e.fieldNotice = systemNameRule();
            return false;
        }
        // A number field keeps the text as typed, so its commit takes or
        // refuses the text whole ("0x10" is not 10); the line says now what
        // it takes.
        if (!exponentCharacter(id, c)) e.fieldNotice = numberFieldNotice(id);
        return true;
    };
}

// Call this after an edit, with the text and notice from before it. It judges the whole remaining
// text, so it also covers deletions: going from "12x" to "12" removes the notice, while "12xy" to
// "12x" keeps one.
void noteFieldTextChange(KivaUiWindowSettingsEditor& e, const std::string& textBefore,
                         const std::string& noticeBefore) {
    // A notice the change itself gave stays.
    if (e.fieldEditor.text == textBefore || e.fieldNotice != noticeBefore) return;
    e.fieldNotice.clear();
    const int id = e.activeFieldId;
    if (editorFieldCharFilter(id, 'a')) return;  // a name field, or one that takes every character
    // Walks bytes as unsigned char, so parts of non-ASCII characters compare as 0x80 and above
    // instead of as negative numbers.
    for (const unsigned char c : e.fieldEditor.text)
        if (c >= 0x80 || (!editorFieldCharFilter(id, c) && !exponentCharacter(id, c))) {
            e.fieldNotice = numberFieldNotice(id);
            return;
        }
}

// Checks characters only, not the form: it has no sign, and "1.2.3" passes.
bool decimalCharFilter(std::uint32_t c) { return (c >= '0' && c <= '9') || c == '.'; }

// Texts of the size limits and the content inset for a const editor, which editorFieldText cannot
// take. Other ids give an empty text.
std::string limitFieldText(const KivaUiWindowSettingsEditor& e, int id) {
    const KivaUiWindowDefinition& w = e.workingWindow;
    switch (id) {
        case 87:
            return positiveSizeText(w.min_w);
        case 88:
            return positiveSizeText(w.min_h);
        case 89:
            return positiveSizeText(w.max_w);
        case 90:
            return positiveSizeText(w.max_h);
        case 91:
            return insetText(w.content_inset);
        default:
            break;
    }
    // The index check has to come before the zone is read below, as selectedZone may not name an
    // existing zone.
    if (id < 92 || id > 95 || !zoneIndexValid(e, e.selectedZone)) return {};
    const KivaUiZoneDefinition& z = w.zones[static_cast<std::size_t>(e.selectedZone)];
    return positiveSizeText(id == 92 ? z.zone_min_w : id == 93 ? z.zone_min_h : id == 94 ? z.zone_max_w : z.zone_max_h);
}

std::string positiveSizeText(float value) { return value > 0 ? integerText(std::round(value)) : std::string(); }
