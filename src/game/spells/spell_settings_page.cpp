/*
 * Lays out and draws the spell panel settings page, and stores the three percent values edited on
 * it. A draw starts with the zone entry, which records the zone's rectangle in the runtime and
 * hands the inset content area to the page. The page takes its text style from the zone, computes
 * a fresh layout from content, font, text size and panel count, then draws row by row from that
 * layout. Values come from three places: the active panel of the hud, the buff panel settings, and
 * the page state in the runtime that holds the edited field, the open list and the colour dialogs.
 * Nothing in the layout is kept between frames, so the rectangles are valid only for the inputs
 * they were computed from.
 */
#include "game/spells/spell_settings_page.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_model.hpp"
#include "game/spells/spell_settings_input.hpp"
#include "ui/model/zone_definition.hpp"
#include "widgets/color_picker.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/fonts.hpp"
#include "widgets/list_box.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/text_field.hpp"
#include "widgets/text_field_view.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Row tops below the content's top edge.
constexpr float kToggleRowY[5] = {8.f, 32.f, 56.f, 80.f, 104.f};
// These offsets count from the content's top edge, like the toggle rows above. The layout turns
// them into absolute positions y0 to y8, so moving a row means changing its number here and
// checking the distance to its neighbours.
constexpr float kOpacityRowY = 156.f;
constexpr float kBackgroundRowY = 180.f;
constexpr float kFontRowY = 206.f;
constexpr float kStyleRowY = 232.f;
constexpr float kPanelRowY = 262.f;
constexpr float kBuffOpacityRowY = 290.f;
constexpr float kBuffIconOpacityRowY = 314.f;
constexpr float kTimerTextRowY = 338.f;
constexpr float kPlacementRowY = 362.f;

// The ellipsis character as its three UTF-8 bytes, so the literal does not depend on the source
// file's encoding.
constexpr const char* kEllipsis = "\xE2\x80\xA6";

// Without a font each width is 0: labels get empty rectangles and the controls placed after them
// move left, but the layout still completes.
float textWidth(std::string_view text, unsigned size, const sf::Font* font) {
    return font ? measureTextWidth(text, size, font) : 0.f;
}

// Right-aligned, 60 wide and 4 in from the content's right edge. With content left 100 and width
// 300 the button spans 336 to 396. rowY is an offset from the content's top, unlike the absolute
// rowY that layoutOpacityRow takes.
sf::FloatRect toggleRect(const sf::FloatRect& content, float rowY) {
    return {content.left + content.width - 4.f - 60.f, content.top + rowY, 60.f, 18.f};
}

// The label carries the current count and the limit, so its width changes with the number of
// panels. Without a hud it counts one panel.
std::string panelCountText(const KivaSpellHud* hud) {
    const int n = hud ? static_cast<int>(hud->panels.size()) : 1;
    return tr("game.spellbook.set.add_panel", "Add") + " " + std::to_string(n) + "/" +
           std::to_string(spellPanelLimit());
}

// Both rows flow from the left: the label is measured first and its control starts 4 after it.
// Reads y1 and y2, which must be set before the call.
void layoutBackgroundAndFontRows(KivaSpellSettingsLayout& l, float L, float R, float W, unsigned size,
                                 const sf::Font* font) {
    const std::string bg = tr("game.spellbook.set.bg_color", "Background");
    const float sx = L + textWidth(bg, size, font) + 4.f;
    // The swatch is 100 wide where that fits, otherwise it takes what is left up to R, but at
    // least 40. With L = 0, R = 200 and a label 120 wide, sx is 124; 224 passes R, so the swatch
    // becomes 76 wide.
    const float sw = sx + 100.f > R ? std::max(R - sx, 40.f) : 100.f;
    l.backgroundSwatch = formRowRect(sx, l.y1, sw);
    l.backgroundText = fitLabelToWidth(bg, font, size, std::max(sx - 4.f - L, 0.f));
    l.backgroundLabel = formRowRect(L, l.y1, textWidth(l.backgroundText, size, font));

    // The label may use at most 55% of the row, so a long translation is shortened before it can
    // squeeze out the selector, which gets the rest and at least 48.
    l.fontText = fitLabelToWidth(tr("game.spellbook.set.hotkey_font", "Hotkey label font"), font, size, 0.55f * W);
    l.fontLabel = formRowRect(L, l.y2, textWidth(l.fontText, size, font));
    const float fx = L + l.fontLabel.width + 4.f;
    l.fontSelector = formRowRect(fx, l.y2, std::max(R - fx, 48.f));
}

// Reads y3 and y4, which must already be set. The size selector, the three style buttons and the
// colour button get their places from shared helpers that all start from the same L and row top.
void layoutStyleAndPanelRows(KivaSpellSettingsLayout& l, float L, float R, unsigned size, const sf::Font* font,
                             const KivaSpellHud* hud) {
    l.fontSizeSelector = formButtonRect(L, l.y3);
    for (int n = 0; n < 3; ++n) l.styleButtons[n] = smallButtonRect(L, l.y3, n);
    l.colorButton = fourthSmallButtonRect(L, l.y3);

    // The panel row is a chain: each control starts 6 after the end of the one before, and both
    // buttons are their text plus 20 wide. When the count gains a digit, the add button widens and
    // everything to its right shifts, so the rectangles have to be computed again after a panel is
    // added or removed.
    l.addText = panelCountText(hud);
    l.addButton = formRowRect(L, l.y4, textWidth(l.addText, size, font) + 20.f);
    const float rx = l.addButton.left + l.addButton.width + 6.f;
    l.removeButton =
        formRowRect(rx, l.y4, textWidth(tr("game.spellbook.set.remove_panel", "Remove"), size, font) + 20.f);
    const float px = l.removeButton.left + l.removeButton.width + 6.f;
    l.panelSelector = formRowRect(px, l.y4, std::max(R - px, 48.f));
}

// The selector's room is reserved first and the label gets the remainder, so a long label is cut
// rather than the selected value. Measuring both choices keeps the row from jumping when the
// selection changes.
void layoutPlacementRow(KivaSpellSettingsLayout& l, float L, float R, float W, unsigned size, const sf::Font* font) {
    const float widest = std::max(textWidth(tr("game.spellbook.set.place_game", "игровая область"), 12, font),
                                  textWidth(tr("game.spellbook.set.place_window", "пропорционально окну"), 12, font));
    // With W = 300 and the wider choice measuring 130, sw is 158 and the label may take 134. The
    // selector then starts 4 after the label and runs to R, which leaves it at least 162.
    const float sw = std::max(80.f, widest + 28.f);
    l.placementText =
        fitLabelToWidth(tr("game.spellbook.set.place", "Масштабирование"), font, size, std::max(W - 8.f - sw, 0.f));
    l.placementLabel = {L, l.y8, textWidth(l.placementText, size, font), 20.f};
    const float sx = L + l.placementLabel.width + 4.f;
    l.placementSelector = {sx, l.y8, std::max(R - sx, 48.f), 20.f};
}

sf::Color pageColour(KivaColourName name) { return kivaColour(name); }

void drawToggleRow(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& content, float rowY,
                   std::string_view label, bool on, const KivaSpellSettingsStyle& style) {
    (void)drawOnOffToggleRow(drawText, target, content, content.top + rowY, label, on, style.textSize,
                             style.fontId.c_str(), style.textColour, pageColour("spell_settings.on_text"),
                             pageColour("spell_settings.off_text"));
}

// enabled changes only the colours; whether a press on the button has an effect is not decided
// here.
void drawPageButton(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& rect,
                    std::string_view text, bool enabled, const KivaSpellSettingsStyle& style) {
    if (enabled)
        drawOutlinedRect(target, rect, pageColour("spell_settings.button_fill"),
                         pageColour("spell_settings.button_outline"));
    else
        drawOutlinedRect(target, rect, pageColour("spell_settings.button_off_fill"),
                         pageColour("spell_settings.button_off_outline"));
    drawCenteredLabel(target, drawText, rect, text, style.textSize, style.font, style.fontId.c_str(),
                      enabled ? style.textColour : pageColour("spell_settings.off_text"));
}

// The row's field is looked up by id. An unknown id still gets its label and both step buttons,
// but no value box. The field whose id equals editedValueField is drawn as focused, and the shared
// caret clock supplies its time.
void drawSettingsValueRow(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const KivaSettingsValueRow& row,
                          KivaSpellHudRuntime& runtime, int fieldId, const KivaSpellSettingsStyle& style) {
    drawText(row.text, row.label.left, row.label.top + 2.f, style.textSize, style.textColour, style.fontId.c_str());
    drawPageButton(target, drawText, row.minus, "-", true, style);
    drawPageButton(target, drawText, row.plus, "+", true, style);
    KivaTextField* field = settingsValueField(runtime, fieldId);
    if (!field) return;
    drawTextField(*field, target, row.field, runtime.settingsPage.editedValueField == fieldId, 12, style.font, drawText,
                  runtime.settingsPage.caretClock.elapsedSeconds(), true, "", style.textColour);
}

KivaUiColor uiColour(const KivaRgb& rgb) { return KivaUiColor{rgb[0], rgb[1], rgb[2], true, 255}; }

void drawBackgroundAndFontRows(KivaSpellHudRuntime& runtime, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                               const KivaSpellSettingsLayout& l, const KivaSpellPanel& panel,
                               const KivaSpellSettingsStyle& style) {
    const char* fontId = style.fontId.c_str();
    drawText(l.backgroundText, l.backgroundLabel.left, l.y1 + 2.f, style.textSize, style.textColour, fontId);
    drawColorSwatch(target, l.backgroundSwatch, uiColour(panel.background), true,
                    runtime.settingsPage.backgroundPicker.open);

    drawText(l.fontText, l.fontLabel.left, l.y2 + 2.f, style.textSize, style.textColour, fontId);
    // One list serves all four selectors of the page. dropdownKind tells whose it is: 1 the font,
    // 2 the font size, 3 the panel, 4 the placement. A selector looks open only when the list is
    // open and the kind is its own, so both have to be tested.
    const bool listOpen = runtime.settingsPage.settingsList.open;
    drawComboBox(target, drawText, style.font, l.fontSelector, fontLabelOf(panel.hotkeyFontId), true,
                 listOpen && runtime.settingsPage.dropdownKind == 1);
}

void drawStyleAndPanelRows(KivaSpellHudRuntime& runtime, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                           const KivaSpellSettingsLayout& l, const KivaSpellHud& hud,
                           const KivaSpellSettingsStyle& style) {
    // hud.active has to be a valid index into hud.panels whenever the page is drawn.
    const KivaSpellPanel& panel = hud.panels[static_cast<std::size_t>(hud.active)];
    const bool listOpen = runtime.settingsPage.settingsList.open;
    // A stored size of 0 stands for the default and is shown as 14; the check below shows a
    // negative size as 14 too.
    const int px = panel.hotkeyFontPx == 0 ? 14 : panel.hotkeyFontPx;
    drawComboBox(target, drawText, style.font, l.fontSizeSelector,
                 fontSizePresetLabel(px > 0 ? static_cast<unsigned>(px) : 14u), true,
                 listOpen && runtime.settingsPage.dropdownKind == 2);
    drawStyleToggleButton(target, style.font, drawText, l.styleButtons[0], "B", panel.hotkeyBold, true, false, false);
    drawStyleToggleButton(target, style.font, drawText, l.styleButtons[1], "I", panel.hotkeyItalic, false, true, false);
    drawStyleToggleButton(target, style.font, drawText, l.styleButtons[2], "U", panel.hotkeyUnderline, false, false,
                          true);
    drawSmallColorSwatch(target, l.colorButton, uiColour(panel.hotkeyColour),
                         runtime.settingsPage.hotkeyColorPicker.open);

    // Adding looks available while the count is below the limit, removing only while more than one
    // panel exists, because the page needs an active panel to show.
    const int count = static_cast<int>(hud.panels.size());
    drawPageButton(target, drawText, l.addButton, l.addText, count < spellPanelLimit(), style);
    drawPageButton(target, drawText, l.removeButton, tr("game.spellbook.set.remove_panel", "Remove"), count > 1, style);
    const auto active = static_cast<std::size_t>(hud.active);
    // The item texts are a list of their own, apart from hud.panels, so the index is checked
    // against that list's size before use.
    const std::string shown = active < runtime.settingsPage.panelItemTexts.size()
                                  ? runtime.settingsPage.panelItemTexts[active]
                                  : tr("game.spellbook.set.panel", "Panel") + " 1";
    drawComboBox(target, drawText, style.font, l.panelSelector, shown, true,
                 listOpen && runtime.settingsPage.dropdownKind == 3);
}

}  // namespace

// Reads back what storeSettingsZoneRect wrote. The four floats are left, top, width and height,
// and the two functions must agree on that order.
sf::FloatRect settingsZoneRectOf(const KivaSpellHudRuntime& runtime) {
    const float* r = runtime.settingsZoneRect;
    return {r[0], r[1], r[2], r[3]};
}

void storeSettingsZoneRect(KivaSpellHudRuntime& runtime, const sf::FloatRect& zoneRect) {
    runtime.settingsZoneRect[0] = zoneRect.left;
    runtime.settingsZoneRect[1] = zoneRect.top;
    runtime.settingsZoneRect[2] = zoneRect.width;
    runtime.settingsZoneRect[3] = zoneRect.height;
}

// A margin of 8 on each side. The size never drops below 8, so a tiny zone cannot give the layout
// a zero or negative width.
sf::FloatRect spellSettingsContentRect(const sf::FloatRect& zoneRect) {
    return {zoneRect.left + 8.f, zoneRect.top + 8.f, std::max(zoneRect.width - 16.f, 8.f),
            std::max(zoneRect.height - 16.f, 8.f)};
}

// The zone's own values win where they are set: a font size above 0, a non-empty font id, a text
// colour marked as set. Otherwise the size is 12, the font id keeps the style's initial value and
// the colour comes from the colour table. A zone colour is used fully opaque, since only its three
// channels are passed on.
KivaSpellSettingsStyle spellSettingsStyle(const KivaUiZoneDefinition& zone, const sf::Font* font) {
    KivaSpellSettingsStyle style;
    style.textSize = zone.font_px > 0 ? static_cast<unsigned>(zone.font_px) : 12u;
    if (!zone.font_id.empty()) style.fontId = zone.font_id;
    if (zone.text_color.set)
        style.textColour = sf::Color(zone.text_color.r, zone.text_color.g, zone.text_color.b);
    else
        style.textColour = pageColour("spell_settings.text");
    style.font = font;
    return style;
}

// Cuts whole characters off the end until the text plus an ellipsis fits. Without a font, or with
// a width of 0 or less, the text comes back uncut. Half a pixel of tolerance keeps a label from
// being cut by rounding when the width was measured from the same text.
std::string fitLabelToWidth(std::string_view text, const sf::Font* font, unsigned textSize, float width) {
    std::string out(text);
    if (!font || width <= 0.f) return out;
    if (measureTextWidth(out, textSize, font) <= width + 0.5f) return out;
    while (out.size() > 1 && measureTextWidth(out + kEllipsis, textSize, font) > width + 0.5f) {
        // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so a character is
        // never split. Four Cyrillic letters take 8 bytes: cut starts at 7, a continuation byte,
        // moves to 6, and erasing from there leaves three whole letters.
        std::size_t cut = out.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        if (cut == 0) break;  // one character left
        out.erase(cut);
    }
    // The first character is always kept, so in a very narrow space the result can still be wider
    // than asked.
    return out + kEllipsis;
}

// Placed from the right edge inwards, so the buttons and fields of all value rows line up whatever
// their labels say. With left = 104 and right = 296, plus starts at 278, the field at 234 and
// minus at 212, which leaves the label 212 - 4 - 104 = 104. rowY is absolute here.
KivaSettingsValueRow layoutOpacityRow(float rowY, float left, float right, std::string_view labelKey,
                                      std::string_view labelDefault, unsigned textSize, const sf::Font* font) {
    KivaSettingsValueRow row;
    row.plus = {right - 18.f, rowY, 18.f, 20.f};
    row.field = {row.plus.left - 4.f - 40.f, rowY, 40.f, 20.f};
    row.minus = {row.field.left - 4.f - 18.f, rowY, 18.f, 20.f};
    row.text = fitLabelToWidth(tr(labelKey, labelDefault), font, textSize, std::max(row.minus.left - 4.f - left, 0.f));
    row.label = {left, rowY, textWidth(row.text, textSize, font), 20.f};
    return row;
}

// Computes every rectangle of the page without drawing. Positions depend on the measured text, so
// code that tests a press against them must pass the same content, font, text size and hud as the
// draw did. hud may be null; it only affects the panel count in the add button.
KivaSpellSettingsLayout layoutSpellPanelSettings(const sf::FloatRect& content, const sf::Font* font, unsigned textSize,
                                                 const KivaSpellHud* hud) {
    KivaSpellSettingsLayout l;
    const float top = content.top;
    const float L = content.left + 4.f;
    const float R = content.left + content.width - 4.f;
    const float W = std::max(R - L, 8.f);
    for (int i = 0; i < 5; ++i) l.toggles[i] = toggleRect(content, kToggleRowY[i]);
    // The row tops come before the helper calls below, because those helpers read them from l.
    l.y0 = top + kOpacityRowY;
    l.y1 = top + kBackgroundRowY;
    l.y2 = top + kFontRowY;
    l.y3 = top + kStyleRowY;
    l.y4 = top + kPanelRowY;
    l.y5 = top + kBuffOpacityRowY;
    l.y6 = top + kBuffIconOpacityRowY;
    l.y7 = top + kTimerTextRowY;
    l.y8 = top + kPlacementRowY;
    l.panelOpacity = layoutOpacityRow(l.y0, L, R, "game.spellbook.set.opacity", "Opacity %", textSize, font);
    layoutBackgroundAndFontRows(l, L, R, W, textSize, font);
    layoutStyleAndPanelRows(l, L, R, textSize, font, hud);
    l.buffOpacity = layoutOpacityRow(l.y5, L, R, "game.buff_panel.set.opacity", "Buff panel opacity %", textSize, font);
    l.buffIconOpacity =
        layoutOpacityRow(l.y6, L, R, "game.buff_panel.set.icon_opacity", "Buff icon opacity %", textSize, font);
    l.timerTextToggle = toggleRect(content, kTimerTextRowY);
    l.timerText = fitLabelToWidth(tr("game.buff_panel.set.timer_text", "Buff timer numbers"), font, textSize,
                                  std::max(l.timerTextToggle.left - 4.f - L, 0.f));
    l.timerTextLabel = {L, l.y7, textWidth(l.timerText, textSize, font), 20.f};
    layoutPlacementRow(l, L, R, W, textSize, font);
    return l;
}

// Centres by measured width and by the nominal text size as height: text 20 wide at size 12 in a
// 60 by 20 box starts 20 in and 4 down. Text wider than the box starts at its left edge and runs
// out on the right. Without a font the width counts as 0, so the text starts at the middle.
void drawCenteredLabel(sf::RenderTarget&, const KivaDrawTextFn& drawText, const sf::FloatRect& rect,
                       std::string_view text, unsigned textSize, const sf::Font* font, const char* fontId,
                       sf::Color colour) {
    if (!drawText) return;
    const float w = textWidth(text, textSize, font);
    const float x = rect.left + std::max((rect.width - w) / 2.f, 0.f);
    const float y = rect.top + std::max((rect.height - static_cast<float>(textSize)) / 2.f, 0.f);
    drawText(text, x, y, textSize, colour, fontId);
}

void drawSpellPanelSettingsZone(KivaSpellHudRuntime& runtime, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                                const sf::Font* font, const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect,
                                KivaSpellRuntimeContext& context) {
    if (!context.hud || !drawText) return;
    // Marks the page as drawn in a zone and keeps the rectangle, so that code outside the draw can
    // get the same area through settingsZoneRectOf.
    runtime.settingsInZone[0] = runtime.settingsInZone[1] = true;
    storeSettingsZoneRect(runtime, zoneRect);
    drawSpellPanelSettings(runtime, target, drawText, font, zone, spellSettingsContentRect(zoneRect), context);
}

void drawSpellPanelSettings(KivaSpellHudRuntime& runtime, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                            const sf::Font* font, const KivaUiZoneDefinition& zone, const sf::FloatRect& content,
                            KivaSpellRuntimeContext& context) {
    if (!context.hud || !drawText) return;
    KivaSpellHud& hud = *context.hud;
    // The fields follow the stored values only while none is being edited and the list is closed.
    // Refreshing during an edit would overwrite the typed text on the next frame.
    if (runtime.settingsPage.editedValueField == 0 && !runtime.settingsPage.settingsList.open)
        refreshOpacityFields(runtime, context);
    const KivaSpellPanel& panel = activeSpellPanel(hud);
    const KivaSpellSettingsStyle style = spellSettingsStyle(zone, font);
    // The flags, the label pairs below and kToggleRowY are matched by index, so a toggle added or
    // moved in one has to change in all three, and in the loop counts.
    const bool flags[5] = {panel.visible, panel.showHotkeys, panel.showEmpty, panel.panelBorder, panel.cellBorder};
    const char* keys[5][2] = {{"game.spellbook.set.visible", "Show panel"},
                              {"game.spellbook.set.hotkeys", "Show hotkeys"},
                              {"game.spellbook.set.empty", "Show empty cells"},
                              {"game.spellbook.set.panel_border", "Panel border"},
                              {"game.spellbook.set.cell_border", "Cell border"}};
    for (int i = 0; i < 5; ++i)
        drawToggleRow(target, drawText, content, kToggleRowY[i], tr(keys[i][0], keys[i][1]), flags[i], style);

    // Uses the style's text size, so the measured widths match the text drawn below.
    const KivaSpellSettingsLayout l = layoutSpellPanelSettings(content, font, style.textSize, &hud);
    drawSettingsValueRow(target, drawText, l.panelOpacity, runtime, kPanelOpacityField, style);
    drawBackgroundAndFontRows(runtime, target, drawText, l, panel, style);
    drawStyleAndPanelRows(runtime, target, drawText, l, hud, style);
    drawSettingsValueRow(target, drawText, l.buffOpacity, runtime, kBuffOpacityField, style);
    drawSettingsValueRow(target, drawText, l.buffIconOpacity, runtime, kBuffIconOpacityField, style);
    // This switch, like the two buff opacity rows above it, belongs to the buff panel and is not
    // stored per spell panel.
    drawToggleRow(target, drawText, content, kTimerTextRowY, tr("game.buff_panel.set.timer_text", "Buff timer numbers"),
                  getBuffPanelShowTimerText(), style);
    drawText(l.placementText, l.placementLabel.left, l.y8 + 2.f, style.textSize, style.textColour,
             style.fontId.c_str());
    // Only the value 1 means the window choice; any other value shows the game area.
    const std::string current = getHudPlace() == 1 ? tr("game.spellbook.set.place_window", "пропорционально окну")
                                                   : tr("game.spellbook.set.place_game", "игровая область");
    drawComboBox(target, drawText, style.font, l.placementSelector, current, true,
                 runtime.settingsPage.settingsList.open && runtime.settingsPage.dropdownKind == 4);
}

// Maps a field id to the text field inside the runtime, which keeps ownership. Returns null for an
// unknown id, and the callers in this file test for it.
KivaTextField* settingsValueField(KivaSpellHudRuntime& runtime, int fieldId) {
    switch (fieldId) {
        case kPanelOpacityField:
            return &runtime.settingsPage.panelOpacityField;
        case kBuffOpacityField:
            return &runtime.settingsPage.buffOpacityField;
        case kBuffIconOpacityField:
            return &runtime.settingsPage.buffIconOpacityField;
        default:
            return nullptr;
    }
}

// Stores one percent value and writes it back to its field. The panel opacity goes to the active
// spell panel only; the two buff values go to the settings and, when the context has them, to the
// live buff options as well, so the two stay equal.
void applySettingsPercent(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context, int fieldId,
                          long long percent) {
    KivaTextField* field = settingsValueField(runtime, fieldId);
    if (!field) return;
    // Clamped while still a long long, so a huge number cannot overflow the int: 5000000000
    // becomes 100, and 3 becomes 5, stored as 0.05.
    const int clamped = static_cast<int>(std::clamp<long long>(percent, 5, 100));
    const float value = static_cast<float>(clamped) / 100.f;
    if (fieldId == kPanelOpacityField) {
        if (context.hud) activeSpellPanel(*context.hud).opacity = value;
    } else if (fieldId == kBuffOpacityField) {
        setBuffPanelOpacity(value);
        if (context.buffOptions) context.buffOptions->opacity = value;
    } else {
        setBuffPanelIconOpacity(value);
        if (context.buffOptions) context.buffOptions->iconOpacity = value;
    }
    // The field shows the clamped number, so what the player sees after typing 250 is the 100 that
    // was applied.
    setTextFieldText(*field, std::to_string(clamped));
}
