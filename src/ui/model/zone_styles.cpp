#include "ui/model/zone_styles.hpp"

#include "ui/model/profile_values.hpp"

namespace {

int readFontPx(std::string_view value, int current) {
    // Unsigned decimal; 0 gives 14. A value that is not a number is ignored.
    long long v = 0;
    if (!readLeadingInteger(value, v)) return current;
    if (v < 0 || v > 0x7FFFFFFF) return current;
    return v == 0 ? 14 : static_cast<int>(v);
}

std::string fontIdOrDefault(std::string_view value) {
    std::string v = unescapeUiText(value);
    return v.empty() ? std::string("default") : v;
}

bool startsWith(std::string_view s, std::string_view p) { return s.size() >= p.size() && s.substr(0, p.size()) == p; }

// The style keys shared by toggle states (with a prefix) and enum states.
bool parseStyleSuffix(std::string_view suffix, std::string_view value, KivaUiStateStyle& st) {
    if (suffix == "label") {
        st.label = unescapeUiText(value);
        return true;
    }
    if (suffix == "label_ru") {
        st.label_texts.ru = unescapeUiText(value);
        return true;
    }
    if (suffix == "label_en") {
        st.label_texts.en = unescapeUiText(value);
        return true;
    }
    if (startsWith(suffix, "label_i18n.")) {
        setLocalizedTextForCode(st.label_texts, suffix.substr(11), unescapeUiText(value));
        return true;
    }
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
        parseColorValue(value, st.text_color);
        return true;
    }
    if (suffix == "bg_color") {
        parseColorValue(value, st.bg_color);
        return true;
    }
    return false;
}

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

bool parseStateStyleKey(std::string_view key, std::string_view value, std::string_view prefix,
                        KivaUiToggleState& state) {
    if (key.size() <= prefix.size() + 1 || !startsWith(key, prefix) || key[prefix.size()] != '_') return false;
    const std::string_view suffix = key.substr(prefix.size() + 1);
    if (suffix == "mark_fill") {
        parseColorValue(value, state.mark_fill);
        return true;
    }
    if (parseStyleSuffix(suffix, value, state.style)) return true;
    return parseClickBindingKey(key, value, state.clicks, prefix);
}

bool parseEnumStateKey(std::string_view key, std::string_view value, KivaUiEnumState& state) {
    if (key == "value") {
        int v = 0;
        if (readLeadingInt(value, v)) state.value = v;
        return true;
    }
    return parseStyleSuffix(key, value, state.style);
}

bool parseTextStyleKey(std::string_view key, std::string_view value, std::string_view name, KivaUiTextStyle& st) {
    if (key.size() <= name.size() + 1 || !startsWith(key, name) || key[name.size()] != '_') return false;
    const std::string_view s = key.substr(name.size() + 1);
    if (s == "font_id") {
        st.font_id = unescapeUiText(value);
        return true;
    }
    if (s == "font_px") {
        int v = lenientInt(value);
        st.font_px = v < 1 ? 0 : v;
        return true;
    }
    if (s == "text_color") {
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
    if (s == "align") {
        st.align = parseAnchorName(value);
        st.align_set = true;
        return true;
    }
    return false;
}

bool parsePerksTextStyleKey(std::string_view key, std::string_view value, std::string_view name, KivaUiTextStyle& st) {
    if (key.size() <= name.size() + 1 || !startsWith(key, name) || key[name.size()] != '_') return false;
    const std::string_view s = key.substr(name.size() + 1);
    if (s == "font" || s == "font_id") {
        st.font_id = unescapeUiText(value);
        return true;
    }
    if (s == "px" || s == "font_px") {
        int v = lenientInt(value);
        st.font_px = v < 1 ? 0 : v;
        return true;
    }
    if (s == "color" || s == "text_color") {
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
    return false;
}

bool parseHintKey(std::string_view key, std::string_view value, KivaUiZoneHint& hint) {
    if (key == "hint_ru") {
        hint.text.ru = unescapeUiText(value);
        return true;
    }
    if (key == "hint_en") {
        hint.text.en = unescapeUiText(value);
        return true;
    }
    if (startsWith(key, "hint_i18n.")) {
        setLocalizedTextForCode(hint.text, key.substr(10), unescapeUiText(value));
        return true;
    }
    if (key == "hint_font_id") {
        hint.font_id = fontIdOrDefault(value);
        return true;
    }
    if (key == "hint_font_px") {
        int v = 0;
        if (readLeadingInt(value, v)) hint.font_px = v < 2 ? 1 : v;
        return true;
    }
    if (key == "hint_text_color") {
        parseColorValue(value, hint.text_color);
        return true;
    }
    if (key == "hint_bg_color") {
        parseColorValue(value, hint.bg_color);
        return true;
    }
    if (key == "hint_text_bold") {
        hint.text_bold = parseUiBool(value);
        return true;
    }
    if (key == "hint_text_italic") {
        hint.text_italic = parseUiBool(value);
        return true;
    }
    if (key == "hint_text_underline") {
        hint.text_underline = parseUiBool(value);
        return true;
    }
    if (key == "hint_bg_opacity") {
        int v = 0;
        if (readLeadingInt(value, v)) hint.bg_opacity = v < 0 ? 0 : (v > 255 ? 255 : v);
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
    writeClickBindings(out, state.clicks, prefix);
}

void writeEnumState(std::ostream& out, const KivaUiEnumState& state) {
    out << "\n[enum_state]\n";
    out << "value=" << state.value << '\n';
    writeStyleCore(out, "", state.style);
    writeColorKey(out, "text_color", state.style.text_color);
    writeColorKey(out, "bg_color", state.style.bg_color);
}

void writeTextStyle(std::ostream& out, std::string_view name, const KivaUiTextStyle& st) {
    const std::string n(name);
    if (!st.font_id.empty()) out << n << "_font_id=" << escapeUiText(st.font_id) << '\n';
    if (st.font_px != 0) out << n << "_font_px=" << st.font_px << '\n';
    writeColorKey(out, n + "_text_color", st.text_color);
    if (st.bold) out << n << "_bold=1\n";
    if (st.italic) out << n << "_italic=1\n";
    if (st.underline) out << n << "_underline=1\n";
    if (st.align_set) out << n << "_align=" << anchorName(st.align) << '\n';
}

void writePerksTextStyle(std::ostream& out, std::string_view name, const KivaUiTextStyle& st) {
    const std::string n(name);
    if (!st.font_id.empty()) out << n << "_font=" << escapeUiText(st.font_id) << '\n';
    if (st.font_px != 0) out << n << "_px=" << st.font_px << '\n';
    writeColorKey(out, n + "_color", st.text_color);
    if (st.bold) out << n << "_bold=1\n";
    if (st.italic) out << n << "_italic=1\n";
    if (st.underline) out << n << "_underline=1\n";
}

void writeZoneHint(std::ostream& out, const KivaUiZoneHint& hint) {
    writeLocalizedText(out, "hint", hint.text);
    if (!hint.font_id.empty()) out << "hint_font_id=" << escapeUiText(hint.font_id) << '\n';
    out << "hint_font_px=" << static_cast<unsigned>(hint.font_px) << '\n';
    writeColorKey(out, "hint_text_color", hint.text_color);
    out << "hint_text_bold=" << (hint.text_bold ? 1 : 0) << '\n';
    out << "hint_text_italic=" << (hint.text_italic ? 1 : 0) << '\n';
    out << "hint_text_underline=" << (hint.text_underline ? 1 : 0) << '\n';
    writeColorKey(out, "hint_bg_color", hint.bg_color);
    const int op = hint.bg_opacity < 0 ? 0 : (hint.bg_opacity > 255 ? 255 : hint.bg_opacity);
    out << "hint_bg_opacity=" << op << '\n';
}

bool equalsIgnoreCaseAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

int parseEnumDisplay(std::string_view text) {
    if (equalsIgnoreCaseAscii(text, "dropdown")) return 1;
    if (equalsIgnoreCaseAscii(text, "reference") || equalsIgnoreCaseAscii(text, "ref")) return 2;
    return 0;
}

const char* enumUiKindName(int display) {
    if (display == 1) return "dropdown";
    if (display == 2) return "reference";
    return "cycle";
}
