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
#include "ui/runtime/tab_host_draw.hpp"
#include "ui/runtime/zone_action.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "ui/runtime/zone_text.hpp"
#include "widgets/fonts.hpp"
#include "widgets/graphic_draw.hpp"
#include "widgets/widget_text.hpp"

namespace {
sf::Color rgb(int r, int g, int b) {
    return sf::Color(static_cast<sf::Uint8>(r), static_cast<sf::Uint8>(g), static_cast<sf::Uint8>(b));
}

bool hoverKind(KivaUiZoneKind kind) {
    switch (kind) {
        case KivaUiZoneKind::button:
        case KivaUiZoneKind::text_line:
        case KivaUiZoneKind::number:
        case KivaUiZoneKind::label:
        case KivaUiZoneKind::game_param:
        case KivaUiZoneKind::value_change_step:
        case KivaUiZoneKind::button_on_off:
        case KivaUiZoneKind::entity_value:
        case KivaUiZoneKind::button_enum:
            return true;
        default:
            return false;
    }
}

sf::Color withAlpha(const KivaUiColor& c, int alpha) {
    return sf::Color(c.r, c.g, c.b, static_cast<sf::Uint8>(std::clamp(alpha, 0, 255)));
}

// The plain background alpha of a zone colour in this window.
int plainAlpha(const KivaUiWindowDefinition& window) { return window.transparent ? windowOpacity(window, 235) : 220; }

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

bool toggleOn(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
              bool& known) {
    known = true;
    if (ctx.buttonState) return ctx.buttonState(window, zone);
    if (ctx.flagProvider) return ctx.flagProvider(zone.entity_id.empty() ? zone.system_name : zone.entity_id);
    known = false;
    return false;
}

void callZoneDrawer(const KivaUiZoneDrawFn& fn, const KivaUiWindowDefinition& w, const KivaUiZoneDefinition& z,
                    const sf::FloatRect& r) {
    if (fn) fn(w, z, r);
}
}  // namespace

const std::string& zoneLabelText(const KivaUiZoneDefinition& zone) {
    const std::string& localized = localizedText(zone.label_texts);
    return localized.empty() ? zone.label : localized;
}

int zoneFillAlpha(const KivaUiWindowDefinition& window, bool on) {
    if (!on) return 0;
    return window.transparent ? windowOpacity(window, 235) : 220;
}

bool isZoneUnderPointer(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                        const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    if (!ctx.pointerKnown) return false;
    const float x = ctx.pointerX, y = ctx.pointerY;
    const float x0 = std::min(rect.left, rect.left + rect.width), x1 = std::max(rect.left, rect.left + rect.width);
    const float y0 = std::min(rect.top, rect.top + rect.height), y1 = std::max(rect.top, rect.top + rect.height);
    if (!(x >= x0 && x < x1 && y >= y0 && y < y1)) return false;
    if (!ctx.runtime) return true;
    if (ctx.hitTargetValid) return hitTargetIsZone(ctx.hitTarget, window.system_name, zone.system_name);
    return isZoneTopmostInRect(*ctx.runtime, window.system_name, zone.system_name, x, y, rect, ctx.pointerEnv);
}

sf::Color zoneBackgroundColor(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                              const sf::FloatRect& rect, const KivaUiWindowDefinition& window,
                              std::optional<KivaUiColor> override) {
    sf::Color result = sf::Color::Transparent;
    if (hoverKind(zone.kind) && !ctx.interfaceBusy && isZoneUnderPointer(ctx, window, zone, rect)) {
        int alpha = 220;
        if (window.transparent) alpha = window.opacity <= 0 ? 180 : std::min(window.opacity, 255);
        if (ctx.pointerPressed && zone.pressed_bg.set)
            result = withAlpha(zone.pressed_bg, alpha);
        else if (zone.hover_bg.set)
            result = withAlpha(zone.hover_bg, alpha);
    }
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
        if (!known) return zone.graphic;
        return on ? zone.on.style.graphic : zone.off.style.graphic;
    }
    if (zone.kind == KivaUiZoneKind::graphic && !zone.entity_id.empty()) return {};
    return zone.graphic;
}

bool zoneBorderVisible(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                       const KivaUiZoneDefinition& zone) {
    if (ctx.bordersForced) return true;
    if (!zone.show_borders) return false;
    if (ctx.runtime && zone.border_without_graphic) return !zoneShowsGraphic(ctx, window, zone);
    return true;
}

int parseIndexSuffix(std::string_view name, std::string_view prefix) {
    if (name.size() < prefix.size() || name.substr(0, prefix.size()) != prefix) return -1;
    std::int32_t value = 0;
    return readLeadingInt32(name.substr(prefix.size()), value, kCSpace, true) ? value : -1;
}

int rotateFigureDirection(KivaUiZoneDefinition& zone, int step) {
    const int dir = ((zone.graphic_figure_dir % 8) + 8) % 8;
    zone.graphic_figure_dir = (((dir + step % 8) % 8) + 8) % 8;
    return zone.graphic_figure_dir;
}

void drawZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
              const sf::FloatRect& rect, const KivaItemInstance* item, const std::string& zoneKey) {
    if (!ctx.window) return;
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    if (!isZoneVisible(zone, drawConditionContext(ctx, window, item)) && !ctx.drawHiddenZones) return;
    if (ctx.textureStore && (!ctx.runtime || areUiGraphicsEnabled())) {
        const std::string spec = zoneGraphicSpec(ctx, window, zone);
        if (!spec.empty())
            drawGraphic(*target, spec, rect, ctx.textureStore, std::nullopt, 0.f, 255, std::nullopt, std::nullopt);
    }
    const KivaUiGameDrawHooks& game = ctx.game;
    switch (zone.kind) {
        case KivaUiZoneKind::title:
            if (zone.bg_color.set)
                drawRect(*target, rect, withAlpha(zone.bg_color, std::min(windowOpacity(window, 235) + 5, 255)),
                         sf::Color::Transparent);
            drawLabel(ctx, window, zone, rect, rgb(230, 225, 210));
            break;
        case KivaUiZoneKind::button:
        case KivaUiZoneKind::value_change_step:
            drawButtonZone(ctx, buttonStyleOfZone(zone), zone, window, rect, false);
            break;
        case KivaUiZoneKind::text_area:
            if (game.drawTextAreaZone) game.drawTextAreaZone(window, zone, rect, item, zoneKey);
            break;
        case KivaUiZoneKind::label:
            drawZoneFrame(ctx, rect, zone, window, rgb(100, 110, 130));
            drawLabel(ctx, window, zone, rect, rgb(150, 160, 175));
            break;
        case KivaUiZoneKind::minimap:
            if (ctx.drawMinimap)
                ctx.drawMinimap(rect);
            else
                drawZoneFrame(ctx, rect, zone, window, rgb(80, 90, 110));
            break;
        case KivaUiZoneKind::full_map:
            if (ctx.drawFullMap)
                ctx.drawFullMap(rect);
            else
                drawZoneFrame(ctx, rect, zone, window, rgb(80, 90, 110));
            break;
        case KivaUiZoneKind::table_content:
            callZoneDrawer(game.drawTableContentZone, window, zone, rect);
            break;
        case KivaUiZoneKind::chat_all:
            if (game.drawChatWindow && ctx.fonts && !zoneKey.empty())
                game.drawChatWindow(window, zone, rect, item, zoneKey);
            break;
        case KivaUiZoneKind::punishment_rules_list:
            callZoneDrawer(game.drawPunishmentRulesZone, window, zone, rect);
            break;
        case KivaUiZoneKind::string_list:
            callZoneDrawer(game.drawStringListZone, window, zone, rect);
            break;
        case KivaUiZoneKind::text_area_item_param:
            if (game.drawItemParamTextAreaZone) game.drawItemParamTextAreaZone(window, zone, rect, item, zoneKey);
            break;
        case KivaUiZoneKind::entity_value: {
            drawZoneFrame(ctx, rect, zone, window, rgb(100, 110, 130));
            const int saved = getUiLanguage();
            if (ctx.languageOverride) setUiLanguage(*ctx.languageOverride);
            drawEntityValueZone(ctx, window, zone, rect);
            if (ctx.languageOverride) setUiLanguage(saved);
            break;
        }
        case KivaUiZoneKind::npc_talk_answers:
            if (game.drawNpcTalkAnswersZone) game.drawNpcTalkAnswersZone(window, zone, rect, item, zoneKey);
            break;
        case KivaUiZoneKind::forge_recipe_list:
            callZoneDrawer(game.drawForgeRecipeListZone, window, zone, rect);
            break;
        case KivaUiZoneKind::forge_materials:
            callZoneDrawer(game.drawForgeMaterialsZone, window, zone, rect);
            break;
        case KivaUiZoneKind::rarity_loot_list:
            callZoneDrawer(game.drawRarityLootListZone, window, zone, rect);
            break;
        case KivaUiZoneKind::autoloot_item_table:
            callZoneDrawer(game.drawAutolootItemTableZone, window, zone, rect);
            break;
        case KivaUiZoneKind::spell_panel_settings:
            if (ctx.drawSpellPanelSettings)
                ctx.drawSpellPanelSettings(window, zone, rect);
            else
                drawZoneFrame(ctx, rect, zone, window, rgb(100, 110, 130));
            break;
        case KivaUiZoneKind::friends_list:
            callZoneDrawer(game.drawFriendsListZone, window, zone, rect);
            break;
        case KivaUiZoneKind::auto_fish_filter:
        case KivaUiZoneKind::auto_fish_hotkeys:
        case KivaUiZoneKind::auto_mine_metal:
        case KivaUiZoneKind::auto_mine_crystal_color:
        case KivaUiZoneKind::auto_mine_crystal_size:
        case KivaUiZoneKind::auto_mine_hotkeys:
        case KivaUiZoneKind::auto_action_hud:
            callZoneDrawer(game.drawAutoActionZone, window, zone, rect);
            break;
        case KivaUiZoneKind::interface_layout: {
            const sf::Font* font =
                ctx.fonts ? fontByNameStr(*ctx.fonts, zone.font_id.empty() ? "default" : zone.font_id) : nullptr;
            // The game's text function draws on the window; a cached image needs its own.
            KivaDrawTextFn text = ctx.drawText;
            if (ctx.drawingIntoCache && ctx.fonts)
                text = [target, fonts = ctx.fonts](std::string_view s, float x, float y, unsigned size,
                                                   sf::Color colour, const char* fontName) {
                    drawTextRun(*target, fontByName(*fonts, fontName), {}, s, x, y, size, colour);
                };
            if (ctx.runtime)
                drawInterfaceLayoutZone(*ctx.runtime, *target, text, font, zone, rect);
            else
                drawInterfaceLayoutZonePreview(*target, text, font, zone, rect);
            break;
        }
        case KivaUiZoneKind::tabs:
            drawTabHostZone(ctx, window, zone, rect);
            break;
        case KivaUiZoneKind::perks:
            callZoneDrawer(game.drawPerksPanel, window, zone, rect);
            break;
        case KivaUiZoneKind::inventory_slot:
        case KivaUiZoneKind::equip_slot:
        case KivaUiZoneKind::ground_items:
        case KivaUiZoneKind::inventory_full:
        case KivaUiZoneKind::inventory_quick:
        case KivaUiZoneKind::item_creation_bench:
        case KivaUiZoneKind::tattoo_slot:
        case KivaUiZoneKind::item_graphic:
        case KivaUiZoneKind::graphic:
            drawItemZoneKind(ctx, window, zone, rect, item);
            break;
        case KivaUiZoneKind::text_line:
        case KivaUiZoneKind::number:
        case KivaUiZoneKind::spell_slot:
        case KivaUiZoneKind::chat_macro_slots:
        case KivaUiZoneKind::progress_bar:
        case KivaUiZoneKind::player_stats:
        case KivaUiZoneKind::button_on_off:
        case KivaUiZoneKind::network_status:
        case KivaUiZoneKind::system_messages:
        case KivaUiZoneKind::button_enum:
            drawValueZoneKind(ctx, window, zone, rect, item);
            break;
        default:  // game_param and item_slot
            drawZoneFrame(ctx, rect, zone, window, rgb(120, 130, 150));
            drawLabel(ctx, window, zone, rect, rgb(220, 225, 235));
            break;
    }
}
