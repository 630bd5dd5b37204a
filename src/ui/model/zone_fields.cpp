/*
 * Builds the table that carries a zone's settings between key=value text and KivaUiZoneDefinition.
 * A row pairs a key with functions that read it, write it, and tell whether it applies to the zone
 * and whether its value needs writing. Small builders return rows by topic, zoneRows joins them,
 * and zoneFieldTable keeps the finished table. List order matters: kind stands before the settings
 * that a chat kind resets, and the click row without a prefix stands last. A reader returns false
 * to decline a key; true means the key was taken, even if its value could not be used.
 */
#include "ui/model/zone_fields.hpp"

#include "ui/model/profile_reader.hpp"
#include "ui/model/tab_attrs.hpp"
#include "ui/model/zone_key_groups.hpp"
#include "ui/model/zone_kind_traits.hpp"

#include <algorithm>

namespace {

using Z = KivaUiZoneDefinition;
using K = KivaUiZoneKind;
using Row = KivaUiZoneField;
using Rule = KivaUiZoneFieldRule;
using Ctx = KivaUiWriteContext;
using T = KivaUiFieldType;

// ---- identity and geometry

void writeParent(const Row& row, std::ostream& out, const Z&, const Ctx& ctx) {
    // The zone does not store the name of its window, so the line is filled from the write
    // context. The row is given no reader.
    out << row.key << '=' << escapeUiText(ctx.window) << '\n';
}

// Left, right, top, bottom.
template <class Zone>
auto& anchorAt(Zone& z, int i) {
    // One accessor serves both directions: a const zone gives a const reference, and the reader's
    // zone gives a writable one. An index past 2 gives the bottom anchor.
    return i == 0 ? z.anchor_l : i == 1 ? z.anchor_r : i == 2 ? z.anchor_t : z.anchor_b;
}

// Shared by the four anchor rows, with row.index choosing the edge. Text that fits no anchor form
// resets the edge to the none kind instead of keeping the earlier anchor.
bool readAnchor(const Row& row, std::string_view, std::string_view value, Z& z) {
    // Unescaping comes first because writeAnchor escapes the finished text as a whole, zone name
    // included.
    anchorAt(z, row.index) = parseAnchorRef(unescapeUiText(value));
    return true;
}
// Left and right anchors name horizontal edges, top and bottom vertical ones.
void writeAnchor(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    // The end edge of the window comes out as win:right at index 1 and as win:bottom at index 3.
    const std::string text = formatAnchorRef(anchorAt(z, row.index), row.index >= 2);
    // The none kind and a zone anchor without a name both format as an empty string, and no line
    // is written for them.
    if (!text.empty()) out << row.key << '=' << escapeUiText(text) << '\n';
}

// Index 0 is the horizontal alignment and any other index the vertical one, which matches the
// numbers of the two limit_align rows.
std::uint8_t& limitAlign(Z& z, int i) { return i == 0 ? z.limit_align_h : z.limit_align_v; }
bool readLimitAlign(const Row& row, std::string_view, std::string_view value, Z& z) {
    // The edge is stored as its enum number: center or middle gives 1; right, bottom or end gives
    // 2; any other word gives 0.
    limitAlign(z, row.index) = static_cast<std::uint8_t>(parseAnchorEdge(value));
    return true;
}
void writeLimitAlign(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    const int v = row.index == 0 ? z.limit_align_h : z.limit_align_v;
    // 0 is the default and needs no line. The field is a plain byte, so a number above 2 is
    // brought down to 2 before the cast and comes out as right or bottom.
    if (v != 0)
        out << row.key << '=' << anchorEdgeName(static_cast<KivaUiAnchorEdge>(std::min<int>(v, 2)), row.index == 1)
            << '\n';
}

// The tab keys have a reader and a writer of their own, and this row only passes them on. The
// returned flag is the tab reader's answer to whether it took the key.
bool readTabKeys(const Row&, std::string_view key, std::string_view value, Z& z) {
    return tabAttrs_ReadKey(key, value, z);
}
void writeTabKeys(const Row&, std::ostream& out, const Z& z, const Ctx&) { tabAttrs_Write(out, z); }

// An unknown name gives the button kind. For a kind with the chatView trait the chat defaults are
// applied on the spot, so chat colours, text_scroll, interactive and the other settings they cover
// must be read after kind, or they are overwritten.
bool readKind(const Row&, std::string_view, std::string_view value, Z& z) {
    z.kind = parseZoneKindName(value);
    // The defaults also set kind to chat_all, so the zone is written back under the name of that
    // kind.
    if (zoneKindHas(z.kind, KivaUiZoneKindTrait::chatView)) applyChatZoneDefaults(z);
    return true;
}
void writeKind(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << zoneKindName(z.kind) << '\n';
}

// ---- items and inventory

bool readGridSide(const Row& row, std::string_view, std::string_view value, Z& z) {
    // fieldMember reaches the member that the row points to, so one reader serves both
    // inventory_cols and inventory_rows.
    int& side = fieldMember<int>(row, z);
    int v = 0;
    if (readLeadingInt(value, v)) side = v;
    // The cap runs even when the text held no number, so a side that was already too large is
    // brought down as well.
    side = std::min(side, kMaxInventoryGridSide);
    return true;
}

// The stored number is whatever parseInventorySourceName gives for the text. writeInventorySource
// turns it back with inventorySourceName, so the two helpers must agree on the numbering.
bool readInventorySource(const Row& row, std::string_view, std::string_view value, Z& z) {
    z.inventory_source = parseInventorySourceName(value);
    return true;
}
void writeInventorySource(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << inventorySourceName(z.inventory_source) << '\n';
}

bool readSpriteKind(const Row&, std::string_view, std::string_view value, Z& z) {
    const std::string v = toLowerCopy(value);
    // big is a second word for preview and is written back as preview. Anything else that is not
    // ground, an empty value included, gives 1.
    z.sprite_kind = (v == "preview" || v == "big") ? 0 : v == "ground" ? 2 : 1;
    return true;
}
// Only 0 and 2 are tested. Other numbers come out as inventory, the same choice the reader falls
// back to.
void writeSpriteKind(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << (z.sprite_kind == 0 ? "preview" : z.sprite_kind == 2 ? "ground" : "inventory") << '\n';
}

// Unescapes before lowering the case, so the lowering works on the real text. punishment_mode uses
// it, and its stored form does not depend on the case used in the file.
bool readLowerText(const Row& row, std::string_view, std::string_view value, Z& z) {
    fieldMember<std::string>(row, z) = toLowerCopy(unescapeUiText(value));
    return true;
}

// ---- toggle buttons

bool toggleShowsMark(const Row&, const Z& z) { return z.button_on_off_display != 0; }

// The mark rows depend on this number: checkbox gives 1, radio 2, and any other word 0. At 0 the
// display, size, offset and mark rows are all held back by their written tests.
bool readToggleDisplay(const Row&, std::string_view, std::string_view value, Z& z) {
    const std::string v = toLowerCopy(value);
    z.button_on_off_display = v == "checkbox" ? 1 : v == "radio" ? 2 : 0;
    return true;
}
void writeToggleDisplay(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    const int d = z.button_on_off_display;
    out << row.key << '=' << (d == 1 ? "checkbox" : d == 2 ? "radio" : "button") << '\n';
}

bool readMarkSize(const Row&, std::string_view, std::string_view value, Z& z) {
    int v = 0;
    // readLeadingInt must run first, since v holds the number only after it succeeds. A 0, a
    // negative number and plain text all give 0, which markSizeWritten leaves out.
    z.button_on_off_mark_size = (readLeadingInt(value, v) && v >= 1) ? clampUiInt(v, 1, kUiNumberMax) : 0;
    return true;
}
bool markSizeWritten(const Row&, const Z& z) { return z.button_on_off_display != 0 && z.button_on_off_mark_size > 0; }

bool readMarkOffset(const Row&, std::string_view, std::string_view value, Z& z) {
    int v = 0;
    // Text without a number sets the offset back to 4 rather than keeping the present value, as
    // readGridSide would. Negative offsets are allowed, down to -kUiNumberMax.
    z.button_on_off_mark_offset_x = readLeadingInt(value, v) ? clampUiInt(v, -kUiNumberMax, kUiNumberMax) : 4;
    return true;
}
// Compares with the same 4 that the reader and the member initialiser use. The three must change
// together: with a different initialiser, an offset of 4 would be left out when writing and come
// back as the new default.
bool markOffsetWritten(const Row&, const Z& z) {
    return z.button_on_off_display != 0 && z.button_on_off_mark_offset_x != 4;
}

bool readCheckboxMark(const Row&, std::string_view, std::string_view value, Z& z) {
    const std::string v = toLowerCopy(value);
    // check has no test of its own, because 0 stands for it and for any unknown word.
    z.button_on_off_checkbox_mark = v == "cross" ? 1 : v == "empty" ? 2 : 0;
    return true;
}
void writeCheckboxMark(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    const int m = z.button_on_off_checkbox_mark;
    out << row.key << '=' << (m == 1 ? "cross" : m == 2 ? "empty" : "check") << '\n';
}
// Only a checkbox has a choice of mark, so a radio may hold a mark number in memory but does not
// write it. The default, check, is left out too.
bool checkboxMarkWritten(const Row&, const Z& z) {
    return z.button_on_off_display == 1 && z.button_on_off_checkbox_mark != 0;
}

// ---- lists, team, chat and system messages

bool isTeamList(const Row&, const Z& z) {
    // Both halves are needed: the kind must be able to show leader rows, and the bound value must
    // be the team list. The comparison is exact, case included.
    return zoneKindHas(z.kind, KivaUiZoneKindTrait::teamLeaderRows) && z.entity_id == "Team.Members";
}

// Used for list_row_height, which applies only to kinds whose traits let the row height be set.
bool isRowList(const Row&, const Z& z) { return zoneKindHas(z.kind, KivaUiZoneKindTrait::setRowHeight); }

bool readMessageDuration(const Row&, std::string_view, std::string_view value, Z& z) {
    const float f = lenientFloat(value);
    // 0.05 gives 0.1 and 2.5 stays 2.5. A NaN fails the comparison and so ends at 0.1 too, as do 0
    // and negative numbers.
    z.system_message_duration_sec = f > 0.1f ? f : 0.1f;
    return true;
}

// row.index is the channel number and is used unchecked, so a row with this reader must have an
// index below chat_channel_count. The result of the colour parse is not passed on: the key counts
// as taken whatever its text was.
bool readChatColor(const Row& row, std::string_view, std::string_view value, Z& z) {
    parseColorValue(value, z.chat_color[row.index]);
    return true;
}
void writeChatColor(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    writeColorKey(out, row.key, z.chat_color[row.index]);
}
// The id is kept as given, without the fallback that readFontId applies, so an empty one still
// means that the channel has no font of its own.
bool readChatFontId(const Row& row, std::string_view, std::string_view value, Z& z) {
    z.chat_font_id[row.index] = unescapeUiText(value);
    return true;
}
void writeChatFontId(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << escapeUiText(z.chat_font_id[row.index]) << '\n';
}
bool chatFontIdWritten(const Row& row, const Z& z) { return !z.chat_font_id[row.index].empty(); }
bool readChatFontPx(const Row& row, std::string_view, std::string_view value, Z& z) {
    int v = 0;
    // 0 or less is stored as 0, which chatFontPxWritten leaves out; larger sizes go through
    // clampUiFontPx. Text without a number keeps the present size.
    if (readLeadingInt(value, v)) z.chat_font_px[row.index] = v < 1 ? 0 : clampUiFontPx(v);
    return true;
}
void writeChatFontPx(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << static_cast<unsigned>(z.chat_font_px[row.index]) << '\n';
}
// Lets only sizes above 0 through, which also keeps a negative number away from the unsigned cast
// in writeChatFontPx.
bool chatFontPxWritten(const Row& row, const Z& z) { return z.chat_font_px[row.index] > 0; }

// ---- text and font

bool readFontId(const Row& row, std::string_view, std::string_view value, Z& z) {
    fieldMember<std::string>(row, z) = fontIdOrDefault(value);
    return true;
}
// An empty id reads back as "default"; writing it so keeps the file settled after one cycle.
void writeFontId(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << escapeUiText(z.font_id.empty() ? std::string("default") : z.font_id) << '\n';
}

// Unsigned decimal; 0 gives 14. A value that is not a number is ignored.
bool readFontPx(const Row&, std::string_view, std::string_view value, Z& z) {
    long long v = 0;
    // The number is read into a wider type so that its range can be tested before it is stored as
    // an int. A negative number, or one above the largest 32-bit signed value, keeps the present
    // size.
    if (readLeadingInteger(value, v) && v >= 0 && v <= 0x7FFFFFFF) z.font_px = v == 0 ? 14 : clampUiFontPx(v);
    return true;
}

// Stores the number that parseAnchorName gives, and writeAlign reverses it with anchorName. Both
// reach the field through the row, so another int member with the same coding could share them.
bool readAlign(const Row& row, std::string_view, std::string_view value, Z& z) {
    fieldMember<int>(row, z) = parseAnchorName(value);
    return true;
}
void writeAlign(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << anchorName(fieldMember<int>(row, z)) << '\n';
}

// ---- value binding

bool isValueOrGraphic(const Row&, const Z& z) { return zoneKindHas(z.kind, KivaUiZoneKindTrait::valueEditModes); }

bool readEditMode(const Row&, std::string_view, std::string_view value, Z& z) {
    z.entity_value_edit_mode = parseEnumUiKindName(value);
    return true;
}
void writeEditMode(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << entityValueEditModeName(z.entity_value_edit_mode) << '\n';
}

// The typed-entry settings of an editable value.
bool typesValue(const Row&, const Z& z) { return z.editable && z.entity_value_edit_mode == 0 && !z.entity_id.empty(); }
void writeMaxChars(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    // A negative limit is written as 0, which is also the default.
    out << row.key << '=' << std::max(z.entity_value_max_chars, 0) << '\n';
}
// Parses loosely and then bounds the result, so the key is taken whatever the text was. The two
// edit offsets use it.
bool readLenientReal(const Row& row, std::string_view, std::string_view value, Z& z) {
    fieldMember<float>(row, z) = clampUiReal(lenientFloat(value));
    return true;
}

bool readValueLayout(const Row&, std::string_view, std::string_view value, Z& z) {
    z.entity_value_layout = parseEntityValueLayoutName(value);
    return true;
}
void writeValueLayout(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << entityValueLayoutName(z.entity_value_layout) << '\n';
}

bool readStepDirection(const Row&, std::string_view, std::string_view value, Z& z) {
    const std::string v = toLowerCopy(value);
    // dec and a bare minus sign are short forms of decrement. Every other word, increment
    // included, gives 0.
    z.step_direction = (v == "decrement" || v == "dec" || v == "-") ? 1 : 0;
    return true;
}
void writeStepDirection(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << (z.step_direction == 1 ? "decrement" : "increment") << '\n';
}

// 0 is the default direction and leaves no line.
bool figureDirWritten(const Row&, const Z& z) { return z.graphic_figure_dir != 0; }

// ---- look

bool readFilterGraphic(const Row& row, std::string_view, std::string_view value, Z& z) {
    // row.index picks the filter button and is used unchecked; lookFields hands out 0 to 10 for
    // the 11 entries.
    z.filter_graphic[row.index] = unescapeUiText(value);
    return true;
}
void writeFilterGraphic(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << escapeUiText(z.filter_graphic[row.index]) << '\n';
}
// An empty entry leaves no line, so a zone without filter graphics adds none of these keys.
bool filterGraphicWritten(const Row& row, const Z& z) { return !z.filter_graphic[row.index].empty(); }
// Another name after the prefix is taken and ignored.
bool takeAndIgnore(const Row&, std::string_view, std::string_view, Z&) { return true; }

bool readAnswerListStyle(const Row&, std::string_view, std::string_view value, Z& z) {
    // Any true result becomes 1, which keeps the field to the two values that writeAnswerListStyle
    // tells apart.
    z.answer_list_style = parseAnswerListStyle(value) ? 1 : 0;
    return true;
}
void writeAnswerListStyle(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << (z.answer_list_style == 1 ? "bullet" : "plain") << '\n';
}

// ---- hover hint

bool readHintTexts(const Row& row, std::string_view key, std::string_view value, Z& z) {
    // Only the part after the row's key is handed on: hint itself leaves an empty rest, and
    // hint_xx leaves _xx. The key must be at least as long as the row's key, because substr throws
    // when its start lies past the end.
    return readLocalizedCompanion(key.substr(row.key.size()), value, z.hint.text);
}
void writeHintTexts(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    writeLocalizedText(out, row.key, z.hint.text);
}
bool readHintFontId(const Row&, std::string_view, std::string_view value, Z& z) {
    z.hint.font_id = fontIdOrDefault(value);
    return true;
}
void writeHintFontId(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    // An empty id is left out here, where writeFontId would write the word default. A hint without
    // a font of its own therefore adds no line.
    if (!z.hint.font_id.empty()) out << row.key << '=' << escapeUiText(z.hint.font_id) << '\n';
}
bool readHintFontPx(const Row&, std::string_view, std::string_view value, Z& z) {
    int v = 0;
    // Everything below 2, negative numbers included, is stored as 1 without going through
    // clampUiFontPx; 2 and up are clamped. Text without a number changes nothing.
    if (readLeadingInt(value, v)) z.hint.font_px = v < 2 ? 1 : clampUiFontPx(v);
    return true;
}
void writeHintFontPx(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << static_cast<unsigned>(z.hint.font_px) << '\n';
}
template <class Zone>
auto& hintColor(Zone& z, int i) {
    // Index 0 is the text colour and any other the background, so hint_text_color needs no index
    // and hint_bg_color carries 1.
    return i == 0 ? z.hint.text_color : z.hint.bg_color;
}
bool readHintColor(const Row& row, std::string_view, std::string_view value, Z& z) {
    parseColorValue(value, hintColor(z, row.index));
    return true;
}
void writeHintColor(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    writeColorKey(out, row.key, hintColor(z, row.index));
}
template <class Zone>
auto& hintFlag(Zone& z, int i) {
    // Index 0 is bold, 1 italic and the rest underline. The three flag rows carry these numbers
    // and share one reader and one writer.
    return i == 0 ? z.hint.text_bold : i == 1 ? z.hint.text_italic : z.hint.text_underline;
}
bool readHintFlag(const Row& row, std::string_view, std::string_view value, Z& z) {
    hintFlag(z, row.index) = parseUiBool(value);
    return true;
}
void writeHintFlag(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << (hintFlag(z, row.index) ? 1 : 0) << '\n';
}
bool readHintOpacity(const Row&, std::string_view, std::string_view value, Z& z) {
    int v = 0;
    // -5 gives 0 and 300 gives 255. Text without a number keeps the present opacity.
    if (readLeadingInt(value, v)) z.hint.bg_opacity = v < 0 ? 0 : (v > 255 ? 255 : v);
    return true;
}
void writeHintOpacity(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    // Bounded again on the way out, because code other than the reader can set the field too.
    const int op = z.hint.bg_opacity;
    out << row.key << '=' << (op < 0 ? 0 : (op > 255 ? 255 : op)) << '\n';
}

// ---- toggle states, enum buttons and click bindings

template <class Zone>
auto& toggleState(Zone& z, int i) {
    // Index 0 is the on state and any other the off state, as the rows in bindingFields number
    // them.
    return i == 0 ? z.on : z.off;
}
// The row's key, on or off, is the prefix handed to the style parser, and the parser's answer
// decides whether the key was taken.
bool readToggleState(const Row& row, std::string_view key, std::string_view value, Z& z) {
    return parseStateStyleKey(key, value, row.key, toggleState(z, row.index));
}
void writeToggleState(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    writeStateStyle(out, row.key, toggleState(z, row.index));
}

bool readEnumDisplay(const Row&, std::string_view, std::string_view value, Z& z) {
    z.enum_display = parseEnumDisplayName(value);
    return true;
}
void writeEnumDisplay(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << enumUiKindName(z.enum_display) << '\n';
}
// A dropdown enum opens its list on any press; the step bindings are not kept.
bool enumSteps(const Row&, const Z& z) { return z.enum_display != 1; }

// A row with a prefix claims only keys made of that prefix, an underscore and a rest. The row with
// an empty prefix skips this test and offers every key it is given to the binding parser.
bool readClickList(const Row& row, std::string_view key, std::string_view value, Z& z) {
    // The size is tested first so that the character after the prefix exists before it is looked
    // at. For the enum_next row, enum_next_x goes on to the parser, while enum_next alone is
    // declined.
    if (!row.key.empty() && (key.size() <= row.key.size() || key[row.key.size()] != '_')) return false;
    return parseClickBindingKey(key, value, fieldMember<KivaUiClickList>(row, z), row.key);
}
void writeClickList(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    writeClickBindings(out, fieldMember<KivaUiClickList>(row, z), row.key);
}
// Makes one row for a whole list of bindings. The keys it reads are longer than the row's own
// name, so the row is marked as a family. An empty prefix makes the row for the zone's general
// clicks.
Row clickListField(std::string_view prefix, KivaUiClickList Z::*list, Rule rule) {
    Row row = makeField(prefix, T::clicks, list, &readClickList, &writeClickList, rule);
    row.family = true;
    return row;
}

// The row's key is not used here: writeEnumState gets only the stream and the state. States go out
// in vector order, and an empty vector writes nothing.
void writeEnumStates(const Row&, std::ostream& out, const Z& z, const Ctx&) {
    for (const auto& s : z.enum_states) writeEnumState(out, s);
}

// Toggles and enum buttons keep their bindings in their states and steps.
bool takesGeneralClicks(const Row&, const Z& z) {
    // One lookup of the kind serves all three trait tests.
    const KivaUiZoneKindTraits traits = zoneKindInfo(z.kind).traits;
    return traits.has(KivaUiZoneKindTrait::clickBindings) && !traits.has(KivaUiZoneKindTrait::toggleStates) &&
           !traits.has(KivaUiZoneKindTrait::enumStates);
}

// Takes every key that begins with the row's name and an underscore, even when the style parser
// does not know the rest. Handed entity_value_name_col_width, the entity_value_name style would
// take it, so a row with such a longer name is listed before the style.
bool readStyleEveryKey(const Row& row, std::string_view key, std::string_view value, Z& z) {
    if (key.size() <= row.key.size() || key[row.key.size()] != '_') return false;
    parseTextStyleKey(key, value, row.key, fieldMember<KivaUiTextStyle>(row, z));
    return true;
}
// Returns the parser's own answer, unlike readStyleEveryKey, so a key that the parser refuses
// stays open to other rows. writeShortStyle is limited to the same kUiShortTextStyleKeys, so
// reading and writing cover one set of keys.
bool readShortStyle(const Row& row, std::string_view key, std::string_view value, Z& z) {
    return parseTextStyleKey(key, value, row.key, fieldMember<KivaUiTextStyle>(row, z), kUiShortTextStyleKeys);
}
void writeStyle(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    writeTextStyle(out, row.key, fieldMember<KivaUiTextStyle>(row, z));
}
void writeShortStyle(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    writeTextStyle(out, row.key, fieldMember<KivaUiTextStyle>(row, z), kUiShortTextStyleKeys);
}

// Takes the added rows by value and moves them out of that copy, so a caller can pass a builder's
// result or a braced list directly. The new rows keep their order and go to the end.
void append(std::vector<Row>& rows, std::vector<Row> more) {
    rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// kind is listed ahead of the rows whose settings applyChatZoneDefaults overwrites: the chat rows,
// text_scroll, font_px and interactive come from later builders. display_name stands twice, once
// for the plain text and once for its translations. The anchor rows count from 0 in the order of
// anchorAt, and the left one leaves its index out because it is 0.
std::vector<Row> identityFields() {
    return {
        customField<Z>("parent", T::text, {.write = &writeParent, .label = "Window"}),
        textField("system_name", &Z::system_name),
        textField("display_name", &Z::display_name),
        textsField("display_name", &Z::display_name_texts, {.label = "Display name translations"}),
        intField("order", &Z::order),
        flagField("archived", &Z::archived),
        realField("x", &Z::x),
        realField("y", &Z::y),
        realField("w", &Z::w, {.label = "Width"}),
        realField("h", &Z::h, {.label = "Height"}),
        customField<Z>("anchor_l", T::text, {.read = &readAnchor, .write = &writeAnchor, .label = "Left anchor"}),
        customField<Z>("anchor_r", T::text,
                       {.read = &readAnchor, .write = &writeAnchor, .label = "Right anchor", .index = 1}),
        customField<Z>("anchor_t", T::text,
                       {.read = &readAnchor, .write = &writeAnchor, .label = "Top anchor", .index = 2}),
        customField<Z>("anchor_b", T::text,
                       {.read = &readAnchor, .write = &writeAnchor, .label = "Bottom anchor", .index = 3}),
        realField("zone_min_w", &Z::zone_min_w, {.read = &readLimitField<Z>, .written = &realPositive<Z>}),
        realField("zone_min_h", &Z::zone_min_h, {.read = &readLimitField<Z>, .written = &realPositive<Z>}),
        realField("zone_max_w", &Z::zone_max_w, {.read = &readLimitField<Z>, .written = &realPositive<Z>}),
        realField("zone_max_h", &Z::zone_max_h, {.read = &readLimitField<Z>, .written = &realPositive<Z>}),
        customField<Z>("limit_align_h", T::choice, {.read = &readLimitAlign, .write = &writeLimitAlign}),
        customField<Z>("limit_align_v", T::choice, {.read = &readLimitAlign, .write = &writeLimitAlign, .index = 1}),
        flagField("keep_aspect", &Z::keep_aspect, {.write = &writeSetFlagField<Z>}),
        customField<Z>("kind", T::choice, {.read = &readKind, .write = &writeKind}),
        // Their own rows: tabFields().
        customField<Z>("tab_", T::group, {.read = &readTabKeys, .write = &writeTabKeys, .label = "Tabs"}, true),
    };
}

// Two rows load show_durability. The second is wrapped in readOnly, because both share one member
// and writing both would put the same value into the text twice. The rows for the toggle group,
// display and marks pair a kind test with a written test, so their keys stay away from other kinds
// and from toggles that keep the defaults.
std::vector<Row> itemFields() {
    // The kind test shared by the rows for the toggle group, display and marks. save_state and
    // saved_on carry no such test.
    constexpr auto toggle = &isZoneKind<K::button_on_off>;
    return {
        intField("max_chars", &Z::max_chars),
        intField("inventory_cols", &Z::inventory_cols, {.read = &readGridSide}),
        intField("inventory_rows", &Z::inventory_rows, {.read = &readGridSide}),
        choiceField("inventory_source", &Z::inventory_source,
                    {.read = &readInventorySource, .write = &writeInventorySource}),
        intField("wear_slot", &Z::wear_slot),
        choiceField("sprite_kind", &Z::sprite_kind, {.read = &readSpriteKind, .write = &writeSpriteKind}),
        textField(
            "punishment_mode", &Z::punishment_mode,
            {.read = &readLowerText, .applies = &isZoneKind<K::punishment_rules_list>, .written = &textNotEmpty<Z>}),
        flagField("color_from_rarity", &Z::color_from_rarity),
        flagField("show_durability", &Z::show_durability),
        readOnly(flagField("item_param_show_durability", &Z::show_durability)),
        flagField("show_description", &Z::show_description),
        flagField("save_state", &Z::save_state),
        flagField("saved_on", &Z::saved_on),
        textField("button_on_off_group", &Z::button_on_off_group,
                  {.applies = toggle, .written = &textNotEmpty<Z>, .label = "Toggle group"}),
        choiceField("button_on_off_display", &Z::button_on_off_display,
                    {.read = &readToggleDisplay,
                     .write = &writeToggleDisplay,
                     .applies = toggle,
                     .written = &toggleShowsMark,
                     .label = "Toggle display"}),
        intField("button_on_off_mark_size", &Z::button_on_off_mark_size,
                 {.read = &readMarkSize,
                  .write = &writeUnsignedField<Z>,
                  .applies = toggle,
                  .written = &markSizeWritten,
                  .label = "Mark size"}),
        intField("button_on_off_mark_offset_x", &Z::button_on_off_mark_offset_x,
                 {.read = &readMarkOffset, .applies = toggle, .written = &markOffsetWritten, .label = "Mark offset"}),
        choiceField("button_on_off_checkbox_mark", &Z::button_on_off_checkbox_mark,
                    {.read = &readCheckboxMark,
                     .write = &writeCheckboxMark,
                     .applies = toggle,
                     .written = &checkboxMarkWritten,
                     .label = "Checkbox mark"}),
    };
}

// team_leader_prefix also begins with team_leader_, a beginning that the team_leader style reader
// takes whole, so both prefix rows are listed before the style. The three rows hang on isTeamList
// and so on kind and entity_id together: changing either can switch them on or off.
std::vector<Row> listFields() {
    return {
        textField("team_leader_prefix", &Z::team_leader_prefix, {.applies = &isTeamList}),
        textsField("team_leader_prefix", &Z::team_leader_prefix_texts,
                   {.applies = &isTeamList, .label = "Team leader prefix translations"}),
        textStyleField("team_leader", &Z::team_leader, {.applies = &isTeamList}),
        intField("list_row_height", &Z::list_row_height,
                 {.read = &readCountField<Z>, .applies = &isRowList, .written = &intPositive<Z>}),
    };
}

// The three chat flags are among the settings that applyChatZoneDefaults resets, so this group has
// to follow kind. The line count is read with a lower bound of 1, and the duration reader brings
// its own floor of 0.1.
std::vector<Row> messageFields() {
    return {
        realField("system_message_duration_sec", &Z::system_message_duration_sec, {.read = &readMessageDuration}),
        intField("system_message_max_lines", &Z::system_message_max_lines, {.read = &readIntAtLeastField<Z>, .low = 1}),
        flagField("system_message_hide_empty", &Z::system_message_hide_empty),
        flagField("chat_allow_resize", &Z::chat_allow_resize),
        flagField("chat_stretch_composer", &Z::chat_stretch_composer),
        flagField("chat_ctrl_enter", &Z::chat_ctrl_enter),
    };
}

// The two column width rows must stay above the styles, whose reader would accept their keys. All
// rows here carry the entity_value kind test, and 16 is the lower bound given to the width reader.
std::vector<Row> valueLayoutFields() {
    constexpr auto value = &isZoneKind<K::entity_value>;
    return {
        choiceField("entity_value_layout", &Z::entity_value_layout,
                    {.read = &readValueLayout, .write = &writeValueLayout, .applies = value}),
        realField("entity_value_name_col_width", &Z::entity_value_name_col_width,
                  {.read = &readRealAtLeastField<Z>, .applies = value, .low = 16}),
        realField("entity_value_value_col_width", &Z::entity_value_value_col_width,
                  {.read = &readRealAtLeastField<Z>, .applies = value, .low = 16}),
        textField("entity_value_separator", &Z::entity_value_separator, {.applies = value}),
        textStyleField("entity_value_name", &Z::entity_value_name, {.applies = value}),
        textStyleField("entity_value_sep", &Z::entity_value_sep, {.applies = value}),
        textStyleField("entity_value_value", &Z::entity_value_value, {.applies = value}),
        textStyleField("entity_value_placeholder", &Z::entity_value_placeholder, {.applies = value}),
    };
}

// Makes 18 rows, three settings for each of the six channels. A name's place in its key array
// becomes row.index, so the arrays must follow the order of KivaUiChatChannel. Two swapped names
// would still compile but would tie a setting to the wrong channel.
std::vector<Row> chatChannelFields() {
    static constexpr const char* colorKeys[] = {"chat_color_tek_sa", "chat_color_area",    "chat_color_guild",
                                                "chat_color_team",   "chat_color_private", "chat_color_battle"};
    static constexpr const char* fontIdKeys[] = {"chat_font_id_tek_sa", "chat_font_id_area",    "chat_font_id_guild",
                                                 "chat_font_id_team",   "chat_font_id_private", "chat_font_id_battle"};
    static constexpr const char* fontPxKeys[] = {"chat_font_px_tek_sa", "chat_font_px_area",    "chat_font_px_guild",
                                                 "chat_font_px_team",   "chat_font_px_private", "chat_font_px_battle"};
    std::vector<Row> rows;
    // Three loops instead of one keep the rows grouped by setting: six colours, then six font ids,
    // then six sizes.
    for (int c = 0; c < chat_channel_count; ++c)
        rows.push_back(
            customField<Z>(colorKeys[c], T::color, {.read = &readChatColor, .write = &writeChatColor, .index = c}));
    // Font ids and sizes have a written test that holds back unset channels; the colour rows above
    // set none.
    for (int c = 0; c < chat_channel_count; ++c)
        rows.push_back(customField<Z>(
            fontIdKeys[c], T::text,
            {.read = &readChatFontId, .write = &writeChatFontId, .written = &chatFontIdWritten, .index = c}));
    for (int c = 0; c < chat_channel_count; ++c)
        rows.push_back(customField<Z>(
            fontPxKeys[c], T::integer,
            {.read = &readChatFontPx, .write = &writeChatFontPx, .written = &chatFontPxWritten, .index = c}));
    return rows;
}

// align is stored as a number but goes in and out as a word. label has two rows, one for the plain
// text and one for its translations. text_scroll and font_px can be changed by the chat defaults,
// so a chat zone's own values for them must be read after kind.
std::vector<Row> textFields() {
    return {
        flagField("text_scroll", &Z::text_scroll),
        flagField("text_allow_copy", &Z::text_allow_copy, {.write = &writeSetFlagField<Z>}),
        textField("font_id", &Z::font_id, {.read = &readFontId, .write = &writeFontId}),
        intField("font_px", &Z::font_px, {.read = &readFontPx, .write = &writeUnsignedField<Z>}),
        colorField("text_color", &Z::text_color),
        flagField("text_bold", &Z::text_bold),
        flagField("text_italic", &Z::text_italic),
        flagField("text_underline", &Z::text_underline),
        choiceField("align", &Z::align, {.read = &readAlign, .write = &writeAlign}),
        textField("label", &Z::label),
        textsField("label", &Z::label_texts, {.label = "Label translations"}),
    };
}

// The limit on typed characters can be read from two keys that share one member, and
// entity_value_max_digits is the read-only one. The limit and both edit offsets are written only
// when typesValue holds. entity_value_edit_mode applies more widely than the entity_value kind
// alone, so it uses the trait test isValueOrGraphic instead of the kind test.
std::vector<Row> valueFields() {
    constexpr auto value = &isZoneKind<K::entity_value>;
    return {
        textField("entity_id", &Z::entity_id, {.label = "Value"}),
        textField("entity_max_id", &Z::entity_max_id, {.label = "Maximum value"}),
        textField("linked_zone", &Z::linked_zone),
        flagField("editable", &Z::editable),
        choiceField(
            "entity_value_edit_mode", &Z::entity_value_edit_mode,
            {.read = &readEditMode, .write = &writeEditMode, .applies = &isValueOrGraphic, .label = "Edit mode"}),
        intField("entity_value_dropdown_to_ref_at", &Z::entity_value_dropdown_to_ref_at,
                 {.read = &readClampedIntField<Z>,
                  .applies = &isValueOrGraphic,
                  .label = "Dropdown becomes picker at",
                  .low = 0,
                  .high = 9999}),
        flagField("entity_value_show_name", &Z::entity_value_show_name, {.applies = value, .label = "Show name"}),
        flagField("entity_value_use_placeholder", &Z::entity_value_use_placeholder,
                  {.applies = value, .label = "Use placeholder"}),
        flagField("entity_value_multiline", &Z::entity_value_multiline, {.applies = value, .label = "Multiline"}),
        intField("entity_value_max_chars", &Z::entity_value_max_chars,
                 {.read = &readCountField<Z>,
                  .write = &writeMaxChars,
                  .applies = value,
                  .written = &typesValue,
                  .label = "Maximum characters"}),
        readOnly(intField("entity_value_max_digits", &Z::entity_value_max_chars, {.read = &readCountField<Z>})),
        realField("entity_value_edit_offset_x", &Z::entity_value_edit_offset_x,
                  {.read = &readLenientReal, .applies = value, .written = &typesValue, .label = "Edit offset x"}),
        realField("entity_value_edit_offset_y", &Z::entity_value_edit_offset_y,
                  {.read = &readLenientReal, .applies = value, .written = &typesValue, .label = "Edit offset y"}),
        choiceField("step_direction", &Z::step_direction, {.read = &readStepDirection, .write = &writeStepDirection}),
        intField("step_amount", &Z::step_amount, {.read = &readIntAtLeastField<Z>, .low = 1}),
    };
}

// The list is put together in steps because the filter rows come from a loop: first the graphic
// and the colours, then the filter graphics, then the gaps, the list style and the border flags.
// Moving a step changes the order of the rows in the table.
std::vector<Row> lookFields() {
    constexpr auto punishment = &isZoneKind<K::punishment_rules_list>;
    // Must follow the order of filter_graphic in KivaUiZoneDefinition, since the place here
    // becomes row.index. The loop below takes kFilterGraphicCount names, so a larger count needs
    // more names as well.
    static constexpr const char* filterKeys[] = {
        "filter_graphic_have_mats", "filter_graphic_leg",  "filter_graphic_weapon", "filter_graphic_ring",
        "filter_graphic_armour",    "filter_graphic_helm", "filter_graphic_amulet", "filter_graphic_gloves",
        "filter_graphic_shield",    "filter_graphic_boot", "filter_graphic_other"};
    std::vector<Row> rows = {
        textField("graphic", &Z::graphic),
        intField("graphic_figure_dir", &Z::graphic_figure_dir,
                 {.read = &readClampedIntField<Z>,
                  .applies = &isZoneKind<K::graphic>,
                  .written = &figureDirWritten,
                  .label = "Figure direction",
                  .low = 0,
                  .high = 7}),
        colorField("bg_color", &Z::bg_color, {.label = "Background colour"}),
        colorField("fill_color", &Z::fill_color, {.label = "Fill colour"}),
        colorField("answer_idle_bg", &Z::answer_idle_bg),
        colorField("answer_hover_bg", &Z::answer_hover_bg),
        colorField("answer_pressed_bg", &Z::answer_pressed_bg),
        colorField("hover_bg", &Z::hover_bg),
        colorField("pressed_bg", &Z::pressed_bg),
        colorField("forge_craftable_color", &Z::forge_craftable_color),
        colorField("forge_selected_color", &Z::forge_selected_color),
    };
    for (int i = 0; i < kFilterGraphicCount; ++i)
        rows.push_back(customField<Z>(
            filterKeys[i], T::text,
            {.read = &readFilterGraphic, .write = &writeFilterGraphic, .written = &filterGraphicWritten, .index = i}));
    // Has to follow the exact filter names. takeAndIgnore accepts whatever it is handed, so ahead
    // of them it could swallow their values. The row has no writer, and an ignored name does not
    // come back when the zone is written.
    rows.push_back(customField<Z>("filter_graphic_", T::group, {.read = &takeAndIgnore}, true));
    // The three punishment gaps apply only to the rules list, while the other rows in this step
    // carry no kind test.
    append(rows, {
                     intField("answer_item_gap", &Z::answer_item_gap, {.read = &readCountField<Z>}),
                     intField("punishment_text_header_gap", &Z::punishment_text_header_gap,
                              {.read = &readCountField<Z>, .applies = punishment}),
                     intField("punishment_text_wrap_gap", &Z::punishment_text_wrap_gap,
                              {.read = &readCountField<Z>, .applies = punishment}),
                     intField("punishment_text_paragraph_gap", &Z::punishment_text_paragraph_gap,
                              {.read = &readCountField<Z>, .applies = punishment}),
                     choiceField("answer_list_style", &Z::answer_list_style,
                                 {.read = &readAnswerListStyle, .write = &writeAnswerListStyle}),
                     flagField("show_borders", &Z::show_borders),
                     flagField("label_without_graphic", &Z::label_without_graphic),
                     flagField("border_without_graphic", &Z::border_without_graphic),
                 });
    return rows;
}

// A pointer to a zone member cannot name a field inside the nested hint, so these rows are custom
// ones, and an index tells the shared colour and flag functions which field to use. Rows that
// leave the index out rely on its being 0.
std::vector<Row> hintFields() {
    return {
        customField<Z>("hint", T::texts, {.read = &readHintTexts, .write = &writeHintTexts, .label = "Hint"}, true),
        customField<Z>("hint_font_id", T::text, {.read = &readHintFontId, .write = &writeHintFontId}),
        customField<Z>("hint_font_px", T::integer, {.read = &readHintFontPx, .write = &writeHintFontPx}),
        customField<Z>("hint_text_color", T::color, {.read = &readHintColor, .write = &writeHintColor}),
        customField<Z>("hint_text_bold", T::flag, {.read = &readHintFlag, .write = &writeHintFlag}),
        customField<Z>("hint_text_italic", T::flag, {.read = &readHintFlag, .write = &writeHintFlag, .index = 1}),
        customField<Z>("hint_text_underline", T::flag, {.read = &readHintFlag, .write = &writeHintFlag, .index = 2}),
        customField<Z>("hint_bg_color", T::color, {.read = &readHintColor, .write = &writeHintColor, .index = 1}),
        customField<Z>("hint_bg_opacity", T::integer, {.read = &readHintOpacity, .write = &writeHintOpacity}),
    };
}

// Each visibility dependency is a name with an invert flag beside it; the labels call the plain
// case shown by and the inverted one hidden by. The chat defaults switch interactive on, so a chat
// zone that is not interactive needs its key read after kind.
std::vector<Row> behaviourFields() {
    return {
        flagField("interactive", &Z::interactive),
        flagField("fit_content", &Z::fit_content, {.applies = &isZoneKind<K::auto_action_hud>}),
        textField("depend_of_entity", &Z::depend_of_entity, {.written = &textNotEmpty<Z>, .label = "Shown by value"}),
        flagField("depend_of_entity_invert", &Z::depend_of_entity_invert,
                  {.write = &writeSetFlagField<Z>, .label = "Hidden by value"}),
        textField("depend_of_button_on_off", &Z::depend_of_button_on_off,
                  {.written = &textNotEmpty<Z>, .label = "Shown by toggle"}),
        flagField("depend_of_button_on_off_invert", &Z::depend_of_button_on_off_invert,
                  {.write = &writeSetFlagField<Z>, .label = "Hidden by toggle"}),
    };
}

// The on and off rows are tied to toggle buttons, the enum rows to enum buttons, and the last row
// to kinds that keep general clicks. The three step lists have enumSteps as a second condition, so
// they are written only when the display is not a dropdown. enum_state is given a writer but no
// reader.
std::vector<Row> bindingFields() {
    constexpr auto toggle = &isZoneKind<K::button_on_off>;
    constexpr auto enumButton = &isZoneKind<K::button_enum>;
    return {
        customField<Z>("on", T::group,
                       {.read = &readToggleState, .write = &writeToggleState, .applies = toggle, .label = "On state"},
                       true),
        customField<Z>(
            "off", T::group,
            {.read = &readToggleState, .write = &writeToggleState, .applies = toggle, .label = "Off state", .index = 1},
            true),
        customField<Z>("enum_display", T::choice,
                       {.read = &readEnumDisplay, .write = &writeEnumDisplay, .applies = enumButton}),
        clickListField("enum_next", &Z::enum_next,
                       {.applies = enumButton, .written = &enumSteps, .label = "Next value"}),
        clickListField("enum_prev", &Z::enum_prev,
                       {.applies = enumButton, .written = &enumSteps, .label = "Previous value"}),
        clickListField("enum_open", &Z::enum_open,
                       {.applies = enumButton, .written = &enumSteps, .label = "Open list"}),
        customField<Z>("enum_state", T::group, {.write = &writeEnumStates, .applies = enumButton, .label = "Values"}),
        // Last: its keys have no prefix, so it sees whatever no other row took.
        clickListField("", &Z::clicks, {.applies = &takesGeneralClicks, .label = "Clicks"}),
    };
}

// The order of the builders is a rule, not a matter of taste. identityFields comes first so that
// kind precedes the message, chat, text and behaviour groups, and bindingFields comes last so that
// its click row without a prefix ends the table. A new group belongs between the two.
std::vector<Row> zoneRows() {
    std::vector<Row> rows = identityFields();
    append(rows, itemFields());
    append(rows, listFields());
    append(rows, friendsFields());
    append(rows, tableContentFields());
    append(rows, spellFields());
    append(rows, messageFields());
    append(rows, valueLayoutFields());
    append(rows, perksFields());
    append(rows, playerStatsFields());
    append(rows, chatChannelFields());
    append(rows, textFields());
    append(rows, valueFields());
    append(rows, lookFields());
    append(rows, hintFields());
    append(rows, behaviourFields());
    append(rows, bindingFields());
    return rows;
}

}  // namespace

// Compares with the row's default and not with false, so a flag that is on by default counts as
// changed once it is off. The row must belong to a bool member: std::get throws
// std::bad_variant_access if the default holds another type.
bool zoneFlagNotDefault(const KivaUiZoneField& row, const KivaUiZoneDefinition& zone) {
    return fieldMember<bool>(row, zone) != std::get<bool>(row.default_value);
}

// The row claims all keys made of its name, an underscore and a rest, and is marked as a family
// because none of them equals the name itself. Rows with longer names that begin the same way have
// to be listed before it.
KivaUiZoneField textStyleField(std::string_view name, KivaUiTextStyle KivaUiZoneDefinition::*member,
                               KivaUiZoneFieldRule rule) {
    Row row = makeField(name, T::style, member, &readStyleEveryKey, &writeStyle, rule);
    row.family = true;
    return row;
}

// Differs from textStyleField in its reader and writer, which are limited to
// kUiShortTextStyleKeys. Its reader can decline a key, so it claims less of the names that share
// its beginning.
KivaUiZoneField shortTextStyleField(std::string_view name, KivaUiTextStyle KivaUiZoneDefinition::*member,
                                    KivaUiZoneFieldRule rule) {
    Row row = makeField(name, T::style, member, &readShortStyle, &writeShortStyle, rule);
    row.family = true;
    return row;
}

const KivaUiFieldTable<KivaUiZoneDefinition>& zoneFieldTable() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls do not rebuild it. C++ runs this initialisation once, even if several
    // threads arrive together.
    static const KivaUiFieldTable<KivaUiZoneDefinition> table = makeFieldTable(zoneRows());
    return table;
}
