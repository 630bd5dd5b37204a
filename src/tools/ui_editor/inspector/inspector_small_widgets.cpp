/*
 * Paints the inspector's small toggles and buttons, computes positions for its split rows, and
 * turns stored numbers into shown words. Nothing here keeps state or reads input: callers pass the
 * rectangle and the current value on each draw, and the same rectangle has to serve for their hit
 * tests. The toggles share one background helper, and colours are looked up by name at draw time.
 * The layout functions return plain x positions and widths, leaving the vertical placement to the
 * caller.
 */
#include "tools/ui_editor/inspector/inspector_small_widgets.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "widgets/rect_draw.hpp"

#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <algorithm>

namespace {

// Paints the background of the three on/off controls. It has to be drawn before the glyph, which
// would otherwise be covered by the fill.
void drawMarkBox(sf::RenderTarget& target, const sf::FloatRect& rect, bool on) {
    if (on)
        drawOutlinedRect(target, rect, kivaColour("inspector.kind.mark_on_fill"),
                         kivaColour("inspector.kind.mark_on_outline"));
    else
        drawOutlinedRect(target, rect, kivaColour("inspector.kind.mark_off_fill"),
                         kivaColour("inspector.kind.mark_off_outline"));
}

// Takes both ends as absolute points in the target's current view, so callers add the control's
// left and top themselves.
void drawLine(sf::RenderTarget& target, sf::Vector2f a, sf::Vector2f b, sf::Color colour) {
    const sf::Vertex line[2] = {sf::Vertex(a, colour), sf::Vertex(b, colour)};
    target.draw(line, 2, sf::Lines);
}

// The transparent inside leaves the mark box painted earlier visible through the frame.
void drawFrame(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color colour) {
    drawOutlinedRect(target, rect, sf::Color::Transparent, colour, -1.f);
}

}  // namespace

void drawBorderWithoutGraphicToggle(sf::RenderTarget& target, const sf::FloatRect& rect, bool on) {
    drawMarkBox(target, rect, on);
    // An inset of 5 px on each side turns the 22 x 22 control into a 12 x 12 inner frame.
    const sf::FloatRect inner(rect.left + 5.f, rect.top + 5.f, rect.width - 10.f, rect.height - 10.f);
    const sf::Color colour =
        on ? kivaColour("inspector.kind.border_mark_on") : kivaColour("inspector.kind.border_mark_off");
    drawFrame(target, inner, colour);
    // The off state ends with the plain frame.
    if (!on) return;
    // Corner strokes: the frame's edges drawn on past each corner.
    const float l = inner.left, t = inner.top, r = inner.left + inner.width, b = inner.top + inner.height;
    const float s = 5.f;
    drawLine(target, {l, t}, {l + s, t}, colour);
    drawLine(target, {l, t}, {l, t + s}, colour);
    drawLine(target, {r, t}, {r - s, t}, colour);
    drawLine(target, {r, t}, {r, t + s}, colour);
    drawLine(target, {l, b}, {l + s, b}, colour);
    drawLine(target, {l, b}, {l, b - s}, colour);
    drawLine(target, {r, b}, {r - s, b}, colour);
    drawLine(target, {r, b}, {r, b - s}, colour);
}

void drawLabelWithoutGraphicToggle(sf::RenderTarget& target, const sf::FloatRect& rect, bool on) {
    drawMarkBox(target, rect, on);
    // Fixed at 10 x 8 px from the control's corner; it does not grow with the rectangle, unlike
    // the inner frame of the border mark.
    const sf::FloatRect frame(rect.left + 4.f, rect.top + 5.f, 10.f, 8.f);
    drawFrame(target, frame,
              on ? kivaColour("inspector.kind.label_mark_on") : kivaColour("inspector.kind.label_mark_off"));
    // A single diagonal, from the frame's lower left to its upper right.
    if (on)
        drawLine(target, {frame.left, frame.top + frame.height}, {frame.left + frame.width, frame.top},
                 kivaColour("inspector.kind.label_mark_cross"));
    const sf::Color letter = kivaColour("inspector.kind.label_mark_letter");
    // The stem covers x 15 to 17 and the bar 12.5 to 19.5, so both are centred on 16. They come
    // last because the bar overlaps the frame, which ends at 14.
    drawRect(target, {rect.left + 15.f, rect.top + 6.f, 2.f, 10.f}, letter, sf::Color::Transparent);
    drawRect(target, {rect.left + 12.5f, rect.top + 6.f, 7.f, 2.f}, letter, sf::Color::Transparent);
}

// A disabled button differs only in its colours, so refusing the press is up to the caller.
void drawMoveArrowButton(sf::RenderTarget& target, const sf::FloatRect& rect, bool up, bool enabled) {
    drawOutlinedRect(
        target, rect, enabled ? kivaColour("inspector.kind.arrow_fill") : kivaColour("inspector.kind.arrow_off_fill"),
        enabled ? kivaColour("inspector.kind.arrow_outline") : kivaColour("inspector.kind.arrow_off_outline"));
    const float cx = rect.left + rect.width / 2.f, cy = rect.top + rect.height / 2.f;
    // Y grows downwards, so the tip of an up arrow has the smaller value. In an 18 px button at
    // top 0 the centre is 9, which puts the tip at 5.5 and the base at 12.5.
    const float tip = up ? cy - 3.5f : cy + 3.5f, base = up ? cy + 3.5f : cy - 3.5f;
    sf::ConvexShape triangle(3);
    triangle.setPoint(0, {cx - 4.5f, base});
    triangle.setPoint(1, {cx + 4.5f, base});
    triangle.setPoint(2, {cx, tip});
    triangle.setFillColor(enabled ? kivaColour("inspector.kind.arrow_glyph")
                                  : kivaColour("inspector.kind.arrow_off_glyph"));
    target.draw(triangle);
}

void drawNegateToggleButton(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& rect,
                            bool negated) {
    drawMarkBox(target, rect, negated);
    // Without a text function the box is still painted, so its fill and outline alone show the
    // state.
    if (drawText)
        drawText(negated ? "!=" : "=", rect.left + 3.f, rect.top + 4.f, 11, kivaColour("inspector.kind.negate_text"),
                 nullptr);
}

KivaOffsetPairLayout layoutOffsetPairRow(float x, float width) {
    // The column is split around an 8 px gap and held at 0 for very narrow columns. A width of 200
    // gives halves of 96, with boxes at x + 18 and x + 122, each 78 wide, the second ending
    // exactly at x + 200.
    const float half = std::max((width - 8.f) / 2.f, 0.f);
    KivaOffsetPairLayout l;
    l.firstLabelX = x;
    l.firstBoxX = x + 18.f;
    l.secondLabelX = x + half + 8.f;
    l.secondBoxX = x + half + 26.f;
    // The 24 px minimum takes over below a width of 92; the boxes then reach past the column's
    // end.
    l.boxWidth = std::max(half - 18.f, 24.f);
    return l;
}

KivaEditModeLayout layoutEditModeRow(float x, float width) {
    KivaEditModeLayout l;
    l.firstX = x;
    l.firstWidth = 36.f;
    // The 42 is the 36 px first part plus a 6 px gap. A width of 200 leaves 158 for the rest, and
    // one under 42 leaves 0.
    l.restX = x + 42.f;
    l.restWidth = std::max(width - 42.f, 0.f);
    return l;
}

std::string entityValueEditModeLabel(int mode) {
    if (mode == 1) return tr("ui.editor.zones.field.entity_value_edit_mode.dropdown", "dropdown");
    if (mode == 2) return tr("ui.editor.zones.field.entity_value_edit_mode.reference", "reference");
    // Reached by 0 and by any number outside the known modes, so a bad stored value still gets a
    // name.
    return tr("ui.editor.zones.field.entity_value_edit_mode.manual", "manual input");
}

// Unknown numbers read as a button: 7 gives the same word as 0.
std::string toggleDisplayLabel(int display) {
    if (display == 1) return tr("ui.editor.zones.field.button_on_off_display.checkbox", "checkbox");
    if (display == 2) return tr("ui.editor.zones.field.button_on_off_display.radio", "radio");
    return tr("ui.editor.zones.field.button_on_off_display.button", "button");
}

// Only 1 and 2 are tested, so 0 and values such as -1 read as the check mark.
std::string checkboxMarkLabel(int mark) {
    if (mark == 1) return tr("ui.editor.zones.field.button_on_off_checkbox_mark.cross", "cross");
    if (mark == 2) return tr("ui.editor.zones.field.button_on_off_checkbox_mark.empty", "empty");
    return tr("ui.editor.zones.field.button_on_off_checkbox_mark.check", "check");
}

std::string entityValueLayoutLabel(int layout) {
    if (layout == 1) return tr("ui.editor.zones.field.entity_value_layout.two_lines", "two_lines");
    if (layout == 2) return tr("ui.editor.zones.field.entity_value_layout.columns", "columns");
    return tr("ui.editor.zones.field.entity_value_layout.one_line", "one_line");
}
