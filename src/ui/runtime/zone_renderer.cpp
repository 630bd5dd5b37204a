/*
 * Draws a single interface zone and answers the questions its drawing raises: background colour,
 * graphic, border, label and whether the pointer is on it. fillZoneRendererRows puts draw
 * functions into a table indexed by zone kind. drawZone checks the target and the visibility,
 * paints the zone's graphic, then calls the draw entry found in that table, so the kind's own
 * content lands on top. State comes in through the draw context, whose runtime, fonts and
 * providers may be absent; the code then falls back to a simpler result.
 */
#include "ui/runtime/zone_renderer.hpp"

#include <algorithm>
#include <charconv>

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "base/text_util.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/layout_zone_panel.hpp"
#include "ui/runtime/tabs/tab_host_draw.hpp"
#include "ui/runtime/zone_action.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "ui/runtime/zone_text.hpp"
#include "widgets/colour_alpha.hpp"
#include "widgets/fonts.hpp"
#include "widgets/graphic_draw.hpp"
#include "widgets/widget_text.hpp"

namespace {
// Takes ints so that callers can pass plain literals; a value outside 0 to 255 would wrap in the
// cast, 256 becoming 0.
sf::Color rgb(int r, int g, int b) {
    return sf::Color(static_cast<sf::Uint8>(r), static_cast<sf::Uint8>(g), static_cast<sf::Uint8>(b));
}

// The plain background alpha of a zone colour in this window.
int plainAlpha(const KivaUiWindowDefinition& window) { return window.transparent ? windowOpacity(window, 235) : 220; }

// The default colour counts only when the zone sets no text colour of its own, and it is then
// drawn at full alpha. An empty label draws nothing.
void drawLabel(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
               const sf::FloatRect& rect, sf::Color defaultColour) {
    const std::string& text = zoneLabelText(zone);
    if (text.empty()) return;
    KivaTextStyle style = textStyleFromZone(zone);
    if (!zone.text_color.set) {
        style.color = KivaUiColor{defaultColour.r, defaultColour.g, defaultColour.b, true, 255};
        style.alpha = 255;
    }
    drawZoneText(ctx, window, zone, rect, text, style);
}

// Copies the zone's own look into a state style, the form drawButtonFace takes, so a button
// without separate states can use the same drawing code.
KivaUiStateStyle buttonStyleOfZone(const KivaUiZoneDefinition& zone) {
    KivaUiStateStyle s;
    s.label = zone.label;
    s.label_texts = zone.label_texts;
    s.font_px = zone.font_px;
    s.text_color = zone.text_color;
    s.text_bold = zone.text_bold;
    s.text_italic = zone.text_italic;
    s.text_underline = zone.text_underline;
    s.align = zone.align;
    s.font_id = zone.font_id;
    s.graphic = zone.graphic;
    s.bg_color = zone.bg_color;
    return s;
}

// Asks buttonState first and flagProvider second, the latter by entity_id or, when that is empty,
// by system_name. With neither present known becomes false, and the returned false then says
// nothing about the toggle.
bool toggleOn(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
              bool& known) {
    known = true;
    if (ctx.buttonState) return ctx.buttonState(window, zone);
    if (ctx.flagProvider) return ctx.flagProvider(zone.entity_id.empty() ? zone.system_name : zone.entity_id);
    known = false;
    return false;
}

// Restores the interface language on leaving, however the drawing ends.
struct KivaUiLanguageScope {
    // Read before the constructor body runs, so it holds the language from before the switch.
    int saved = getUiLanguage();
    bool switched = false;
    explicit KivaUiLanguageScope(const std::optional<int>& language) {
        // Without an override switched stays false, and the destructor leaves the language alone.
        if (!language) return;
        setUiLanguage(*language);
        switched = true;
    }
    ~KivaUiLanguageScope() {
        if (switched) setUiLanguage(saved);
    }
    // A copy would restore the language a second time when it is destroyed, perhaps in the middle
    // of another scope.
    KivaUiLanguageScope(const KivaUiLanguageScope&) = delete;
    KivaUiLanguageScope& operator=(const KivaUiLanguageScope&) = delete;
};

using Draw = KivaUiZoneKindDrawFn;

void drawTitle(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
               const sf::FloatRect& rect) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    // The title's fill is 5 more opaque than the window, capped at 255: 200 gives 205 and 253
    // gives 255.
    if (zone.bg_color.set)
        drawRect(*target, rect, withAlpha(zone.bg_color, std::min(windowOpacity(window, 235) + 5, 255)),
                 sf::Color::Transparent);
    drawLabel(ctx, window, zone, rect, rgb(230, 225, 210));
}

void drawPlainButton(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                     const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    drawButtonFace(ctx, buttonStyleOfZone(zone), zone, window, rect);
}

void drawLabelZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                   const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    drawZoneFrame(ctx, rect, zone, window, rgb(100, 110, 130));
    drawLabel(ctx, window, zone, rect, rgb(150, 160, 175));
}

// The map kinds draw through the context's map drawers, else a frame.
Draw mapDrawer(std::function<void(const sf::FloatRect&)> KivaUiGameDrawContext::*drawer) {
    // The lambda keeps the member pointer, not a drawer, and looks the drawer up in the context at
    // each draw. One table row thus serves contexts with and without a map drawer.
    return [drawer](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                    const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance*,
                    const std::string&) {
        if (ctx.*drawer)
            (ctx.*drawer)(rect);
        else
            drawZoneFrame(ctx, rect, zone, window, rgb(80, 90, 110));
    };
}

void drawEntityValueKind(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                         const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    drawZoneFrame(ctx, rect, zone, window, rgb(100, 110, 130));
    // Opened after the frame and closed at the end of the function, so the override covers just
    // the value's text.
    const KivaUiLanguageScope language(ctx.languageOverride);
    drawEntityValueZone(ctx, window, zone, rect);
}

void drawInterfaceLayoutKind(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                             const sf::FloatRect& rect) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    const sf::Font* font =
        ctx.fonts ? fontByNameStr(*ctx.fonts, zone.font_id.empty() ? "default" : zone.font_id) : nullptr;
    // The game's text function draws on the window; a cached image needs its own.
    KivaDrawTextFn text = ctx.drawText;
    if (ctx.drawingIntoCache && ctx.fonts)
        text = [target, fonts = ctx.fonts](std::string_view s, float x, float y, unsigned size, sf::Color colour,
                                           const char* fontName) {
            drawTextRun(*target, fontByName(*fonts, fontName), {}, s, x, y, size, colour);
        };
    // Without a runtime there is no live state to show, so the preview drawer is used.
    if (ctx.runtime)
        drawInterfaceLayoutZone(*ctx.runtime, *target, text, font, zone, rect);
    else
        drawInterfaceLayoutZonePreview(*target, text, font, zone, rect);
}

// Kinds with nothing of their own: a frame and the label.
void drawPlainZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                   const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    drawZoneFrame(ctx, rect, zone, window, rgb(120, 130, 150));
    drawLabel(ctx, window, zone, rect, rgb(220, 225, 235));
}

// A drawer that needs neither the shown item nor the zone key.
Draw plain(void (*fn)(const KivaUiGameDrawContext&, const KivaUiWindowDefinition&, const KivaUiZoneDefinition&,
                      const sf::FloatRect&)) {
    // Wraps a four-argument drawer in the table's six-argument signature and drops the item and
    // the zone key.
    return
        [fn](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
             const sf::FloatRect& rect, const KivaItemInstance*, const std::string&) { fn(ctx, window, zone, rect); };
}

void fillDraw(KivaUiZoneKindTable& table, KivaUiZoneKind kind, Draw draw) {
    KivaUiZoneKindRow row;
    row.draw = std::move(draw);
    (void)fillZoneKindRow(table, kind, "runtime", std::move(row));
}

// A map kind draws through its drawer, which the context's map digest folds whole.
void fillMapRow(KivaUiZoneKindTable& table, KivaUiZoneKind kind,
                std::function<void(const sf::FloatRect&)> KivaUiGameDrawContext::*drawer) {
    KivaUiZoneKindRow row;
    row.draw = mapDrawer(drawer);
    // Yields 0 when the context has no mapDigest, so in such a context the digest never changes.
    row.digest = [](const KivaUiRuntime&, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition&,
                    const KivaUiZoneDefinition&) { return ctx.mapDigest ? ctx.mapDigest() : std::uint64_t{0}; };
    row.digestWhole = true;
    (void)fillZoneKindRow(table, kind, "runtime", std::move(row));
}
}  // namespace

// Registers this file's draw entries, then marks the kinds that take a hover fill. The two sets
// differ: text_line, number, button_on_off and button_enum get just the hover mark here, while
// title, tabs, item_slot, the maps and interface_layout get a drawer without it.
void fillZoneRendererRows(KivaUiZoneKindTable& table) {
    using K = KivaUiZoneKind;
    fillDraw(table, K::title, plain(drawTitle));
    fillDraw(table, K::button, plain(drawPlainButton));
    fillDraw(table, K::value_change_step, plain(drawPlainButton));
    fillDraw(table, K::label, plain(drawLabelZone));
    fillMapRow(table, K::minimap, &KivaUiGameDrawContext::drawMinimap);
    fillMapRow(table, K::full_map, &KivaUiGameDrawContext::drawFullMap);
    fillDraw(table, K::entity_value, plain(drawEntityValueKind));
    fillDraw(table, K::interface_layout,
             [](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition&, const KivaUiZoneDefinition& zone,
                const sf::FloatRect& rect, const KivaItemInstance*,
                const std::string&) { drawInterfaceLayoutKind(ctx, zone, rect); });
    fillDraw(table, K::tabs, plain(drawTabHostZone));
    fillDraw(table, K::game_param, plain(drawPlainZone));
    fillDraw(table, K::item_slot, plain(drawPlainZone));
    for (const K kind : {K::button, K::text_line, K::number, K::label, K::game_param, K::value_change_step,
                         K::button_on_off, K::entity_value, K::button_enum})
        table.rows[static_cast<std::size_t>(kind)].hoverFill = true;
}

// Returns a reference that may point into the zone, so a caller must not keep it longer than the
// zone lives.
const std::string& zoneLabelText(const KivaUiZoneDefinition& zone) {
    const std::string& localized = localizedText(zone.label_texts);
    return localized.empty() ? zone.label : localized;
}

// Off gives 0, which is fully transparent. On gives the same alpha as plainAlpha, so both must
// change together.
int zoneFillAlpha(const KivaUiWindowDefinition& window, bool on) {
    if (!on) return 0;
    return window.transparent ? windowOpacity(window, 235) : 220;
}

// Tests the rectangle first and asks about overlapping zones only after that. Without a runtime
// being inside the rectangle is enough; otherwise a valid hit target in the context decides, and
// failing that a topmost test is made for this point.
bool isZoneUnderPointer(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                        const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    if (!ctx.pointerKnown) return false;
    const float x = ctx.pointerX, y = ctx.pointerY;
    // Min and max put the edges in order when the width or height is negative. The test below
    // leaves out the right and bottom edges: left 10 and width 20 cover 10 up to but not including
    // 30, so two zones sharing an edge never both match.
    const float x0 = std::min(rect.left, rect.left + rect.width), x1 = std::max(rect.left, rect.left + rect.width);
    const float y0 = std::min(rect.top, rect.top + rect.height), y1 = std::max(rect.top, rect.top + rect.height);
    if (!(x >= x0 && x < x1 && y >= y0 && y < y1)) return false;
    if (!ctx.runtime) return true;
    if (ctx.hitTargetValid) return hitTargetIsZone(ctx.hitTarget, window.system_name, zone.system_name);
    return isZoneTopmostInRect(*ctx.runtime, window.system_name, zone.system_name, x, y, rect, ctx.pointerEnv);
}

// Picks the first colour that applies: pressed, hover, the caller's override, then the zone's own
// background. Transparent stands for "nothing chosen yet" and is also the result when none
// applies.
sf::Color zoneBackgroundColor(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                              const sf::FloatRect& rect, const KivaUiWindowDefinition& window,
                              std::optional<KivaUiColor> override) {
    sf::Color result = sf::Color::Transparent;
    // The kind's hover mark and the busy flag come first, which spares the pointer test for zones
    // that cannot light up.
    if (zoneKindRow(drawContextZoneKinds(ctx), zone.kind).hoverFill && !ctx.interfaceBusy &&
        isZoneUnderPointer(ctx, window, zone, rect)) {
        int alpha = 220;
        // In a transparent window the fill follows the opacity: 0 or less gives 180, 100 stays 100
        // and 300 is cut to 255.
        if (window.transparent) alpha = window.opacity <= 0 ? 180 : std::min(window.opacity, 255);
        // A pressed zone without a pressed colour falls through to its hover colour.
        if (ctx.pointerPressed && zone.pressed_bg.set)
            result = withAlpha(zone.pressed_bg, alpha);
        else if (zone.hover_bg.set)
            result = withAlpha(zone.hover_bg, alpha);
    }
    // Also reached while the pointer is on the zone, if neither a pressed nor a hover colour was
    // applied.
    if (result == sf::Color::Transparent && override && override->set)
        result = withAlpha(*override, plainAlpha(window));
    if (result == sf::Color::Transparent && zone.bg_color.set) result = withAlpha(zone.bg_color, plainAlpha(window));
    return result;
}

std::string zoneGraphicSpec(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                            const KivaUiZoneDefinition& zone) {
    if (zone.kind == KivaUiZoneKind::button_on_off) {
        bool known = false;
        const bool on = toggleOn(ctx, window, zone, known);
        // With no provider to tell on from off, neither state's graphic is right, so the zone's
        // plain one is used.
        if (!known) return zone.graphic;
        return on ? zone.on.style.graphic : zone.off.style.graphic;
    }
    // An empty spec makes drawZone skip its own picture, leaving a graphic zone tied to an entity
    // to its kind's draw entry.
    if (zone.kind == KivaUiZoneKind::graphic && !zone.entity_id.empty()) return {};
    return zone.graphic;
}

// Forced borders win over the zone's own setting. The border_without_graphic rule needs a runtime;
// without one the border stays visible even if the zone has a graphic.
bool zoneBorderVisible(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                       const KivaUiZoneDefinition& zone) {
    if (ctx.bordersForced) return true;
    if (!zone.show_borders) return false;
    if (ctx.runtime && zone.border_without_graphic) return !zoneGraphicDrawn(ctx, window, zone);
    return true;
}

// Returns the number after the prefix, or -1 when the prefix differs or no number can be read. For
// "slot_12" and "slot_" the part parsed is "12".
int parseIndexSuffix(std::string_view name, std::string_view prefix) {
    if (name.size() < prefix.size() || name.substr(0, prefix.size()) != prefix) return -1;
    std::int32_t value = 0;
    return readLeadingInt32(name.substr(prefix.size()), value, kCSpace, true) ? value : -1;
}

int rotateFigureDirection(KivaUiZoneDefinition& zone, int step) {
    // In C++ the remainder of a negative number is negative, so 8 is added and the remainder taken
    // again: a stored -3 becomes 5.
    const int dir = ((zone.graphic_figure_dir % 8) + 8) % 8;
    // Reducing step first keeps the sum small for a huge step. From direction 0 a step of -1 gives
    // -1, then 7.
    zone.graphic_figure_dir = (((dir + step % 8) % 8) + 8) % 8;
    return zone.graphic_figure_dir;
}

void drawZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
              const sf::FloatRect& rect, const KivaItemInstance* item, const std::string& zoneKey) {
    if (!ctx.window) return;
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    // Visibility can depend on the shown item, so the item goes into the condition context.
    // drawHiddenZones overrides a negative answer.
    if (!isZoneVisible(zone, drawConditionContext(ctx, window, item)) && !ctx.drawHiddenZones) return;
    // The user's graphics switch counts only with a runtime; without one the graphic is drawn
    // regardless.
    if (ctx.textureStore && (!ctx.runtime || areUiGraphicsEnabled())) {
        const std::string spec = zoneGraphicSpec(ctx, window, zone);
        if (!spec.empty())
            // Clipped to the zone: a larger or offset picture keeps off its neighbours.
            drawGraphic(*target, spec, rect, ctx.textureStore, rect, 0.f, 255, std::nullopt, std::nullopt);
    }
    // A kind whose row has no draw entry shows its graphic and nothing more.
    if (const KivaUiZoneKindDrawFn& draw = zoneKindRow(drawContextZoneKinds(ctx), zone.kind).draw)
        draw(ctx, window, zone, rect, item, zoneKey);
}
