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
#include "ui/runtime/tab_host_draw.hpp"
#include "ui/runtime/zone_action.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "ui/runtime/zone_text.hpp"
#include "widgets/fonts.hpp"
#include "widgets/graphic_draw.hpp"

namespace {
sf::Color rgb(int r, int g, int b) { return sf::Color(static_cast<sf::Uint8>(r), static_cast<sf::Uint8>(g), static_cast<sf::Uint8>(b)); }

bool hoverKind(int kind) {
  switch (kind) {
    case 1: case 2: case 4: case 5: case 6: case 7: case 18: case 32: case 36:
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

void drawLabel(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
               const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, sf::Color defaultColour) {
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
  if (hoverKind(static_cast<int>(zone.kind)) && !ctx.interfaceBusy && isZoneUnderPointer(ctx, window, zone, rect)) {
    int alpha = 220;
    if (window.transparent) alpha = window.opacity <= 0 ? 180 : std::min(window.opacity, 255);
    if (ctx.pointerPressed && zone.pressed_bg.set)
      result = withAlpha(zone.pressed_bg, alpha);
    else if (zone.hover_bg.set)
      result = withAlpha(zone.hover_bg, alpha);
  }
  if (result == sf::Color::Transparent && override && override->set) result = withAlpha(*override, plainAlpha(window));
  if (result == sf::Color::Transparent && zone.bg_color.set) result = withAlpha(zone.bg_color, plainAlpha(window));
  return result;
}

std::string zoneGraphicSpec(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                            const KivaUiZoneDefinition& zone) {
  const int kind = static_cast<int>(zone.kind);
  if (kind == 18) {
    bool known = false;
    const bool on = toggleOn(ctx, window, zone, known);
    if (!known) return zone.graphic;
    return on ? zone.on.style.graphic : zone.off.style.graphic;
  }
  if (kind == 28 && !zone.entity_id.empty()) return {};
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
  return readLeadingInt32(name.substr(prefix.size()), value, tavri::platform::kCSpace, true) ? value : -1;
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
    if (!spec.empty()) drawGraphic(*target, spec, rect, ctx.textureStore, std::nullopt, 0.f, 255, std::nullopt, std::nullopt);
  }
  const KivaUiGameDrawHooks& game = ctx.game;
  const int kind = static_cast<int>(zone.kind);
  switch (kind) {
    case 0:
      if (zone.bg_color.set) drawRect(*target, rect, withAlpha(zone.bg_color, std::min(windowOpacity(window, 235) + 5, 255)), sf::Color::Transparent);
      drawLabel(ctx, window, zone, rect, rgb(230, 225, 210));
      break;
    case 1:
    case 7:
      drawButtonZone(ctx, buttonStyleOfZone(zone), zone, window, rect, false);
      break;
    case 3:
      if (game.drawTextAreaZone) game.drawTextAreaZone(window, zone, rect, item, zoneKey);
      break;
    case 5:
      drawZoneFrame(ctx, rect, zone, window, rgb(100, 110, 130));
      drawLabel(ctx, window, zone, rect, rgb(150, 160, 175));
      break;
    case 8:
      if (ctx.drawMinimap) ctx.drawMinimap(rect);
      else drawZoneFrame(ctx, rect, zone, window, rgb(80, 90, 110));
      break;
    case 9:
      if (ctx.drawFullMap) ctx.drawFullMap(rect);
      else drawZoneFrame(ctx, rect, zone, window, rgb(80, 90, 110));
      break;
    case 11: callZoneDrawer(game.drawTableContentZone, window, zone, rect); break;
    case 22:
      if (game.drawChatWindow && ctx.fonts && !zoneKey.empty()) game.drawChatWindow(window, zone, rect, item, zoneKey);
      break;
    case 29: callZoneDrawer(game.drawPunishmentRulesZone, window, zone, rect); break;
    case 30: callZoneDrawer(game.drawStringListZone, window, zone, rect); break;
    case 31:
      if (game.drawItemParamTextAreaZone) game.drawItemParamTextAreaZone(window, zone, rect, item, zoneKey);
      break;
    case 32: {
      drawZoneFrame(ctx, rect, zone, window, rgb(100, 110, 130));
      const int saved = getUiLanguage();
      if (ctx.languageOverride) setUiLanguage(*ctx.languageOverride);
      drawEntityValueZone(ctx, window, zone, rect);
      if (ctx.languageOverride) setUiLanguage(saved);
      break;
    }
    case 33:
      if (game.drawNpcTalkAnswersZone) game.drawNpcTalkAnswersZone(window, zone, rect, item, zoneKey);
      break;
    case 34: callZoneDrawer(game.drawForgeRecipeListZone, window, zone, rect); break;
    case 35: callZoneDrawer(game.drawForgeMaterialsZone, window, zone, rect); break;
    case 37: callZoneDrawer(game.drawRarityLootListZone, window, zone, rect); break;
    case 38: callZoneDrawer(game.drawAutolootItemTableZone, window, zone, rect); break;
    case 39:
      if (ctx.drawSpellPanelSettings) ctx.drawSpellPanelSettings(window, zone, rect);
      else drawZoneFrame(ctx, rect, zone, window, rgb(100, 110, 130));
      break;
    case 40: callZoneDrawer(game.drawFriendsListZone, window, zone, rect); break;
    case 41: case 42: case 43: case 44: case 45: case 46: case 47:
      callZoneDrawer(game.drawAutoActionZone, window, zone, rect);
      break;
    case 48: callZoneDrawer(game.drawInterfaceLayoutZone, window, zone, rect); break;
    case 49: drawTabHostZone(ctx, window, zone, rect); break;
    case 50: callZoneDrawer(game.drawPerksPanel, window, zone, rect); break;
    case 13: case 14: case 19: case 23: case 24: case 25: case 26: case 27: case 28:
      drawItemZoneKind(ctx, window, zone, rect, item);
      break;
    case 2: case 4: case 10: case 12: case 16: case 17: case 18: case 20: case 21: case 36:
      drawValueZoneKind(ctx, window, zone, rect, item);
      break;
    default:  // 6, 15 and kinds above 50
      drawZoneFrame(ctx, rect, zone, window, rgb(120, 130, 150));
      drawLabel(ctx, window, zone, rect, rgb(220, 225, 235));
      break;
  }
}
