/*
 * Turns a zone's style settings, the stored stats and the pending allocation into the stats
 * window: its rows, its press handling and its change digest. Drawing and hit testing both build a
 * style and then a layout from the same zone, rect and fonts, so they must be given the same
 * inputs or presses land beside what is shown. A row index ties everything together: it picks the
 * label, the delta, the bonus, the wire position and, from kFirstSkillRow on, the progress points
 * and the rate column. Nothing here changes the stats or the allocation; a press is only reported
 * as a kind and a row.
 */
#include "game/features/stats_window.hpp"

#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "base/text_util.hpp"
#include "ui/model/zone_definition.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/surfaces/digest_fold.hpp"
#include "ui/runtime/zone_font.hpp"
#include "widgets/fonts.hpp"
#include "widgets/graphic_line.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/styled_text.hpp"
#include "world/player_stats.hpp"
#include "world/texture_store.hpp"

#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPad = 4.f;
constexpr int kSkillColumns = 17;

// Indexed by profession, then by row - kFirstSkillRow. skillPointsNeeded divides by the rate, so a
// higher number means fewer points for the next level.
constexpr std::array<std::array<float, kSkillColumns>, 5> kBaseRate = {{
    {3, 3, 3, 0.1f, 3, 1.5f, 2, 3, 0.1f, 0.1f, 0.1f, 0.1f, 2.5f, 3, 0.1f, 0.1f, 0.1f},
    {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 2, 3, 0.1f, 0.1f, 3, 5, 2.5f, 3, 0.1f, 0.1f, 0.1f},
    {0.1f, 0.1f, 0.1f, 3, 0.1f, 1.1f, 2, 3, 0.1f, 0.1f, 0.1f, 0.1f, 2.5f, 3, 0.1f, 0.1f, 0.1f},
    {0.1f, 0.1f, 0.1f, 0.1f, 1, 1, 2, 3, 5, 3, 0.1f, 0.1f, 2.5f, 3, 0.1f, 8, 0.1f},
    {0.1f, 0.1f, 0.1f, 0.1f, 1, 1, 2, 3, 2, 1, 0.1f, 0.1f, 2.5f, 2, 3, 6, 3},
}};

struct KivaRaceRate {
    int profession, race, column;
    float value;
};

// Corrections added to the base rate when profession, race and column all match. Profession 0,
// race 0, column 0 gives 3 + 0.03 = 3.03. A combination that is not listed keeps its base rate,
// and a triple listed twice would be added twice.
constexpr std::array<KivaRaceRate, 64> kRaceRates = {{
    KivaRaceRate{0, 0, 0, 0.03f},  {0, 0, 2, -0.03f},  {0, 0, 5, -0.03f},  {0, 0, 6, 0.03f},
    KivaRaceRate{0, 2, 2, 0.03f},  {0, 2, 5, 0.03f},   {0, 2, 6, -0.03f},  {0, 2, 12, -0.03f},
    KivaRaceRate{0, 3, 1, 0.03f},  {0, 3, 2, -0.03f},  {0, 3, 5, 0.03f},   {0, 3, 12, -0.03f},
    KivaRaceRate{1, 0, 5, -0.03f}, {1, 0, 6, 0.03f},   {1, 0, 10, 0.03f},  {1, 0, 12, -0.03f},
    KivaRaceRate{1, 2, 5, 0.03f},  {1, 2, 6, -0.03f},  {1, 2, 10, -0.03f}, {1, 2, 11, 0.03f},
    KivaRaceRate{1, 3, 6, 0.03f},  {1, 3, 10, -0.03f}, {1, 3, 11, 0.03f},  {1, 3, 12, -0.03f},
    KivaRaceRate{2, 0, 3, 0.03f},  {2, 0, 5, -0.03f},  {2, 0, 6, -0.03f},  {2, 0, 12, 0.03f},
    KivaRaceRate{2, 2, 3, -0.03f}, {2, 2, 5, 0.03f},   {2, 2, 6, -0.03f},  {2, 2, 12, 0.03f},
    KivaRaceRate{2, 3, 3, 0.03f},  {2, 3, 5, 0.03f},   {2, 3, 6, -0.03f},  {2, 3, 12, -0.03f},
    KivaRaceRate{3, 0, 6, 0.03f},  {3, 0, 8, -0.03f},  {3, 0, 9, -0.03f},  {3, 0, 12, 0.03f},
    KivaRaceRate{3, 2, 6, -0.03f}, {3, 2, 8, 0.03f},   {3, 2, 9, 0.03f},   {3, 2, 12, -0.03f},
    KivaRaceRate{3, 3, 5, 0.03f},  {3, 3, 6, 0.03f},   {3, 3, 8, -0.03f},  {3, 3, 9, -0.03f},
    KivaRaceRate{4, 0, 6, 0.03f},  {4, 0, 8, -0.03f},  {4, 0, 9, -0.03f},  {4, 0, 12, 0.03f},
    KivaRaceRate{4, 0, 15, 1.2f},  {4, 1, 14, 0.6f},   {4, 2, 6, -0.03f},  {4, 2, 8, 0.6f},
    KivaRaceRate{4, 2, 9, 0.03f},  {4, 2, 11, 0.5f},   {4, 2, 12, -0.03f}, {4, 2, 14, 0.1f},
    KivaRaceRate{4, 3, 6, 0.03f},  {4, 3, 8, -0.03f},  {4, 3, 9, -0.03f},  {4, 3, 16, 0.6f},
}};

// Zone settings after their lower limits are applied, in pixels. The font may be null, so code
// that builds an sf::Text has to check it first.
struct KivaStatsStyle {
    float rowGap, sectionGap, nameBarGap, barValueGap, valueBonusGap, btnGap, btnW, btnH, barH;
    unsigned fontSize;
    bool bold;
    const sf::Font* font;
};

// The minus rect is placed for a value as wide as "999"; its left edge limits the bar, while the
// button itself is placed by minusRect. The bar stays a zero rect for stat rows and when there is
// no room for it.
struct KivaStatsRowRects {
    sf::FloatRect row, value, bonus, minus, plus, bar;
};

struct KivaStatsLayout {
    float rowHeight = 0.f;
    float textOffset = 0.f;
    std::array<KivaStatsRowRects, kStatsRowCount> rows{};
};

float gap(float v) { return std::max(v, 0.f); }

// Keeps the low 32 bits and reads them as signed, so 4294967295 becomes -1.
std::int32_t low32(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// Negative gaps become 0, and buttons and bars are at least 4 pixels in size, so a badly filled
// zone still gives usable rects. A font size of 0 or less falls back to 14.
KivaStatsStyle statsStyleFromZone(const KivaUiZoneDefinition& zone, const KivaUiFontSet* fonts) {
    KivaStatsStyle s{};
    s.rowGap = gap(zone.player_stats_row_gap);
    s.sectionGap = gap(zone.player_stats_section_gap);
    s.nameBarGap = gap(zone.player_stats_name_bar_gap);
    s.barValueGap = gap(zone.player_stats_bar_value_gap);
    s.valueBonusGap = gap(zone.player_stats_value_bonus_gap);
    s.btnGap = gap(zone.player_stats_value_btn_gap);
    s.btnW = std::max(zone.player_stats_value_btn_w, 4.f);
    s.btnH = std::max(zone.player_stats_value_btn_h, 4.f);
    s.barH = std::max(zone.player_stats_bar_height, 4.f);
    s.fontSize = zone.font_px > 0 ? static_cast<unsigned>(zone.font_px) : 14u;
    s.bold = zone.text_bold;
    s.font = zoneFont(fonts, zone);
    return s;
}

// Needs a non-null font; callers test s.font before coming here.
sf::Text makeText(std::string_view text, const KivaStatsStyle& s) {
    sf::Text t(decodeUtf8ToSfString(text), *s.font, s.fontSize);
    if (s.bold) t.setStyle(sf::Text::Bold);
    return t;
}

// Measures in the zone's own style, bold only when the zone asks for it, so the width matches what
// drawStatsText draws. Without a font it falls back to the general text measure.
float measureBoldTextWidth(std::string_view text, const KivaStatsStyle& s) {
    if (!s.font) return measureTextWidth(text, s.fontSize, nullptr);
    return makeText(text, s).getLocalBounds().width;
}

std::string labelOf(int row) {
    const KivaStatsRow& r = statsRows()[static_cast<std::size_t>(row)];
    return tr(r.key, r.label);
}

// Columns are placed from the right edge inwards: bonus, plus, value, minus, and the bar takes
// what is left after the names. With the zone at x 0, width 300, bonus 50, value 24, buttons 10,
// button gap 2 and bonus gap 4: the right edge is 296, bonus starts at 246, plus at 233, value at
// 206 and minus at 194.
KivaStatsLayout layoutStatsRows(const sf::FloatRect& zr, const KivaStatsStyle& s) {
    KivaStatsLayout out;
    const float fontSize = static_cast<float>(s.fontSize);
    const float rowH = fontSize + s.rowGap;
    // Fixed widths for a zone without a font. With one, the name column takes the widest label in
    // the current language, so the bars' left edge moves with the language.
    float nameW = 80.f, valueW = 80.f, bonusW = 80.f;
    float textH = std::max(0.72f * fontSize, 4.f);
    if (s.font) {
        nameW = 0.f;
        for (int i = 0; i < kStatsRowCount; ++i) nameW = std::max(nameW, measureBoldTextWidth(labelOf(i), s));
        // Sample texts rather than the real values, so the columns stay put while the numbers
        // change.
        valueW = measureBoldTextWidth("999", s);
        bonusW = measureBoldTextWidth("(+999)", s);
        textH = std::max(makeText("0", s).getLocalBounds().height, 4.f);
    }
    const float right = zr.left + zr.width - kPad;
    const float bonusX = right - bonusW;
    const float plusX = bonusX - s.valueBonusGap - s.btnW + 1.f;
    const float valueX = bonusX - s.valueBonusGap - s.btnW - s.btnGap - valueW;
    const float minusX = valueX - s.btnGap - s.btnW;
    out.rowHeight = rowH;
    out.textOffset = std::max((rowH - fontSize) / 2.f, 0.f);
    // Centres the button on the height of a digit, not on the row. A button taller than the digit
    // starts at the text's top instead of above it.
    const float btnOffset = std::max((textH - s.btnH) / 2.f, 0.f);
    const float barLeft = zr.left + kPad + nameW + s.nameBarGap;
    const float barRight = minusX - s.barValueGap;
    float y = zr.top + kPad;
    for (int i = 0; i < kStatsRowCount; ++i) {
        KivaStatsRowRects& r = out.rows[static_cast<std::size_t>(i)];
        r.row = {zr.left, y, zr.width, rowH};
        r.value = {valueX, y, valueW, rowH};
        r.bonus = {bonusX, y, bonusW, rowH};
        const float btnY = y + out.textOffset + btnOffset;
        r.minus = {minusX, btnY, s.btnW, s.btnH};
        r.plus = {plusX, btnY, s.btnW, s.btnH};
        // When names and numbers leave no space between them, the bar rect stays empty and
        // drawStatsWindow skips it by its width.
        if (i >= kFirstSkillRow && barLeft < barRight)
            r.bar = {barLeft, y + (rowH - s.barH) / 2.f, barRight - barLeft, s.barH};
        y += rowH;
        // The extra gap after the last stat row belongs to no row, so a press there counts as
        // outside the rows.
        if (i == kFirstSkillRow - 1) y += s.sectionGap;
    }
    return out;
}

// Half-open on the right and bottom, whatever the signs of the sizes.
bool holds(const sf::FloatRect& r, float x, float y) {
    // Ordering the edges first lets a negative width or height work. Since the far edge is
    // excluded, a point on the border of two touching rows belongs to the lower one, and an empty
    // rect holds no point.
    const float x0 = std::min(r.left, r.left + r.width), x1 = std::max(r.left, r.left + r.width);
    const float y0 = std::min(r.top, r.top + r.height), y1 = std::max(r.top, r.top + r.height);
    return x >= x0 && x < x1 && y >= y0 && y < y1;
}

// The stored value plus the points not yet applied. The row must be a valid one, as it indexes the
// deltas unchecked. The sum is made in 64 bits and clamped, so a value near the 32-bit limit does
// not wrap round.
std::int32_t shownValue(const KivaPlayerStats& stats, const KivaStatAllocation& a, int row) {
    const int pos = wirePosOfStatsRow(row);
    const std::int64_t base =
        pos >= 0 && pos < kStatValueSlots ? low32(stats.values[static_cast<std::size_t>(pos)]) : 0;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(base + a.deltas[static_cast<std::size_t>(row)], INT32_MIN, INT32_MAX));
}

// The minus button sits one gap left of the value text, whatever its width.
sf::FloatRect minusRect(const KivaStatsRowRects& r, const KivaStatsStyle& s, std::string_view valueText) {
    // With the value's right edge at 230, a text 8 wide, a gap of 2 and a button 10 wide, the
    // button starts at 210. Drawing and hit testing must pass the same value text, or the button
    // is pressed in another place than it is seen.
    const float valueRight = r.value.left + r.value.width;
    const float x = valueRight - measureBoldTextWidth(valueText, s) - s.btnGap - s.btnW;
    return {x, r.minus.top, s.btnW, std::max(r.minus.height, 4.f)};
}

// A colour set in the zone is made fully opaque; only the fallbacks can be translucent.
sf::Color colourOr(const KivaUiColor& c, sf::Color fallback) {
    return c.set ? sf::Color(c.r, c.g, c.b, 255) : fallback;
}

void fillRectIfVisible(sf::RenderTarget& target, const sf::FloatRect& r, sf::Color colour) {
    if (colour.a == 0) return;
    drawRect(target, r, colour, sf::Color::Transparent);
}

// For right-aligned text x is the right edge, otherwise the left one. Without a font the text goes
// through the context's drawText hook, and is dropped if there is none.
void drawStatsText(const KivaUiGameDrawContext& ctx, sf::RenderTarget& target, const KivaStatsStyle& s,
                   const KivaUiZoneDefinition& zone, const std::string& text, float x, float rowTop, float rowH,
                   sf::Color colour, bool rightAligned) {
    if (text.empty()) return;
    const float offset = std::max((rowH - static_cast<float>(s.fontSize)) / 2.f, 0.f);
    if (s.font) {
        sf::Text t = makeText(text, s);
        t.setFillColor(colour);
        const sf::FloatRect b = t.getLocalBounds();
        const float left = rightAligned ? x - b.width : x;
        // SFML's local bounds start below the text's origin, so b.top is taken off to put the top
        // of the glyphs at the wanted height. The position must be set before the snap to device
        // pixels, which works on it.
        t.setPosition(std::round(left), std::round(rowTop + offset - b.top));
        snapTextToDevicePixels(t, target);
        target.draw(t);
        return;
    }
    if (!ctx.drawText) return;
    const float w = rightAligned ? measureTextWidth(text, s.fontSize, nullptr) : 0.f;
    ctx.drawText(text, x - w, rowTop + offset, s.fontSize, colour, zoneFontName(zone));
}

// Stretches the zone's graphic over the rect, tinted with the colour. If the graphic is not named,
// does not parse or has no loaded texture, a triangle is drawn instead.
void drawStatsStepButton(const KivaUiGameDrawContext& ctx, sf::RenderTarget& target, const sf::FloatRect& r,
                         const std::string& graphic, sf::Color colour, bool plus) {
    if (!graphic.empty() && ctx.textureStore) {
        KivaGraphicSpec spec;
        const sf::Texture* tex =
            parseGraphicSpec(graphic, spec) ? textureForPath(*ctx.textureStore, spec.path) : nullptr;
        // The scale below divides by the texture's size, so an empty texture takes the triangle
        // path.
        if (tex && tex->getSize().x > 0 && tex->getSize().y > 0) {
            sf::Sprite sprite(*tex);
            sprite.setPosition(r.left, r.top);
            sprite.setScale(r.width / static_cast<float>(tex->getSize().x),
                            r.height / static_cast<float>(tex->getSize().y));
            sprite.setColor(colour);
            target.draw(sprite);
            return;
        }
    }
    // The triangle is centred in the rect and points right for plus, left for minus. A 10 by 10
    // button gives a depth of 6.2, the smaller of 7.2 and 6.2, and a half height of 3.9.
    const float depth = std::max(std::min(r.width * 0.72f, r.height * 0.62f), 4.f);
    const float half = std::max(r.height * 0.78f, 4.f) / 2.f;
    const float cx = r.left + r.width / 2.f, cy = r.top + r.height / 2.f;
    const float apex = plus ? cx + depth / 2.f : cx - depth / 2.f;
    const float base = plus ? cx - depth / 2.f : cx + depth / 2.f;
    sf::ConvexShape tri(3);
    tri.setPoint(0, {apex, cy});
    tri.setPoint(1, {base, cy - half});
    tri.setPoint(2, {base, cy + half});
    tri.setFillColor(colour);
    target.draw(tri);
}

// Only for skill rows: the row less kFirstSkillRow indexes StPoint. The level is the shown one,
// pending points included, so the bar is rescaled as soon as a point is assigned.
void drawSkillBar(sf::RenderTarget& target, const KivaUiZoneDefinition& zone, const sf::FloatRect& bar,
                  const KivaPlayerStats& stats, int row, std::int32_t level) {
    const std::int32_t needed = skillPointsNeeded(stats, row, level);
    const std::size_t progress = static_cast<std::size_t>(row - kFirstSkillRow);
    // skillPointsNeeded returns at least 1, so the division holds. 15 points of 60 fill a quarter
    // of the bar; more points than needed fill it and no more.
    const float fraction =
        std::clamp(static_cast<float>(stats.StPoint[progress]) / static_cast<float>(needed), 0.f, 1.f);
    fillRectIfVisible(target, bar, colourOr(zone.player_stats_bar_bg_color, sf::Color(55, 48, 36, 210)));
    if (fraction > 0.f)
        fillRectIfVisible(target, {bar.left, bar.top, fraction * bar.width, bar.height},
                          colourOr(zone.fill_color, sf::Color(120, 110, 40)));
}

}  // namespace

// The order is fixed by the other tables: moving an entry here would put its name beside another
// row's value, bonus and progress.
const std::array<KivaStatsRow, kStatsRowCount>& statsRows() {
    static constexpr std::array<KivaStatsRow, kStatsRowCount> kRows = {{
        {"game.player_stats.strength", "Сила"},
        {"game.player_stats.endurance", "Выносливость"},
        {"game.player_stats.wisdom", "Мудрость"},
        {"game.player_stats.luck", "Удача"},
        {"game.player_stats.mana", "Мана"},
        {"game.player_stats.agility", "Ловкость"},
        {"game.player_stats.intellect", "Интеллект"},
        {"game.player_stats.sword", "Меч"},
        {"game.player_stats.spear", "Копье"},
        {"game.player_stats.axe", "Топор"},
        {"game.player_stats.bow", "Лук"},
        {"game.player_stats.hammer", "Молот"},
        {"game.player_stats.shield", "Щит"},
        {"game.player_stats.blacksmith", "Кузнец"},
        {"game.player_stats.pickpocket", "Воровство"},
        {"game.player_stats.healing", "Лечение"},
        {"game.player_stats.mining", "Рудокоп"},
        {"game.player_stats.magic_resist", "Защ. от маг."},
        {"game.player_stats.magic", "Магия"},
        {"game.player_stats.rune_magic", "Магия Рун"},
        {"game.player_stats.fishing", "Рыбалка"},
    }};
    return kRows;
}

// Two numberings of the same row: row 0 is position 2 when a stat is set and position 8 among the
// received values. Mixing them up would read or raise another stat.
int setstatPosOfStatsRow(int row) { return row >= 0 && row < kStatsRowCount ? row + 2 : -1; }
int wirePosOfStatsRow(int row) { return row >= 0 && row < kStatsRowCount ? row + 8 : -1; }

std::string formatStatBonus(std::int32_t bonus) {
    if (bonus == 0) return {};
    // Widened before the sign is turned, since the lowest 32-bit number has no positive
    // counterpart in 32 bits.
    const std::int64_t magnitude = bonus < 0 ? -static_cast<std::int64_t>(bonus) : bonus;
    return std::string(" (") + (bonus > 0 ? "+" : "-") + std::to_string(magnitude) + ")";
}

// The need grows with the square of the level's distance from 3, divided by the rate. At level 13
// with a rate of 3 it is 10 * 0.3 * 10 * 6 / 3 = 60; with a rate of 3.03 it rounds to 59. Level 3
// itself gives 0, which is raised to 1.
std::int32_t skillPointsNeeded(const KivaPlayerStats& stats, int row, std::int32_t level) {
    // Profession and race come from the stats reply, so both are clamped: a number outside the
    // table uses the nearest valid index instead of reading past the array.
    const int profession = static_cast<int>(std::clamp<std::int64_t>(stats.values[kStatProfession], 0, 4));
    const int race = static_cast<int>(std::clamp<std::int64_t>(stats.values[kStatRace], 0, 3));
    const int column = std::clamp(row - kFirstSkillRow, 0, kSkillColumns - 1);
    float rate = kBaseRate[static_cast<std::size_t>(profession)][static_cast<std::size_t>(column)];
    for (const KivaRaceRate& r : kRaceRates)
        if (r.profession == profession && r.race == race && r.column == column) rate += r.value;
    // Keeps a zero or negative rate out of the division below.
    if (rate <= 0.0001f) return 1000;
    const float over = static_cast<float>(level) - 3.f;
    // The limit tested next is the largest float under 2 to the 31st, so the cast to 32 bits is
    // reached only by values that fit. The negated comparison also catches a result that is not a
    // number.
    const float needed = std::round(over * 0.3f * over * 6.0f / rate);
    // Large levels would leave 32 bits: the bar is simply empty then.
    if (!(needed < 2147483520.f)) return INT32_MAX;
    return std::max(1, static_cast<std::int32_t>(needed));
}

// The first press on a row selects it; its buttons answer only once it is the selected row, which
// is also when they are drawn. Elsewhere in a selected row the press is again a selection.
KivaStatsWindowHit statsWindowHit(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, float x, float y,
                                  const KivaPlayerStats& stats, const KivaStatAllocation& allocation,
                                  const KivaUiFontSet* fonts) {
    const KivaStatsStyle s = statsStyleFromZone(zone, fonts);
    const KivaStatsLayout layout = layoutStatsRows(rect, s);
    int row = -1;
    for (int i = 0; i < kStatsRowCount && row < 0; ++i)
        if (holds(layout.rows[static_cast<std::size_t>(i)].row, x, y)) row = i;
    // A press outside the rows applies the allocation, but only when it is pending and both kinds
    // of free points are used up. With one point left it means nothing.
    if (row < 0) {
        const bool apply = allocation.freeStatPoints == 0 && allocation.freeSkillPoints == 0 && allocation.pending;
        return {apply ? KivaStatsClick::apply : KivaStatsClick::none, -1};
    }
    if (row == allocation.selectedRow) {
        const KivaStatsRowRects& r = layout.rows[static_cast<std::size_t>(row)];
        // Rebuilt from the value as shown, because this button moves with the width of the number;
        // the plus button has a fixed place in the layout.
        if (holds(minusRect(r, s, std::to_string(shownValue(stats, allocation, row))), x, y))
            return {KivaStatsClick::decrease, row};
        if (holds(r.plus, x, y)) return {KivaStatsClick::increase, row};
    }
    return {KivaStatsClick::selectRow, row};
}

// Each row is painted from back to front: background, name, value, bonus, bar, then the buttons if
// it is selected, so the buttons stay on top of a bar they may overlap.
void drawStatsWindow(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                     const KivaPlayerStats& stats, const KivaStatAllocation& allocation,
                     std::optional<sf::Vector2f> pointer) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target || (!ctx.fonts && !ctx.drawText)) return;
    const KivaStatsStyle s = statsStyleFromZone(zone, ctx.fonts);
    const KivaStatsLayout layout = layoutStatsRows(rect, s);
    const sf::Color text = colourOr(zone.text_color, sf::Color(235, 235, 235));
    const sf::Color skillColour = colourOr(zone.player_stats_skill_value_color, sf::Color(190, 190, 0));
    const sf::Color pendingColour = colourOr(zone.player_stats_pending_color, sf::Color(80, 120, 255));
    const sf::Color selectedBg = colourOr(zone.player_stats_selected_row_color, sf::Color(70, 90, 130, 120));
    const sf::Color hoverBg = colourOr(zone.player_stats_hover_row_color, sf::Color(55, 65, 85, 100));
    const sf::Color buttonColour = colourOr(zone.player_stats_value_btn_color, sf::Color(230, 140, 40));
    int hovered = -1;
    // Tested against the zone first, since rows can run past its bottom edge and should not light
    // up there.
    if (zone.player_stats_row_hover && pointer && holds(rect, pointer->x, pointer->y))
        for (int i = 0; i < kStatsRowCount && hovered < 0; ++i)
            if (holds(layout.rows[static_cast<std::size_t>(i)].row, pointer->x, pointer->y)) hovered = i;
    for (int i = 0; i < kStatsRowCount; ++i) {
        const KivaStatsRowRects& r = layout.rows[static_cast<std::size_t>(i)];
        // Rows wholly above or below the zone are skipped; one that is partly inside is still
        // drawn whole.
        if (r.row.top >= rect.top + rect.height || r.row.top + r.row.height <= rect.top) continue;
        const bool skill = i >= kFirstSkillRow;
        // Selection wins over hover, so the selected row keeps its background under the pointer.
        if (i == allocation.selectedRow)
            fillRectIfVisible(*target, r.row, selectedBg);
        else if (i == hovered)
            fillRectIfVisible(*target, r.row, hoverBg);
        drawStatsText(ctx, *target, s, zone, labelOf(i), rect.left + kPad, r.row.top, r.row.height, text, false);
        const std::int32_t shown = shownValue(stats, allocation, i);
        const std::string valueText = std::to_string(shown);
        // Points not yet applied take precedence over the skill colour, so a raised skill stands
        // out the same way as a raised stat.
        const sf::Color valueColour = allocation.deltas[static_cast<std::size_t>(i)] > 0 ? pendingColour
                                      : skill                                            ? skillColour
                                                                                         : text;
        drawStatsText(ctx, *target, s, zone, valueText, r.value.left + r.value.width, r.row.top, r.row.height,
                      valueColour, true);
        drawStatsText(ctx, *target, s, zone, formatStatBonus(stats.AddStat[static_cast<std::size_t>(i)]),
                      r.bonus.left + r.bonus.width, r.row.top, r.row.height, skill ? skillColour : text, true);
        // The shown level is passed on, so the number and the bar beside it describe the same
        // level.
        if (skill && r.bar.width > 4.f) drawSkillBar(*target, zone, r.bar, stats, i, shown);
        if (i == allocation.selectedRow) {
            drawStatsStepButton(ctx, *target, minusRect(r, s, valueText), zone.player_stats_dec_graphic, buttonColour,
                                false);
            drawStatsStepButton(ctx, *target, r.plus, zone.player_stats_inc_graphic, buttonColour, true);
        }
    }
}

// Folds what the rows show of the stats and the allocation. A value newly drawn from either must
// be folded here too, or the window can keep its old image after that value changes.
std::uint64_t statsWindowDigest(const KivaUiGameDrawContext& ctx, const KivaStatAllocation& allocation) {
    KivaDigestFold f;
    f.addInt(getUiLanguage());  // the rows' names
    // An error text stands in for the stats, so nothing of the rows is folded with it.
    if (ctx.statsErrorText && !ctx.statsErrorText->empty()) {
        f.add(*ctx.statsErrorText);
        return f.h;
    }
    if (!ctx.playerStats || !ctx.playerStatsLoaded || !ctx.game.drawStatsWindow) return f.h;
    const KivaPlayerStats& stats = *ctx.playerStats;
    // Marks that stats are present, before any of their values.
    f.add(1u);
    // The skill bars' lengths follow the profession and the race.
    f.addInt(stats.values[kStatProfession]);
    f.addInt(stats.values[kStatRace]);
    for (int i = 0; i < kStatsRowCount; ++i) {
        const auto row = static_cast<std::size_t>(i);
        f.addInt(shownValue(stats, allocation, i));
        // Only the sign of the delta matters here, as it picks the value's colour; its size is
        // already in the shown value.
        f.add(allocation.deltas[row] > 0 ? 1u : 2u);
        f.addInt(stats.AddStat[row]);
        if (i >= kFirstSkillRow) f.addInt(stats.StPoint[row - kFirstSkillRow]);
    }
    f.addInt(allocation.selectedRow);
    return f.h;
}
