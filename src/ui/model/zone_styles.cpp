/*
 * Turns key and value pairs into the looks of toggle states, enum states and list texts, and
 * writes those looks back as key=value lines. Each key parser answers whether the key was its own,
 * so a caller can offer a key to one parser after another; true does not promise that the value
 * was usable. Toggle and enum states share one suffix parser and one core writer, the toggle
 * adding a prefix, while list texts have their own suffix names and leave out unset parts. A new
 * field needs a place in both the parser and the writer, or saving loses it.
 */
#include "ui/model/zone_styles.hpp"

#include "ui/model/definition_fields.hpp"
#include "ui/model/profile_values.hpp"

namespace {

int readFontPx(std::string_view value, int current) {
    // Unsigned decimal; 0 gives 14. A value that is not a number is ignored.
    long long v = 0;
    if (!readLeadingInteger(value, v)) return current;
    // The bound is the largest 32-bit signed int; a number outside it keeps the current size, as
    // unreadable text does.
    if (v < 0 || v > 0x7FFFFFFF) return current;
    return v == 0 ? 14 : clampUiFontPx(v);
}

// The style keys shared by toggle states (with a prefix) and enum states.
bool parseStyleSuffix(std::string_view suffix, std::string_view value, KivaUiStateStyle& st) {
    if (suffix == "label") {
        st.label = unescapeUiText(value);
        return true;
    }
    // The plain "label" was taken above, so the part after these five characters names the
    // companion: "label_x" passes on "_x". If the helper refuses it, the key falls through the
    // tests below and ends as unknown.
    if (suffix.starts_with("label") && readLocalizedCompanion(suffix.substr(5), value, st.label_texts)) return true;
    if (suffix == "font_px") {
        st.font_px = readFontPx(value, st.font_px);
        return true;
    }
    if (suffix == "font_id") {
        st.font_id = fontIdOrDefault(value);
        return true;
    }
    if (suffix == "text_bold") {
        st.text_bold = parseUiBool(value);
        return true;
    }
    if (suffix == "text_italic") {
        st.text_italic = parseUiBool(value);
        return true;
    }
    if (suffix == "text_underline") {
        st.text_underline = parseUiBool(value);
        return true;
    }
    if (suffix == "align") {
        st.align = parseAnchorName(value);
        return true;
    }
    if (suffix == "graphic") {
        st.graphic = unescapeUiText(value);
        return true;
    }
    if (suffix == "text_color") {
        // The key counts as recognised whatever the colour parser makes of the value.
        parseColorValue(value, st.text_color);
        return true;
    }
    if (suffix == "bg_color") {
        parseColorValue(value, st.bg_color);
        return true;
    }
    return false;
}

// Writes the core fields even when they hold defaults. The prefix must already end in its
// underscore, or be empty for bare keys. The two colours are left to the callers, which add them
// afterwards.
void writeStyleCore(std::ostream& out, std::string_view p, const KivaUiStateStyle& st) {
    out << p << "label=" << escapeUiText(st.label) << '\n';
    writeLocalizedText(out, std::string(p) + "label", st.label_texts);
    out << p << "font_px=" << static_cast<unsigned>(st.font_px) << '\n';
    out << p << "font_id=" << escapeUiText(st.font_id) << '\n';
    out << p << "text_bold=" << (st.text_bold ? 1 : 0) << '\n';
    out << p << "text_italic=" << (st.text_italic ? 1 : 0) << '\n';
    out << p << "text_underline=" << (st.text_underline ? 1 : 0) << '\n';
    out << p << "align=" << anchorName(st.align) << '\n';
    out << p << "graphic=" << escapeUiText(st.graphic) << '\n';
}

}  // namespace

int parseAnchorName(std::string_view text) { return anchorFromName(text); }

std::string fontIdOrDefault(std::string_view value) {
    // The empty test runs on the unescaped text, since that is what gets stored.
    std::string v = unescapeUiText(value);
    return v.empty() ? std::string("default") : v;
}

bool parseStateStyleKey(std::string_view key, std::string_view value, std::string_view prefix,
                        KivaUiToggleState& state) {
    // The length test comes first: it keeps the underscore lookup inside the key and leaves at
    // least one character of suffix. With prefix "on", "on_label" gives "label", while "on_" has
    // size 3, not above 2 + 1, and is refused.
    if (key.size() <= prefix.size() + 1 || !key.starts_with(prefix) || key[prefix.size()] != '_') return false;
    const std::string_view suffix = key.substr(prefix.size() + 1);
    if (suffix == "mark_fill") {
        parseColorValue(value, state.mark_fill);
        return true;
    }
    if (parseStyleSuffix(suffix, value, state.style)) return true;
    // Click bindings are tried last and get the whole key along with the prefix, not the suffix,
    // so a style name wins over a binding of the same name.
    return parseClickBindingKey(key, value, state.clicks, prefix);
}

bool parseEnumStateKey(std::string_view key, std::string_view value, KivaUiEnumState& state) {
    if (key == "value") {
        int v = 0;
        // An unreadable number leaves the old value in place, yet the key is still consumed.
        if (readLeadingInt(value, v)) state.value = v;
        return true;
    }
    return parseStyleSuffix(key, value, state.style);
}

bool parseTextStyleKey(std::string_view key, std::string_view value, std::string_view name, KivaUiTextStyle& st,
                       const KivaUiTextStyleKeys& keys) {
    if (key.size() <= name.size() + 1 || !key.starts_with(name) || key[name.size()] != '_') return false;
    const std::string_view s = key.substr(name.size() + 1);
    // Both spellings are taken: with the short keys, <name>_px and <name>_font_px set the same
    // field. An empty id stays empty here instead of becoming "default", and writeTextStyle then
    // omits it.
    if (s == keys.font_id || s == "font_id") {
        st.font_id = unescapeUiText(value);
        return true;
    }
    if (s == keys.font_px || s == "font_px") {
        int v = lenientInt(value);
        // 0 stands for no size of its own, and writeTextStyle skips it. Input below 1, such as -3,
        // becomes 0 rather than being clamped up to a real size.
        st.font_px = v < 1 ? 0 : clampUiFontPx(v);
        return true;
    }
    if (s == keys.text_color || s == "text_color") {
        parseColorValue(value, st.text_color);
        return true;
    }
    if (s == "bold") {
        st.bold = parseUiBool(value);
        return true;
    }
    if (s == "italic") {
        st.italic = parseUiBool(value);
        return true;
    }
    if (s == "underline") {
        st.underline = parseUiBool(value);
        return true;
    }
    if (s == "align" && keys.align) {
        st.align = parseAnchorName(value);
        // Remembers that an alignment was given, since the default 3 alone could not be told from
        // a written one.
        st.align_set = true;
        return true;
    }
    return false;
}

void writeStateStyle(std::ostream& out, std::string_view prefix, const KivaUiToggleState& state) {
    const std::string p = std::string(prefix) + "_";
    writeStyleCore(out, p, state.style);
    writeColorKey(out, p + "text_color", state.style.text_color);
    writeColorKey(out, p + "bg_color", state.style.bg_color);
    writeColorKey(out, p + "mark_fill", state.mark_fill);
    // Takes the bare prefix, unlike the lines above, which use the one with the underscore;
    // parseStateStyleKey hands the bare one to its click parser too.
    writeClickBindings(out, state.clicks, prefix);
}

void writeEnumState(std::ostream& out, const KivaUiEnumState& state) {
    out << "\n[enum_state]\n";
    out << "value=" << state.value << '\n';
    // The empty prefix gives the bare keys that parseEnumStateKey compares against.
    writeStyleCore(out, "", state.style);
    writeColorKey(out, "text_color", state.style.text_color);
    writeColorKey(out, "bg_color", state.style.bg_color);
}

// Writes only flags that are on, so reading the lines back restores the style only when it starts
// from a default KivaUiTextStyle: no _bold=0 line exists to clear a flag already set.
void writeTextStyle(std::ostream& out, std::string_view name, const KivaUiTextStyle& st,
                    const KivaUiTextStyleKeys& keys) {
    const std::string n(name);
    if (!st.font_id.empty()) out << n << '_' << keys.font_id << '=' << escapeUiText(st.font_id) << '\n';
    if (st.font_px != 0) out << n << '_' << keys.font_px << '=' << st.font_px << '\n';
    writeColorKey(out, n + "_" + std::string(keys.text_color), st.text_color);
    if (st.bold) out << n << "_bold=1\n";
    if (st.italic) out << n << "_italic=1\n";
    if (st.underline) out << n << "_underline=1\n";
    if (st.align_set && keys.align) out << n << "_align=" << anchorName(st.align) << '\n';
}

bool equalsIgnoreCaseAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are changed, whatever the locale; bytes beyond ASCII must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

int parseEnumDisplayName(std::string_view text) {
    if (equalsIgnoreCaseAscii(text, "dropdown")) return 1;
    if (equalsIgnoreCaseAscii(text, "reference") || equalsIgnoreCaseAscii(text, "ref")) return 2;
    return 0;
}

// Gives one spelling per kind: "ref" parses to 2 and comes back as "reference". "cycle" needs no
// case in parseEnumDisplayName, as its fallback is already 0.
const char* enumUiKindName(int display) {
    if (display == 1) return "dropdown";
    if (display == 2) return "reference";
    return "cycle";
}
