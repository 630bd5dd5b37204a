/*
 * Keeps a user's changes to window layout, table views and band alignment in a sectioned text file
 * of key=value lines. Each kind of section has a static table of rows, and reading and writing
 * both go through that table, so a key's two forms stay together. The reader collects a window or
 * table section in a local record and stores it when the section ends, while band values go
 * straight into the result. Flags beside the values tell a setting that was given from one that
 * was not. The hash functions condense a window's design into the text stored with its override.
 */
#include "ui/model/layout_overrides.hpp"

#include "base/text_util.hpp"
#include "platform/atomic_file.hpp"
#include "ui/model/definition_fields.hpp"
#include "ui/model/profile_values.hpp"
#include "platform/text_trim.hpp"

#include <sstream>

namespace fs = std::filesystem;

// An empty profile name stands for "default". A name that is not a plain file stem gives an empty
// path, which readLayoutOverrides answers with an empty result and writeLayoutOverrides with
// false.
fs::path layoutOverridesPath(const fs::path& root, std::string_view profileName) {
    const std::string name = profileName.empty() ? std::string("default") : std::string(profileName);
    if (!isSafeFileStem(name)) return {};
    return root / "ui_layout" / (name + ".cfg");
}

// 64-bit FNV-1a: each byte is xored in before the multiplication, which wraps modulo 2^64. Empty
// input returns the starting value.
std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    // The unsigned type matters: as a signed char, a byte like 0xE2 would be sign-extended and
    // flip the upper bits of the hash too.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

// Fills the digits from the right, four bits at a time, so leading zeros stay and the text is 16
// characters long: 255 gives "00000000000000ff".
std::string formatHash64(std::uint64_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = digits[value & 0xF];
        value >>= 4;
    }
    return out;
}

// Joins the design values that the hash covers. The order, the separators and the number format
// are all part of the result: any change here gives windows other hashes than those already stored
// in override files.
std::string windowDesignHashText(const KivaUiWindowDefinition& w) {
    std::string t;
    t += placementName(w.placement);
    t += '|';
    // The bar after each number keeps neighbours apart; without it 1 and 12 would join to the same
    // text as 11 and 2.
    for (float f : {w.width, w.height, w.min_w, w.min_h, w.max_w, w.max_h}) {
        t += formatUiFloat(f);
        t += '|';
    }
    // Five flags of one character each need no separators between them, as their positions are
    // fixed.
    t += w.band_allow_set ? '1' : '0';
    t += w.band_allow_left ? '1' : '0';
    t += w.band_allow_top ? '1' : '0';
    t += w.band_allow_right ? '1' : '0';
    t += w.band_allow_bottom ? '1' : '0';
    t += '|';
    t += std::to_string(static_cast<int>(w.band_flow));
    t += '|';
    t += w.band_follow;
    t += '|';
    t += formatUiFloat(w.band_gap);
    t += '|';
    t += w.autoresize ? '1' : '0';
    // This mark and "|full" below are added only when set, so a window using neither has the same
    // text as if the two settings did not exist.
    if (w.autoresize_keep_aspect) t += 'a';
    t += '|';
    t += formatUiFloat(w.game_pad.left) + "," + formatUiFloat(w.game_pad.top) + "," + formatUiFloat(w.game_pad.right) +
         "," + formatUiFloat(w.game_pad.bottom);
    t += '|';
    t += std::to_string(static_cast<int>(w.game_pad_mode));
    if (w.placement_full_window) t += "|full";
    return t;
}

std::string windowDesignHash(const KivaUiWindowDefinition& window) {
    return formatHash64(fnv1a64(windowDesignHashText(window)));
}

namespace {

using Win = KivaUiWindowLayoutOverride;
using Table = KivaUiTableViewState;
using Band = KivaUiBandAlignOverride;
using Ctx = KivaUiWriteContext;

// The flag is a template argument, not a captured value, because a row's `written` is a plain
// function pointer. Each flag thus gets its own function, such as given<Win, &Win::has_band>.
template <class Record, bool Record::*Given>
bool given(const KivaUiDefinitionField<Record>&, const Record& r) {
    return r.*Given;
}

// Section names and keys are single lines; anything with a line break in it
// cannot be written without adding lines, so it is left out.
bool isSingleLine(std::string_view s) {
    return s.find('\n') == std::string_view::npos && s.find('\r') == std::string_view::npos;
}

// Values of this file are kept as they stand, not escaped.
template <class Record>
bool readRaw(const KivaUiDefinitionField<Record>& row, std::string_view, std::string_view value, Record& r) {
    // The value is a view into the reader's current line, so the record needs its own copy.
    fieldMember<std::string>(row, r) = std::string(value);
    return true;
}
template <class Record>
void writeRaw(const KivaUiDefinitionField<Record>& row, std::ostream& out, const Record& r, const Ctx&) {
    // A value with a line break is dropped whole: its second line would be read back as a key or a
    // section header of its own.
    const std::string& v = fieldMember<std::string>(row, r);
    if (isSingleLine(v)) out << row.key << '=' << v << '\n';
}
template <class Record>
KivaUiDefinitionField<Record> rawField(std::string_view key, std::string Record::*m, KivaUiFieldRule<Record> rule) {
    return makeField(key, KivaUiFieldType::text, m, &readRaw<Record>, &writeRaw<Record>, rule);
}

// The inverse of matchWord. The comparison is exact, and an unknown word, even "Starts", reads as
// contains.
KivaUiMatchMode parseMatchWord(std::string_view v) {
    if (v == "starts") return KivaUiMatchMode::starts;
    if (v == "ends") return KivaUiMatchMode::ends;
    return KivaUiMatchMode::contains;
}

const char* matchWord(KivaUiMatchMode m) {
    switch (m) {
        case KivaUiMatchMode::starts:
            return "starts";
        case KivaUiMatchMode::ends:
            return "ends";
        default:
            return "contains";
    }
}

// Serves both axes: "right" and "bottom" are the same end, and "left", "top" and unknown words all
// give start. writeAlignH and writeAlignV turn the value back into the word of their own axis.
KivaUiBandAlign parseAlignWord(std::string_view v) {
    if (v == "center") return KivaUiBandAlign::center;
    if (v == "space") return KivaUiBandAlign::space;
    if (v == "right" || v == "bottom" || v == "end") return KivaUiBandAlign::end;
    return KivaUiBandAlign::start;
}

// Reads "%f,%f,%f,%f": four floats separated by commas, blanks allowed
// before each number.
bool readFourFloats(std::string_view v, KivaUiEdges& out) {
    // Numbers are gathered here first, so `out` is untouched when a later part fails.
    float parts[4];
    std::size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            // For "4,8,4,8" the first number uses one character, so pos stands on the comma at 1
            // and the next number starts at 2. With fewer than four numbers this check fails at
            // the end of the text. Text after the fourth number is not looked at.
            if (pos >= v.size() || v[pos] != ',') return false;
            ++pos;
        }
        std::size_t used = 0;
        if (!readLeadingFloat(v.substr(pos), parts[i], &used)) return false;
        pos += used;
    }
    // Each number is held to -16384..16384 by the one-argument clampUiReal.
    out = {clampUiReal(parts[0]), clampUiReal(parts[1]), clampUiReal(parts[2]), clampUiReal(parts[3])};
    return true;
}

// ---- [<window>] sections

using WinRow = KivaUiDefinitionField<Win>;

// Bands are kept as codes 11 to 14 in the order left, top, right, bottom. An unknown word becomes
// 14 and still counts as a given band.
bool readBand(const WinRow&, std::string_view, std::string_view value, Win& w) {
    w.has_band = true;
    w.band = value == "left_of_game" ? 11 : value == "top_of_game" ? 12 : value == "right_of_game" ? 13 : 14;
    return true;
}
// Mirrors readBand, including its fallback: a code other than 11, 12 or 13 is written as the
// bottom band.
void writeBand(const WinRow& row, std::ostream& out, const Win& w, const Ctx&) {
    const char* b = w.band == 11   ? "left_of_game"
                    : w.band == 12 ? "top_of_game"
                    : w.band == 13 ? "right_of_game"
                                   : "bottom_of_game";
    out << row.key << '=' << b << '\n';
}
// Replaces the usual real reader because the flag must be set as well, and only when a number was
// found: "band_gap=abc" leaves the window without a gap override.
bool readBandGap(const WinRow&, std::string_view, std::string_view value, Win& w) {
    float f = 0;
    if (readLeadingFloat(value, f)) {
        w.band_gap = clampUiReal(f);
        w.has_band_gap = true;
    }
    return true;
}
// The flag keeps "autoresize=0" apart from a missing key: the first is an override that turns it
// off, the second is no override.
bool readAutoresize(const WinRow&, std::string_view, std::string_view value, Win& w) {
    w.autoresize = parseUiBool(value);
    w.has_autoresize = true;
    return true;
}
// All four edges are taken or none: "4,8,4" changes neither the padding nor its flag, yet true is
// returned, as the key itself was recognised.
bool readGamePad(const WinRow&, std::string_view, std::string_view value, Win& w) {
    KivaUiEdges e;
    if (readFourFloats(value, e)) {
        w.game_pad = e;
        w.has_game_pad = true;
    }
    return true;
}
// The order left, top, right, bottom must stay the one in which readFourFloats fills the edges.
void writeGamePad(const WinRow& row, std::ostream& out, const Win& w, const Ctx&) {
    out << row.key << '=' << formatUiFloat(w.game_pad.left) << ',' << formatUiFloat(w.game_pad.top) << ','
        << formatUiFloat(w.game_pad.right) << ',' << formatUiFloat(w.game_pad.bottom) << '\n';
}
// An unknown word reads as window and still sets the flag; writeGamePadMode uses the same
// fallback.
bool readGamePadMode(const WinRow&, std::string_view, std::string_view value, Win& w) {
    w.game_pad_mode = value == "edge"   ? KivaUiGamePadMode::edge
                      : value == "both" ? KivaUiGamePadMode::both
                                        : KivaUiGamePadMode::window;
    w.has_game_pad_mode = true;
    return true;
}
void writeGamePadMode(const WinRow& row, std::ostream& out, const Win& w, const Ctx&) {
    const char* m = w.game_pad_mode == KivaUiGamePadMode::edge   ? "edge"
                    : w.game_pad_mode == KivaUiGamePadMode::both ? "both"
                                                                 : "window";
    out << row.key << '=' << m << '\n';
}

// Built once, on the first call. The order of the rows is the order of the lines in the file.
const KivaUiFieldTable<Win>& windowOverrideTable() {
    // Position and size are written together or not at all. Their readers do not set has_size;
    // readLayoutOverrides works it out from width and height when the section ends.
    constexpr auto sized = &given<Win, &Win::has_size>;
    static const KivaUiFieldTable<Win> table = makeFieldTable<Win>({
        realField("x", &Win::x, {.written = sized}),
        realField("y", &Win::y, {.written = sized}),
        realField("w", &Win::w, {.written = sized, .label = "Width"}),
        realField("h", &Win::h, {.written = sized, .label = "Height"}),
        rawField("design_hash", &Win::design_hash, {}),
        customField<Win>("band", KivaUiFieldType::choice,
                         {.read = &readBand, .write = &writeBand, .written = &given<Win, &Win::has_band>}),
        realField("band_gap", &Win::band_gap, {.read = &readBandGap, .written = &given<Win, &Win::has_band_gap>}),
        flagField("autoresize", &Win::autoresize,
                  {.read = &readAutoresize, .written = &given<Win, &Win::has_autoresize>}),
        customField<Win>("game_pad", KivaUiFieldType::text,
                         {.read = &readGamePad, .write = &writeGamePad, .written = &given<Win, &Win::has_game_pad>}),
        customField<Win>(
            "game_pad_mode", KivaUiFieldType::choice,
            {.read = &readGamePadMode, .write = &writeGamePadMode, .written = &given<Win, &Win::has_game_pad_mode>}),
    });
    return table;
}

// ---- [table:<name>] sections

using TableRow = KivaUiDefinitionField<Table>;

bool readFilterOpen(const TableRow&, std::string_view, std::string_view value, Table& t) {
    t.filter_open = parseUiBool(value);
    t.has_filter_open = true;
    return true;
}
// Stored as 1 for columns and 0 for unified; any word but "columns" gives 0.
bool readFilterLayout(const TableRow&, std::string_view, std::string_view value, Table& t) {
    t.filter_layout = value == "columns" ? 1 : 0;
    t.has_filter_layout = true;
    return true;
}
void writeFilterLayout(const TableRow& row, std::ostream& out, const Table& t, const Ctx&) {
    out << row.key << '=' << (t.filter_layout == 1 ? "columns" : "unified") << '\n';
}
bool readMatch(const TableRow&, std::string_view, std::string_view value, Table& t) {
    t.match = parseMatchWord(value);
    t.has_match = true;
    return true;
}
void writeMatch(const TableRow& row, std::ostream& out, const Table& t, const Ctx&) {
    out << row.key << '=' << matchWord(t.match) << '\n';
}
// match.<column>
bool readColumnMatch(const TableRow&, std::string_view key, std::string_view value, Table& t) {
    t.match_by_column[std::string(key.substr(6))] = parseMatchWord(value);
    return true;
}
void writeColumnMatches(const TableRow&, std::ostream& out, const Table& t, const Ctx&) {
    // A column name holding '=' is left out, since the reader splits a line at its first '=' and
    // would take only part of the name.
    for (const auto& [col, mode] : t.match_by_column)
        if (isSingleLine(col) && col.find('=') == std::string::npos)
            out << "match." << col << '=' << matchWord(mode) << '\n';
}
bool readAutofit(const TableRow&, std::string_view, std::string_view value, Table& t) {
    t.autofit = parseUiBool(value);
    t.has_autofit = true;
    return true;
}
// Keeps the flag apart from the text, so an empty "order=" is still a given order and is written
// back. readHidden works the same way.
bool readOrder(const TableRow&, std::string_view, std::string_view value, Table& t) {
    t.order = std::string(value);
    t.has_order = true;
    return true;
}
bool readHidden(const TableRow&, std::string_view, std::string_view value, Table& t) {
    t.hidden = std::string(value);
    t.has_hidden = true;
    return true;
}
// The sort column and direction go with a set sort. A set sort without a
// column is the player's "unsorted"; one whose column cannot be written is
// left out whole, not turned into that.
bool sortedBy(const TableRow&, const Table& t) { return t.sort_set && !t.sort.empty() && isSingleLine(t.sort); }
void writeSortSet(const TableRow& row, std::ostream& out, const Table& t, const Ctx& ctx) {
    if (isSingleLine(t.sort)) writeSetFlagField(row, out, t, ctx);
}
// Any word but "desc" is ascending. Reading a direction does not set the sort; that takes the
// sort_set key.
bool readSortDir(const TableRow&, std::string_view, std::string_view value, Table& t) {
    t.sort_dir = value == "desc" ? 1 : 0;
    return true;
}
void writeSortDir(const TableRow& row, std::ostream& out, const Table& t, const Ctx&) {
    out << row.key << '=' << (t.sort_dir == 1 ? "desc" : "asc") << '\n';
}
// <column>=<width> pairs separated by commas; a pair without a number is skipped.
bool readWidths(const TableRow&, std::string_view, std::string_view value, Table& t) {
    // Set before any pair is read, so an empty "widths=" counts as given with no widths.
    t.has_widths = true;
    std::size_t p = 0;
    // From "name=120,qty,hp=40" this keeps name at 120 and hp at 40, and skips "qty" for want of
    // '='. After a trailing comma p equals the size, where substr still gives a valid, empty
    // piece.
    while (p <= value.size()) {
        std::size_t comma = value.find(',', p);
        if (comma == std::string_view::npos) comma = value.size();
        const std::string_view piece = value.substr(p, comma - p);
        const std::size_t peq = piece.find('=');
        if (peq != std::string_view::npos) {
            float f = 0;
            if (readLeadingFloat(piece.substr(peq + 1), f))
                t.widths[std::string(trimmedView(piece.substr(0, peq), kBlanksCr))] = clampUiReal(f);
        }
        // For the last piece comma is the size of the text, so this steps past it and ends the
        // loop.
        p = comma + 1;
    }
    return true;
}
void writeWidths(const TableRow& row, std::ostream& out, const Table& t, const Ctx&) {
    out << row.key << '=';
    bool first = true;
    for (const auto& [col, width] : t.widths) {
        // These characters are the reader's own separators; a column name containing one would be
        // split wrongly, so its pair is left out.
        if (!isSingleLine(col) || col.find(',') != std::string::npos || col.find('=') != std::string::npos) continue;
        if (!first) out << ',';
        out << col << '=' << formatUiFloat(width);
        // Cleared only after a pair has really been written, so skipped columns at the front leave
        // no leading comma.
        first = false;
    }
    out << '\n';
}

// The exact key "match" is looked up before the family "match.", so the general mode and the
// column modes do not collide. The rows sort_set, sort and sort_dir rely on shared conditions:
// changing one alone can leave a direction without its column.
const KivaUiFieldTable<Table>& tableViewTable() {
    static const KivaUiFieldTable<Table> table = makeFieldTable<Table>({
        rawField("source", &Table::source, {.written = &textNotEmpty<Table>}),
        flagField("filter_open", &Table::filter_open,
                  {.read = &readFilterOpen, .written = &given<Table, &Table::has_filter_open>}),
        customField<Table>("filter_layout", KivaUiFieldType::choice,
                           {.read = &readFilterLayout,
                            .write = &writeFilterLayout,
                            .written = &given<Table, &Table::has_filter_layout>}),
        customField<Table>("match", KivaUiFieldType::choice,
                           {.read = &readMatch, .write = &writeMatch, .written = &given<Table, &Table::has_match>}),
        customField<Table>("match.", KivaUiFieldType::group,
                           {.read = &readColumnMatch, .write = &writeColumnMatches, .label = "Column match"}, true),
        flagField("autofit", &Table::autofit, {.read = &readAutofit, .written = &given<Table, &Table::has_autofit>}),
        rawField("order", &Table::order, {.read = &readOrder, .written = &given<Table, &Table::has_order>}),
        flagField("sort_set", &Table::sort_set, {.write = &writeSortSet}),
        rawField("sort", &Table::sort, {.written = &sortedBy}),
        customField<Table>("sort_dir", KivaUiFieldType::choice,
                           {.read = &readSortDir, .write = &writeSortDir, .written = &sortedBy}),
        customField<Table>("widths", KivaUiFieldType::text,
                           {.read = &readWidths, .write = &writeWidths, .written = &given<Table, &Table::has_widths>}),
        rawField("hidden", &Table::hidden, {.read = &readHidden, .written = &given<Table, &Table::has_hidden>}),
    });
    return table;
}

// ---- [band:<side>] sections

using BandRow = KivaUiDefinitionField<Band>;

// Stores the alignment together with its flag, since start is also what an unknown word gives and
// could not tell a given value from none.
bool readAlignH(const BandRow&, std::string_view, std::string_view value, Band& b) {
    b.has_align_h = true;
    b.align_h = parseAlignWord(value);
    return true;
}
bool readAlignV(const BandRow&, std::string_view, std::string_view value, Band& b) {
    b.has_align_v = true;
    b.align_v = parseAlignWord(value);
    return true;
}
void writeAlignH(const BandRow& row, std::ostream& out, const Band& b, const Ctx&) {
    const char* n = b.align_h == KivaUiBandAlign::center  ? "center"
                    : b.align_h == KivaUiBandAlign::end   ? "right"
                    : b.align_h == KivaUiBandAlign::space ? "space"
                                                          : "left";
    out << row.key << '=' << n << '\n';
}
void writeAlignV(const BandRow& row, std::ostream& out, const Band& b, const Ctx&) {
    const char* n = b.align_v == KivaUiBandAlign::center  ? "center"
                    : b.align_v == KivaUiBandAlign::end   ? "bottom"
                    : b.align_v == KivaUiBandAlign::space ? "space"
                                                          : "top";
    out << row.key << '=' << n << '\n';
}

// Both rows are written only when their flag is set, so a band may override one axis and leave the
// other alone.
const KivaUiFieldTable<Band>& bandAlignTable() {
    static const KivaUiFieldTable<Band> table = makeFieldTable<Band>({
        customField<Band>("align_h", KivaUiFieldType::choice,
                          {.read = &readAlignH, .write = &writeAlignH, .written = &given<Band, &Band::has_align_h>}),
        customField<Band>("align_v", KivaUiFieldType::choice,
                          {.read = &readAlignV, .write = &writeAlignV, .written = &given<Band, &Band::has_align_v>}),
    });
    return table;
}

// Decides which row table gets the key lines that follow a header; under `none` they are ignored.
enum class Section { none, window, table, band };

// Section names of the bands by side: left 0, right 1, top 2, bottom 3.
constexpr const char* kBandSections[band_count] = {"band:left", "band:right", "band:top", "band:bottom"};

// -1 for a name that is no band's.
int bandSideOf(std::string_view name) {
    // The index is also the band's place in the `bands` array. A name such as "band:middle"
    // matches none, and readLayoutOverrides then treats its section as a window's.
    for (int side = 0; side < band_count; ++side)
        if (name == kBandSections[side]) return side;
    return -1;
}

// The lines of a table view's section; empty when it keeps nothing the
// file can hold, and then it gets no section, as none reads back as empty.
std::string tableViewLines(const Table& t) {
    // Written to a buffer first, because whether a section is needed is known only once every row
    // has had its chance to write.
    std::ostringstream fields;
    writeFields(tableViewTable(), fields, t);
    return fields.str();
}

}  // namespace

// An empty path and a file that cannot be read both give an empty result, so the caller cannot
// tell them from a file without overrides.
KivaUiLayoutOverrides readLayoutOverrides(const fs::path& path) {
    KivaUiLayoutOverrides result;
    std::string text;
    if (path.empty() || !readFileToString(path, text)) return result;

    Section section = Section::none;
    std::string name;
    int bandSide = 0;
    KivaUiWindowLayoutOverride win;
    KivaUiTableViewState table;

    // Stores the finished window or table section if it holds something usable. Bands need nothing
    // here, as their values are already in the result.
    auto endSection = [&]() {
        if (section == Section::table) {
            // A view of nothing the file can hold reads as no view, as it
            // would once written back.
            if (table.present && name.size() > 6 && !tableViewLines(table).empty())
                result.tables[name.substr(6)] = table;
        } else if (section == Section::window) {
            // A size counts only when both sides are positive: with w=300 and h=0 the position and
            // size are not an override, though a band or padding in the same section still is.
            win.has_size = win.w > 0 && win.h > 0;
            const bool anything = win.has_size || win.has_band || win.has_band_gap || win.has_autoresize ||
                                  win.has_game_pad || win.has_game_pad_mode;
            // Without a design hash the whole window section is dropped. Storing by name means
            // that a repeated section replaces the earlier one entirely, whereas repeated band
            // sections add up.
            if (!win.design_hash.empty() && anything) result.windows[name] = win;
        }
        section = Section::none;
    };

    std::size_t start = 0;
    std::string_view raw;
    while (nextTextLine(text, start, raw)) {
        const std::string line = std::string(trimmedView(raw, kBlanksCr));
        if (line.empty() || line[0] == '#') continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            // Must come before the name and records change, as it stores the previous section from
            // them.
            endSection();
            name = line.substr(1, line.size() - 2);
            // Fresh records keep values of one section from leaking into the next.
            win = KivaUiWindowLayoutOverride{};
            table = KivaUiTableViewState{};
            bandSide = bandSideOf(name);
            // The more specific names are tested first; any other non-empty name is a window. "[]"
            // opens no section, so its lines are skipped.
            if (bandSide >= 0)
                section = Section::band;
            else if (name.starts_with("table:"))
                section = Section::table;
            else if (!name.empty())
                section = Section::window;
            else
                section = Section::none;
        } else if (section != Section::none) {
            // Only the first '=' splits the line, so "widths=name=120" gives the key "widths" and
            // the value "name=120". A line without '=' is skipped.
            const std::size_t eq = line.find('=');
            if (eq != std::string::npos) {
                const std::string key = std::string(trimmedView(std::string_view(line).substr(0, eq), kBlanksCr));
                const std::string value = std::string(trimmedView(std::string_view(line).substr(eq + 1), kBlanksCr));
                if (section == Section::table) {
                    // Any key=value line marks the view as present, even one with an unknown key;
                    // endSection then drops the view if no row has anything to write.
                    table.present = true;
                    readFieldKey(tableViewTable(), key, value, table);
                } else if (section == Section::band) {
                    readFieldKey(bandAlignTable(), key, value, result.bands[bandSide]);
                } else {
                    // The result is not checked: unknown keys are passed over and the rest of the
                    // section is still read.
                    readFieldKey(windowOverrideTable(), key, value, win);
                }
            }
        }
    }
    // The last section has no header after it, so it is stored here.
    endSection();
    return result;
}

// Returns false for an empty path, when the folder cannot be made, or when the file write reports
// failure. Records that could not be read back are left out without affecting the result.
bool writeLayoutOverrides(const fs::path& path, const KivaUiLayoutOverrides& o) {
    if (path.empty()) return false;
    std::ostringstream out;
    // The reader skips this line because of its '#'. The escaped bytes are a dash in UTF-8.
    out << "# ui layout user overrides \xE2\x80\x94 not a profile\n";
    for (const auto& [name, w] : o.windows) {
        // The same test as in the reader's endSection: a window without a hash or without any
        // setting would be dropped on reading, so it is not written.
        const bool anything =
            w.has_size || w.has_band || w.has_band_gap || w.has_autoresize || w.has_game_pad || w.has_game_pad_mode;
        if (name.empty() || w.design_hash.empty() || !anything) continue;
        // The header is written here, outside the row writers, so a name with a line break has to
        // be stopped at this point.
        if (!isSingleLine(name) || !isSingleLine(w.design_hash)) continue;
        out << '[' << name << "]\n";
        writeFields(windowOverrideTable(), out, w);
    }
    for (const auto& [key, t] : o.tables) {
        if (key.empty() || !t.present || !isSingleLine(key)) continue;
        // The lines are made before the header, so a view with nothing to keep leaves no bare
        // "[table:...]" behind.
        const std::string lines = tableViewLines(t);
        if (!lines.empty()) out << "[table:" << key << "]\n" << lines;
    }
    for (int side = 0; side < band_count; ++side) {
        const KivaUiBandAlignOverride& b = o.bands[side];
        // A band with neither axis set gets no section.
        if (!b.has_align_h && !b.has_align_v) continue;
        out << '[' << kBandSections[side] << "]\n";
        writeFields(bandAlignTable(), out, b);
    }
    std::error_code ec;
    // A folder that already exists is no error here; the error code form reports failure without
    // throwing.
    fs::create_directories(path.parent_path(), ec);
    if (ec) return false;
    // The whole text is ready in memory by now, so the file is handed over in one piece.
    return writeFileAtomic(path, out.str());
}
