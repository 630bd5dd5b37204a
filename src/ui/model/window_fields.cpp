/*
 * Describes how the settings of a window definition are read from and written to a profile as key
 * and value text. windowRows binds each key to a member or to a custom reader and writer, and
 * windowFieldTable turns those rows into one shared table. A reader gets the raw text and the
 * window being filled, so some results depend on keys read earlier. The custom readers here return
 * true even for text they cannot use, and then keep the old value or fall back to a default. The
 * zones have no row in this table.
 */
#include "ui/model/window_fields.hpp"

#include <algorithm>

namespace {

using W = KivaUiWindowDefinition;
using Row = KivaUiWindowField;
using Ctx = KivaUiWriteContext;
using T = KivaUiFieldType;

// A restore window is always modal.
bool readType(const Row&, std::string_view, std::string_view value, W& w) {
    // An unknown name gives user_window, so the old type is not kept.
    w.type = windowTypeFromName(value);
    // Done here as well as in readModal, so the result is the same whichever of the two keys comes
    // first.
    if (w.type == KivaUiWindowType::restore_player) w.modal = true;
    return true;
}
void writeType(const Row& row, std::ostream& out, const W& w, const Ctx&) {
    out << row.key << '=' << windowTypeName(w.type) << '\n';
}
bool readModal(const Row&, std::string_view, std::string_view value, W& w) {
    // Covers the case where type was read first: "modal=0" after a restore_player type still gives
    // true.
    w.modal = parseUiBool(value) || w.type == KivaUiWindowType::restore_player;
    return true;
}

// Without a number the opacity follows the transparency flag read before it.
bool readOpacity(const Row&, std::string_view, std::string_view value, W& w) {
    int v = 0;
    // "300" gives 255 and "-5" gives 0, while an empty value gives 170 for a transparent window
    // and 235 for others.
    w.opacity = readLeadingInt(value, v) ? std::clamp(v, 0, 255) : (w.transparent ? 170 : 235);
    return true;
}
bool readGraphicOpacity(const Row&, std::string_view, std::string_view value, W& w) {
    int v = 0;
    // Same scheme with the graphic's own flag; an opaque graphic falls back to 255, not to the
    // window's 235.
    w.graphic_opacity = readLeadingInt(value, v) ? std::clamp(v, 0, 255) : (w.graphic_transparent ? 170 : 255);
    return true;
}
void writeOpacity(const Row& row, std::ostream& out, const W& w, const Ctx&) {
    // Serves both opacity rows, since fieldMember fetches the member the row points at. Clamping
    // again keeps a value set in memory, such as 400, from reaching the file.
    out << row.key << '=' << std::clamp(fieldMember<int>(row, w), 0, 255) << '\n';
}

bool readHotkeyPolicy(const Row&, std::string_view, std::string_view value, W& w) {
    int v = 0;
    // The text is the enum's number; without a number the policy stays as it was.
    if (readLeadingInt(value, v)) w.hotkey_policy = static_cast<KivaUiHotkeyPolicy>(v);
    return true;
}
void writeHotkeyPolicy(const Row& row, std::ostream& out, const W& w, const Ctx&) {
    // Written as a number and not through hotkeyPolicyName, because readHotkeyPolicy understands
    // numbers only.
    out << row.key << '=' << static_cast<int>(w.hotkey_policy) << '\n';
}

bool readPlacement(const Row&, std::string_view, std::string_view value, W& w) {
    // Unknown text gives center instead of keeping the previous placement.
    w.placement = placementFromName(value);
    return true;
}
void writePlacement(const Row& row, std::ostream& out, const W& w, const Ctx&) {
    out << row.key << '=' << placementName(w.placement) << '\n';
}

// Lets two rows share writeEdges: the row's index picks the member, 0 for content_inset and any
// other number for game_pad.
const KivaUiEdges& edges(const W& w, int i) { return i == 0 ? w.content_inset : w.game_pad; }
void writeEdges(const Row& row, std::ostream& out, const W& w, const Ctx&) {
    const KivaUiEdges& e = edges(w, row.index);
    // Left, top, right, bottom is the order in which both readers fill the sides, so it must not
    // change on one side only.
    out << row.key << '=' << formatUiFloat(e.left) << ',' << formatUiFloat(e.top) << ',' << formatUiFloat(e.right)
        << ',' << formatUiFloat(e.bottom) << '\n';
}

// Up to four comma-separated sides; a side without a positive number is 0.
bool readContentInset(const Row&, std::string_view, std::string_view value, W& w) {
    // All sides start at 0, so "8,,4" gives 8, 0, 4, 0, and a short list clears the sides it
    // leaves out.
    float parts[4] = {0, 0, 0, 0};
    std::size_t pos = 0;
    // After a trailing comma pos equals the size, which substr still accepts: "8," reads an empty
    // second part and then stops.
    for (int i = 0; i < 4 && pos <= value.size(); ++i) {
        std::size_t comma = value.find(',', pos);
        if (comma == std::string_view::npos) comma = value.size();
        float v = 0;
        if (readLeadingFloat(value.substr(pos, comma - pos), v) && v > 0) parts[i] = clampUiReal(v);
        if (comma == value.size()) break;
        pos = comma + 1;
    }
    w.content_inset = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}
bool insetWritten(const Row&, const W& w) {
    const KivaUiEdges& ci = w.content_inset;
    // One positive side is enough. Testing for positive fits the reader, which would drop a
    // negative side anyway.
    return ci.left > 0 || ci.top > 0 || ci.right > 0 || ci.bottom > 0;
}

// Four comma-separated numbers, or the pad stays as it was.
bool readGamePad(const Row&, std::string_view, std::string_view value, W& w) {
    float parts[4];
    std::size_t pos = 0;
    // Counts the parts that parsed in a row, which is also how many entries of parts hold a value;
    // the array has no initial values.
    int found = 0;
    for (; found < 4; ++found) {
        std::size_t comma = value.find(',', pos);
        const bool last = comma == std::string_view::npos;
        if (last) comma = value.size();
        if (!readLeadingFloat(value.substr(pos, comma - pos), parts[found])) break;
        // The last part has no comma after it and must be counted before leaving: "1,2,3" ends
        // with 3 and is dropped, "1,2,3,4" ends with 4.
        if (last) {
            ++found;
            break;
        }
        pos = comma + 1;
    }
    // All or nothing, unlike content_inset: "1,x,3,4" stops at 1 and changes nothing. Text after a
    // fourth comma is not looked at, so "1,2,3,4,5" still sets the pad.
    if (found == 4)
        w.game_pad = {clampUiReal(parts[0]), clampUiReal(parts[1]), clampUiReal(parts[2]), clampUiReal(parts[3])};
    return true;
}
bool gamePadWritten(const Row&, const W& w) {
    const KivaUiEdges& gp = w.game_pad;
    // Compares with 0 instead of testing for positive, because readGamePad does not filter by
    // sign.
    return gp.left != 0 || gp.top != 0 || gp.right != 0 || gp.bottom != 0;
}

bool readGamePadMode(const Row&, std::string_view, std::string_view value, W& w) {
    // The match is exact and case-sensitive; other text, "Edge" included, gives both.
    w.game_pad_mode = value == "edge"     ? KivaUiGamePadMode::edge
                      : value == "window" ? KivaUiGamePadMode::window
                                          : KivaUiGamePadMode::both;
    return true;
}
void writeGamePadMode(const Row& row, std::ostream& out, const W& w, const Ctx&) {
    // There is no word for both here, which is why gamePadModeWritten is false for that mode.
    out << row.key << '=' << (w.game_pad_mode == KivaUiGamePadMode::edge ? "edge" : "window") << '\n';
}
bool gamePadModeWritten(const Row&, const W& w) { return w.game_pad_mode != KivaUiGamePadMode::both; }

// Only "1" turns these on.
bool readStrictFlag(const Row& row, std::string_view, std::string_view value, W& w) {
    // Shared by resize_keep_aspect and graphic_scale_with_window through the row's member. Other
    // text, even "true", turns the flag off instead of leaving it alone.
    fieldMember<bool>(row, w) = value == "1";
    return true;
}

bool readBandAllow(const Row&, std::string_view, std::string_view value, W& w) {
    // Set even for an empty value, so "band_allow=" says that no side is allowed, which is not the
    // same as a file without the key.
    w.band_allow_set = true;
    // Searching for substrings makes order and separators irrelevant: "bottom_of_game
    // left_of_game" turns on those two and clears the other two. This works because no side's name
    // is contained in another's.
    w.band_allow_left = value.find("left_of_game") != std::string_view::npos;
    w.band_allow_top = value.find("top_of_game") != std::string_view::npos;
    w.band_allow_right = value.find("right_of_game") != std::string_view::npos;
    w.band_allow_bottom = value.find("bottom_of_game") != std::string_view::npos;
    return true;
}
void writeBandAllow(const Row& row, std::ostream& out, const W& w, const Ctx&) {
    std::string sides;
    // Puts a comma before each side except the first, so top and right give
    // "top_of_game,right_of_game".
    auto add = [&](bool on, const char* name) {
        if (!on) return;
        if (!sides.empty()) sides += ',';
        sides += name;
    };
    add(w.band_allow_left, "left_of_game");
    add(w.band_allow_top, "top_of_game");
    add(w.band_allow_right, "right_of_game");
    add(w.band_allow_bottom, "bottom_of_game");
    // With no side on, the key is still written with an empty value, and readBandAllow restores
    // exactly that state.
    out << row.key << '=' << sides << '\n';
}
bool bandAllowWritten(const Row&, const W& w) { return w.band_allow_set; }

bool readBandFlow(const Row&, std::string_view, std::string_view value, W& w) {
    // Anything but the exact word "vertical" means horizontal, so a key that was read cannot leave
    // the flow at not_set.
    w.band_flow = value == "vertical" ? KivaUiBandFlow::vertical : KivaUiBandFlow::horizontal;
    return true;
}
void writeBandFlow(const Row& row, std::ostream& out, const W& w, const Ctx&) {
    out << row.key << '=' << (w.band_flow == KivaUiBandFlow::vertical ? "vertical" : "horizontal") << '\n';
}
bool bandFlowWritten(const Row&, const W& w) {
    // Excludes not_set, which writeBandFlow would turn into "horizontal" and so into a choice
    // nobody made.
    return w.band_flow == KivaUiBandFlow::horizontal || w.band_flow == KivaUiBandFlow::vertical;
}

bool readBandGap(const Row&, std::string_view, std::string_view value, W& w) {
    float v = 0;
    // A negative gap is raised to 0; text without a number keeps the gap the window had.
    if (readLeadingFloat(value, v)) w.band_gap = clampUiReal(v, 0, kUiNumberMax);
    return true;
}
bool bandGapWritten(const Row&, const W& w) { return w.band_gap != 0; }

bool readReopen(const Row&, std::string_view, std::string_view value, W& w) {
    w.reopen = reopenPolicyFromName(value);
    return true;
}
void writeReopen(const Row& row, std::ostream& out, const W& w, const Ctx&) {
    out << row.key << '=' << reopenPolicyName(w.reopen) << '\n';
}
// Condition of the max_copies row: a limit on copies matters only when reopening makes them.
bool opensCopies(const Row&, const W& w) { return w.reopen == KivaUiReopenPolicy::copy; }
// Condition shared by the two preview rows.
bool isItemViewer(const Row&, const W& w) { return w.type == KivaUiWindowType::item_viewer; }

// Reading the flag at all makes it the file's choice; otherwise a window
// with a graphic gets holes.
bool readHolesWindow(const Row&, std::string_view, std::string_view value, W& w) {
    w.holes_window = parseUiBool(value);
    w.holes_window_set = true;
    return true;
}

// The first argument of a row is the key in profile files, so renaming it cuts existing files off
// from that setting. display_name has two rows, one for the plain text and one for its
// translations. type stands ahead of modal, and each transparency flag ahead of the opacity whose
// reader falls back on it.
std::vector<Row> windowRows() {
    // The options in braces are designated initialisers, which C++ accepts only in the order the
    // members are declared, so read has to come before written and both before label. An option
    // left out keeps its default.
    return {
        textField("system_name", &W::system_name),
        textField("display_name", &W::display_name),
        textsField("display_name", &W::display_name_texts, {.label = "Display name translations"}),
        customField<W>("type", T::choice, {.read = &readType, .write = &writeType}),
        flagField("modal", &W::modal, {.read = &readModal}),
        flagField("popup", &W::popup),
        flagField("transparent", &W::transparent),
        intField("opacity", &W::opacity, {.read = &readOpacity, .write = &writeOpacity}),
        flagField("chat_access", &W::chat_access),
        flagField("game_access", &W::game_access),
        flagField("click_through_empty", &W::click_through_empty),
        flagField("draggable", &W::draggable),
        flagField("resizable", &W::resizable),
        flagField("remember_pos", &W::remember_pos, {.label = "Remember position"}),
        flagField("remember_pos_stored", &W::remember_pos_stored,
                  {.write = &writeSetFlagField<W>, .label = "Position stored"}),
        customField<W>("hotkey_policy", T::choice, {.read = &readHotkeyPolicy, .write = &writeHotkeyPolicy}),
        textField("default_hotkey", &W::default_hotkey),
        customField<W>("placement", T::choice, {.read = &readPlacement, .write = &writePlacement}),
        flagField("placement_full_window", &W::placement_full_window),
        realField("fixed_x", &W::fixed_x),
        realField("fixed_y", &W::fixed_y),
        realField("width", &W::width),
        realField("height", &W::height),
        realField("min_w", &W::min_w,
                  {.read = &readLimitField<W>, .written = &realPositive<W>, .label = "Minimum width"}),
        realField("min_h", &W::min_h,
                  {.read = &readLimitField<W>, .written = &realPositive<W>, .label = "Minimum height"}),
        realField("max_w", &W::max_w,
                  {.read = &readLimitField<W>, .written = &realPositive<W>, .label = "Maximum width"}),
        realField("max_h", &W::max_h,
                  {.read = &readLimitField<W>, .written = &realPositive<W>, .label = "Maximum height"}),
        customField<W>("content_inset", T::text,
                       {.read = &readContentInset, .write = &writeEdges, .written = &insetWritten}),
        flagField("resize_keep_aspect", &W::resize_keep_aspect,
                  {.read = &readStrictFlag, .write = &writeSetFlagField<W>}),
        flagField("graphic_scale_with_window", &W::graphic_scale_with_window,
                  {.read = &readStrictFlag, .write = &writeSetFlagField<W>}),
        flagField("interface_default", &W::interface_default),
        customField<W>("band_allow", T::text,
                       {.read = &readBandAllow, .write = &writeBandAllow, .written = &bandAllowWritten}),
        customField<W>("band_flow", T::choice,
                       {.read = &readBandFlow, .write = &writeBandFlow, .written = &bandFlowWritten}),
        textField("band_follow", &W::band_follow, {.written = &textNotEmpty<W>}),
        realField("band_gap", &W::band_gap, {.read = &readBandGap, .written = &bandGapWritten}),
        flagField("autoresize", &W::autoresize, {.write = &writeSetFlagField<W>}),
        flagField("autoresize_keep_aspect", &W::autoresize_keep_aspect, {.write = &writeSetFlagField<W>}),
        customField<W>("game_pad", T::text,
                       {.read = &readGamePad, .write = &writeEdges, .written = &gamePadWritten, .index = 1}),
        customField<W>("game_pad_mode", T::choice,
                       {.read = &readGamePadMode, .write = &writeGamePadMode, .written = &gamePadModeWritten}),
        customField<W>("reopen", T::choice, {.read = &readReopen, .write = &writeReopen}),
        intField("max_copies", &W::max_copies, {.read = &readIntAtLeastField<W>, .applies = &opensCopies, .low = 1}),
        intField("preview_std_id", &W::preview_std_id, {.applies = &isItemViewer, .label = "Preview item"}),
        intField("preview_rarity", &W::preview_rarity,
                 {.read = &readClampedIntField<W>, .applies = &isItemViewer, .low = 0, .high = 9}),
        flagField("system_locked", &W::system_locked),
        textField("server_command", &W::server_command),
        textField("focus_zone", &W::focus_zone, {.written = &textNotEmpty<W>}),
        intField("order", &W::order),
        flagField("archived", &W::archived),
        colorField("bg_color", &W::bg_color, {.label = "Background colour"}),
        textField("graphic", &W::graphic),
        flagField("graphic_transparent", &W::graphic_transparent),
        intField("graphic_opacity", &W::graphic_opacity, {.read = &readGraphicOpacity, .write = &writeOpacity}),
        flagField("holes_window", &W::holes_window, {.read = &readHolesWindow}),
        flagField("show_borders", &W::show_borders),
    };
}

}  // namespace

const KivaUiFieldTable<KivaUiWindowDefinition>& windowFieldTable() {
    // Built once on the first call, which the language makes thread-safe; later calls return the
    // same object, so the reference stays valid until the program ends.
    static const KivaUiFieldTable<KivaUiWindowDefinition> table = makeFieldTable(windowRows());
    return table;
}
