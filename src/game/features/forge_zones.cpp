// The forge window's two zones: the searchable recipe list with its filter
// row, and the selected recipe's materials against the bag.
#include "game/features/feature_zones.hpp"

#include "base/localisation.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/wrapped_text.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "ui/runtime/zone_font.hpp"
#include "ui/runtime/zone_text.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/text_field_view.hpp"
#include "widgets/widget_clip.hpp"
#include "world/character_items.hpp"
#include "world/item_catalog.hpp"
#include "world/texture_store.hpp"

#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The search box and the filter row add up to 52 pixels, the height where forgeFilterIndexAt stops
// finding buttons. Changing either height means changing the bounds there too.
constexpr float kSearchHeight = 24.f;
constexpr float kFilterRow = 28.f;
constexpr float kRowHeight = 30.f;
const sf::Color kBoxFill(40, 48, 60, 200);
const sf::Color kBoxOutline(90, 100, 120);

// The zone's own alpha is dropped, so a configured colour never makes text translucent.
sf::Color opaque(const KivaUiColor& c) { return sf::Color(c.r, c.g, c.b, 255); }
sf::Color textColour(const KivaUiZoneDefinition& zone, sf::Color fallback) {
    return zone.text_color.set ? opaque(zone.text_color) : fallback;
}
const sf::Font* fontOf(const KivaUiGameDrawContext& ctx, const char* id) {
    return ctx.fonts ? fontByName(*ctx.fonts, id) : nullptr;
}
// Sample content is drawn only here: without a runtime or in preview mode. A running game with no
// usable forge data shows just the zone's frame.
bool isEditorContext(const KivaUiGameDrawContext& ctx) { return !ctx.runtime || ctx.previewMode; }

// A name in a 30-pixel band, wrapped into at most two lines, centred vertically.
void drawBandText(const KivaUiGameDrawContext& ctx, const std::string& text, float x, float top, float width,
                  unsigned size, const char* fontId, sf::Color colour) {
    // A name may be empty when the catalog has no entry for a material; then nothing is drawn and
    // the row keeps its icon and count.
    if (text.empty()) return;
    drawWrappedTextCentred(ctx, x, top, kRowHeight, text, std::max(0.f, width), size, fontOf(ctx, fontId), colour,
                           fontId, 2);
}

// Four one-pixel strips laid inside the rectangle, so neighbouring buttons that touch don't draw
// over each other's outlines.
void drawFrameLines(sf::RenderTarget& target, const sf::FloatRect& r, sf::Color colour) {
    for (const sf::FloatRect& edge :
         {sf::FloatRect(r.left, r.top, r.width, 1.f), sf::FloatRect(r.left, r.top + r.height - 1.f, r.width, 1.f),
          sf::FloatRect(r.left, r.top, 1.f, r.height), sf::FloatRect(r.left + r.width - 1.f, r.top, 1.f, r.height)})
        drawRect(target, edge, colour, sf::Color::Transparent);
}

// Without a forge this gives the sample look, with buttons 0 and 2 lit. Otherwise buttons 1 to 9
// read bits 0 to 8 of the mask: a mask of 5 lights buttons 1 and 3.
bool filterButtonOn(const KivaForgeState* forge, int button) {
    if (!forge) return button == 0 || button == 2;
    if (button == 0) return forge->haveMaterialsFilter;
    if (button == 10) return forge->otherFilter;
    return (forge->categoryFilterMask >> (button - 1)) & 1u;
}

void drawForgeFilterButtons(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                            const sf::FloatRect& rect, const KivaForgeState* forge) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    for (int i = 0; i < kFilterGraphicCount; ++i) {
        // The 24-pixel step and the left edge must stay the same as in forgeFilterIndexAt, or the
        // tooltip would name a different button from the one under the pointer.
        const float x = rect.left + 24.f * static_cast<float>(i), y = rect.top + 26.f;
        const bool on = filterButtonOn(forge, i);
        drawRect(*target, {x + 1.f, y + 1.f, 22.f, 22.f},
                 on ? sf::Color(72, 105, 155, 200) : sf::Color(30, 35, 45, 180), sf::Color::Transparent);
        const std::string& own = zone.filter_graphic[static_cast<std::size_t>(i)];
        // A graphic set on the zone replaces the default one for that button alone.
        const std::string path = own.empty() ? forgeFilterDefaultGraphic(i) : own;
        if (ctx.textureStore)
            if (const sf::Texture* texture = textureForPath(*ctx.textureStore, path)) {
                sf::Sprite sprite(*texture);
                const sf::Vector2u size = texture->getSize();
                // An empty texture would make the scale below divide by zero.
                if (size.x && size.y) {
                    // Each axis is scaled on its own to 20 pixels, so a 40 by 20 picture is
                    // squeezed to half its width. The 2-pixel offset centres it in the 24-pixel
                    // button.
                    sprite.setScale(20.f / static_cast<float>(size.x), 20.f / static_cast<float>(size.y));
                    sprite.setPosition(x + 2.f, y + 2.f);
                    target->draw(sprite);
                }
            }
        drawFrameLines(*target, {x, y, 24.f, 24.f}, on ? sf::Color(180, 210, 255) : sf::Color(80, 90, 110));
    }
}

void drawSearchBox(KivaGame& game, const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                   const sf::FloatRect& rect, bool live) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    const sf::FloatRect box(rect.left, rect.top, rect.width, kSearchHeight);
    drawRect(*target, box, sf::Color(18, 22, 29, 220), sf::Color(70, 82, 105));
    const std::string placeholder = tr("game.forge.search_placeholder", "Поиск…");
    // Stands in for the real field in the sample view, so that drawing it leaves the player's
    // search text and its state untouched.
    KivaTextField sample;
    // The box is drawn in the window's own image: the press keeps the
    // field's place on the screen (searchRect).
    KivaTextField& field = live ? game.forge.searchField : sample;
    drawTextField(field, *target, box, live && game.forge.searchFocused, zoneFontPx(zone, 14),
                  fontOf(ctx, zoneFontName(zone)), ctx.drawText, 0.f, false, placeholder, sf::Color(140, 150, 165));
}

void drawRecipeRows(const KivaGame& game, const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                    const sf::FloatRect& list, float rowWidth, const std::vector<int>& recipes) {
    // Neither the target nor the catalog is checked here: the caller has already returned without
    // a target and comes here only when the catalog is present.
    sf::RenderTarget* target = drawContextTarget(ctx);
    const KivaItemCatalog& catalog = *ctx.itemCatalog;
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        // Rows are placed in list order and shifted up by the scroll offset: with an offset of 45,
        // row 3 starts 90 - 45 = 45 pixels below the list's top.
        const float top = list.top + kRowHeight * static_cast<float>(i) - game.forge.recipeScroll;
        // Skips only rows wholly outside the list. A row cut by an edge is still drawn in full,
        // and the caller's clip trims it.
        if (top + kRowHeight < list.top || top > list.top + list.height) continue;
        const int product = recipes[i];
        const KivaItemCatalogEntry* entry = itemCatalogGet(catalog, product);
        if (!entry) continue;
        const bool selected = product == game.forge.selectedProduct;
        if (selected) drawRect(*target, {list.left, top, rowWidth, kRowHeight}, sf::Color(70, 90, 130, 90), {});
        if (ctx.itemSpriteIndexFor)
            if (const int sprite = ctx.itemSpriteIndexFor(product); sprite > 0)
                drawItemSpriteInRect(ctx, {list.left + 1.f, top + 1.f, 28.f, 28.f}, sprite, 1, 5.f);
        // Later choices override earlier ones: the zone's text colour, then the craftable colour
        // if the bag holds all materials, then the selected colour. A selected craftable recipe
        // therefore shows the selected colour when one is set. The bag is searched only if a
        // craftable colour exists.
        sf::Color colour = textColour(zone, sf::Color(230, 235, 240));
        if (zone.forge_craftable_color.set && ctx.characterItems &&
            hasForgeMaterials(product, *ctx.characterItems, catalog))
            colour = opaque(zone.forge_craftable_color);
        if (selected && zone.forge_selected_color.set) colour = opaque(zone.forge_selected_color);
        // The name starts after the 28-pixel icon with a small gap and ends 4 pixels before the
        // row's edge: a 200-pixel row leaves 200 - 33 - 4 = 163 for text. Rounding keeps the text
        // on whole pixels.
        const float nameX = std::round(list.left + 33.f);
        drawBandText(ctx, pickLanguageText(entry->rName, entry->eName), nameX, top,
                     rowWidth - (nameX - list.left) - 4.f, zoneFontPx(zone, 14), zoneFontName(zone), colour);
    }
}

void drawSampleRecipes(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone, const sf::FloatRect& list) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    const std::string names[] = {tr("ui.editor.forge.preview_recipe_1", "Железный меч"),
                                 tr("ui.editor.forge.preview_recipe_2", "Кольчуга"),
                                 tr("ui.editor.forge.preview_recipe_3", "Кольцо силы")};
    for (int i = 0; i < 3; ++i) {
        const float top = list.top + kRowHeight * static_cast<float>(i);
        // The samples are drawn without a clip, so a row that doesn't fit whole ends the loop.
        if (top + kRowHeight > list.top + list.height) break;
        if (i == 1) drawRect(*target, {list.left, top, list.width, kRowHeight}, sf::Color(70, 90, 130, 90), {});
        drawRect(*target, {list.left + 1.f, top + 1.f, 28.f, 28.f}, kBoxFill, kBoxOutline);
        sf::Color colour = textColour(zone, sf::Color(230, 235, 240));
        // Row 0 poses as craftable and row 1 as selected, so that both configurable colours can be
        // seen in the editor.
        if (i == 0 && zone.forge_craftable_color.set) colour = opaque(zone.forge_craftable_color);
        if (i == 1 && zone.forge_selected_color.set) colour = opaque(zone.forge_selected_color);
        const float nameX = std::round(list.left + 33.f);
        drawBandText(ctx, names[i], nameX, top, list.width - (nameX - list.left) - 4.f, zoneFontPx(zone, 14),
                     zoneFontName(zone), colour);
    }
}

// Sets the bar for the content; false (bar reset) when everything fits.
bool placeVerticalBar(KivaScrollBar& bar, const sf::FloatRect& area, float content, float& offset) {
    // The half-pixel slack keeps a rounding difference from bringing up a bar that has nothing to
    // scroll.
    if (content <= area.height + 0.5f) {
        bar = KivaScrollBar{};
        offset = 0.f;
        return false;
    }
    // The bar holds the lasting scroll position. It is saved before the setup and put back after
    // it, then clamped because the content may have shrunk since the last draw: 20 rows in a
    // 240-pixel area can scroll by 360, but after a filter leaves 10 rows only by 60. The caller's
    // offset is just an output and must be read after this call.
    const float kept = bar.offset;
    configureScrollBar(bar, false, {area.left + area.width - 10.f, area.top, 10.f, area.height}, content, area.height);
    bar.offset = kept;
    clampScrollBar(bar);
    offset = bar.offset;
    return true;
}

}  // namespace

// Draws the zone from top to bottom: frame, search box, filter row, then the recipes in what
// height is left. The recipe list is rebuilt on each live draw, so a changed filter, search text
// or bag shows at once without any cache to refresh.
void drawForgeRecipeListZone(KivaGame& game, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                             const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    drawZoneFrame(ctx, rect, zone, window, sf::Color(100, 110, 130));
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    const bool live = game.forge.open && ctx.itemCatalog && ctx.characterItems;
    if (!live && !isEditorContext(ctx)) return;
    drawSearchBox(game, ctx, zone, rect, live);
    drawForgeFilterButtons(ctx, zone, rect, live ? &game.forge : nullptr);
    const float top = rect.top + kSearchHeight + kFilterRow;
    // A zone shorter than the 52 pixels of controls gets a list of zero height, not a negative
    // one. A 400-pixel zone leaves 348, room for eleven whole rows.
    const sf::FloatRect list(rect.left, top, rect.width, std::max(0.f, rect.top + rect.height - top));
    if (!live) {
        drawSampleRecipes(ctx, zone, list);
        return;
    }
    const std::vector<int> recipes = buildForgeRecipeList(game.forge, *ctx.itemCatalog, *ctx.characterItems);
    const float content = static_cast<float>(recipes.size()) * kRowHeight;
    // Must come before the rows are drawn, since it settles the scroll offset they read and tells
    // whether they have to give up 10 pixels of width to the bar.
    const bool bar = placeVerticalBar(game.forge.recipeScrollBar, list, content, game.forge.recipeScroll);
    const float rowWidth = bar ? std::max(8.f, list.width - 10.f) : list.width;
    drawWidgetClipped(*target, list, [&] { drawRecipeRows(game, ctx, zone, list, rowWidth, recipes); });
    // Drawn outside the clip and after the rows, in the strip they left free.
    if (bar) drawScrollBar(game.forge.recipeScrollBar, *target);
}

// Lists what the selected product needs, one 30-pixel row for each material: icon, required count,
// name. It shares the row layout and bar handling of the recipe list, but its rows depend on the
// selection as well as on an open forge.
void drawForgeMaterialsZone(KivaGame& game, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                            const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    drawZoneFrame(ctx, rect, zone, window, sf::Color(100, 110, 130));
    sf::RenderTarget* target = drawContextTarget(ctx);
    // The rows below call drawText without another check.
    if (!target || !ctx.drawText) return;
    const KivaForgeState& forge = game.forge;
    const bool live = forge.open && forge.selectedProduct >= 0 && ctx.itemCatalog && ctx.characterItems;
    const sf::Font* font = fontOf(ctx, "default");
    const unsigned size = zoneFontPx(zone, 14);
    const sf::Color nameColour = textColour(zone, sf::Color::White);
    // Without a font the width can't be measured, and the caller's estimate is used so that the
    // name still clears the count.
    auto countWidth = [&](const std::string& text, float fallback) {
        return font ? measureTextWidth(text, size, font) : fallback;
    };
    if (!live) {
        if (!isEditorContext(ctx)) return;
        const std::pair<const char*, std::string> samples[] = {
            {"( 2 )", tr("ui.editor.forge.preview_mat_ok", "Железная руда")},
            {"( 1 )", tr("ui.editor.forge.preview_mat_miss", "Уголь")}};
        for (int k = 0; k < 2; ++k) {
            const float y = rect.top + kRowHeight * static_cast<float>(k);
            if (y + kRowHeight > rect.top + rect.height) break;
            drawRect(*target, {rect.left + 2.f, y + 2.f, 26.f, 26.f}, kBoxFill, kBoxOutline);
            const sf::Color count = k == 0 ? sf::Color(80, 230, 100) : sf::Color(240, 80, 80);
            ctx.drawText(samples[k].first, std::round(rect.left + 31.f), std::round(y + 7.f), size, count, "default");
            const float nameX = std::round(rect.left + 31.f + countWidth(samples[k].first, 48.f) + 2.f);
            drawBandText(ctx, samples[k].second, nameX, y, rect.width - (nameX - rect.left) - 4.f, size, "default",
                         nameColour);
        }
        return;
    }
    const KivaItemCatalogEntry* product = itemCatalogGet(*ctx.itemCatalog, forge.selectedProduct);
    // A selected product the catalog doesn't know leaves the zone with its frame only.
    if (!product) return;
    const auto materials = forgeMaterialsOf(*product);
    float offset = 0.f;
    const bool bar = placeVerticalBar(game.forge.materialsScrollBar, rect,
                                      static_cast<float>(materials.size()) * kRowHeight, offset);
    // The bar keeps the position between draws; this field is a copy refreshed from it each time,
    // so writing to the field alone doesn't scroll the list.
    game.forge.materialsScrollOffset = offset;
    drawWidgetClipped(*target, rect, [&] {
        for (std::size_t k = 0; k < materials.size(); ++k) {
            const float y = rect.top + kRowHeight * static_cast<float>(k) - offset;
            if (y + kRowHeight < rect.top || y > rect.top + rect.height) continue;
            const auto [id, required] = materials[k];
            drawItemIcon(ctx, {rect.left + 2.f, y + 2.f, 26.f, 26.f}, id, 1);
            // The number shown is the required one, not what the bag holds; only the colour, green
            // or red, tells whether the bag has enough.
            const bool enough = bagCountOfItem(*ctx.characterItems, id) >= required;
            const std::string count = "( " + std::to_string(required) + " )";
            ctx.drawText(count, std::round(rect.left + 31.f), std::round(y + 7.f), size,
                         enough ? sf::Color(80, 230, 100) : sf::Color(240, 80, 80), "default");
            const KivaItemCatalogEntry* material = itemCatalogGet(*ctx.itemCatalog, id);
            const std::string name = material ? pickLanguageText(material->rName, material->eName) : std::string();
            // The name follows the count, however wide it is. Without a font "( 12 )" is taken as
            // 6 characters of 8 pixels, so the name starts at 31 + 48 + 2 = 81 from the left edge.
            const float nameX =
                std::round(rect.left + 31.f + countWidth(count, 8.f * static_cast<float>(count.size())) + 2.f);
            drawBandText(ctx, name, nameX, y, rect.width - (nameX - rect.left) - 4.f, size, "default", nameColour);
        }
    });
    if (bar) drawScrollBar(game.forge.materialsScrollBar, *target);
}
