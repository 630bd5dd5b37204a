#include "game/macros/auto_action_zones.hpp"

#include "base/localisation.hpp"
#include "game/game.hpp"
#include "game/macros/auto_action_commands.hpp"
#include "game/macros/auto_action_file.hpp"
#include "platform/input_event.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "widgets/label_batch.hpp"
#include "widgets/rect_draw.hpp"
#include "world/item_catalog.hpp"
#include "world/item_graphics.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <cmath>

namespace {

using K = KivaUiZoneKind;
const sf::Color kGrey(140, 140, 140, 255);
// A dimmed icon is drawn through this tint, so its own pixels fade and the
// ground around it stays as it is.
const sf::Color kDimmedIcon(150, 150, 150, 140);
constexpr float kHudCell = 22.f;
constexpr float kHudPitch = 25.f;

unsigned charSize(const KivaUiZoneDefinition& z) { return z.font_px > 0 ? static_cast<unsigned>(z.font_px) : 13u; }
float rowHeightOf(const KivaUiZoneDefinition& z) { return std::max(28.f, static_cast<float>(charSize(z)) + 10.f); }

sf::Color textColour(const KivaUiZoneDefinition& z) {
    const KivaUiColor& c = z.text_color;
    if (c.set && c.a != 0) return {c.r, c.g, c.b, 255};
    return {220, 224, 230, 255};
}

// An item's picture trimmed to its visible pixels; no texture when unknown.
struct TrimmedPicture {
    const sf::Texture* texture = nullptr;
    sf::IntRect rect;
};

TrimmedPicture trimmedPicture(const KivaUiGameDrawContext& ctx, int item) {
    if (!ctx.itemTextureFor || !ctx.itemSpriteIndexFor || !ctx.itemGraphics || !ctx.itemGraphics->loaded) return {};
    const int sprite = ctx.itemSpriteIndexFor(item);
    const sf::Texture* texture = sprite >= 0 ? ctx.itemTextureFor(sprite) : nullptr;
    if (!texture) return {};
    const sf::IntRect rect =
        itemSpriteTrimRect(*texture, itemGraphicRect(*ctx.itemGraphics, sprite, 0), true, sprite, 0);
    if (rect.width <= 0 || rect.height <= 0) return {};
    return {texture, rect};
}

struct Painter {
    const KivaUiGameDrawContext& ctx;
    const KivaUiZoneDefinition& zone;
    sf::RenderTarget* target;
    const char* font() const { return zone.font_id.empty() ? nullptr : zone.font_id.c_str(); }
    void text(const std::string& s, float x, float y, sf::Color c) const {
        if (ctx.drawText && !s.empty()) ctx.drawText(s, x, y, charSize(zone), c, font());
    }
    void icon(int item, const sf::FloatRect& cell, bool dimmed) const {
        if (item <= 0) return;
        drawItemIcon(ctx, cell, item, 0, 0.f, dimmed ? kDimmedIcon : sf::Color::White);
    }
    // Size 0 to 2 of the crystal `base`, centred in the cell at the scale
    // that fits the largest size into it, so that the sizes keep their
    // relative size; fitted alone when a trimmed picture is unknown.
    void crystalIcon(int base, int size, const sf::FloatRect& cell, bool dimmed) const {
        const TrimmedPicture own = trimmedPicture(ctx, base + size);
        const TrimmedPicture largest = trimmedPicture(ctx, base + 2);
        if (!own.texture || !largest.texture || !target) {
            icon(base + size, cell, dimmed);
            return;
        }
        const float scale = std::min(cell.width / static_cast<float>(largest.rect.width),
                                     cell.height / static_cast<float>(largest.rect.height));
        sf::Sprite sprite(*own.texture, own.rect);
        sprite.setScale(scale, scale);
        if (dimmed) sprite.setColor(kDimmedIcon);
        sprite.setPosition(std::round(cell.left + (cell.width - static_cast<float>(own.rect.width) * scale) / 2.f),
                           std::round(cell.top + (cell.height - static_cast<float>(own.rect.height) * scale) / 2.f));
        if (ctx.itemBatch)
            addBatchSprite(*ctx.itemBatch, sprite, sf::BlendAlpha);
        else
            target->draw(sprite);
    }
};

std::string itemName(const KivaUiGameDrawContext& ctx, int item) {
    const KivaItemCatalogEntry* e = ctx.itemCatalog ? itemCatalogGet(*ctx.itemCatalog, item) : nullptr;
    if (!e) return {};
    const std::string& own = getUiLanguage() == 1 ? e->eName : e->rName;
    return own.empty() ? (getUiLanguage() == 1 ? e->rName : e->eName) : own;
}

std::string shortName(const std::string& name) {
    const std::size_t blank = name.find(' ');
    return blank != std::string::npos && blank + 1 < name.size() ? name.substr(blank + 1) : name;
}

int rowsShown(const sf::FloatRect& rect, float rowH, int count) {
    int n = 0;
    while (n < count && (n + 1) * rowH <= rect.height + 1.f) ++n;
    return n;
}

std::string fishOptionText(int option) {
    switch (option) {
        case 1:
            return tr("game.auto_fish.eat", "Съесть");
        case 2:
            return tr("game.auto_fish.drop", "Выбросить");
        case 3:
            return tr("game.auto_fish.drop_or_eat", "Выбросить иначе съесть");
        default:
            return tr("game.auto_fish.keep", "Оставить");
    }
}

// Where one item row paints: its zone, its top, its icon cell and the left of its name.
struct ItemRowPlace {
    const sf::FloatRect& zone;
    float y;
    sf::FloatRect icon;
    float nameX;
    sf::Color colour;
};

void paintFishRow(const Painter& p, const KivaGame& game, const ItemRowPlace& at, int i) {
    const int item = game.autoActionContext.items.fish[static_cast<std::size_t>(i)];
    p.icon(item, at.icon, false);
    p.text(itemName(p.ctx, item), at.nameX, at.y + 4.f, at.colour);
    p.text(fishOptionText((game.autoActions.fishMask >> (2 * i)) & 3), at.zone.left + 0.55f * at.zone.width, at.y + 4.f,
           at.colour);
}

void paintMetalRow(const Painter& p, const KivaGame& game, const ItemRowPlace& at, int i) {
    const int item = game.autoActionContext.items.ores[static_cast<std::size_t>(i)];
    p.icon(item, at.icon, false);
    p.text(itemName(p.ctx, item), at.nameX, at.y + 4.f, at.colour);
    const bool drop = game.autoActions.mineMetalDrop & (1 << i);
    p.text(drop ? tr("game.auto_mine.drop", "Выбросить") : tr("game.auto_mine.keep", "Оставить"),
           at.zone.left + 0.62f * at.zone.width, at.y + 4.f, at.colour);
}

void paintCrystalRow(const Painter& p, const KivaGame& game, const ItemRowPlace& at, int i) {
    const int item = game.autoActionContext.items.crystals[static_cast<std::size_t>(i)];
    const bool on = game.autoActions.mineColor & (1 << i);
    p.icon(item, at.icon, !on);
    p.text(shortName(itemName(p.ctx, item)), at.nameX, at.y + 4.f, on ? at.colour : kGrey);
    p.text(on ? tr("game.auto_mine.mine", "Копать") : tr("game.auto_mine.skip", "Не копать"),
           at.zone.left + 0.62f * at.zone.width, at.y + 4.f, at.colour);
}

using PaintItemRow = void (*)(const Painter&, const KivaGame&, const ItemRowPlace&, int);

void drawItemRows(const Painter& p, const sf::FloatRect& r, const KivaGame& game, int count, PaintItemRow paint) {
    const float rowH = rowHeightOf(p.zone);
    const sf::Color colour = textColour(p.zone);
    for (int i = 0, n = rowsShown(r, rowH, count); i < n; ++i) {
        const float y = r.top + static_cast<float>(i) * rowH;
        paint(p, game, {r, y, {r.left + 4.f, y + 2.f, rowH - 4.f, rowH - 4.f}, r.left + rowH + 6.f, colour}, i);
    }
}

float sizeCellSide(float rowH) { return std::min(26.f, rowH - 4.f); }

void drawSizeRows(const Painter& p, const sf::FloatRect& r, const KivaGame& game) {
    const KivaAutoActionState& s = game.autoActions;
    const float rowH = rowHeightOf(p.zone);
    const float m = sizeCellSide(rowH);
    for (int j = 0, n = rowsShown(r, rowH, 4); j < n; ++j) {
        const float y = r.top + static_cast<float>(j) * rowH;
        const int base = game.autoActionContext.items.crystals[static_cast<std::size_t>(j)];
        const bool on = s.mineColor & (1 << j);
        p.text(shortName(itemName(p.ctx, base)), r.left + 4.f, y + 4.f, on ? textColour(p.zone) : kGrey);
        for (int k = 0; k < 3; ++k) {
            const sf::FloatRect cell(r.left + r.width - static_cast<float>(3 - k) * (m + 4.f), y + 2.f, m, m);
            p.crystalIcon(base, k, cell, !(on && (s.mineSizeKeep & (1 << (3 * j + k)))));
        }
    }
}

void drawHotkeyRows(const Painter& p, const sf::FloatRect& r, const KivaGame& game, bool fishing) {
    const float rowH = rowHeightOf(p.zone);
    for (int row = 0, n = rowsShown(r, rowH, 2); row < n; ++row) {
        const int slot = fishing ? row : row + 2;
        const float y = r.top + static_cast<float>(row) * rowH;
        if (game.autoActions.captureSlot == slot && p.target)
            drawRect(*p.target, {r.left + 2.f, y + 1.f, r.width - 4.f, rowH - 2.f}, sf::Color(70, 80, 40, 160),
                     sf::Color::Transparent);
        std::string caption;
        if (fishing)
            caption = row == 0 ? tr("game.auto_fish.hotkey_plain", "Рыбачить")
                               : tr("game.auto_fish.hotkey_filter", "Рыбачить с фильтром");
        else
            caption = row == 0 ? tr("game.auto_mine.hotkey_plain", "Копать")
                               : tr("game.auto_mine.hotkey_filter", "Копать с фильтром");
        p.text(caption, r.left + 6.f, y + 4.f, textColour(p.zone));
        p.text(autoActionHotkeyText(game, slot).value_or(std::string()), r.left + 0.62f * r.width, y + 4.f,
               textColour(p.zone));
    }
}

bool miningLayout(const KivaAutoActionState& s) { return s.miningOn && !s.fishingOn; }

std::string hudTitle(const KivaAutoActionState& s) {
    return miningLayout(s) ? tr("game.auto_action.hud_mining", "Копка") : tr("game.auto_action.hud_fishing", "Рыбалка");
}

sf::FloatRect hudCell(const sf::FloatRect& r, int k, float top) {
    return {r.left + 4.f + kHudPitch * static_cast<float>(k), r.top + top, kHudCell, kHudCell};
}

void drawHud(const Painter& p, const sf::FloatRect& r, const KivaGame& game) {
    const KivaAutoActionState& s = game.autoActions;
    const KivaAutoActionItemIds& ids = game.autoActionContext.items;
    const sf::Color colour = textColour(p.zone);
    p.text(hudTitle(s), r.left + 4.f, r.top + 2.f, colour);
    p.text("x", r.left + r.width - 14.f, r.top + 2.f, colour);
    auto fits = [&r](const sf::FloatRect& c) { return c.left + c.width <= r.left + r.width; };
    if (!miningLayout(s)) {
        for (int k = 0; k < 3; ++k)
            if (const sf::FloatRect c = hudCell(r, k, 20.f); fits(c))
                p.icon(ids.fish[static_cast<std::size_t>(k)], c, s.filterOn && ((s.fishMask >> (2 * k)) & 3) != 0);
        return;
    }
    for (int k = 0; k < 7; ++k)
        if (const sf::FloatRect c = hudCell(r, k, 20.f); fits(c))
            p.icon(ids.ores[static_cast<std::size_t>(k)], c, s.filterOn && (s.mineMetalDrop & (1 << k)));
    for (int k = 0; k < 12; ++k) {
        const int j = k / 3;
        const bool kept = (s.mineColor & (1 << j)) && (!s.filterOn || (s.mineSizeKeep & (1 << k)));
        if (const sf::FloatRect c = hudCell(r, k, 45.f); fits(c))
            p.crystalIcon(ids.crystals[static_cast<std::size_t>(j)], k % 3, c, !kept);
    }
}

// The HUD cell of a row whose top is `top`, -1 for none.
int hudCellAt(float x, float y, float top, int count, float width) {
    if (y < top || y > top + kHudCell) return -1;
    for (int k = 0; k < count; ++k) {
        const float left = 4.f + kHudPitch * static_cast<float>(k);
        if (left + kHudCell > width) return -1;
        if (x >= left && x <= left + kHudCell) return k;
    }
    return -1;
}

std::string hudCommand(const KivaAutoActionState& s, float x, float y, float width) {
    if (y < 18.f && x > width - 18.f) return "game:auto_action_stop";
    if (!miningLayout(s)) {
        const int k = hudCellAt(x, y, 20.f, 3, width);
        return k >= 0 ? "game:auto_zone:fishpick:" + std::to_string(k) : std::string();
    }
    if (const int k = hudCellAt(x, y, 20.f, 7, width); k >= 0) return "game:auto_zone:metal:" + std::to_string(k);
    if (const int k = hudCellAt(x, y, 45.f, 12, width); k >= 0) return "game:auto_zone:size:" + std::to_string(k);
    return {};
}

void chooseFishOption(KivaGame& game, int option) {
    KivaAutoActionContext& c = game.autoActionContext;
    if (c.fishDropdownKind >= 0 && option >= 0 && option <= 3) setFishOption(game, c.fishDropdownKind, option);
    closeListBox(c.fishDropdown);
    c.fishDropdownKind = -1;
}

// The row index under `y` among the zone's first `rows` rows, -1 for none.
int rowAt(const KivaUiZoneDefinition& zone, float y, int rows) {
    const float rowH = rowHeightOf(zone);
    if (rowH <= 1.f) return -1;
    const int r = static_cast<int>(std::floor(y / rowH));
    return r >= 0 && r < rows ? r : -1;
}

std::string sizeCommand(const KivaGame&, const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, float x,
                        float y) {
    const int r = rowAt(zone, y, 4);
    if (r < 0) return {};
    const float m = sizeCellSide(rowHeightOf(zone));
    for (int s = 0; s < 3; ++s) {
        const float left = rect.width - static_cast<float>(3 - s) * (m + 4.f);
        if (x >= left && x <= left + m) return "game:auto_zone:size:" + std::to_string(3 * r + s);
    }
    return {};
}

std::string hudZoneCommand(const KivaGame& game, const KivaUiZoneDefinition&, const sf::FloatRect& rect, float x,
                           float y) {
    return hudCommand(game.autoActions, x, y, rect.width);
}

// One auto-action zone kind: how it draws, and what a press on it sends.
struct AutoZoneKind {
    K kind;
    void (*draw)(const Painter&, const sf::FloatRect&, const KivaGame&);
    const char* rowCommand;  // "game:auto_zone:<rowCommand>:<row>" for a press on one of its rows
    int rows;
    // A press its cells decide, where a row does not.
    std::string (*cellCommand)(const KivaGame&, const KivaUiZoneDefinition&, const sf::FloatRect&, float, float);
};

void drawFish(const Painter& p, const sf::FloatRect& r, const KivaGame& g) { drawItemRows(p, r, g, 3, &paintFishRow); }
void drawMetal(const Painter& p, const sf::FloatRect& r, const KivaGame& g) {
    drawItemRows(p, r, g, 7, &paintMetalRow);
}
void drawCrystals(const Painter& p, const sf::FloatRect& r, const KivaGame& g) {
    drawItemRows(p, r, g, 4, &paintCrystalRow);
}
void drawFishKeys(const Painter& p, const sf::FloatRect& r, const KivaGame& g) { drawHotkeyRows(p, r, g, true); }
void drawMineKeys(const Painter& p, const sf::FloatRect& r, const KivaGame& g) { drawHotkeyRows(p, r, g, false); }

constexpr AutoZoneKind kAutoZoneKinds[] = {
    {K::auto_fish_filter, &drawFish, "fish", 3, nullptr},
    {K::auto_fish_hotkeys, &drawFishKeys, "fishkey", 2, nullptr},
    {K::auto_mine_metal, &drawMetal, "metal", 7, nullptr},
    {K::auto_mine_crystal_color, &drawCrystals, "color", 4, nullptr},
    {K::auto_mine_hotkeys, &drawMineKeys, "minekey", 2, nullptr},
    {K::auto_mine_crystal_size, &drawSizeRows, nullptr, 0, &sizeCommand},
    {K::auto_action_hud, &drawHud, nullptr, 0, &hudZoneCommand},
};

const AutoZoneKind* autoZoneKind(K kind) {
    const auto* it = std::find_if(std::begin(kAutoZoneKinds), std::end(kAutoZoneKinds),
                                  [kind](const AutoZoneKind& k) { return k.kind == kind; });
    return it == std::end(kAutoZoneKinds) ? nullptr : it;
}

}  // namespace

void drawAutoActionZone(const KivaGame& game, const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                        const sf::FloatRect& rect) {
    if (const AutoZoneKind* kind = autoZoneKind(zone.kind)) kind->draw({ctx, zone, drawContextTarget(ctx)}, rect, game);
}

std::string autoActionZoneCommandAt(const KivaGame& game, const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                                    float px, float py) {
    const float x = px - rect.left;
    const float y = py - rect.top;
    if (x < 0.f || y < 0.f || x >= rect.width || y >= rect.height) return {};
    const AutoZoneKind* kind = autoZoneKind(zone.kind);
    if (!kind) return {};
    if (kind->cellCommand) return kind->cellCommand(game, zone, rect, x, y);
    const int r = rowAt(zone, y, kind->rows);
    return r >= 0 ? "game:auto_zone:" + std::string(kind->rowCommand) + ":" + std::to_string(r) : std::string();
}

sf::Vector2f autoActionHudContentSize(const KivaGame& game, const KivaUiZoneDefinition& zone) {
    const std::string title = hudTitle(game.autoActions);
    const auto n = static_cast<float>(std::count_if(
        title.begin(), title.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    const float text = n * static_cast<float>(charSize(zone)) + 30.f;
    if (miningLayout(game.autoActions)) return {std::ceil(std::max({305.f, 180.f, text})), 71.f};
    return {std::ceil(std::max(80.f, text)), 46.f};
}

std::uint64_t autoActionStateSignature(const KivaGame& game) {
    const KivaAutoActionState& s = game.autoActions;
    std::uint64_t h = 1469598103934665603ull;
    auto add = [&h](std::int64_t v) { h = h * 131 + static_cast<std::uint64_t>(v); };
    for (const std::int64_t v : {static_cast<std::int64_t>(s.captureSlot), static_cast<std::int64_t>(s.filterOn),
                                 static_cast<std::int64_t>(s.mineSizeKeep), static_cast<std::int64_t>(s.mineColor),
                                 static_cast<std::int64_t>(s.mineMetalDrop), static_cast<std::int64_t>(s.fishMask),
                                 static_cast<std::int64_t>(s.fishingOn), static_cast<std::int64_t>(s.miningOn)})
        add(v);
    for (const std::string* t : {&s.hotkeyFishPlain, &s.hotkeyFishFilter, &s.hotkeyMinePlain, &s.hotkeyMineFilter}) {
        for (const char c : *t) add(static_cast<unsigned char>(c));
        add(0x100);
    }
    return h;
}

void openFishDropdown(KivaGame& game, int kind, bool hudCellAnchor, const sf::FloatRect* zoneRect, float rowHeight,
                      float screenBottom) {
    if (kind < 0 || kind > 2) return;
    KivaAutoActionContext& c = game.autoActionContext;
    closeAutoActionHotkeyCapture(game);
    c.fishDropdownKind = kind;
    c.fishOptionTexts = {tr("game.auto_fish.keep", "Оставить"), tr("game.auto_fish.eat", "Съесть"),
                         tr("game.auto_fish.drop", "Выбросить"),
                         tr("game.auto_fish.drop_or_eat", "Выбросить, иначе съесть")};
    const KivaAutoActionState& s = game.autoActions;
    const int selected = s.filterOn ? (s.fishMask >> (2 * kind)) & 3 : 0;
    sf::FloatRect anchor(80.f, 80.f, 220.f, std::max(rowHeight, 22.f));
    if (zoneRect && hudCellAnchor)
        anchor = {zoneRect->left + 4.f + kHudPitch * static_cast<float>(kind), zoneRect->top + 20.f, 22.f, 22.f};
    else if (zoneRect)
        anchor = {zoneRect->left, zoneRect->top + static_cast<float>(kind) * rowHeight, zoneRect->width, rowHeight};
    (void)openListBox(c.fishDropdown, anchor, c.fishOptionTexts, selected, screenBottom, 12);
}

bool handleFishDropdownEvent(KivaGame& game, const KivaInputEvent& event, float x, float y) {
    KivaAutoActionContext& c = game.autoActionContext;
    KivaListBox& box = c.fishDropdown;
    if (!box.open) return false;
    if (event.kind == KivaInputKind::MouseButtonPressed) {
        if (event.button != sf::Mouse::Left) return true;
        const KivaListBoxHit hit = hitTestListBox(box, x, y);
        if (hit.code == 1) return false;
        if (hit.code == 4)
            chooseFishOption(game, hit.row);
        else if (hit.code == 2) {
            closeListBox(box);
            c.fishDropdownKind = -1;
        }
        return true;
    }
    if (event.kind == KivaInputKind::MouseMoved) {
        hoverListBox(box, x, y);
        return true;
    }
    if (event.kind == KivaInputKind::MouseWheel) {
        (void)scrollListBoxByWheel(box, event.wheelDelta, x, y);
        return true;
    }
    const KivaListBoxHit hit = handleListBoxEvent(box, event, x, y);
    if (hit.code == 4) {
        chooseFishOption(game, hit.row);
    } else if (event.kind == KivaInputKind::KeyPressed && event.key == sf::Keyboard::Escape) {
        closeListBox(box);
        c.fishDropdownKind = -1;
    }
    return event.kind == KivaInputKind::KeyPressed;
}

void addAutoActionTransients(KivaGame& game, KivaUiTransientList& list, float width, float height,
                             const sf::Font* dropdownFont) {
    KivaAutoActionContext& c = game.autoActionContext;
    if (c.prompt.open) {
        KivaUiTransientEntry e;
        e.id = "auto_action.hotkey_modal";
        e.bounds = {0.f, 0.f, std::max(width, 1.f), std::max(height, 1.f)};
        e.blocking = true;
        e.layer = "hud";
        e.owner = "auto_action";
        e.close = [&game] { closeAutoActionHotkeyCapture(game); };
        e.draw = [&game, area = e.bounds](sf::RenderWindow& window, KivaDrawTextFn drawText) {
            drawAutoActionHotkeyPrompt(game, window, area, drawText);
        };
        e.handleEvent = [&game](const KivaInputEvent& event, sf::Vector2f) {
            return applyAutoActionHotkeyCapture(game, event);
        };
        list.push_back(std::move(e));
    }
    if (c.fishDropdown.open) {
        c.fishDropdown.font = dropdownFont;
        KivaUiTransientEntry e;
        e.id = "auto_action.fish_dropdown";
        e.bounds = listBoxFullRect(c.fishDropdown);
        e.layer = "hud";
        e.owner = "auto_action";
        e.close = [&game] {
            closeListBox(game.autoActionContext.fishDropdown);
            game.autoActionContext.fishDropdownKind = -1;
        };
        e.draw = [&game](sf::RenderWindow& window, KivaDrawTextFn drawText) {
            drawListBoxPopup(game.autoActionContext.fishDropdown, window, drawText);
        };
        e.handleEvent = [&game](const KivaInputEvent& event, sf::Vector2f p) {
            return handleFishDropdownEvent(game, event, p.x, p.y);
        };
        list.push_back(std::move(e));
    }
}
