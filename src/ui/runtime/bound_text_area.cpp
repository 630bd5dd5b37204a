/*
 * Feeds a zone's text, font and colour into a text field widget on each call and lets that widget
 * do the wrapping and drawing.
 */
#include "ui/runtime/bound_text_area.hpp"

#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/zone_text.hpp"
#include "widgets/fonts.hpp"
#include "widgets/text_field.hpp"
#include "widgets/text_field_view.hpp"

#include <cmath>

void drawBoundTextArea(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                       const KivaItemInstance* item, const std::string& zoneKey, const std::string& text,
                       std::optional<sf::Color> colour) {
    if (text.empty() || !ctx.window) return;
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    const unsigned size = zone.font_px > 0 ? static_cast<unsigned>(zone.font_px) : 14u;
    const sf::Font* font =
        ctx.fonts ? fontByNameStr(*ctx.fonts, zone.font_id.empty() ? "default" : zone.font_id) : nullptr;
    // Either a font or the text callback is enough to draw; only without both is there nothing to
    // do.
    if (!font && !ctx.drawText) return;
    KivaTextField passing;
    const bool kept = ctx.runtime && !zoneKey.empty();
    KivaTextField& field = kept ? zoneTextField(*ctx.runtime, zoneKey) : passing;
    // An unchanged text skips the setter, so the kept field is not reset on each frame.
    if (field.text != text) setTextFieldText(field, text);
    field.multiline = true;
    field.wrap = true;
    // The item matters only for this fallback colour; a colour passed in replaces it.
    sf::Color shown = colour.value_or(textStyleColor(zoneTextStyleWithRarity(zone, item)));
    // Forces full opacity, even for a translucent colour passed in.
    shown.a = 255;
    field.textColor = shown;
    // Only the origin is rounded to whole pixels; width and height keep their fractions.
    const sf::FloatRect box(std::round(rect.left), std::round(rect.top), rect.width, rect.height);
    const bool focused = kept && isFocusedZoneKey(*ctx.runtime, zoneKey);
    drawTextField(field, *target, box, focused, size, font, ctx.drawText, 0.f, false, {}, sf::Color::Transparent);
}
