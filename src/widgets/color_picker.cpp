/*
 * Runs a modal colour dialog around one current colour. Opening copies the request into the
 * picker, and a save, clear or cancel leaves a result code and closes it. A change from the plane,
 * a swatch or a field sets the RGB values first, then derives hue, saturation and value for the
 * marker and rewrites the field texts. The layout is computed anew for each event, tick and draw,
 * so pressing and drawing agree on the same rectangles. Fields are numbered 1 to 5 for red, green,
 * blue, alpha and hexadecimal, with 0 for no active field.
 */
#include "widgets/color_picker.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "base/text_util.hpp"
#include "platform/ascii_text.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/text_field_view.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

constexpr unsigned kFieldSize = 11;

// The components must lie within 0 to 255, because the casts would wrap anything else.
KivaPickedColor picked(int r, int g, int b) {
    KivaPickedColor p;
    p.color = KivaUiColor{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                          true, 255};
    return p;
}

// Any number outside 1 to 4 gives the hexadecimal field, 0 included, so callers test for an active
// field first.
KivaTextField& fieldById(KivaColorPicker& p, int id) {
    switch (id) {
        case 1:
            return p.fieldRed;
        case 2:
            return p.fieldGreen;
        case 3:
            return p.fieldBlue;
        case 4:
            return p.fieldAlpha;
        default:
            return p.fieldHex;
    }
}

// Must keep the numbering of fieldById, or a press on one box would edit another.
sf::FloatRect fieldRect(const KivaColorPickerLayout& l, int id) {
    switch (id) {
        case 1:
            return l.red;
        case 2:
            return l.green;
        case 3:
            return l.blue;
        case 4:
            return l.alpha;
        default:
            return l.hex;
    }
}

// A field whose text already reads right keeps its caret and selection, so
// that a select-all survives the application that follows it.
void formatField(KivaTextField& f, const std::string& text) {
    if (f.text != text) setTextFieldText(f, text);
}

void formatFields(KivaColorPicker& p) {
    const KivaUiColor& c = p.color.color;
    formatField(p.fieldRed, std::to_string(c.r));
    formatField(p.fieldGreen, std::to_string(c.g));
    formatField(p.fieldBlue, std::to_string(c.b));
    // Opacity is kept in the picked colour's own alpha, not in the RGB record's fourth byte. The
    // field is blank when alpha is not allowed.
    formatField(p.fieldAlpha, p.alphaAllowed ? std::to_string(p.color.alpha) : std::string());
    // Exactly "#", six digits and the terminator.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c.r, c.g, c.b);
    formatField(p.fieldHex, hex);
}

// A grey has no hue and gives 0, which puts the plane's marker at the left edge.
void recomputeHsv(KivaColorPicker& p) {
    rgbToHsv(p.color.color.r, p.color.color.g, p.color.color.b, p.hue, p.saturation, p.value);
}

// When alpha is allowed its value is kept and just marked as present; otherwise the colour is
// forced opaque.
void setAlphaRule(KivaColorPicker& p) {
    if (p.alphaAllowed) {
        p.color.hasAlpha = true;
    } else {
        p.color.alpha = 255;
        p.color.hasAlpha = false;
    }
}

void applyPickerFields(KivaColorPicker& p) {
    std::optional<KivaUiColor> hex;
    // The hexadecimal text counts only while it is the field being edited. In other cases, or when
    // it is incomplete, the decimal fields decide and formatFields then rewrites it from them.
    if (p.activeField == 5) hex = parseHexColor(p.fieldHex.text);
    if (hex) {
        p.color.color.r = hex->r;
        p.color.color.g = hex->g;
        p.color.color.b = hex->b;
        // This path does not read the alpha field, so the current opacity stays.
        setAlphaRule(p);
    } else {
        p.color.color.r = static_cast<std::uint8_t>(parseColorByte(p.fieldRed.text));
        p.color.color.g = static_cast<std::uint8_t>(parseColorByte(p.fieldGreen.text));
        p.color.color.b = static_cast<std::uint8_t>(parseColorByte(p.fieldBlue.text));
        if (p.alphaAllowed) {
            p.color.alpha = static_cast<std::uint8_t>(parseColorByte(p.fieldAlpha.text));
            p.color.hasAlpha = true;
        } else {
            setAlphaRule(p);
        }
    }
    // Editing a field counts as choosing a colour, even if none was set before.
    p.color.color.set = true;
    recomputeHsv(p);
    // Shows what was really taken: a typed "300" turns into "255", and an emptied field into "0".
    formatFields(p);
}

// The RGB record's own fourth byte is set to 255, while the opacity in p.color.alpha survives if
// alpha is allowed.
void setColorKeepingAlpha(KivaColorPicker& p, int r, int g, int b) {
    p.color.color = KivaUiColor{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                static_cast<std::uint8_t>(b), true, 255};
    setAlphaRule(p);
    recomputeHsv(p);
    formatFields(p);
}

void pickFromPlane(KivaColorPicker& p, const sf::FloatRect& plane, float px, float py) {
    // Clamped, so a drag that leaves the plane keeps following along its edge. The widths are
    // floored at 1 to avoid dividing by zero.
    const float fx = std::clamp((px - plane.left) / std::max(plane.width, 1.f), 0.f, 1.f);
    const float fy = std::clamp((py - plane.top) / std::max(plane.height, 1.f), 0.f, 1.f);
    int r, g, b;
    // Hue runs across and brightness falls downwards, at full saturation. On a plane 220 wide, a
    // press 55 from the left on the top edge gives hue 90 and the colour (128, 255, 0).
    hsvToRgb(fx * 360.f, 1.f, 1.f - fy, r, g, b);
    setColorKeepingAlpha(p, r, g, b);
}

// Lays out rows of ten squares with gaps of 4. The result may be shorter than count but keeps its
// order, so rectangle i belongs to colour i.
std::vector<sf::FloatRect> layoutSwatchGrid(const sf::FloatRect& area, std::size_t count) {
    std::vector<sf::FloatRect> out;
    if (area.width <= 0.f || area.height <= 0.f || count == 0) return out;
    // An area 220 wide gives a side of (220 - 36) / 10 = 18.4 and a step of 22.4, so eight rows
    // fit into a height of 196.
    const float side = (area.width - 9.f * 4.f) / 10.f;
    for (std::size_t k = 0; k < count; ++k) {
        const sf::FloatRect r(area.left + static_cast<float>(k % 10) * (side + 4.f),
                              area.top + static_cast<float>(k / 10) * (side + 4.f), side, side);
        // Stops at the first square that would stick out below; the half pixel absorbs rounding.
        if (r.top + r.height > area.top + area.height + 0.5f) break;
        out.push_back(r);
    }
    return out;
}

// Points into the picker, so the binding is built for each call and not stored.
KivaTextFieldBinding bindingFor(KivaColorPicker& p, const KivaColorPickerLayout& l, int id, const sf::Font* font) {
    KivaTextFieldBinding b;
    b.field = &fieldById(p, id);
    const sf::FloatRect r = fieldRect(l, id);
    b.x = r.left;
    b.y = r.top;
    b.w = r.width;
    b.h = r.height;
    b.fontSize = kFieldSize;
    b.font = font;
    b.multiline = false;
    b.wrapWidth = r.width - 8.f;
    return b;
}

// Tab order; alpha is skipped when it is not allowed, and the hexadecimal field leads back to red.
int nextField(const KivaColorPicker& p, int id) {
    switch (id) {
        case 1:
            return 2;
        case 2:
            return 3;
        case 3:
            return p.alphaAllowed ? 4 : 5;
        case 4:
            return 5;
        default:
            return 1;
    }
}

bool isHexDigit(std::uint32_t c) { return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Returns false for what the field has no use for, such as a press elsewhere, and the dialog then
// handles the event itself.
bool activeFieldEvent(KivaColorPicker& p, const KivaColorPickerLayout& l, const KivaInputEvent& ev, float mx, float my,
                      const sf::Font* font) {
    const int id = p.activeField;
    KivaTextFieldBinding b = bindingFor(p, l, id, font);
    // Comes first because the field's context menu can change the text, which is then applied
    // through the callback.
    if (handleTextFieldBindingEvent(
            b, nullptr, ev, mx, my, static_cast<unsigned>(l.screen.width), static_cast<unsigned>(l.screen.height),
            [&] { applyPickerFields(p); }, true, true, false, false))
        return true;
    KivaTextField& f = fieldById(p, id);
    if (ev.kind == KivaInputKind::KeyPressed) {
        // The first Escape just leaves the field and resets the texts from the colour, dropping a
        // half-typed entry. With no field active, the next one cancels the dialog.
        if (ev.key == sf::Keyboard::Escape) {
            p.activeField = 0;
            formatFields(p);
            return true;
        }
        if (ev.key == sf::Keyboard::Tab) {
            // Applied before the active field changes, since the hexadecimal text is read only
            // while its field is active.
            applyPickerFields(p);
            p.activeField = nextField(p, id);
            return true;
        }
        if (handleTextFieldKey(f, ev, false, {}, b.wrapWidth, kFieldSize, font)) {
            // A half-typed hexadecimal text is kept until it is complete; it
            // would otherwise be reset from the decimal fields at every key.
            if (id != 5 || parseHexColor(f.text)) applyPickerFields(p);
            return true;
        }
        return false;
    }
    if (ev.kind == KivaInputKind::TextEntered) {
        const std::uint32_t c = ev.unicode;
        // Tab, Enter and Escape also arrive as text besides their key presses; they must not end
        // up in the field.
        if (c == '\t' || c == '\n' || c == '\r' || c == 27) return true;
        if (id == 5) {
            // Typing changes just the text here. The colour takes it up at the next
            // applyPickerFields, for example on Tab or a mouse press.
            if (c == '#' || isHexDigit(c)) typeIntoTextField(f, c, {}, b.wrapWidth, kFieldSize, font);
            return true;
        }
        if (isAsciiDigit(c)) {
            typeIntoTextField(f, c, isAsciiDigit, b.wrapWidth, kFieldSize, font);
            return true;
        }
        return false;
    }
    return false;
}

void drawLabel(const KivaDrawTextFn& drawText, std::string_view text, float x, float y, unsigned size) {
    drawText(text, x, y, size, sf::Color(160, 170, 185), nullptr);
}

}  // namespace

// Takes components from 0 to 255 and gives the hue in degrees from 0 up to 360, with saturation
// and value from 0 to 1. For example (255, 128, 0) gives a hue of about 30, saturation 1 and value
// 1.
void rgbToHsv(int ri, int gi, int bi, float& h, float& s, float& v) {
    const float r = static_cast<float>(ri) / 255.f, g = static_cast<float>(gi) / 255.f,
                b = static_cast<float>(bi) / 255.f;
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const float delta = mx - mn;
    v = mx;
    // Black would divide by zero.
    s = mx <= 0.f ? 0.f : delta / mx;
    // Close to grey the hue is meaningless and the divisions below would blow up, so it is fixed
    // at 0.
    if (delta <= 0.0001f) {
        h = 0.f;
    } else if (mx == r) {
        h = 60.f * std::fmod((g - b) / delta, 6.f);
    } else if (mx == g) {
        h = 60.f * ((b - r) / delta + 2.f);
    } else {
        h = 60.f * ((r - g) / delta + 4.f);
    }
    // The red branch goes negative when blue exceeds green: (255, 0, 128) gives about -30, which
    // becomes 330.
    if (h < 0.f) h += 360.f;
}

// Accepts any finite hue by wrapping it, so 360 is the same red as 0 and -30 means 330.
void hsvToRgb(float h, float s, float v, int& r, int& g, int& b) {
    h = std::fmod(h, 360.f);
    if (h < 0.f) h += 360.f;
    s = std::clamp(s, 0.f, 1.f);
    v = std::clamp(v, 0.f, 1.f);
    const float c = v * s;
    // The middle component rises and falls within each pair of 60-degree sectors: it is 0 at hue
    // 0, half of c at 30 and equal to c at 60.
    const float x = c * (1.f - std::fabs(std::fmod(h / 60.f, 2.f) - 1.f));
    // Added to all three components at the end; it lifts the smallest from 0 so that the largest
    // equals v.
    const float m = v - c;
    float rp, gp, bp;
    if (h < 60.f) {
        rp = c;
        gp = x;
        bp = 0.f;
    } else if (h < 120.f) {
        rp = x;
        gp = c;
        bp = 0.f;
    } else if (h < 180.f) {
        rp = 0.f;
        gp = c;
        bp = x;
    } else if (h < 240.f) {
        rp = 0.f;
        gp = x;
        bp = c;
    } else if (h < 300.f) {
        rp = x;
        gp = 0.f;
        bp = c;
    } else {
        rp = c;
        gp = 0.f;
        bp = x;
    }
    // Saturation and value were clamped above, so the rounded results stay within 0 to 255 and fit
    // a byte.
    r = static_cast<int>(std::lround((rp + m) * 255.f));
    g = static_cast<int>(std::lround((gp + m) * 255.f));
    b = static_cast<int>(std::lround((bp + m) * 255.f));
}

// Takes exactly six digits with an optional leading "#": "#FF8000" gives 255, 128, 0, while the
// short form "#FFF" is refused.
std::optional<KivaUiColor> parseHexColor(std::string_view t) {
    if (!t.empty() && t.front() == '#') t.remove_prefix(1);
    if (t.size() != 6) return std::nullopt;
    for (char c : t)
        if (!isHexDigit(static_cast<unsigned char>(c))) return std::nullopt;
    auto byteAt = [&](std::size_t i) {
        unsigned v = 0;
        // The error code can be ignored because each character was checked to be a hexadecimal
        // digit.
        std::from_chars(t.data() + i, t.data() + i + 2, v, 16);
        return static_cast<std::uint8_t>(v);
    };
    return KivaUiColor{byteAt(0), byteAt(2), byteAt(4), true, 255};
}

int parseColorByte(std::string_view t) {
    long long v = 0;
    // A number too large for an int gives 0, not 255: "300" becomes 255 but "3000000000" becomes
    // 0.
    if (!readLeadingInteger(t, v, nullptr, kBlanks) || v > INT_MAX) return 0;  // past int range
    return static_cast<int>(std::clamp<long long>(v, 0, 255));
}

// Six greys, 12 hues at four brightness levels and eight fixed colours make 62 entries, or seven
// rows of the swatch grid.
void buildColorPresets(std::vector<KivaPickedColor>& list) {
    list.clear();
    for (int g : {0, 51, 102, 153, 204, 255}) list.push_back(picked(g, g, g));
    for (int hue = 0; hue < 360; hue += 30)
        for (float v : {0.25f, 0.5f, 0.75f, 1.0f}) {
            int r, g, b;
            // For example, hue 30 at value 0.5 gives (128, 64, 0).
            hsvToRgb(static_cast<float>(hue), 1.f, v, r, g, b);
            list.push_back(picked(r, g, b));
        }
    const int fixed[8][3] = {{255, 128, 0}, {255, 200, 120}, {128, 255, 128}, {70, 76, 107},
                             {40, 46, 58},  {90, 100, 120},  {200, 80, 80},   {80, 120, 200}};
    for (const auto& c : fixed) list.push_back(picked(c[0], c[1], c[2]));
}

void collectPanelColorSwatches(const KivaPanelColorTriple (&colors)[3], std::vector<KivaPickedColor>& list) {
    list.clear();
    for (int i = 0; i < 3; ++i) {
        const KivaPickedColor c = picked(colors[i].r, colors[i].g, colors[i].b);
        // Compares red, green and blue alone, so equal panel colours yield a single swatch and the
        // list holds one to three.
        const bool present = std::any_of(list.begin(), list.end(), [&](const KivaPickedColor& e) {
            return e.color.r == c.color.r && e.color.g == c.color.g && e.color.b == c.color.b;
        });
        if (i == 0 || !present) list.push_back(c);
    }
}

void clearColorSwatches(KivaColorPickerRequest& request) {
    request.usedColors.clear();
    // Clearing alone keeps the vector's capacity; this asks for the memory to be given back.
    request.usedColors.shrink_to_fit();
}

// Leaves result and resultColor untouched, because the caller reads them after the dialog has
// closed.
void closeColorPicker(KivaColorPicker& p) {
    p.open = false;
    p.title.clear();
    p.presets.clear();
    p.usedColors.clear();
    p.activeField = 0;
    p.dragging = false;
}

void openColorPicker(KivaColorPicker& p, const KivaColorPickerRequest& req) {
    // Drops the lists, the active field and any drag of an earlier session before the new request
    // is read.
    closeColorPicker(p);
    p.title = req.title ? req.title : "";
    // Clearing makes sense only when the request came with a colour.
    p.clearAllowed = req.color.set;
    p.color.color = req.color;
    p.color.alpha = req.alpha;
    p.color.hasAlpha = req.hasAlpha;
    // With no colour to edit, the dialog starts from an opaque default.
    if (!req.color.set) {
        p.color.color = KivaUiColor{70, 76, 107, true, 255};
        p.color.alpha = 255;
    }
    recomputeHsv(p);
    // The floors apply to the derived values alone; the RGB colour itself is not changed.
    p.saturation = std::max(p.saturation, 0.01f);
    p.value = std::max(p.value, 0.01f);
    // A copy, so the request's list may be released while the dialog is open.
    p.usedColors = req.usedColors;
    buildColorPresets(p.presets);
    p.alphaAllowed = req.alphaAllowed;
    if (!p.alphaAllowed) {
        p.color.alpha = 255;
        p.color.hasAlpha = false;
    } else if (!p.color.hasAlpha) {
        p.color.alpha = 255;
        p.color.hasAlpha = true;
    }
    p.activeField = 0;
    p.dragging = false;
    // Has to follow the alpha rule above, which decides both the alpha number and whether its
    // field is blank.
    formatFields(p);
    p.open = true;
    // Stays 0 until the user decides: 1 is save, 2 clear and 3 cancel.
    p.result = 0;
    p.resultColor = KivaPickedColor{};
    p.blinkClock.restart();
}

void finishColorPicker(KivaColorPicker& p, int code) {
    p.result = code;
    if (code == 1 || code == 2) {
        p.resultColor = p.color;
        if (!p.alphaAllowed) {
            p.resultColor.alpha = 255;
            p.resultColor.hasAlpha = false;
        }
        // A cleared colour keeps its RGB numbers but is marked as not set, so the caller must test
        // that flag before using them.
        if (code == 2) {
            p.resultColor.color.set = false;
            p.resultColor.hasAlpha = false;
        }
    }
    closeColorPicker(p);
}

// The result colour keeps the default given to it on opening.
void cancelColorPicker(KivaColorPicker& p) {
    p.result = 3;
    closeColorPicker(p);
}

// Depends just on the screen rectangle, the alpha rule and the two list sizes, and changes nothing
// in the picker.
KivaColorPickerLayout layoutColorPicker(const KivaColorPicker& p, const sf::FloatRect& S) {
    KivaColorPickerLayout l;
    l.screen = S;
    const float px = S.left + (S.width - 484.f) / 2.f, py = S.top + (S.height - 546.f) / 2.f;
    l.panel = {px, py, 484.f, 546.f};
    l.plane = {px + 14.f, py + 28.f, 220.f, 220.f};
    l.labelX = px + 258.f;
    const float fx = px + 280.f;
    l.red = {fx, py + 36.f, 182.f, 22.f};
    l.green = {fx, py + 62.f, 182.f, 22.f};
    l.blue = {fx, py + 88.f, 182.f, 22.f};
    float hexY = py + 114.f;
    // The alpha row pushes the hexadecimal field down by 26.
    if (p.alphaAllowed) {
        l.alpha = {fx, py + 114.f, 182.f, 22.f};
        hexY = py + 140.f;
    }
    l.hex = {fx, hexY, 182.f, 22.f};
    // Fills the column down to the plane's bottom edge at 248: 108 high without the alpha row, 82
    // with it.
    l.preview = {fx, hexY + 26.f, 182.f, std::max(24.f, py + 248.f - (hexY + 26.f))};
    l.captionY = py + 268.f;
    l.presetsArea = {px + 14.f, py + 280.f, 220.f, 196.f};
    l.usedArea = {px + 250.f, py + 280.f, 220.f, 196.f};
    // Two margins of 14 and two gaps of 8 leave about 146.7 for each of the three buttons.
    const float bw = (484.f - 28.f - 16.f) / 3.f;
    l.save = {px + 14.f, py + 506.f, bw, 26.f};
    l.cancel = {l.save.left + bw + 8.f, py + 506.f, bw, 26.f};
    l.clear = {l.cancel.left + bw + 8.f, py + 506.f, bw, 26.f};
    l.presetSwatches = layoutSwatchGrid(l.presetsArea, p.presets.size());
    l.usedSwatches = layoutSwatchGrid(l.usedArea, p.usedColors.size());
    return l;
}

// Takes every event while open, used or not, so nothing reaches the interface behind. The caller
// learns of a decision from p.result.
bool handleColorPickerEvent(KivaColorPicker& p, const KivaInputEvent& ev, float mx, float my,
                            const sf::FloatRect& screenRect, const sf::Font* font) {
    if (!p.open) return false;
    const KivaColorPickerLayout l = layoutColorPicker(p, screenRect);
    // The active field goes first so that Escape and Tab act on it before the dialog sees them.
    if (p.activeField != 0 && activeFieldEvent(p, l, ev, mx, my, font)) return true;
    if (p.dragging) {
        if (ev.kind == KivaInputKind::MouseButtonPressed || ev.kind == KivaInputKind::MouseMoved)
            pickFromPlane(p, l.plane, mx, my);
        else if (ev.kind == KivaInputKind::MouseButtonReleased && ev.button == sf::Mouse::Left)
            p.dragging = false;
        // During a drag the other events are swallowed, so Escape cannot close the dialog until
        // the left button is released.
        return true;
    }
    if (ev.kind == KivaInputKind::KeyPressed && ev.key == sf::Keyboard::Escape) {
        cancelColorPicker(p);
        return true;
    }
    if (ev.kind == KivaInputKind::MouseButtonPressed &&
        (ev.button == sf::Mouse::Left || ev.button == sf::Mouse::Right)) {
        // Typed text is applied before the press is interpreted, so a press on Save right after
        // typing stores the new number.
        if (p.activeField != 0) applyPickerFields(p);
        if (ev.button == sf::Mouse::Left) {
            if (l.save.contains(mx, my)) {
                finishColorPicker(p, 1);
                return true;
            }
            if (l.cancel.contains(mx, my)) {
                cancelColorPicker(p);
                return true;
            }
            // With clearing not allowed, the press falls through and is swallowed at the end.
            if (l.clear.contains(mx, my) && p.clearAllowed) {
                finishColorPicker(p, 2);
                return true;
            }
            if (l.plane.contains(mx, my)) {
                p.dragging = true;
                pickFromPlane(p, l.plane, mx, my);
                return true;
            }
        }
        // Swatches and fields react to the right button as well, unlike the buttons and the plane.
        for (std::size_t i = 0; i < l.presetSwatches.size(); ++i)
            if (l.presetSwatches[i].contains(mx, my)) {
                const KivaUiColor& c = p.presets[i].color;
                setColorKeepingAlpha(p, c.r, c.g, c.b);
                return true;
            }
        for (std::size_t i = 0; i < l.usedSwatches.size(); ++i)
            if (l.usedSwatches[i].contains(mx, my)) {
                const KivaUiColor& c = p.usedColors[i].color;
                setColorKeepingAlpha(p, c.r, c.g, c.b);
                return true;
            }
        for (int id = 1; id <= 5; ++id) {
            if (id == 4 && !p.alphaAllowed) continue;
            if (!fieldRect(l, id).contains(mx, my)) continue;
            p.activeField = id;
            // The texts are brought up to date before the press is handed on, so the caret is
            // placed in the final text.
            formatFields(p);
            KivaTextFieldBinding b = bindingFor(p, l, id, font);
            // The same press is passed to the newly active field, so one click both activates it
            // and reaches its text.
            handleTextFieldBindingEvent(b, nullptr, ev, mx, my, static_cast<unsigned>(l.screen.width),
                                        static_cast<unsigned>(l.screen.height), {}, true, true, false, false);
            return true;
        }
    }
    return true;
}

void tickColorPicker(KivaColorPicker& p, const sf::FloatRect& screenRect, const sf::Font* font) {
    if (!p.open || p.activeField == 0) return;
    const KivaColorPickerLayout l = layoutColorPicker(p, screenRect);
    // Key auto-repeat may have changed the text. An incomplete hexadecimal entry is left alone, as
    // applying it would overwrite it from the decimal fields.
    if (tickTextFieldBinding(bindingFor(p, l, p.activeField, font)) &&
        (p.activeField != 5 || parseHexColor(p.fieldHex.text)))
        applyPickerFields(p);
}

void drawColorSwatch(sf::RenderTarget& target, const sf::FloatRect& rect, const KivaUiColor& c, bool enabled,
                     bool active) {
    // The colour is drawn opaque whatever its alpha; an unset one gets a neutral fill, dimmer when
    // disabled.
    const sf::Color fill = c.set     ? sf::Color(c.r, c.g, c.b, 255)
                           : enabled ? sf::Color(42, 48, 60, 230)
                                     : sf::Color(35, 38, 45, 180);
    drawRect(target, rect, fill, active ? sf::Color(140, 170, 220) : sf::Color(90, 100, 120));
}

void drawColorPlane(sf::RenderTarget& target, const sf::FloatRect& plane) {
    drawRect(target, plane, sf::Color(20, 24, 32), sf::Color(90, 100, 120));
    // A grid of 40 by 40 cells with two triangles each, sent to the target in a single draw.
    sf::VertexArray cells(sf::Triangles, 40 * 40 * 6);
    // Half a pixel of overlap keeps rounding from leaving seams between neighbouring cells.
    const float cw = plane.width / 40.f + 0.5f, ch = plane.height / 40.f + 0.5f;
    std::size_t k = 0;
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j) {
            int r, g, b;
            // Each cell takes the colour of its centre. The axes must match pickFromPlane, or the
            // user would pick another colour than the one under the pointer.
            hsvToRgb((static_cast<float>(j) + 0.5f) / 40.f * 360.f, 1.f, 1.f - (static_cast<float>(i) + 0.5f) / 40.f, r,
                     g, b);
            const sf::Color c(static_cast<sf::Uint8>(r), static_cast<sf::Uint8>(g), static_cast<sf::Uint8>(b));
            const float x = plane.left + static_cast<float>(j) * plane.width / 40.f;
            const float y = plane.top + static_cast<float>(i) * plane.height / 40.f;
            const sf::Vector2f p0(x, y), p1(x + cw, y), p2(x + cw, y + ch), p3(x, y + ch);
            cells[k++] = sf::Vertex(p0, c);
            cells[k++] = sf::Vertex(p1, c);
            cells[k++] = sf::Vertex(p2, c);
            cells[k++] = sf::Vertex(p0, c);
            cells[k++] = sf::Vertex(p2, c);
            cells[k++] = sf::Vertex(p3, c);
        }
    target.draw(cells);
}

void drawColorPicker(KivaColorPicker& p, sf::RenderTarget& target, const sf::FloatRect& screenRect,
                     const KivaDrawTextFn& drawText, const sf::Font* font) {
    if (!p.open || !drawText) return;
    const KivaColorPickerLayout l = layoutColorPicker(p, screenRect);
    drawDimOverlay(target, screenRect, 140);
    drawRect(target, l.panel, sf::Color(28, 32, 44, 252), sf::Color(120, 140, 180));
    if (!p.title.empty()) drawDialogText(drawText, l.panel, p.title, 13, 10.f, 6.f);
    drawColorPlane(target, l.plane);
    if (p.color.color.set) {
        // The inverse of pickFromPlane: hue 90 on a plane 220 wide puts the marker 55 from the
        // left. Saturation has no axis here.
        const float mx = l.plane.left + p.hue / 360.f * l.plane.width;
        const float my = l.plane.top + (1.f - p.value) * l.plane.height;
        auto circle = [&](sf::Color fill, float thickness, sf::Color outline) {
            sf::CircleShape c(5.f, 30);
            c.setOrigin(5.f, 5.f);
            c.setPosition(mx, my);
            c.setFillColor(fill);
            c.setOutlineThickness(thickness);
            c.setOutlineColor(outline);
            target.draw(c);
        };
        // A wide white ring first, then a white disc with a dark rim over it, so the marker stands
        // out on light and dark colours.
        circle(sf::Color::Transparent, 2.f, sf::Color(255, 255, 255, 230));
        circle(sf::Color::White, 1.f, sf::Color(0, 0, 0, 180));
    }
    const float blink = p.blinkClock.elapsedSeconds();
    const char* labels[6] = {"", "R", "G", "B", "A", "#"};
    for (int id = 1; id <= 5; ++id) {
        if (id == 4 && !p.alphaAllowed) continue;
        const sf::FloatRect r = fieldRect(l, id);
        drawLabel(drawText, labels[id], l.labelX, r.top + 5.f, 11);
        const bool active = p.activeField == id;
        drawRect(target, r, active ? sf::Color(52, 62, 82, 240) : sf::Color(42, 48, 60, 230),
                 active ? sf::Color(130, 160, 210) : sf::Color(90, 100, 120));
        if (active) {
            KivaTextField& f = fieldById(p, id);
            f.textColor = kivaColour("field.text");
            drawTextField(f, target, r, true, kFieldSize, font, drawText, blink, true, "", sf::Color::White);
        } else {
            // Drawn from a copy, so the colour set here and whatever drawing alters do not reach
            // the stored field.
            KivaTextField copy = fieldById(p, id);
            copy.textColor = kivaColour("field.text");
            drawTextField(copy, target, r, false, kFieldSize, font, drawText, 0.f, true, "", sf::Color::White);
        }
    }
    if (p.color.color.set)
        drawRect(target, l.preview,
                 sf::Color(p.color.color.r, p.color.color.g, p.color.color.b, p.alphaAllowed ? p.color.alpha : 255),
                 sf::Color(100, 110, 130));
    else
        drawRect(target, l.preview, sf::Color(42, 48, 60, 230), sf::Color(90, 100, 120));
    drawLabel(drawText, tr("ui.color_picker.presets", "Стандартные цвета"), l.presetsArea.left, l.captionY, 10);
    drawLabel(drawText, tr("ui.color_picker.used", "Используемые цвета"), l.usedArea.left, l.captionY, 10);
    drawRect(target, l.presetsArea, sf::Color(24, 28, 38, 120), sf::Color(70, 80, 100));
    drawRect(target, l.usedArea, sf::Color(24, 28, 38, 120), sf::Color(70, 80, 100));
    auto drawSwatches = [&](const std::vector<sf::FloatRect>& rects, const std::vector<KivaPickedColor>& colors,
                            sf::Color outline) {
        // Runs over the rectangles, not the colours, since colours that did not fit into the area
        // have no rectangle.
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const KivaUiColor& c = colors[i].color;
            const KivaUiColor& e = p.color.color;
            // Alpha is not compared, and the same colour is highlighted in both lists when it
            // occurs in both.
            const bool same = c.set && e.set && c.r == e.r && c.g == e.g && c.b == e.b;
            drawRect(target, rects[i], sf::Color(c.r, c.g, c.b, 255), same ? sf::Color(255, 220, 90) : outline);
            if (same) {
                drawOutlinedRect(target,
                                 {rects[i].left + 2.f, rects[i].top + 2.f, rects[i].width - 4.f, rects[i].height - 4.f},
                                 sf::Color::Transparent, sf::Color(255, 230, 120), 2.f);
            }
        }
    };
    drawSwatches(l.presetSwatches, p.presets, sf::Color(100, 110, 130));
    drawSwatches(l.usedSwatches, p.usedColors, sf::Color(140, 150, 170));
    drawDialogButton(target, drawText, l.save, tr("ui.common.save", "Сохранить"), sf::Color(60, 100, 70), true);
    drawDialogButton(target, drawText, l.cancel, tr("ui.common.cancel", "Отмена"), sf::Color(90, 60, 60), true);
    drawDialogButton(target, drawText, l.clear, tr("ui.color_picker.clear", "Очистить"), sf::Color(110, 70, 55),
                     p.clearAllowed);
}

// Kept apart from drawColorPicker, which does not draw the menu, so the caller can put it on top
// of everything else.
void drawColorPickerFieldMenu(KivaColorPicker& picker, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                              const sf::Font* font) {
    if (picker.open && picker.activeField != 0)
        drawTextFieldMenu(fieldById(picker, picker.activeField), target, drawText, font);
}
