// An entity_value zone: a bound value, optionally after the key's shown
// name, on one line, two lines or in two columns, with a placeholder while an
// editable value is empty.
#include <algorithm>

#include "base/language_scope.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "platform/clip.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/surfaces/digest_fold.hpp"
#include "ui/runtime/values/entity_value_text.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "ui/runtime/zone_text.hpp"
#include "ui/runtime/zone_text_edit.hpp"
#include "widgets/styled_text.hpp"

namespace {
// Each field left unset in the block falls back to the zone: a block with font_px 0 in a zone of
// 18 px text gives 18, and an unset alignment takes the zone's.
KivaTextStyle entityValueBlockStyle(const KivaUiTextStyle& block, const KivaUiZoneDefinition& zone, unsigned baseSize,
                                    const std::string& baseFont) {
    KivaTextStyle s =
        makeTextStyle(block.font_px > 0 ? block.font_px : static_cast<int>(baseSize), block.text_color,
                      block.text_color.a, block.text_color.set ? 1 : 0, block.bold, block.italic, block.underline,
                      block.align_set ? block.align : zone.align, block.font_id.empty() ? baseFont : block.font_id);
    return s;
}

// Whether this zone is the one the zone text edit has open.
bool zoneBeingEdited(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                     const KivaUiZoneDefinition& zone) {
    return isZoneTextEditingZone(ctx.zoneTextEdit, window.system_name, zone.system_name);
}

void drawEntityValueText(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, std::string_view text,
                         const KivaTextStyle& style, float x, float lineTop) {
    if (text.empty() || !ctx.window) return;
    if (ctx.fonts) {
        sf::RenderTarget* target = drawContextTarget(ctx);
        if (!target) return;
        // The anchor modulo 3 is the column: 0 left, 1 centre, 2 right. Only the left column uses
        // x, as a distance from the edge of rect; for the others x is ignored.
        const int column = style.anchor % 3;
        const float inset = column == 0 ? x - rect.left : 0.f;
        drawStyledTextLine(*target, *ctx.fonts, rect, text, style, lineTop, inset);
        return;
    }
    if (!ctx.drawText) return;
    ctx.drawText(text, x, lineTop, style.size ? style.size : 14u, textStyleColor(style),
                 style.fontId ? style.fontId : "default");
}

// Null without a font set; textWidth then estimates instead of measuring.
const sf::Font* styleFont(const KivaUiGameDrawContext& ctx, const KivaTextStyle& style) {
    return ctx.fonts ? fontByName(*ctx.fonts, style.fontId ? style.fontId : "default") : nullptr;
}

float textWidth(const KivaUiGameDrawContext& ctx, std::string_view text, const KivaTextStyle& style) {
    const unsigned size = style.size ? style.size : 14u;
    // The estimate is 0.55 of the font size per byte: ten bytes at 14 px come to 77 px.
    if (!ctx.fonts) return 0.55f * static_cast<float>(size) * static_cast<float>(text.size());
    return measureTextWidth(text, size, styleFont(ctx, style));
}

// The style placed from the left at an explicit x, keeping its row.
KivaTextStyle fromLeft(KivaTextStyle style) {
    // The doubled modulo yields a column of 0 to 2 for negative anchors too. Anchor 5 becomes 3
    // and -1 becomes -3, so only the column part is removed.
    style.anchor -= ((style.anchor % 3) + 3) % 3;
    return style;
}

// Name and value on one line are one run: the zone's alignment places the
// run. When the run is wider than the zone the name gives way first (cut
// with "...", then left out), since the value is what the zone is for.
void drawNameAndValue(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, std::string name,
                      const KivaTextStyle& nameStyle, std::string valueText, const KivaTextStyle& valueStyle,
                      float lineTop) {
    const float pad = 4.f;
    // The room between the two pads. A zone 100 px wide leaves 92, so with a value of 50 a name of
    // 60 has to shrink to 42.
    const float inner = std::max(rect.width - 2.f * pad, 0.f);
    float nameW = textWidth(ctx, name, nameStyle);
    float valueW = textWidth(ctx, valueText, valueStyle);
    if (nameW + valueW > inner) {
        const unsigned nameSize = nameStyle.size ? nameStyle.size : 14u;
        name = shortenWithEllipsis(name, std::max(inner - valueW, 0.f), nameSize, styleFont(ctx, nameStyle));
        if (name.size() <= 3) name.clear();  // "..." alone says nothing
        nameW = textWidth(ctx, name, nameStyle);
    }
    // Still too wide once the name has given way, so the value is cut to the whole inner width.
    if (nameW + valueW > inner) {
        const unsigned valueSize = valueStyle.size ? valueStyle.size : 14u;
        valueText = shortenWithEllipsis(valueText, inner, valueSize, styleFont(ctx, valueStyle));
        valueW = textWidth(ctx, valueText, valueStyle);
    }
    const float run = nameW + valueW;
    // The name's style decides the alignment of the whole run; the value's own column is not
    // consulted.
    const int column = ((nameStyle.anchor % 3) + 3) % 3;
    // In a zone 100 px wide, a run of 60 starts 4 px from the left edge when left-aligned, 20 when
    // centred and 36 when right-aligned.
    float start = column == 0   ? rect.left + pad
                  : column == 1 ? rect.left + (rect.width - run) / 2.f
                                : rect.left + rect.width - pad - run;
    // A run that is still too wide starts at the left pad rather than outside the zone.
    start = std::max(start, rect.left + pad);
    // Both pieces are drawn with a left anchor because start already includes the alignment. With
    // their own anchors each would be placed in the zone separately and x would be ignored.
    drawEntityValueText(ctx, rect, name, fromLeft(nameStyle), start, lineTop);
    drawEntityValueText(ctx, rect, valueText, fromLeft(valueStyle), start + nameW, lineTop);
}

// What the zone shows of its key: the value's text, the placeholder while an
// editable value is empty, and nothing while the zone's edit covers it.
struct KivaEntityValueShown {
    // No value and an empty value differ: without a placeholder, a zone with no value draws
    // nothing at all, while an empty one still draws its name.
    std::optional<std::string> value;
    bool edited = false;
    bool placeholder = false;
};

// Drawing and the digest both go through here, so they agree on which text the zone shows and on
// whether it is hidden by an edit.
KivaEntityValueShown entityValueShown(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                                      const KivaUiZoneDefinition& zone) {
    const std::string& key = zone.entity_id;
    KivaEntityValueShown shown;
    shown.value = entityValueText(key, window, ctx);
    shown.edited = zoneBeingEdited(ctx, window, zone);
    // The callbacks may be unset. Without this one the zone counts as not editable now and shows
    // no placeholder.
    const bool editableNow = ctx.game.isEditableValueKeyNow && ctx.game.isEditableValueKeyNow(key);
    const bool textKey = ctx.game.isEditableTextKey && ctx.game.isEditableTextKey(key);
    const bool placeholderAllowed = zone.editable && zone.entity_value_edit_mode == 0 && editableNow &&
                                    zone.entity_value_use_placeholder && !shown.edited;
    const std::optional<std::string>& value = shown.value;
    // A number of 0 counts as empty and shows the placeholder, but for a text key "0" is real
    // content and stays.
    shown.placeholder = placeholderAllowed && (!value || value->empty() || (*value == "0" && !textKey));
    return shown;
}

// Length in bytes of the UTF-8 character at i, taken from its lead byte: 0xD0 gives 2. A stray
// continuation byte gives 1, so a caller always moves forward, and a sequence cut off at the end
// is limited to the bytes left. The index must be inside the text.
std::size_t seqLen(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return std::min(n, s.size() - i);
}
}  // namespace

void drawEntityValueZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                         const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    // Opened before any text is fetched, since captions, the key's name and the placeholder depend
    // on the language in force.
    LanguageScope language(ctx.languageOverride);
    const std::string& key = zone.entity_id;
    if (key.empty()) return;
    const KivaEntityValueShown shown = entityValueShown(ctx, window, zone);
    const std::optional<std::string>& value = shown.value;
    const bool edited = shown.edited;
    const bool placeholder = shown.placeholder;
    if (!value && !placeholder) return;

    const unsigned baseSize = zone.font_px > 0 ? static_cast<unsigned>(zone.font_px) : 14u;
    const std::string baseFont = zone.font_id.empty() ? "default" : zone.font_id;
    KivaTextStyle valueStyle = entityValueBlockStyle(zone.entity_value_value, zone, baseSize, baseFont);
    std::string valueText = value.value_or(std::string());
    if (placeholder) {
        valueText = zoneLabelText(zone);
        valueStyle = entityValueBlockStyle(zone.entity_value_placeholder, zone, baseSize, baseFont);
        // Without a colour of its own the placeholder is a muted grey. Alpha is set as well
        // because the style took it from the unset colour.
        if (!zone.entity_value_placeholder.text_color.set) {
            valueStyle.color = KivaUiColor{130, 135, 145, true, 255};
            valueStyle.alpha = 255;
        }
    }
    std::string name;
    if (zone.entity_value_show_name) {
        // A key with no display name shows as the raw key.
        name = entityKeyDisplayName(key).value_or(key);
        name += zone.entity_value_separator;
    }
    const KivaTextStyle nameStyle = entityValueBlockStyle(zone.entity_value_name, zone, baseSize, baseFont);
    if (edited) return;

    const float nameSize = static_cast<float>(nameStyle.size);
    // The separator is part of the name's text and drawn in the name's style; its own size only
    // helps set the line height.
    const float sepSize =
        static_cast<float>(zone.entity_value_sep.font_px > 0 ? zone.entity_value_sep.font_px : baseSize);
    const float valueSize = static_cast<float>(valueStyle.size);
    const float lineHeight = std::max({nameSize, sepSize, valueSize});
    const float lineTop = entityValueLineTop(rect, zone, lineHeight, 4.f);
    const float x = rect.left + 4.f;
    // The centred tops serve only the clip boxes of the column layout, while the draw calls
    // receive lineTop. With a 12 px name and a 20 px value, nameTop lies 4 px below lineTop and
    // valueTop on it.
    const float nameTop = lineTop + (lineHeight - nameSize) / 2.f;
    const float valueTop = lineTop + (lineHeight - valueSize) / 2.f;

    if (zone.entity_value_layout == 2) {
        const float nameW = std::max(zone.entity_value_name_col_width, 16.f);
        const float valueW = std::max(zone.entity_value_value_col_width, 16.f);
        sf::RenderTarget* target = drawContextTarget(ctx);
        // Draws a piece while its clip is in force; the scope ends with the call, so one column's
        // clip does not reach the next. A target whose logical size is zero is drawn on without a
        // clip.
        auto clipped = [&](const sf::FloatRect& clip, auto&& draw) {
            if (!target) return;
            const sf::Vector2u logical = logicalTargetSize(*target);
            if (logical.x == 0 || logical.y == 0) {
                draw();
                return;
            }
            KivaClipScope scope(*target, clip, logical);
            if (!scope.visible()) return;
            draw();
        };
        // Each piece is placed inside its own column, not in the whole zone.
        const sf::FloatRect nameColumn(x, rect.top, nameW, rect.height);
        // The value column starts where the name column ends: in a zone at 100 with widths 80 and
        // 60, the name covers 104 to 184 and the value 184 to 244.
        const sf::FloatRect valueColumn(x + nameW, rect.top, valueW, rect.height);
        clipped(sf::FloatRect(x, nameTop, nameW, nameSize),
                [&] { drawEntityValueText(ctx, nameColumn, name, nameStyle, x, lineTop); });
        clipped(sf::FloatRect(x + nameW, valueTop, valueW, valueSize),
                [&] { drawEntityValueText(ctx, valueColumn, valueText, valueStyle, x + nameW, lineTop); });
        return;
    }
    if (zone.entity_value_layout == 1) {
        drawEntityValueText(ctx, rect, name, nameStyle, x, lineTop);
        drawEntityValueText(ctx, rect, valueText, valueStyle, x, lineTop + lineHeight + 2.f);
        return;
    }
    // A shown name keeps the zone on one line, so entity_value_multiline matters only when the
    // name is empty.
    if (!name.empty()) {
        drawNameAndValue(ctx, rect, name, nameStyle, valueText, valueStyle, lineTop);
        return;
    }
    if (!zone.entity_value_multiline) {
        drawEntityValueText(ctx, rect, valueText, valueStyle, x, lineTop);
        return;
    }
    // Several lines, cut between whole characters at blanks where possible.
    const float available = std::max(rect.width - 8.f, 8.f);
    const sf::Font* font = styleFont(ctx, valueStyle);
    const unsigned size = valueStyle.size ? valueStyle.size : 14u;
    // Wrapped text starts at the top of the zone, not at lineTop.
    float top = rect.top + 4.f;
    // The half pixel is slack for fractional positions. In a zone 40 px high with 14 px text,
    // lines end at 20 and 36, within the limit of 36.5, and a third would end at 52.
    const float limit = rect.top + rect.height - 4.f + 0.5f;
    std::string_view rest = valueText;
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        // An empty paragraph produces no line and does not move top, so consecutive line breaks
        // collapse into one.
        std::string_view paragraph = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        while (!paragraph.empty()) {
            std::size_t end = 0, lastBlank = std::string_view::npos;
            while (end < paragraph.size()) {
                const std::size_t n = seqLen(paragraph, end);
                // The first character is accepted whatever its width. Otherwise a zone narrower
                // than one character would cut nothing and the loop would never end.
                if (end > 0 && measureTextWidth(paragraph.substr(0, end + n), size, font) > available) break;
                if (paragraph[end] == ' ' || paragraph[end] == '\t') lastBlank = end + n;
                end += n;
            }
            std::size_t cut = end;
            // When "one two three" overflows after "one two t", the cut goes back to byte 8, just
            // past the second blank, and "three" opens the next line. A word with no blank before
            // it is split where the room ends.
            if (end < paragraph.size() && lastBlank != std::string_view::npos && lastBlank > 0) cut = lastBlank;
            // Leaves the function, so once a line does not fit the later paragraphs are dropped
            // too.
            if (top + valueSize + 2.f > limit) return;
            drawEntityValueText(ctx, rect, paragraph.substr(0, cut), valueStyle, x, top);
            top += valueSize + 2.f;
            paragraph.remove_prefix(cut);
            // Blanks are removed only after a cut, so a wrapped line does not start with them
            // while a paragraph's own indent survives.
            while (!paragraph.empty() && (paragraph.front() == ' ' || paragraph.front() == '\t'))
                paragraph.remove_prefix(1);
        }
    }
}

// Folds what decides the shown text. Any new state that changes that text has to be folded here
// too, or the digest stays the same while the picture should differ.
std::uint64_t entityValueZoneDigest(const KivaUiRuntime&, const KivaUiGameDrawContext& ctx,
                                    const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone) {
    // The key's name and the placeholder are texts of the drawing language.
    LanguageScope language(ctx.languageOverride);
    KivaDigestFold f;
    f.addInt(getUiLanguage());
    if (zone.entity_id.empty()) return f.h;
    const KivaEntityValueShown shown = entityValueShown(ctx, window, zone);
    // The marker keeps a missing value apart from an empty one, whose text alone would add no
    // characters to the fold.
    f.add(shown.value ? 1u : 2u);
    if (shown.value) f.add(*shown.value);
    f.add(shown.edited ? 1u : 2u);
    f.add(shown.placeholder ? 1u : 2u);
    return f.h;
}
