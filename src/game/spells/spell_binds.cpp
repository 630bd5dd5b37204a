/*
 * Saves a character's spell HUD as a text file of key=value lines and reads it back. Writing
 * builds the whole text in memory and then replaces the file in one step. Reading resets the HUD
 * first, refuses the older layout and any format below 2, then walks the lines twice: once for the
 * format and panel count, once to apply the keys. Indexes in the keys, such as panel0_cell3_words,
 * say which element a line belongs to. Numbers are clamped and texts shortened on the way in, so a
 * hand-edited file cannot push the lists past their limits.
 */
#include "game/spells/spell_binds.hpp"

#include "base/text_util.hpp"
#include "game/core/character_file_name.hpp"
#include "platform/atomic_file.hpp"
#include "platform/utf8.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>

namespace {

// Written into each file. The reader accepts 2 and above, so raising this number does not by
// itself make older files unreadable.
constexpr int kFormat = 2;
// Every panel, icon and spellbook key many times over; spell words and key
// combinations are short.
constexpr std::uintmax_t kSpellBindsFileCap = 1024u * 1024u;
// Counted in bytes, not characters.
constexpr std::size_t kSpellBindsTextLimit = 128;

// Cuts at the last whole UTF-8 character that fits the limit, so a long text does not end in half
// a character.
std::string boundedText(std::string_view value) {
    return std::string(value.substr(0, utf8SafePrefixLength(value, kSpellBindsTextLimit)));
}

// A text is written raw, so a line break or other control byte in it would
// start a new key: each becomes a blank.
std::string lineSafe(std::string_view text) {
    // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there,
    // count as below 0x20 and be blanked.
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return out;
}

// %g keeps six significant digits and drops trailing zeros: 0.85 stays "0.85", while 1234.567 is
// saved as "1234.57".
std::string floatText(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

void line(std::string& out, std::string_view prefix, std::string_view key, std::string_view value) {
    out.append(prefix).append(key).append("=").append(value).append("\n");
}

// Takes the numbers as a wide integer, so a colour channel held in one byte is written as digits
// such as "28" and not as a character.
void line(std::string& out, std::string_view prefix, std::string_view key, long long value) {
    line(out, prefix, key, std::to_string(value));
}

std::string_view trimLineEnds(std::string_view text) { return trimmedView(text, kBlanks, kBlanksLineEnd); }

// Each line of the text, trimmed, without empty and comment lines.
void forEachKeyLine(std::string_view text, const std::function<bool(std::string_view, std::string_view)>& visit) {
    std::size_t start = 0;
    std::string_view line;
    while (nextTextLine(text, start, line)) {
        const std::string_view raw = trimLineEnds(line);
        // A '#' marks a comment only at the start of a line; later in the line it is part of the
        // value.
        if (raw.empty() || raw.front() == '#') continue;
        std::string_view key, value;
        if (!splitKeyValueLine(raw, key, value)) continue;
        // The visitor ends the walk by returning false. Lines without '=' or without a key were
        // skipped above and do not reach it.
        if (!visit(key, value)) return;
    }
}

bool startsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// The index between `head` and the first "_" of the key, and what follows
// that "_"; false when there is no "_", no number or a negative one.
bool indexedKey(std::string_view key, std::string_view head, long long& index, std::string_view& rest) {
    // With the head "panel", the key "panel12_cell3_words" gives index 12 and the rest
    // "cell3_words". The head itself is not compared here, so callers must have checked that the
    // key starts with it.
    const std::size_t underscore = key.find('_', head.size());
    if (underscore == std::string_view::npos) return false;
    long long value = 0;
    if (!readLeadingInteger(key.substr(head.size(), underscore - head.size()), value) || value < 0) return false;
    index = value;
    rest = key.substr(underscore + 1);
    return true;
}

// Text that cannot be read gives the fallback, and the result is then clamped: with a range of 8
// to 128, "200" becomes 128.
int clampedInt(std::string_view value, int fallback, int lo, int hi) {
    return std::clamp(parseIntSpan(value, fallback), lo, hi);
}

// Any number but 0 switches on; unreadable text counts as 0.
bool flag(std::string_view value) { return parseIntSpan(value, 0) != 0; }

// One template serves panel cells and float icons, which share these four field names. Unknown
// fields are ignored, so extra keys in a file do no harm. An unreadable item becomes 0 and an
// unreadable category -1.
template <class Slot>
void applySlotField(Slot& slot, std::string_view field, std::string_view value) {
    if (field == "words")
        slot.words = boundedText(value);
    else if (field == "hotkey")
        slot.hotkey = boundedText(value);
    else if (field == "item")
        slot.item = parseIntSpan(value, 0);
    else if (field == "cat")
        slot.cat = parseIntSpan(value, -1);
}

// The shape a panel has before its own keys are applied. The 10 rows and 1 column are also the
// fallbacks used for unreadable "rows" and "cols" values.
KivaSpellPanel defaultReadPanel() {
    KivaSpellPanel panel;
    panel.rows = 10;
    panel.cols = 1;
    growPanelCells(panel);
    return panel;
}

void applyPanelKey(KivaSpellHud& hud, std::string_view key, std::string_view value) {
    long long p = 0;
    std::string_view rest;
    if (!indexedKey(key, "panel", p, rest)) return;
    // A panel index past the declared count extends the list, with default panels filling the gap,
    // so panel keys survive a count that is too low. The limit is tested before the resize.
    if (p >= static_cast<long long>(hud.panels.size())) {
        if (p >= spellPanelLimit()) return;
        hud.panels.resize(static_cast<std::size_t>(p + 1), defaultReadPanel());
    }
    KivaSpellPanel& panel = hud.panels[static_cast<std::size_t>(p)];
    // For "cell3_words" the search from position 4 finds the underscore at 5, giving cell 3 and
    // the field "words". In "cell_border" the underscore is at 4 itself, so there is no number and
    // the key falls through to the panel settings.
    const std::size_t cellEnd = rest.find('_', 4);
    if (startsWith(rest, "cell") && cellEnd != std::string_view::npos && cellEnd > 4) {
        const int c = parseIntSpan(rest.substr(4, cellEnd - 4), -1);
        // Bounds the index before the resize below, so one line with a huge number cannot allocate
        // a huge list. An unreadable number arrives as -1 and is dropped.
        if (c < 0 || c >= kSpellBindCellIndexMax) return;
        // Cells may arrive before or beyond what rows and columns call for; the list grows to hold
        // the index in either case.
        if (panel.cells.size() < static_cast<std::size_t>(c) + 1) panel.cells.resize(static_cast<std::size_t>(c) + 1);
        applySlotField(panel.cells[static_cast<std::size_t>(c)], rest.substr(cellEnd + 1), value);
        return;
    }
    applySpellPanelSettingKey(panel, rest, value);
}

void applyFloatKey(KivaSpellHud& hud, std::string_view key, std::string_view value) {
    long long i = 0;
    std::string_view field;
    if (!indexedKey(key, "float", i, field) || i >= kSpellFloatIconMax) return;
    // Lines come one field at a time, so the first field seen for an icon creates it and the later
    // ones fill it in. Skipped indexes become default icons.
    if (hud.floatIcons.size() < static_cast<std::size_t>(i) + 1) hud.floatIcons.resize(static_cast<std::size_t>(i) + 1);
    KivaSpellFloatIcon& icon = hud.floatIcons[static_cast<std::size_t>(i)];
    if (field == "x")
        icon.x = parseFloatText(value, 0.f);
    else if (field == "y")
        icon.y = parseFloatText(value, 0.f);
    else
        applySlotField(icon, field, value);
}

// Words and hotkey arrive on separate lines, so an entry can be half filled here. The reader drops
// the incomplete ones once the whole text has been applied.
void applyBookKey(std::vector<KivaSpellbookHotkey>& book, std::string_view key, std::string_view value) {
    long long k = 0;
    std::string_view field;
    if (!indexedKey(key, "book", k, field) || k >= kSpellbookHotkeyMax) return;
    if (book.size() < static_cast<std::size_t>(k) + 1) book.resize(static_cast<std::size_t>(k) + 1);
    if (field == "words")
        book[static_cast<std::size_t>(k)].words = boundedText(value);
    else if (field == "hotkey")
        book[static_cast<std::size_t>(k)].hotkey = boundedText(value);
}

// The position is left out on purpose of the test: an icon with coordinates but no words, item or
// hotkey still counts as empty.
bool emptyFloatIcon(const KivaSpellFloatIcon& icon) {
    return icon.words.empty() && icon.item < 1 && icon.hotkey.empty();
}

// The name is set after the reset, so the HUD belongs to this character whatever the reset does to
// that field.
void refuseFile(KivaSpellHud& hud, const std::string& character) {
    resetSpellHud(hud, 0.f, 0.f);
    hud.character = character;
}

}  // namespace

// The name is sanitized before it becomes part of the path, as a character name may hold signs a
// file name cannot.
std::filesystem::path spellBindsPath(const std::filesystem::path& root, std::string_view character) {
    return root / "spell_binds" / std::filesystem::path(sanitizeCharacterFileName(character) + ".cfg");
}

// The keys written here must match those read in applySpellPanelSettingKey; one changed on a
// single side would be ignored on loading. The prefix carries the panel, so "panel0_" and "rows"
// make "panel0_rows=10".
void writeSpellPanelSettings(std::string& out, std::string_view prefix, const KivaSpellPanel& p) {
    line(out, prefix, "visible", p.visible ? 1 : 0);
    line(out, prefix, "show_hotkeys", p.showHotkeys ? 1 : 0);
    line(out, prefix, "show_empty", p.showEmpty ? 1 : 0);
    line(out, prefix, "panel_border", p.panelBorder ? 1 : 0);
    line(out, prefix, "cell_border", p.cellBorder ? 1 : 0);
    line(out, prefix, "rows", p.rows);
    line(out, prefix, "cols", p.cols);
    line(out, prefix, "icon_px", p.iconPx);
    line(out, prefix, "gap_px", p.gapPx);
    line(out, prefix, "padding_px", p.paddingPx);
    line(out, prefix, "opacity", floatText(p.opacity));
    line(out, prefix, "bg_r", p.background[0]);
    line(out, prefix, "bg_g", p.background[1]);
    line(out, prefix, "bg_b", p.background[2]);
    line(out, prefix, "hotkey_font_px", p.hotkeyFontPx);
    line(out, prefix, "hotkey_font_id", lineSafe(p.hotkeyFontId));
    line(out, prefix, "hotkey_bold", p.hotkeyBold ? 1 : 0);
    line(out, prefix, "hotkey_italic", p.hotkeyItalic ? 1 : 0);
    line(out, prefix, "hotkey_underline", p.hotkeyUnderline ? 1 : 0);
    line(out, prefix, "hotkey_r", p.hotkeyColour[0]);
    line(out, prefix, "hotkey_g", p.hotkeyColour[1]);
    line(out, prefix, "hotkey_b", p.hotkeyColour[2]);
    line(out, prefix, "x", floatText(p.x));
    line(out, prefix, "y", floatText(p.y));
}

// The prefix and index join without a separator: "panel0_cell" and 3 give "panel0_cell3_words",
// "float" and 2 give "float2_words". That is the form indexedKey and the cell parsing take apart.
void writeSpellSlotKeys(std::string& out, std::string_view prefix, int index, const KivaSpellCell& slot) {
    const std::string head = std::string(prefix) + std::to_string(index);
    line(out, head, "_words", lineSafe(slot.words));
    line(out, head, "_item", slot.item);
    line(out, head, "_cat", slot.cat);
    line(out, head, "_hotkey", lineSafe(slot.hotkey));
}

std::string spellBindsText(const KivaSpellHud& hud) {
    // The leading '#' makes readers skip this line. The character name is cleaned as well, since a
    // line break in it would end the comment and start a key.
    std::string out =
        "# spell_binds format=" + std::to_string(kFormat) + " \xE2\x80\x94 character " + lineSafe(hud.character) + "\n";
    line(out, "", "format", kFormat);
    line(out, "", "panels", static_cast<long long>(hud.panels.size()));
    line(out, "", "settings_panel", hud.active);
    line(out, "", "float_edit", hud.floatEdit ? 1 : 0);
    for (std::size_t p = 0; p < hud.panels.size(); ++p) {
        const std::string prefix = "panel" + std::to_string(p) + "_";
        const KivaSpellPanel& panel = hud.panels[p];
        writeSpellPanelSettings(out, prefix, panel);
        // Cells with neither a spell nor a hotkey are left out. The written ones keep their own
        // index, so the gaps come back as default cells when the file is read.
        for (std::size_t c = 0; c < panel.cells.size(); ++c)
            if (cellHoldsSpell(panel.cells[c]) || !panel.cells[c].hotkey.empty())
                writeSpellSlotKeys(out, prefix + "cell", static_cast<int>(c), panel.cells[c]);
    }
    for (std::size_t i = 0; i < hud.floatIcons.size(); ++i) {
        const KivaSpellFloatIcon& icon = hud.floatIcons[i];
        writeSpellSlotKeys(out, "float", static_cast<int>(i), {icon.words, icon.item, icon.cat, icon.hotkey});
        const std::string head = "float" + std::to_string(i);
        line(out, head, "_x", floatText(icon.x));
        line(out, head, "_y", floatText(icon.y));
    }
    // Counts the entries written, not those visited, so the numbers have no gaps: if the second of
    // three entries is incomplete, the file holds book0 and book1.
    int k = 0;
    for (const KivaSpellbookHotkey& entry : hud.spellbookHotkeys) {
        if (entry.words.empty() || entry.hotkey.empty()) continue;
        const std::string head = "book" + std::to_string(k++);
        line(out, head, "_words", lineSafe(entry.words));
        line(out, head, "_hotkey", lineSafe(entry.hotkey));
    }
    return out;
}

bool writeSpellBinds(const KivaSpellHud& hud, const std::filesystem::path& root) {
    // Without a character there is no file to write to, so an unnamed HUD is not saved.
    if (hud.character.empty()) return false;
    const std::filesystem::path path = spellBindsPath(root, hud.character);
    // An error in making the folder is not examined here, because the write that follows then
    // fails and its result is returned.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return writeFileAtomic(path, spellBindsText(hud));
}

// Splits at the first '=', so the value may hold more of them: "words=a=b" gives "words" and
// "a=b". An empty value is accepted, an empty key is not.
bool splitKeyValueLine(std::string_view lineText, std::string_view& key, std::string_view& value) {
    const std::size_t eq = lineText.find('=');
    if (eq == std::string_view::npos) return false;
    key = trimLineEnds(lineText.substr(0, eq));
    value = trimLineEnds(lineText.substr(eq + 1));
    return !key.empty();
}

float parseFloatText(std::string_view text, float fallback) {
    // strtod needs a terminating zero, which a view does not promise, hence the copy.
    const std::string copy(text);
    const char* begin = copy.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old ERANGE would otherwise
    // reject a good number.
    errno = 0;
    const double v = std::strtod(begin, &end);
    // Falls back when no number starts the text, and on overflow, infinity, NaN or a value too
    // large for a float. Text after the number is ignored: "12px" gives 12.
    if (end == begin || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return fallback;
    return static_cast<float>(v);
}

// Reads one panel setting without its panel prefix. Each number has a fallback for unreadable text
// and a range it is held to, so drawing and layout get sizes within known bounds. x and y have no
// range here. A key with no match changes nothing.
void applySpellPanelSettingKey(KivaSpellPanel& p, std::string_view key, std::string_view value) {
    // The clamp to 0 to 255 comes before the narrowing cast; without it 256 would wrap round to 0.
    const auto channel = [&](int fallback) { return static_cast<std::uint8_t>(clampedInt(value, fallback, 0, 255)); };
    if (key == "visible")
        p.visible = flag(value);
    else if (key == "show_hotkeys")
        p.showHotkeys = flag(value);
    else if (key == "show_empty")
        p.showEmpty = flag(value);
    else if (key == "panel_border")
        p.panelBorder = flag(value);
    else if (key == "cell_border")
        p.cellBorder = flag(value);
    else if (key == "rows")
        p.rows = clampedInt(value, 10, 1, kSpellGridMax);
    else if (key == "cols")
        p.cols = clampedInt(value, 1, 1, kSpellGridMax);
    else if (key == "icon_px")
        p.iconPx = clampedInt(value, 32, 8, 128);
    else if (key == "gap_px")
        p.gapPx = clampedInt(value, 2, 0, 32);
    else if (key == "padding_px")
        p.paddingPx = clampedInt(value, 4, 0, 64);
    else if (key == "opacity")
        p.opacity = std::clamp(parseFloatText(value, 0.85f), 0.05f, 1.f);
    else if (key == "bg_r")
        p.background[0] = channel(28);
    else if (key == "bg_g")
        p.background[1] = channel(30);
    else if (key == "bg_b")
        p.background[2] = channel(40);
    else if (key == "hotkey_font_px")
        p.hotkeyFontPx = clampedInt(value, 10, 6, 32);
    else if (key == "hotkey_font_id")
        p.hotkeyFontId = value.empty() ? std::string("default") : boundedText(value);
    else if (key == "hotkey_bold")
        p.hotkeyBold = flag(value);
    else if (key == "hotkey_italic")
        p.hotkeyItalic = flag(value);
    else if (key == "hotkey_underline")
        p.hotkeyUnderline = flag(value);
    else if (key == "hotkey_r")
        p.hotkeyColour[0] = channel(220);
    else if (key == "hotkey_g")
        p.hotkeyColour[1] = channel(220);
    else if (key == "hotkey_b")
        p.hotkeyColour[2] = channel(230);
    else if (key == "x")
        p.x = parseFloatText(value, 0.f);
    else if (key == "y")
        p.y = parseFloatText(value, 0.f);
}

// Recognizes the older layout by its unprefixed keys, such as "rows" or "cell3_words". One sign of
// the newer layout settles it and ends the walk, while a "format" or "panels" line of any value
// rules it out too. Text with none of these keys, an empty file included, is not legacy; the
// format check in the reader deals with that.
bool isLegacySpellBindsText(std::string_view text) {
    bool modern = false, versioned = false, barKeys = false, bareCells = false;
    forEachKeyLine(text, [&](std::string_view key, std::string_view value) {
        if ((key == "format" && parseIntSpan(value, 0) >= 2) || startsWith(key, "panel0_") ||
            startsWith(key, "panel1_")) {
            modern = true;
            return false;
        }
        if (key == "format" || key == "panels") versioned = true;
        if (key == "rows" || key == "cols" || key == "visible" || key == "x" || key == "y") barKeys = true;
        if (startsWith(key, "cell") && key.find("panel") == std::string_view::npos) bareCells = true;
        return true;
    });
    if (modern || versioned) return false;
    return barKeys || bareCells;
}

namespace {

// A file that is not of the older layout, into a reset HUD.
bool readSpellBindsText(KivaSpellHud& hud, std::string_view text, const std::string& character) {
    // A first pass collects these two values wherever they stand in the text, because the panel
    // list must have its size before the panel keys are applied. With no format line the value
    // stays 0 and the file is refused.
    int format = 0;
    int panelCount = 1;
    forEachKeyLine(text, [&](std::string_view key, std::string_view value) {
        if (key == "format") format = parseIntSpan(value, 0);
        if (key == "panels") panelCount = std::clamp(parseIntSpan(value, 1), 1, spellPanelLimit());
        return true;
    });
    if (format < 2) {
        refuseFile(hud, character);
        return false;
    }
    // Replaces the panel the caller had put in place, so no setting of it mixes with the file's
    // panels.
    hud.panels.assign(static_cast<std::size_t>(panelCount), defaultReadPanel());
    hud.active = 0;
    // The panel index is clamped to the panels known at that point. "panels" and "format" are
    // skipped as the first pass has dealt with them; otherwise "panels" would reach the panel
    // branch.
    forEachKeyLine(text, [&](std::string_view key, std::string_view value) {
        if (key == "format" || key == "panels") return true;
        if (key == "float_edit")
            hud.floatEdit = flag(value);
        else if (key == "settings_panel")
            hud.active = std::clamp(parseIntSpan(value, 0), 0, static_cast<int>(hud.panels.size()) - 1);
        else if (startsWith(key, "panel"))
            applyPanelKey(hud, key, value);
        else if (startsWith(key, "float"))
            applyFloatKey(hud, key, value);
        else if (startsWith(key, "book"))
            applyBookKey(hud.spellbookHotkeys, key, value);
        return true;
    });
    // Done after the last line, since a panel's rows and columns may be set after its cells.
    // Trailing empty icons are then removed, while empty ones in between stay and keep the order
    // of the rest.
    growAllPanelCells(hud);
    while (!hud.floatIcons.empty() && emptyFloatIcon(hud.floatIcons.back())) hud.floatIcons.pop_back();
    if (hud.floatIcons.size() > static_cast<std::size_t>(kSpellFloatIconMax)) hud.floatIcons.resize(kSpellFloatIconMax);
    if (static_cast<int>(hud.panels.size()) > spellPanelLimit())
        hud.panels.resize(static_cast<std::size_t>(spellPanelLimit()));
    // The list may have grown or been cut since the setting was read, so the index is clamped once
    // more against its final size.
    hud.active = std::clamp(hud.active, 0, static_cast<int>(hud.panels.size()) - 1);
    // Leaves one complete entry per spell words. A repeat keeps the first one's place but takes
    // the later hotkey: "lux" with F1 and then "lux" with F2 becomes a single entry with F2.
    std::vector<KivaSpellbookHotkey> kept;
    for (KivaSpellbookHotkey& entry : hud.spellbookHotkeys) {
        if (entry.words.empty() || entry.hotkey.empty()) continue;
        const auto same = std::find_if(kept.begin(), kept.end(),
                                       [&](const KivaSpellbookHotkey& k) { return k.words == entry.words; });
        if (same != kept.end())
            same->hotkey = entry.hotkey;
        else
            kept.push_back(entry);
    }
    hud.spellbookHotkeys = std::move(kept);
    return true;
}

}  // namespace

// The HUD is emptied and given an active panel before the file is touched, so each early return
// leaves a usable default HUD under the new character and nothing of the previous one. A false
// result means that no saved binds were applied.
bool readSpellBinds(KivaSpellHud& hud, const std::filesystem::path& root, const std::string& character) {
    clearSpellPanels(hud);
    hud.active = 0;
    hud.floatIcons.clear();
    hud.spellbookHotkeys.clear();
    hud.floatEdit = false;
    hud.character = character;
    ensureActiveSpellPanel(hud);
    if (character.empty()) return false;
    const std::filesystem::path path = spellBindsPath(root, character);
    std::string text;
    // A file that cannot be read, or is refused for exceeding the size cap, ends here with the
    // defaults set above.
    if (!readFileToString(path, text, kSpellBindsFileCap)) return false;
    if (isLegacySpellBindsText(text)) {
        refuseFile(hud, character);
        return false;
    }
    return readSpellBindsText(hud, text, character);
}
