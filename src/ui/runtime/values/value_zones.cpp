// Zone kinds that show a bound value or a control state: value texts, bars,
// toggles, enum buttons, status lines and the stats window.
#include <SFML/Graphics/CircleShape.hpp>

#include <algorithm>
#include <utility>

#include "base/localisation.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/status_lines.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/values/entity_value_text.hpp"
#include "ui/runtime/values/enum_button.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "ui/runtime/zone_kind_table.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "ui/runtime/zone_text.hpp"
#include "widgets/colour_alpha.hpp"
#include "widgets/dialog_frame.hpp"
#include "world/item_catalog.hpp"
#include "world/item_values.hpp"
#include "world/player_stats.hpp"

namespace {
sf::Color rgb(int r, int g, int b) {
    // The casts keep only the low 8 bits, so components must lie within 0 to 255; 256 would come
    // out as 0.
    return sf::Color(static_cast<sf::Uint8>(r), static_cast<sf::Uint8>(g), static_cast<sf::Uint8>(b));
}

// The item a window's value texts describe: the one the surface holds when
// it is a catalogue item, else the one the window's form works on (a trade
// form keeps describing its item after the form is done); none otherwise. A
// copy of a form thus keeps naming the item it opened with.
std::optional<KivaItemInstance> zoneItemOfWindow(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                                                 const KivaItemInstance* item) {
    if (item && item->StdIdx > 0) return *item;
    const KivaUiWindowTypeTable* types = gameWindowTypes(ctx);
    const KivaUiWindowTypeRow* row = types ? findWindowTypeRow(*types, window.type) : nullptr;
    // Window types without a describedItem callback, or unknown to the table, have no item of
    // their own to fall back on.
    if (!row || !row->describedItem) return std::nullopt;
    std::optional<KivaItemInstance> described = row->describedItem();
    // An index below 1 is not a catalogue item, so a form that returns one counts as describing
    // nothing.
    if (!described || described->StdIdx < 1) return std::nullopt;
    return described;
}

// Counts characters, not bytes, by skipping UTF-8 continuation bytes, whose top two bits are 10.
// For example, "é" is the bytes C3 A9 and counts as one. Combining marks count separately.
std::size_t utf8Chars(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

void drawValueText(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                   const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance* item) {
    // The text is settled in a fixed order: a custom draw function for the key, a field of the
    // window's item, the bound value, and last the zone's label. The first that yields something
    // wins.
    const KivaUiEditableOwners* owners = gameOwnedValues(ctx);
    const KivaUiValueTextRow* textRow = owners ? findValueTextRow(*owners, zone.entity_id) : nullptr;
    // A custom draw function replaces everything below, the zone frame included.
    if (textRow && textRow->draw) {
        textRow->draw(ctx, window, zone, rect);
        return;
    }
    drawZoneFrame(ctx, rect, zone, window, rgb(100, 110, 130));
    const std::optional<KivaItemInstance> ofWindow = zoneItemOfWindow(ctx, window, item);
    // Points into ofWindow, which must therefore live until the end of the function. Without a
    // described item the held one is still used, as the style depends on it.
    const KivaItemInstance* shown = ofWindow ? &*ofWindow : item;
    KivaTextStyle style = zoneTextStyleWithRarity(zone, shown);
    if (auto text = itemZoneText(window, zone, shown, ctx)) {
        drawZoneText(ctx, window, zone, rect, *text, style);
        return;
    }
    if (auto text = zoneValueText(window, zone, ctx)) {
        std::string shownText = *text;
        if (textRow && textRow->charLimit > 0) {
            // Counted on the bare text, before the counter is appended, so the suffix does not
            // count towards the limit.
            const std::size_t n = utf8Chars(*text);
            const std::size_t limit = static_cast<std::size_t>(textRow->charLimit);
            shownText += " (" + std::to_string(n) + "/" + std::to_string(limit) + ")";
            // Only going over the limit turns the text red: 20 of 20 keeps the zone's colour,
            // while 21 shows "(21/20)" in red at full opacity.
            if (n > limit) {
                style.color = KivaUiColor{220, 70, 70, true, 255};
                style.alpha = 255;
            }
        }
        drawZoneText(ctx, window, zone, rect, shownText, style);
        return;
    }
    drawZoneText(ctx, window, zone, rect, zoneLabelText(zone), style);
}

void drawBar(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
             const sf::FloatRect& rect) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    // Also picks the default fill colour, even when the numbers come from barProvider.
    const bool mana = zone.entity_id == "mana" || zone.entity_id == "mp";
    long long value = 0, maximum = 0;
    // A provider overrides the plain hp and mana fields for every bar. Without one, a key other
    // than the two mana names shows hp.
    if (ctx.barProvider) {
        const auto [v, m] = ctx.barProvider(zone.entity_id, zone.entity_max_id, window);
        value = v;
        maximum = m;
    } else if (mana) {
        value = ctx.mana;
        maximum = ctx.manaMax;
    } else {
        value = ctx.hp;
        maximum = ctx.hpMax;
    }
    // Avoids dividing by zero; an unset bar of 0 out of 0 becomes 0 out of 1 and is drawn empty.
    if (maximum < 1) maximum = 1;
    sf::Color fill = mana ? sf::Color(60, 90, 220, 255) : sf::Color(190, 40, 40, 255);
    // The zone's own colour replaces the default and gets a fixed alpha of 220, where the default
    // colours are opaque.
    if (zone.fill_color.set) fill = withAlpha(zone.fill_color, 220);
    const sf::Color bg =
        zone.bg_color.set ? withAlpha(zone.bg_color, zoneFillAlpha(window, true)) : sf::Color::Transparent;
    const sf::Color border = zoneBorderVisible(ctx, window, zone) ? rgb(100, 110, 120) : sf::Color::Transparent;
    if (bg.a || border.a) drawRect(*target, rect, bg, border);
    // Value and maximum come from outside: the ratio is formed in double and
    // clamped, so huge or negative values cannot overflow the fill.
    const double ratio = std::clamp(static_cast<double>(value) / static_cast<double>(maximum), 0.0, 1.0);
    // With 50 of 200 the ratio is 0.25, so a zone 80 wide gets a fill 20 wide, growing from the
    // left edge.
    const float width = static_cast<float>(rect.width * ratio);
    if (width > 0.f) drawRect(*target, {rect.left, rect.top, width, rect.height}, fill, sf::Color::Transparent);
}

void drawToggle(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    bool on = false;
    // buttonState is asked first and sees the whole zone; flagProvider gets only a name, the
    // entity id or else the system name. With neither, the toggle shows as off.
    if (ctx.buttonState)
        on = ctx.buttonState(window, zone);
    else if (ctx.flagProvider)
        on = ctx.flagProvider(zone.entity_id.empty() ? zone.system_name : zone.entity_id);
    const KivaUiToggleState& state = on ? zone.on : zone.off;
    // Displays 1 and 2 draw a mark with a label beside it; any other value draws the whole zone as
    // a button in the look of its state.
    if (zone.button_on_off_display != 1 && zone.button_on_off_display != 2) {
        drawButtonFace(ctx, state.style, zone, window, rect);
        return;
    }
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    // The background of the current state wins over the zone's own, so on and off can differ.
    const std::optional<KivaUiColor> override =
        state.style.bg_color.set ? std::optional<KivaUiColor>(state.style.bg_color) : std::nullopt;
    const sf::Color bg = zoneBackgroundColor(ctx, zone, rect, window, override);
    const sf::Color border = zoneBorderVisible(ctx, window, zone) ? rgb(120, 130, 150) : sf::Color::Transparent;
    if (bg.a || border.a) drawRect(*target, rect, bg, border);
    // A size of 0 means automatic: 16 at most, with 4 units of the height kept free. A zone 30
    // high gets 16, one 14 high gets 10.
    const float mark = zone.button_on_off_mark_size != 0 ? static_cast<float>(zone.button_on_off_mark_size)
                                                         : std::min(16.f, rect.height - 4.f);
    const sf::FloatRect square(rect.left + static_cast<float>(zone.button_on_off_mark_offset_x),
                               rect.top + (rect.height - mark) / 2.f, mark, mark);
    const sf::Color markFill =
        state.mark_fill.set ? withAlpha(state.mark_fill, zoneFillAlpha(window, true)) : sf::Color::Transparent;
    if (zone.button_on_off_display == 2) {
        const float radius = mark / 2.f;
        // In a zone less than 4 high the automatic mark size turns negative, so the radius is held
        // at 0 or above.
        sf::CircleShape circle(std::max(radius, 0.f), 30);
        circle.setPosition(square.left, square.top);
        circle.setFillColor(markFill);
        circle.setOutlineThickness(1.5f);
        circle.setOutlineColor(sf::Color(180, 190, 205, 255));
        target->draw(circle);
        if (on) {
            const float inner = 0.22f * mark;
            sf::CircleShape dot(std::max(inner, 0.f), 30);
            // SFML places a circle by the corner of its bounding box, so the dot's own radius is
            // taken off to centre it. For a mark of 16, the dot has radius 3.52 and starts 4.48 in
            // from the corner.
            dot.setPosition(square.left + radius - inner, square.top + radius - inner);
            dot.setFillColor(sf::Color(220, 230, 240, 255));
            target->draw(dot);
        }
    } else {
        const sf::Font* font = ctx.fonts ? fontByName(*ctx.fonts, "default") : nullptr;
        drawCheckbox(*target, font, square, on, zone.button_on_off_checkbox_mark, markFill,
                     sf::Color(180, 190, 205, 255), sf::Color(240, 245, 250, 255));
    }
    if (!isToggleLabelShown(ctx, window, zone)) return;
    // The label goes from specific to general: the state's localised text, the state's plain
    // label, then the label of the zone.
    std::string text = localizedText(state.style.label_texts);
    if (text.empty()) text = state.style.label;
    if (text.empty()) text = zoneLabelText(zone);
    // The label starts 8 units right of the mark and takes the width that remains, held at 0 when
    // the mark fills the zone.
    const float left = square.left + mark + 8.f;
    KivaTextStyle style = textStyleFromTextBlock(state.style);
    style.anchor = 3;
    drawZoneText(ctx, window, zone, {left, rect.top, std::max(rect.left + rect.width - left, 0.f), rect.height}, text,
                 style);
}

void drawEnumButton(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                    const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    std::optional<int> value;
    // Declared at function level because owners may refer to it until the end. Without a runtime,
    // target_scheme has no getter and takes the branch for a missing value.
    const KivaUiButtonEnumOwners noOwners;
    const KivaUiButtonEnumOwners& owners = ctx.runtime ? ctx.runtime->buttonEnumOwners : noOwners;
    if (!zone.entity_id.empty()) value = buttonEnumValue(owners, zone.entity_id);
    // An unbound, unknown or unreadable key still gets a face: the zone's own label on grey, with
    // 14 as the font size when none is set.
    if (!value) {
        KivaUiStateStyle style;
        style.label = zone.label;
        style.label_texts = zone.label_texts;
        style.font_px = zone.font_px ? zone.font_px : 14;
        style.font_id = zone.font_id;
        style.align = zone.align;
        style.bg_color = KivaUiColor{70, 70, 75, true, 255};
        drawButtonFace(ctx, style, zone, window, rect);
        return;
    }
    const KivaUiEnumState* state = findEnumState(zone, *value);
    // Display 1 is the closed drop-down: a framed line of text styled by the zone. The state
    // supplies only the wording here, not its colours or font.
    if (zone.enum_display == 1) {
        std::string text;
        if (state) {
            text = localizedText(state->style.label_texts);
            if (text.empty()) text = state->style.label;
        }
        if (text.empty()) text = std::to_string(*value);
        sf::RenderTarget* target = drawContextTarget(ctx);
        if (!target) return;
        sf::Color bg = zoneBackgroundColor(ctx, zone, rect, window, std::nullopt);
        // A fully transparent background is replaced by a dark fill, so the field stays visible;
        // its alpha still follows the window.
        if (bg.a == 0) bg = sf::Color(40, 44, 52, static_cast<sf::Uint8>(zoneFillAlpha(window, true)));
        const sf::Color border = zoneBorderVisible(ctx, window, zone) ? rgb(120, 130, 150) : sf::Color::Transparent;
        drawRect(*target, rect, bg, border);
        drawZoneText(ctx, window, zone, rect, text, textStyleFromZone(zone));
        return;
    }
    KivaUiStateStyle style;
    if (state) {
        style = state->style;
    } else {
        // A value for which the zone defines no state is shown as its number on a stock face.
        style.label = std::to_string(*value);
        style.font_px = 14;
        style.bg_color = KivaUiColor{72, 100, 68, true, 255};
    }
    drawButtonFace(ctx, style, zone, window, rect);
}

void drawStatusLines(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                     const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    if (!ctx.window || !ctx.fonts) return;
    // Both callbacks are required. hasLines can be true only when hasFeed is, so statusFeedLines
    // is known to be set where it is called further down.
    const bool hasFeed = ctx.game.statusFeedHasLines && ctx.game.statusFeedLines;
    const bool hasLines = hasFeed && ctx.game.statusFeedHasLines(zone);
    const bool inGame = ctx.runtime && !ctx.bordersForced && hasFeed;
    // An empty zone hides only under inGame. With forced borders, no runtime or no feed its frame
    // is drawn anyway, so the zone can still be seen.
    if (inGame && zone.system_message_hide_empty && !hasLines) return;
    drawZoneFrame(ctx, rect, zone, window, rgb(100, 110, 130));
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!hasLines || !target) return;
    const std::vector<std::string> lines = ctx.game.statusFeedLines(zone);
    KivaTextStyle style = textStyleFromZone(zone);
    style.anchor = 0;
    const float lineHeight = statusLineHeight(zone);
    float top = rect.top + 4.f;
    for (const auto& line : lines) {
        // Stops before a line would cross the lower margin of 4. A zone 100 high with lines of 20
        // fits four, the last ending at 84; lines further down the list are left out.
        if (top + lineHeight > rect.top + rect.height - 4.f) break;
        drawStyledTextLine(*target, *ctx.fonts, rect, line, style, top, 4.f);
        top += lineHeight;
    }
}

void drawStatsZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                   const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    if (!ctx.fonts && !ctx.drawText) return;
    drawZoneFrame(ctx, rect, zone, window, rgb(80, 90, 110));
    // An error text takes the place of the statistics, which are not drawn while it is set.
    if (ctx.statsErrorText && !ctx.statsErrorText->empty()) {
        sf::RenderTarget* target = drawContextTarget(ctx);
        if (ctx.fonts && target) {
            // The shared fonts and a target are preferred; the drawText callback serves only when
            // either is missing, with its own fixed colour and a default font and size.
            drawStyledTextLine(*target, *ctx.fonts, rect, *ctx.statsErrorText, textStyleFromZone(zone), rect.top + 4.f,
                               4.f);
        } else if (ctx.drawText) {
            ctx.drawText(*ctx.statsErrorText, rect.left + 4.f, rect.top + 4.f, zone.font_px ? zone.font_px : 14,
                         sf::Color(255, 120, 100, 255), zone.font_id.empty() ? "default" : zone.font_id.c_str());
        }
        return;
    }
    if (ctx.playerStats && ctx.playerStatsLoaded && ctx.game.drawStatsWindow) {
        std::optional<sf::Vector2f> pointer;
        // The pointer is passed on only while it is over this zone; otherwise the stats drawing
        // gets an empty optional.
        if (isZoneUnderPointer(ctx, window, zone, rect)) pointer = sf::Vector2f(ctx.pointerX, ctx.pointerY);
        ctx.game.drawStatsWindow(ctx, zone, rect, *ctx.playerStats, pointer);
    }
}
}  // namespace

std::optional<std::string> itemZoneText(const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                                        const KivaItemInstance* item, const KivaUiGameDrawContext& ctx) {
    if (!windowShowsOneItem(window.type)) return std::nullopt;
    // Resolved here too, so callers can pass the raw held item. Passing one that is already
    // resolved gives the same item back.
    const std::optional<KivaItemInstance> shown = zoneItemOfWindow(ctx, window, item);
    if (!shown) return std::nullopt;
    if (zone.entity_id.empty() || !ctx.itemCatalog || !ctx.itemCatalog->loaded) return std::nullopt;
    std::string text = itemFieldText(zone.entity_id, *shown, *ctx.itemCatalog, ctx.languageOverride);
    // An empty field counts as no text, which lets drawValueText go on to the bound value and then
    // the label.
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<std::string> zoneValueText(const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                                         const KivaUiGameDrawContext& ctx) {
    const std::string& key = zone.entity_id;
    if (key.empty()) return std::nullopt;
    // Without its callback this key is not special and falls through to the general lookup below,
    // as the invite name does.
    if (key == "Team.Members" && ctx.game.teamPanelText) {
        std::string prefix = localizedText(zone.team_leader_prefix_texts);
        if (prefix.empty()) prefix = zone.team_leader_prefix;
        return ctx.game.teamPanelText(prefix);
    }
    if (key == "Team.InviteTargetName" && ctx.game.teamInviteTargetName) return ctx.game.teamInviteTargetName();
    if (key == "Autoloot.EditingItemName") {
        if (ctx.autolootEditItem > 0 && ctx.itemCatalog && ctx.itemCatalog->loaded)
            if (const KivaItemCatalogEntry* e = itemCatalogGet(*ctx.itemCatalog, ctx.autolootEditItem))
                return pickLanguageText(e->rName, e->eName);
        // An empty string, not an empty optional: with no item being edited the line stays blank
        // and does not show the zone's label.
        return std::string();
    }
    if (ctx.textValueProvider)
        if (auto text = ctx.textValueProvider(key)) return text;
    return entityValueText(key, window, ctx);
}

void fillValueZoneRows(KivaUiZoneKindTable& table) {
    using K = KivaUiZoneKind;
    fillPlainDrawRows(table, "runtime",
                      {
                          {K::progress_bar, drawBar},
                          {K::player_stats, drawStatsZone},
                          {K::button_on_off, drawToggle},
                          {K::network_status, drawStatusLines},
                          {K::system_messages, drawStatusLines},
                          {K::button_enum, drawEnumButton},
                      });
    // A value line folds all it shows: its window is drawn again only when
    // the text, the placeholder or the edit changes.
    KivaUiZoneKindRow value;
    value.digest = entityValueZoneDigest;
    value.digestWhole = true;
    (void)fillZoneKindRow(table, K::entity_value, "runtime", std::move(value));
    // Text lines and numbers may show a value of the window's item.
    for (const K kind : {K::text_line, K::number}) {
        // A fresh row for each kind, since it is moved into the table at the end of the pass.
        KivaUiZoneKindRow row;
        row.draw = [](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                      const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance* item,
                      const std::string&) { drawValueText(ctx, window, zone, rect, item); };
        (void)fillZoneKindRow(table, kind, "runtime", std::move(row));
    }
}
