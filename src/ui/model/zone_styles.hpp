#pragma once
// Looks shared by several zone settings: the ON and OFF looks of a toggle,
// the options of an enum button, the text styles of list parts and the hover
// hint of a zone.

#include "base/localisation.hpp"
#include "ui/model/click_binding.hpp"
#include "ui/model/ui_color.hpp"
#include "widgets/styled_text.hpp"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

struct KivaUiStateStyle {
    std::string label;
    KivaLocalizedText label_texts;
    int font_px = 14;
    KivaUiColor text_color;
    bool text_bold = false;
    bool text_italic = false;
    bool text_underline = false;
    int align = 4;
    std::string font_id;
    std::string graphic;
    KivaUiColor bg_color;

    bool operator==(const KivaUiStateStyle&) const = default;
};

struct KivaUiToggleState {
    KivaUiStateStyle style;
    KivaUiColor mark_fill;
    KivaUiClickList clicks;

    bool operator==(const KivaUiToggleState&) const = default;
};

struct KivaUiEnumState {
    int value = 0;
    KivaUiStateStyle style;

    bool operator==(const KivaUiEnumState&) const = default;
};

struct KivaUiTextStyle {
    std::string font_id;
    int font_px = 0;
    KivaUiColor text_color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool align_set = false;
    int align = 3;

    bool operator==(const KivaUiTextStyle&) const = default;
};

// The suffixes of a text style's keys <name>_<suffix>: the usual ones, or
// the short ones of the perks panel (which also reads the usual ones and
// has no alignment).
struct KivaUiTextStyleKeys {
    std::string_view font_id = "font_id";
    std::string_view font_px = "font_px";
    std::string_view text_color = "text_color";
    bool align = true;
};
inline constexpr KivaUiTextStyleKeys kUiTextStyleKeys{};
inline constexpr KivaUiTextStyleKeys kUiShortTextStyleKeys{"font", "px", "color", false};

struct KivaUiZoneHint {
    KivaLocalizedText text;
    std::string font_id;
    int font_px = 11;
    KivaUiColor text_color = makeUiColor(230, 235, 245);
    bool text_bold = false;
    bool text_italic = false;
    bool text_underline = false;
    KivaUiColor bg_color = makeUiColor(20, 24, 34);
    int bg_opacity = 245;

    bool operator==(const KivaUiZoneHint&) const = default;
};

// Anchor names of styled text: "top_left" 0 .. "bottom_right" 8, also
// "middle_center" for 4; exact match, anything else 4.
int parseAnchorName(std::string_view text);
// anchorName (the written name, "center" outside 0..8) is the widgets' own.

// A font id; an empty one reads as "default".
std::string fontIdOrDefault(std::string_view value);

bool parseStateStyleKey(std::string_view key, std::string_view value, std::string_view prefix,
                        KivaUiToggleState& state);
bool parseEnumStateKey(std::string_view key, std::string_view value, KivaUiEnumState& state);
bool parseTextStyleKey(std::string_view key, std::string_view value, std::string_view name, KivaUiTextStyle& style,
                       const KivaUiTextStyleKeys& keys = kUiTextStyleKeys);

void writeStateStyle(std::ostream& out, std::string_view prefix, const KivaUiToggleState& state);
void writeEnumState(std::ostream& out, const KivaUiEnumState& state);
void writeTextStyle(std::ostream& out, std::string_view name, const KivaUiTextStyle& style,
                    const KivaUiTextStyleKeys& keys = kUiTextStyleKeys);

// enum_display: "dropdown" 1, "reference"/"ref" 2, else 0 (any case).
int parseEnumDisplayName(std::string_view text);
// Same length and equal bytes once ASCII letters are lower-cased.
bool equalsIgnoreCaseAscii(std::string_view a, std::string_view b);
const char* enumUiKindName(int display);
