/*
 * Lays out, draws and hit-tests the common pieces of modal dialogs: dimmed backdrop, panel, button
 * row, checkboxes, toggles, colour swatches and font size choices. A caller gets a button row from
 * layoutButtonRow and hands that same row to the drawing and hit-test functions, which keeps the
 * clickable areas equal to the painted ones. Nothing here remembers dialog state; labels, flags
 * and colours come in with each call. Text needs either the drawText callback or a font, and where
 * neither is usable the shapes are still painted without it.
 */
#include "widgets/dialog_frame.hpp"

#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "base/text_util.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <algorithm>
#include <cmath>

namespace {
// Ascending, with 14 at index 4 as the fallback. The length is repeated as 13 and 12 in the preset
// functions at the end, so adding or removing a size means changing those bounds too.
const unsigned kPresetSizes[13] = {10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 28, 32};

// Null and "" both count as no label, which makes the button fall back to its translated default.
bool emptyLabel(const char* s) { return !s || !*s; }
}  // namespace

void drawDimOverlay(sf::RenderTarget& target, const sf::FloatRect& rect, std::uint8_t alpha) {
    drawRect(target, rect, sf::Color(0, 0, 0, alpha), sf::Color::Transparent);
}

// The offsets run from the rectangle's top left corner; its width and height are not used, so long
// text is not cut here.
void drawDialogText(const KivaDrawTextFn& drawText, const sf::FloatRect& rect, std::string_view text, unsigned size,
                    float dx, float dy) {
    if (text.empty() || !drawText) return;
    drawText(text, rect.left + dx, rect.top + dy, size, sf::Color(230, 225, 210), nullptr);
}

void drawDialogButton(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& rect,
                      std::string_view label, sf::Color fill, bool enabled) {
    if (enabled) {
        drawRect(target, rect, fill, sf::Color(150, 160, 180));
    } else {
        // A disabled button keeps 45 percent of each channel, rounded down, and takes alpha 160
        // whatever the fill had: (110, 70, 55) becomes (49, 31, 24). The label colour does not
        // change.
        sf::Color f(static_cast<sf::Uint8>(fill.r * 0.45f), static_cast<sf::Uint8>(fill.g * 0.45f),
                    static_cast<sf::Uint8>(fill.b * 0.45f), 160);
        drawRect(target, rect, f, sf::Color(90, 95, 105));
    }
    if (!label.empty() && drawText)
        drawText(label, rect.left + 6.f, rect.top + 5.f, 12, sf::Color(240, 235, 225), nullptr);
}

void drawDialogButtons(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const KivaButtonRow& row,
                       const KivaDialogStyle& style) {
    // The caller's label wins, then OK in okMode, then Save. okMode still picks the fill colours
    // when the labels are custom.
    std::string first = !emptyLabel(style.primaryLabel) ? std::string(style.primaryLabel)
                        : style.okMode                  ? tr("ui.common.ok", "OK")
                                                        : tr("ui.common.save", "Save");
    drawDialogButton(target, drawText, row.first, first, style.okMode ? sf::Color(45, 90, 55) : sf::Color(60, 100, 70),
                     true);
    std::string second =
        !emptyLabel(style.secondaryLabel) ? std::string(style.secondaryLabel) : tr("ui.common.cancel", "Cancel");
    drawDialogButton(target, drawText, row.second, second, style.okMode ? sf::Color(55, 60, 70) : sf::Color(90, 60, 60),
                     true);
    // The row decides whether the third button exists; deleteEnabled only changes its look. Clicks
    // are filtered separately in hitDeleteButton, so both need the same flag.
    if (row.hasThird) {
        std::string third =
            !emptyLabel(style.deleteLabel) ? std::string(style.deleteLabel) : tr("ui.common.delete", "Delete");
        drawDialogButton(target, drawText, row.third, third, sf::Color(110, 70, 55), style.deleteEnabled);
    }
}

void drawModalDialog(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& screenRect,
                     const sf::FloatRect& panelRect, std::string_view title, const KivaButtonRow& row,
                     const KivaDialogStyle& style) {
    // Painted back to front. The dialog's own fields have to be drawn after this call, or the
    // dimming and the panel fill would go over them.
    drawDimOverlay(target, screenRect, style.dimAlpha);
    drawRect(target, panelRect, style.fill, style.outline);
    if (!title.empty() && drawText)
        drawText(title, panelRect.left + 10.f, panelRect.top + 6.f, 13, sf::Color(230, 225, 210), nullptr);
    drawDialogButtons(target, drawText, row, style);
}

KivaButtonRow layoutButtonRow(const sf::FloatRect& panel, float margin, float y, float height, bool withDelete) {
    KivaButtonRow row;
    const float count = withDelete ? 3.f : 2.f;
    // The sum of the 8 unit gaps between buttons; it has to agree with the steps added to x below.
    const float gaps = withDelete ? 16.f : 8.f;
    // A panel 300 wide with margin 10 and three buttons gives (300 - 20 - 16) / 3 = 88 each. The
    // minimum of 40 takes priority over fitting: at width 100 the three buttons span 136 and run
    // past the panel.
    const float w = std::max(40.f, (panel.width - 2.f * margin - gaps) / count);
    float x = panel.left + margin;
    row.first = {x, y, w, height};
    x += w + 8.f;
    row.second = {x, y, w, height};
    if (withDelete) {
        x += w + 8.f;
        row.third = {x, y, w, height};
        row.hasThird = true;
    }
    return row;
}

// The left and top edges count as inside, the right and bottom ones do not, and a click in the gap
// between buttons hits neither.
bool hitCancelButton(const KivaButtonRow& row, float x, float y) { return row.second.contains(x, y); }

bool hitDeleteButton(const KivaButtonRow& row, float x, float y, bool deleteEnabled) {
    if (!deleteEnabled || !row.hasThird) return false;
    return row.third.contains(x, y);
}

// Style 1 marks with "x", style 2 shows no mark even when checked, and other values give "v". The
// box itself is drawn in every case.
void drawCheckbox(sf::RenderTarget& target, const sf::Font* font, const sf::FloatRect& rect, bool checked,
                  int markStyle, sf::Color fill, sf::Color outline, sf::Color markColour) {
    drawOutlinedRect(target, rect, fill, outline, 1.5f);
    if (!checked || !font || markStyle == 2) return;
    sf::Text t(markStyle == 1 ? "x" : "v", *font,
               static_cast<unsigned>(std::max(8.f, std::floor(0.68f * rect.height))));
    t.setFillColor(markColour);
    sf::FloatRect b = t.getLocalBounds();
    // Local bounds start at an offset from the text origin, so b.left and b.top are included to
    // centre the visible glyph rather than its line box.
    t.setOrigin(b.left + b.width * 0.5f, b.top + b.height * 0.5f);
    t.setPosition(std::round(rect.left + rect.width * 0.5f), std::round(rect.top + rect.height * 0.5f));
    snapTextToDevicePixels(t, target);
    target.draw(t);
}

std::string onOffWord(bool on) { return on ? tr("ui.common.on", "ON") : tr("ui.common.off", "OFF"); }

// Returns the toggle box for the caller's hit test; the flag is not changed here. The box is
// right-aligned, so a row from 0 to 200 puts it at 136 to 196. Its height position comes from y,
// not from the row rectangle.
sf::FloatRect drawOnOffToggleRow(const KivaDrawTextFn& drawText, sf::RenderTarget& target, const sf::FloatRect& rowRect,
                                 float y, std::string_view label, bool on, unsigned size, const char* font,
                                 sf::Color labelColour, sf::Color onTextColour, sf::Color offTextColour) {
    if (drawText) drawText(label, rowRect.left + 4.f, y + 2.f, size, labelColour, font);
    sf::FloatRect t(rowRect.left + rowRect.width - 4.f - 60.f, y, 60.f, 18.f);
    if (on)
        drawOutlinedRect(target, t, sf::Color(42, 58, 48, 230), sf::Color(100, 160, 120));
    else
        drawOutlinedRect(target, t, sf::Color(44, 48, 58, 230), sf::Color(80, 90, 110));
    if (drawText) drawText(onOffWord(on), t.left + 14.f, t.top + 2.f, size, on ? onTextColour : offTextColour, font);
    return t;
}

void drawSmallColorSwatch(sf::RenderTarget& target, const sf::FloatRect& rect, const KivaUiColor& colour,
                          bool focused) {
    const sf::Color outline = focused ? sf::Color(140, 170, 220) : sf::Color(150, 160, 180);
    if (colour.set) {
        drawOutlinedRect(target, rect, sf::Color(colour.r, colour.g, colour.b, 255), outline);
        return;
    }
    // An unset colour is shown as a dark box with a diagonal cross, which tells it apart from a
    // chosen black.
    drawOutlinedRect(target, rect, sf::Color(32, 36, 48), outline);
    const sf::Color line(200, 205, 215);
    // sf::Lines joins vertices in pairs, 0 with 1 and 2 with 3, so their order makes the two
    // diagonals.
    sf::VertexArray lines(sf::Lines, 4);
    lines[0] = sf::Vertex({rect.left + 3.f, rect.top + 3.f}, line);
    lines[1] = sf::Vertex({rect.left + rect.width - 3.f, rect.top + rect.height - 3.f}, line);
    lines[2] = sf::Vertex({rect.left + 3.f, rect.top + rect.height - 3.f}, line);
    lines[3] = sf::Vertex({rect.left + rect.width - 3.f, rect.top + 3.f}, line);
    target.draw(lines);
}

// Flips at most one flag, testing bold, then italic, then underline if the rectangles overlap. A
// miss leaves all three untouched and returns false.
bool pressStyleToggleButtons(const sf::FloatRect& bold, const sf::FloatRect& italic, const sf::FloatRect& underline,
                             float x, float y, bool& isBold, bool& isItalic, bool& isUnderline) {
    bool* flag = bold.contains(x, y)        ? &isBold
                 : italic.contains(x, y)    ? &isItalic
                 : underline.contains(x, y) ? &isUnderline
                                            : nullptr;
    if (flag) *flag = !*flag;
    return flag != nullptr;
}

void drawStyleToggleButton(sf::RenderTarget& target, const sf::Font* font, const KivaDrawTextFn& drawText,
                           const sf::FloatRect& rect, std::string_view glyph, bool active, bool bold, bool italic,
                           bool underline) {
    if (active)
        drawOutlinedRect(target, rect, sf::Color(58, 78, 108, 240), sf::Color(140, 170, 220));
    else
        drawOutlinedRect(target, rect, sf::Color(42, 48, 60, 230), sf::Color(90, 100, 120));
    const sf::Color colour(230, 235, 245);
    if (font) {
        sf::Text t(decodeUtf8ToSfString(glyph), *font, 14);
        sf::Uint32 bits = sf::Text::Regular;
        // The glyph shows its style only while the button is active; an inactive one stays
        // regular.
        if (active) {
            if (bold) bits |= sf::Text::Bold;
            if (italic) bits |= sf::Text::Italic;
            if (underline) bits |= sf::Text::Underlined;
        }
        t.setStyle(bits);
        t.setFillColor(colour);
        // Measured after setStyle, because bold, italic and underline change the bounds used for
        // centring.
        sf::FloatRect b = t.getLocalBounds();
        t.setPosition(std::round(rect.left + (rect.width - b.width) / 2.f - b.left),
                      std::round(rect.top + (rect.height - b.height) / 2.f - b.top));
        snapTextToDevicePixels(t, target);
        target.draw(t);
    } else if (drawText) {
        // Without a font the glyph goes through the callback at a fixed offset, neither centred
        // nor styled.
        drawText(glyph, rect.left + 7.f, rect.top + 4.f, 13, colour, nullptr);
    }
}

sf::FloatRect formRowRect(float x, float y, float width) { return {x, y, width, 22.f}; }
sf::FloatRect formButtonRect(float x, float y) { return {x, y, 56.f, 22.f}; }
// n counts from 0. The first button starts 4 units after the 56 wide form button, and each next
// one is 26 further: 22 of width plus a gap of 4.
sf::FloatRect smallButtonRect(float x, float y, int n) {
    return {x + 60.f + 26.f * static_cast<float>(n), y, 22.f, 22.f};
}
// The same place as smallButtonRect with n = 3, since 60 + 3 * 26 = 138.
sf::FloatRect fourthSmallButtonRect(float x, float y) { return {x + 138.f, y, 22.f, 22.f}; }

int fontSizePresetCount() { return 13; }
unsigned fontSizePresetAt(int index) { return (index < 0 || index > 12) ? 14u : kPresetSizes[index]; }
// Only exact sizes match, with no search for the nearest: 17 gives index 4, which stands for 14.
int fontSizePresetIndex(unsigned size) {
    for (int i = 0; i < 13; ++i)
        if (kPresetSizes[i] == size) return i;
    return 4;
}
// The index is always in range, but a size outside the presets is labelled "14" rather than with
// its own number.
std::string fontSizePresetLabel(unsigned size) { return std::to_string(kPresetSizes[fontSizePresetIndex(size)]); }
// Built on the first call and kept until the program ends, so the reference stays valid. The order
// follows kPresetSizes, so a position in this list can be passed to fontSizePresetAt.
const std::vector<std::string>& fontSizePresetLabels() {
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> v;
        for (unsigned s : kPresetSizes) v.push_back(std::to_string(s));
        return v;
    }();
    return labels;
}
