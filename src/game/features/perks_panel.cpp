/*
 * Draws the perks panel, a list of sections above the options of the selected one and an optional
 * apply button, and answers presses and wheel turns on it. Drawing and hit testing both build the
 * rows, then the layout, then the scroll ranges from the same inputs, so a press lands on what is
 * shown. Scroll positions live in a table keyed by surface and zone, and the choices in a
 * KivaStatAllocation. The wheel has no catalogue at hand and uses the content sizes that the last
 * draw or press stored. installPerksPanel ties it all to the runtime, with a separate allocation
 * for the editor's preview.
 */
#include "game/features/perks_panel.hpp"

#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "base/text_util.hpp"
#include "game/core/game_interface.hpp"
#include "game/core/zone_kind_rows.hpp"
#include "game/features/perk_catalog.hpp"
#include "game/features/stat_allocation.hpp"
#include "game/features/stats_panel.hpp"
#include "game/game.hpp"
#include "game/core/world_view.hpp"
#include "ui/model/zone_definition.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/focus_wheel.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/surface_press.hpp"
#include "ui/runtime/surfaces/digest_fold.hpp"
#include "ui/runtime/zone_kind_table.hpp"
#include "widgets/fonts.hpp"
#include "widgets/graphic_line.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/widget_clip.hpp"
#include "world/player_stats.hpp"
#include "world/texture_store.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The level the editor's preview shows the panel at.
constexpr std::int32_t kPreviewPlayerLevel = 45;

// Without a font, drawText draws nothing, and widthOf still measures through measureTextWidth.
struct KivaPerksText {
    const sf::Font* font = nullptr;
    unsigned px = 14;
    sf::Color colour = sf::Color::White;
    sf::Uint32 style = sf::Text::Regular;  // bold, italic and underline
};

// The three rectangles are in the coordinates of the panel's rect and rounded to whole pixels. The
// apply rectangle stays empty when the button is off, so no point can hit it.
struct KivaPerksLayout {
    sf::FloatRect sections, options, apply;
    bool showApply = false;
    float optionRow = 0.f, sectionGap = 0.f, optionGap = 0.f;
};

// How a perk row shows its chosen text.
enum class KivaPerksRowShape { nameOnly, chosenInline, chosenBelow };

// The chosen text is empty exactly when the shape is nameOnly. nameWidth is measured after the
// name was shortened, because the inline chosen text is placed right behind it.
struct KivaPerksSectionRow {
    float height = 0.f;
    KivaPerksRowShape kind = KivaPerksRowShape::nameOnly;
    std::string name, chosen, level;
    float nameWidth = 0.f, levelWidth = 0.f;
};

// The rows stand in the order of catalog.sections, so a row's position also finds its section.
// total holds the row heights and the gaps between them, which is the content height for
// scrolling.
struct KivaPerksRows {
    std::vector<KivaPerksSectionRow> rows;
    float total = 0.f, line1 = 0.f, line2 = 0.f;
};

sf::Color colourOr(const KivaUiColor& c, sf::Color fallback) {
    return c.set ? sf::Color(c.r, c.g, c.b, c.a) : fallback;
}

// Font, size and colour are looked up one by one: the block's own value first, then the zone's,
// then a default. Bold, italic and underline instead come together from one source, so a block
// that sets only a size does not take over the zone's bold. The size does not depend on the fonts
// passed in, which lets scrollPerksPanel lay out the panel without any.
KivaPerksText blockText(const KivaUiZoneDefinition& zone, const KivaUiTextStyle& block, const KivaUiFontSet* fonts,
                        sf::Color fallback) {
    KivaPerksText t;
    const std::string& id = !block.font_id.empty() ? block.font_id : zone.font_id;
    if (fonts) t.font = fontByNameStr(*fonts, id.empty() ? std::string("default") : id);
    t.px = static_cast<unsigned>(block.font_px > 0 ? block.font_px : zone.font_px > 0 ? zone.font_px : 14);
    t.colour = block.text_color.set ? colourOr(block.text_color, fallback) : colourOr(zone.text_color, fallback);
    // A block that sets any key of its own brings its whole style; else the zone's.
    const bool own = block != KivaUiTextStyle{};
    const bool bold = own ? block.bold : zone.text_bold;
    const bool italic = own ? block.italic : zone.text_italic;
    const bool underline = own ? block.underline : zone.text_underline;
    t.style = sf::Text::Regular;
    if (bold) t.style |= sf::Text::Bold;
    if (italic) t.style |= sf::Text::Italic;
    if (underline) t.style |= sf::Text::Underlined;
    return t;
}

// The style is set before measuring because bold glyphs are wider than regular ones.
float widthOf(const KivaPerksText& t, std::string_view text) {
    if (!t.font) return measureTextWidth(text, t.px, nullptr);
    sf::Text s(decodeUtf8ToSfString(text), *t.font, t.px);
    s.setStyle(t.style);
    return s.getLocalBounds().width;
}

// A negative gap from the zone counts as 0, so rows and blocks cannot overlap through it.
float gapOf(float v) { return std::max(v, 0.f); }

float applyHeight(const KivaUiZoneDefinition& zone) {
    return zone.perks_show_apply ? std::max(zone.perks_apply_h, 12.f) : 0.f;
}

// A section's index is also its slot number in perkChoices. With 10 slots, a section with index 12
// reads as 0, no choice, and so does every section when there is no allocation.
std::int32_t chosenValue(const KivaStatAllocation* a, std::int32_t index) {
    if (!a || index < 0 || static_cast<std::size_t>(index) >= a->perkChoices.size()) return 0;
    return a->perkChoices[static_cast<std::size_t>(index)];
}

// Two passes are needed, because the shape of one row depends on the others. The first pass
// measures each row and notes whether some chosen text needs a line of its own; the second then
// puts every chosen text that fits a line below its name, so the list looks even. With width 200,
// room is 192; a name of 50 and a level of 60 leave 66 inline, so a chosen text of 80 goes below,
// and a chosen text of 40 in another row follows it.
KivaPerksRows buildPerksSectionRows(const KivaUiZoneDefinition& zone, const KivaPerkCatalog& catalog,
                                    const KivaStatAllocation* allocation, float width, const KivaUiFontSet* fonts) {
    const KivaPerksText sectionText = blockText(zone, zone.perks_section, fonts, sf::Color::White);
    const KivaPerksText levelText = blockText(zone, zone.perks_level, fonts, sf::Color::White);
    const KivaPerksText chosenText = blockText(zone, zone.perks_chosen, fonts, sf::Color(230, 196, 90));
    KivaPerksRows out;
    out.line1 = static_cast<float>(std::max(sectionText.px, levelText.px)) + 4.f;
    out.line2 = static_cast<float>(chosenText.px) + 4.f;
    // The 8 pixels are the margins of 4 on either side that drawPerksPanel leaves when it places
    // the texts.
    const float room = std::max(width - 8.f, 0.f);
    struct Fit {
        bool inlineFits = false, lineFits = false, second = false;
    };
    std::vector<Fit> fits;
    bool anySecond = false;
    for (const KivaPerkSection& section : catalog.sections) {
        KivaPerksSectionRow row;
        row.level = formatPerkLevel(section.level);
        row.levelWidth = widthOf(levelText, row.level);
        row.name = perkDisplayName(section.name);
        const float nameRoom = std::max(room - 8.f - row.levelWidth, 0.f);
        if (widthOf(sectionText, row.name) > nameRoom)
            row.name = fitTextWithEllipsis(row.name, nameRoom, sectionText.px, sectionText.font);
        row.nameWidth = widthOf(sectionText, row.name);
        Fit fit;
        const std::int32_t value = zone.perks_show_chosen ? chosenValue(allocation, section.index) : 0;
        if (value >= 1) {
            // A chosen value that no option of the section has, for instance after the config
            // changed, still shows a text, the unknown one.
            std::string optionName = "perk.option.unknown";
            for (const KivaPerkOption& o : section.options)
                if (o.value == value) optionName = o.name;
            row.chosen = perkDisplayName(optionName);
            const float c = widthOf(chosenText, row.chosen);
            // The 16 pixels are 8 between name and chosen text and 8 between chosen text and
            // level.
            fit.inlineFits = c <= room - row.nameWidth - row.levelWidth - 16.f;
            fit.lineFits = c <= room;
            // A text too wide even for its own line asks for a second line only if the zone lets
            // it be shortened. If it is to be hidden instead, it must not push the other rows'
            // texts down.
            fit.second = !fit.inlineFits && (fit.lineFits || (!zone.perks_hide_chosen_if_tight && room > 0.f));
            anySecond = anySecond || fit.second;
        }
        out.rows.push_back(std::move(row));
        fits.push_back(fit);
    }
    for (std::size_t i = 0; i < out.rows.size(); ++i) {
        KivaPerksSectionRow& row = out.rows[i];
        const Fit& fit = fits[i];
        if (row.chosen.empty()) {
            row.kind = KivaPerksRowShape::nameOnly;
            row.height = out.line1;
        } else if (!anySecond && fit.inlineFits) {
            row.kind = KivaPerksRowShape::chosenInline;
            row.height = std::max(out.line1, out.line2);
        } else if (fit.lineFits) {
            row.kind = KivaPerksRowShape::chosenBelow;
            row.height = out.line1 + out.line2;
        } else if (!zone.perks_hide_chosen_if_tight && room > 0.f) {
            row.chosen = fitTextWithEllipsis(row.chosen, room, chosenText.px, chosenText.font);
            // Shortening can leave nothing in a very narrow panel, and then the row falls back to
            // one line.
            row.kind = row.chosen.empty() ? KivaPerksRowShape::nameOnly : KivaPerksRowShape::chosenBelow;
            row.height = row.kind == KivaPerksRowShape::chosenBelow ? out.line1 + out.line2 : out.line1;
        } else {
            row.chosen.clear();
            row.kind = KivaPerksRowShape::nameOnly;
            row.height = out.line1;
        }
        out.total += row.height + (i > 0 ? gapOf(zone.perks_section_row_gap) : 0.f);
    }
    return out;
}

// The edges are rounded, not the size, so two rectangles that share an edge still meet after
// rounding. With x 10.4 and w 20.3 the left edge becomes 10 and the right edge 30.7 becomes 31,
// which gives a width of 21.
sf::FloatRect snapped(float x, float y, float w, float h) {
    const float left = std::round(x), top = std::round(y);
    return {left, top, std::max(std::round(x + w) - left, 0.f), std::max(std::round(y + h) - top, 0.f)};
}

// The argument sections is the content height of the section list, not a count. If everything
// fits, each list gets its full height and the button follows directly below. Otherwise the
// button's height is set aside first and the lists share the rest and scroll.
KivaPerksLayout perksPanelLayout(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, float sections,
                                 int optionCount, const KivaUiFontSet* fonts) {
    KivaPerksLayout out;
    const float pad = gapOf(zone.perks_pad), gap = gapOf(zone.perks_block_gap), applyH = applyHeight(zone);
    out.showApply = zone.perks_show_apply;
    out.sectionGap = gapOf(zone.perks_section_row_gap);
    out.optionGap = gapOf(zone.perks_option_row_gap);
    const KivaPerksText optionText = blockText(zone, zone.perks_option, fonts, sf::Color::White);
    out.optionRow = std::max(std::max(zone.perks_checkbox, 8.f) + 2.f, static_cast<float>(optionText.px) + 4.f);
    const float x0 = rect.left + pad, y0 = rect.top + pad, yb = rect.top + rect.height - pad;
    const float width = std::max(rect.width - 2.f * pad, 0.f), avail = std::max(yb - y0, 0.f);
    const float options = optionCount > 0 ? static_cast<float>(optionCount) * out.optionRow +
                                                static_cast<float>(optionCount - 1) * out.optionGap
                                          : 0.f;
    // The gap between the lists exists only when both have content, so an empty list leaves no
    // hole.
    const bool both = sections > 0.f && options > 0.f;
    const bool applyGap = out.showApply && (sections > 0.f || options > 0.f);
    float secH = sections, optH = options, listGap = both ? gap : 0.f, applyTop = 0.f;
    // The half pixel of slack keeps small float errors from turning an exact fit into scrolling
    // lists.
    if (avail + 0.5f >= sections + options + applyH + listGap + (applyGap ? gap : 0.f)) {
        applyTop = y0 + sections + listGap + options + (applyGap ? gap : 0.f);
    } else {
        float v = avail;
        if (out.showApply) v = std::max(v - applyH - gap, 0.f);
        listGap = both && v > gap ? gap : 0.f;
        const float lists = std::max(v - listGap, 0.f);
        // The fraction is a first split, and room one list does not need goes to the other. With
        // 250 pixels for lists, a fraction of 0.5, sections of 200 and options of 80, the sections
        // first get 125 and the options 80. The 45 left over go to the sections, which end at 170.
        const float fraction = std::clamp(zone.perks_sections_fraction, 0.15f, 0.85f);
        secH = std::min(lists * fraction, sections);
        optH = std::min(lists - secH, options);
        float left = lists - secH - optH;
        const float more = std::min(left, sections - secH);
        secH += more;
        left -= more;
        optH += std::min(left, options - optH);
        // The button is held above the bottom padding, even when the lists and the gap would push
        // it lower.
        applyTop = std::min(y0 + secH + listGap + optH + gap, yb - applyH);
    }
    out.sections = snapped(x0, y0, width, secH);
    out.options = snapped(x0, y0 + secH + listGap, width, optH);
    out.apply = out.showApply ? snapped(x0, applyTop, width, applyH) : sf::FloatRect{};
    return out;
}

// The right and bottom edges are outside, so a point on the border of two touching rectangles
// belongs to one of them, and an empty rectangle holds nothing.
bool holds(const sf::FloatRect& r, float x, float y) {
    return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

// The result is a position in catalog.sections, not a section's index. A stored position that no
// longer fits the catalogue becomes 0, and so does any position in an empty catalogue, so callers
// must check for that before they use it.
int selectedSection(const KivaPerkCatalog& catalog, const KivaStatAllocation* a) {
    const int s = a ? a->selectedPerkSection : 0;
    return s >= 0 && s < static_cast<int>(catalog.sections.size()) ? s : 0;
}

int optionCountOf(const KivaPerkCatalog& catalog, const KivaStatAllocation* a) {
    if (catalog.sections.empty()) return 0;
    return static_cast<int>(catalog.sections[static_cast<std::size_t>(selectedSection(catalog, a))].options.size());
}

// An allocation holds at least max(wire_slots, 1) choices.
void sizePerkChoices(KivaStatAllocation& allocation, const KivaPerkCatalog& catalog) {
    const std::size_t slots = static_cast<std::size_t>(std::max(catalog.wireSlots, 1));
    // The vectors only grow. Choices already held stay, and new slots start at 0, no choice.
    if (allocation.perkChoices.size() < slots) allocation.perkChoices.resize(slots, 0);
    if (allocation.originalPerkChoices.size() < slots) allocation.originalPerkChoices.resize(slots, 0);
}

// Run this before reading an offset, since the ranges must match the current content and layout.
// It also stores the section height and option count that scrollPerksPanel needs to rebuild the
// same layout.
void setRanges(KivaPerksPanelScroll& scroll, const KivaPerksLayout& layout, float sections, int optionCount) {
    scroll.optionCount = optionCount;
    scroll.sectionsContent = sections;
    const float options = optionCount > 0 ? static_cast<float>(optionCount) * layout.optionRow +
                                                static_cast<float>(optionCount - 1) * layout.optionGap
                                          : 0.f;
    resizeScrollRange(scroll.sections, sections, layout.sections.height);
    resizeScrollRange(scroll.options, options, layout.options.height);
}

// The line break ends the surface part, and perksPanelStateHash searches for that part with its
// break. Change both together.
std::string scrollKey(const std::string& surfaceKey, const KivaUiZoneDefinition& zone) {
    return surfaceKey + "\n" + zone.system_name;
}

// Centres the visible glyphs, not the font's line. SFML's bounds start some way below the text
// position, so that offset is taken off: in a line of 18 with glyphs 10 high and a bounds top of
// 4, the text is placed at lineTop and its glyphs begin 4 pixels lower.
void drawText(sf::RenderTarget& target, const KivaPerksText& t, std::string_view text, float x, float lineTop,
              float lineHeight, sf::Color colour) {
    if (text.empty() || !t.font) return;
    sf::Text s(decodeUtf8ToSfString(text), *t.font, t.px);
    s.setStyle(t.style);
    s.setFillColor(colour);
    const sf::FloatRect b = s.getLocalBounds();
    s.setPosition(std::round(x), std::round(lineTop + (lineHeight - b.height) / 2.f - b.top));
    snapTextToDevicePixels(s, target);
    target.draw(s);
}

// Stretches the image to the rectangle. The result false means nothing was drawn, and callers then
// draw a plain shape. An image without width or height is refused before the scale divides by its
// size.
bool drawGraphic(const KivaUiGameDrawContext& ctx, sf::RenderTarget& target, const std::string& graphic,
                 const sf::FloatRect& r) {
    if (graphic.empty() || !ctx.textureStore) return false;
    KivaGraphicSpec spec;
    const sf::Texture* tex = parseGraphicSpec(graphic, spec) ? textureForPath(*ctx.textureStore, spec.path) : nullptr;
    if (!tex || tex->getSize().x == 0 || tex->getSize().y == 0) return false;
    sf::Sprite sprite(*tex);
    sprite.setPosition(r.left, r.top);
    sprite.setScale(r.width / static_cast<float>(tex->getSize().x), r.height / static_cast<float>(tex->getSize().y));
    target.draw(sprite);
    return true;
}

void drawLine(sf::RenderTarget& target, sf::Vector2f a, sf::Vector2f b, sf::Color colour) {
    sf::VertexArray line(sf::Lines, 2);
    line[0] = sf::Vertex(a, colour);
    line[1] = sf::Vertex(b, colour);
    target.draw(line);
}

// An image for the chosen state replaces the whole box, mark included. Without it, the plain box
// image or an outline comes first and the mark is drawn over it.
void drawCheckbox(const KivaUiGameDrawContext& ctx, sf::RenderTarget& target, const KivaUiZoneDefinition& zone,
                  const sf::FloatRect& box, bool chosen) {
    if (chosen && drawGraphic(ctx, target, zone.perks_checkbox_on_graphic, box)) return;
    if (!drawGraphic(ctx, target, zone.perks_checkbox_graphic, box) && box.width >= 2.f && box.height >= 2.f)
        drawRect(target, {box.left + 0.5f, box.top + 0.5f, box.width - 1.f, box.height - 1.f}, sf::Color::Transparent,
                 colourOr(zone.perks_checkbox_color, sf::Color::White));
    if (!chosen) return;
    // The mark sits 3 pixels inside the box, so a box of 14 has a mark of 8 by 8. The smallest box
    // the panel uses is 8, which leaves 2 by 2, just enough to be drawn.
    const sf::FloatRect m(box.left + 3.f, box.top + 3.f, box.width - 6.f, box.height - 6.f);
    if (m.width < 2.f || m.height < 2.f) return;
    const sf::Color mark = colourOr(zone.perks_checkbox_mark_color, sf::Color(230, 196, 90));
    // 2 fills the square, 1 draws a cross, and any other value draws a tick. In a mark of 8 by 8
    // the tick runs from 0, 4.4 down to 3.2, 8 and up to 8, 0.
    if (zone.perks_checkbox_mark == 2) {
        drawRect(target, m, mark, sf::Color::Transparent);
    } else if (zone.perks_checkbox_mark == 1) {
        drawLine(target, {m.left, m.top}, {m.left + m.width, m.top + m.height}, mark);
        drawLine(target, {m.left + m.width, m.top}, {m.left, m.top + m.height}, mark);
    } else {
        const sf::Vector2f low(m.left + 0.4f * m.width, m.top + m.height);
        drawLine(target, {m.left, m.top + 0.55f * m.height}, low, mark);
        drawLine(target, low, {m.left + m.width, m.top}, mark);
    }
}

}  // namespace

// The first {0} in the text is replaced by the level. A translation that lacks it gets the number
// added after a space, so the level is shown either way.
std::string formatPerkLevel(std::int32_t level) {
    std::string text = tr("game.perks.level", "Уровень {0}");
    const std::size_t at = text.find("{0}");
    if (at == std::string::npos) return text + " " + std::to_string(level);
    return text.replace(at, 3, std::to_string(level));
}

// The allocation is read only here, so choosing and sizing the slots is left to the callers. A
// scroll entry for this surface and zone is created in the table on first use.
void drawPerksPanel(const KivaUiGameDrawContext& ctx, KivaPerksScrollTable& table, const std::string& surfaceKey,
                    const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaPerkCatalog& catalog,
                    const KivaStatAllocation& allocation, std::int32_t playerLevel) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target || !ctx.fonts) return;
    const KivaPerksRows rows =
        buildPerksSectionRows(zone, catalog, &allocation, rect.width - 2.f * gapOf(zone.perks_pad), ctx.fonts);
    const int count = optionCountOf(catalog, &allocation);
    const KivaPerksLayout layout = perksPanelLayout(zone, rect, rows.total, count, ctx.fonts);
    KivaPerksPanelScroll& scroll = table[scrollKey(surfaceKey, zone)];
    setRanges(scroll, layout, rows.total, count);
    const int selected = selectedSection(catalog, &allocation);
    const bool hover = zone.perks_row_hover && ctx.pointerKnown && !ctx.interfaceBusy;
    const sf::Vector2f pointer(ctx.pointerX, ctx.pointerY);
    const sf::Color hoverBg = colourOr(zone.perks_hover_bg, sf::Color(255, 255, 255, 48));
    const KivaPerksText sectionText = blockText(zone, zone.perks_section, ctx.fonts, sf::Color::White);
    // If neither block nor zone sets a colour, the level takes the section colour.
    // buildPerksSectionRows uses white there, which changes nothing because it only needs widths.
    const KivaPerksText levelText = blockText(zone, zone.perks_level, ctx.fonts, sectionText.colour);
    const KivaPerksText chosenText = blockText(zone, zone.perks_chosen, ctx.fonts, sf::Color(230, 196, 90));
    const KivaPerksText optionText = blockText(zone, zone.perks_option, ctx.fonts, sf::Color::White);
    const sf::Color locked = colourOr(zone.perks_section_locked_color, sf::Color(150, 150, 155));
    const sf::Color levelLocked = colourOr(zone.perks_level_locked_color, locked);
    // The clip cuts off rows that are partly scrolled out of the list.
    drawWidgetClipped(*target, layout.sections, [&] {
        float y = layout.sections.top - scroll.sections.offset;
        for (std::size_t i = 0; i < rows.rows.size(); ++i) {
            if (i > 0) y += layout.sectionGap;
            const KivaPerksSectionRow& row = rows.rows[i];
            const float top = y;
            y += row.height;
            // y has already moved past this row, so skipping it leaves the rows after it in place.
            if (top + row.height < layout.sections.top || top > layout.sections.top + layout.sections.height) continue;
            const sf::FloatRect r(layout.sections.left, top, layout.sections.width, row.height);
            const bool isSelected = static_cast<int>(i) == selected;
            if (isSelected) {
                if (!drawGraphic(ctx, *target, zone.perks_section_selected_graphic, r))
                    drawRect(*target, r, colourOr(zone.perks_section_selected_bg, sf::Color(92, 68, 22)),
                             sf::Color::Transparent);
            } else if (hover && holds(r, pointer.x, pointer.y)) {
                drawRect(*target, r, hoverBg, sf::Color::Transparent);
            }
            // A level equal to the section's is enough: at level 45 a section of level 40 is open
            // and one of 50 is locked. Locked sections can still be selected to look at their
            // options.
            const bool isLocked = playerLevel < catalog.sections[i].level;
            // With the chosen text below, the name is centred in the first line only; otherwise it
            // has the whole row.
            const float nameLine = row.kind == KivaPerksRowShape::chosenBelow ? rows.line1 : row.height;
            // The selected colour wins over the locked one for the name, while the level text
            // below keeps its locked colour even in the selected row.
            const sf::Color nameColour = isSelected ? colourOr(zone.perks_section_selected_color, sf::Color::White)
                                         : isLocked ? locked
                                                    : sectionText.colour;
            drawText(*target, sectionText, row.name, r.left + 4.f, top, nameLine, nameColour);
            drawText(*target, levelText, row.level, r.left + r.width - 4.f - row.levelWidth, top, nameLine,
                     isLocked                          ? levelLocked
                     : zone.perks_level.text_color.set ? levelText.colour
                                                       : nameColour);
            if (row.kind == KivaPerksRowShape::chosenInline)
                drawText(*target, chosenText, row.chosen, r.left + 4.f + row.nameWidth + 8.f, top, row.height,
                         chosenText.colour);
            else if (row.kind == KivaPerksRowShape::chosenBelow)
                drawText(*target, chosenText, row.chosen, r.left + 4.f, top + rows.line1, rows.line2,
                         chosenText.colour);
        }
    });
    if (!catalog.sections.empty()) {
        const KivaPerkSection& section = catalog.sections[static_cast<std::size_t>(selected)];
        const std::int32_t chosen = chosenValue(&allocation, section.index);
        drawWidgetClipped(*target, layout.options, [&] {
            const float box = std::max(zone.perks_checkbox, 8.f);
            for (std::size_t k = 0; k < section.options.size(); ++k) {
                // Option rows all have the same height, so the top comes straight from k.
                // perksPanelHit undoes this with a division by the same pitch.
                const float top = layout.options.top - scroll.options.offset +
                                  static_cast<float>(k) * (layout.optionRow + layout.optionGap);
                if (top + layout.optionRow < layout.options.top || top > layout.options.top + layout.options.height)
                    continue;
                const KivaPerkOption& option = section.options[k];
                const sf::FloatRect r(layout.options.left, top, layout.options.width, layout.optionRow);
                // The test for above 0 keeps an empty slot from marking an option.
                const bool isChosen = chosen > 0 && chosen == option.value;
                const sf::Color chosenBg = colourOr(zone.perks_option_selected_bg, sf::Color(70, 52, 16));
                if (hover && holds(r, pointer.x, pointer.y))
                    drawRect(*target, r, isChosen ? chosenBg : hoverBg, sf::Color::Transparent);
                else if (isChosen)
                    drawRect(*target, r, chosenBg, sf::Color::Transparent);
                const sf::FloatRect boxRect(r.left + 4.f, top + (layout.optionRow - box) / 2.f, box, box);
                drawCheckbox(ctx, *target, zone, boxRect, isChosen);
                const float textX = boxRect.left + box + gapOf(zone.perks_checkbox_gap);
                const float room = std::max(r.left + r.width - 4.f - textX, 0.f);
                const std::string name =
                    fitTextWithEllipsis(perkDisplayName(option.name), room, optionText.px, optionText.font);
                drawText(
                    *target, optionText, name, textX, top, layout.optionRow,
                    isChosen ? colourOr(zone.perks_option_selected_color, sf::Color(230, 196, 90)) : optionText.colour);
            }
        });
    }
    if (layout.showApply && layout.apply.width > 0.f && layout.apply.height > 0.f) {
        if (!drawGraphic(ctx, *target, zone.perks_apply_graphic, layout.apply))
            drawRect(*target, layout.apply, colourOr(zone.perks_apply_bg, sf::Color(48, 50, 58)),
                     sf::Color::Transparent);
        const KivaPerksText applyText = blockText(zone, zone.perks_apply, ctx.fonts, sf::Color::White);
        const std::string label = tr("game.perks.apply", "Установить");
        drawText(*target, applyText, label, layout.apply.left + (layout.apply.width - widthOf(applyText, label)) / 2.f,
                 layout.apply.top, layout.apply.height, applyText.colour);
    }
}

// Answers 0 for a point outside the panel, 1 for a press the panel takes, 2 for an option whose
// section is locked at this level, and 3 for the apply button. The new section or choice is
// written straight into the allocation. Without an allocation, nothing is selected or chosen.
int perksPanelHit(KivaPerksScrollTable& table, const std::string& surfaceKey, const KivaUiZoneDefinition& zone,
                  const sf::FloatRect& rect, float x, float y, const KivaPerkCatalog& catalog,
                  KivaStatAllocation* allocation, std::int32_t playerLevel, const KivaUiFontSet* fonts) {
    if (!holds(rect, x, y)) return 0;
    // The slots are sized before anything is read, so that a choice made below has a slot to go
    // into.
    if (allocation) sizePerkChoices(*allocation, catalog);
    const KivaPerksRows rows =
        buildPerksSectionRows(zone, catalog, allocation, rect.width - 2.f * gapOf(zone.perks_pad), fonts);
    int count = optionCountOf(catalog, allocation);
    const KivaPerksLayout layout = perksPanelLayout(zone, rect, rows.total, count, fonts);
    KivaPerksPanelScroll& scroll = table[scrollKey(surfaceKey, zone)];
    setRanges(scroll, layout, rows.total, count);
    if (layout.showApply && holds(layout.apply, x, y)) return 3;
    if (holds(layout.sections, x, y)) {
        // Turns the point into a position within the scrolled content. With the list at 100, an
        // offset of 30 and y at 120, d is 50, which falls in the second of rows 36 high with gaps
        // of 4, since that row spans 40 to 76. A press in a gap selects nothing but still counts
        // as taken.
        const float d = y - layout.sections.top + scroll.sections.offset;
        float top = 0.f;
        for (std::size_t i = 0; i < rows.rows.size(); ++i) {
            if (i > 0) top += layout.sectionGap;
            if (d >= top && d < top + rows.rows[i].height) {
                if (allocation) allocation->selectedPerkSection = static_cast<std::int32_t>(i);
                // The new section may have a different number of options, and a wheel turn can
                // come before the next draw, so the stored count is updated at once.
                scroll.optionCount = static_cast<int>(catalog.sections[i].options.size());
                break;
            }
            top += rows.rows[i].height;
        }
        return 1;
    }
    if (holds(layout.options, x, y) && allocation && !catalog.sections.empty()) {
        const KivaPerkSection& section =
            catalog.sections[static_cast<std::size_t>(selectedSection(catalog, allocation))];
        const float d = y - layout.options.top + scroll.options.offset;
        const float pitch = layout.optionRow + layout.optionGap;
        const int k = pitch > 0.f ? static_cast<int>(std::floor(d / pitch)) : -1;
        // A press in the gap below a row does not count for that row. With rows of 18 and gaps of
        // 4 the pitch is 22: d of 30 is 8 pixels into row 1 and hits it, while d of 42 is 20
        // pixels in and lands in the gap.
        if (k >= 0 && k < count && d - static_cast<float>(k) * pitch <= layout.optionRow) {
            if (playerLevel < section.level) return 2;
            const std::int32_t value = section.options[static_cast<std::size_t>(k)].value;
            // A section whose index has no slot can be shown, but its choice is not stored.
            if (section.index >= 0 && static_cast<std::size_t>(section.index) < allocation->perkChoices.size()) {
                std::int32_t& slot = allocation->perkChoices[static_cast<std::size_t>(section.index)];
                // Only a real change marks the allocation as pending. Pressing the chosen option
                // again leaves it chosen.
                if (slot != value) {
                    slot = value;
                    allocation->pending = true;
                }
            }
        }
    }
    return 1;
}

// Uses the same hit test as the game, but on the preview's own allocation and at the fixed preview
// level. The answers for a locked option and the apply button have no further effect here; they
// only count as taken.
bool perksPanelPreviewHit(KivaPerksScrollTable& table, KivaStatAllocation& preview, const std::string& surfaceKey,
                          const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, float x, float y,
                          const KivaPerkCatalog& catalog, const KivaUiFontSet* fonts) {
    return perksPanelHit(table, surfaceKey, zone, rect, x, y, catalog, &preview, kPreviewPlayerLevel, fonts) != 0;
}

// A turn over the panel is taken even when nothing can scroll, and false is returned only outside
// it. Between the lists or over the button neither list moves.
bool scrollPerksPanel(KivaPerksScrollTable& table, const std::string& surfaceKey, const KivaUiZoneDefinition& zone,
                      const sf::FloatRect& rect, float x, float y, float delta) {
    if (!holds(rect, x, y)) return false;
    KivaPerksPanelScroll& scroll = table[scrollKey(surfaceKey, zone)];
    // Passing no fonts gives the same layout, because the rows depend on text sizes and not on
    // glyphs. The content figures are those setRanges stored last.
    const KivaPerksLayout layout = perksPanelLayout(zone, rect, scroll.sectionsContent, scroll.optionCount, nullptr);
    KivaScrollRange* range = holds(layout.sections, x, y)  ? &scroll.sections
                             : holds(layout.options, x, y) ? &scroll.options
                                                           : nullptr;
    if (range && range->content > range->view + 0.5f) (void)scrollRangeByWheel(*range, delta, 24.f);
    return true;
}

// Covers the selected section, the choices and the scroll offsets of every panel on this surface.
// Each value is mixed in by an exclusive or and a multiplication, so swapping two different
// choices changes the result.
std::uint64_t perksPanelStateHash(const KivaPerksScrollTable& table, const std::string& surfaceKey,
                                  const KivaStatAllocation& allocation) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::int64_t v) { h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull; };
    mix(allocation.selectedPerkSection);
    for (const std::int32_t c : allocation.perkChoices) mix(c);
    // The line break in the prefix keeps a surface named a from matching the entries of one named
    // ab.
    for (const auto& [key, scroll] : table)
        if (key.rfind(surfaceKey + "\n", 0) == 0) {
            // Offsets count in steps of a sixteenth of a pixel, so 10.03 and 10 give the same
            // value, 160, and such a tiny move does not change the hash.
            mix(std::lround(scroll.sections.offset * 16.f));
            mix(std::lround(scroll.options.offset * 16.f));
        }
    return h;
}

// The callbacks share the scroll table and the preview allocation, and the shared pointers keep
// both alive as long as a callback does. The game is captured by reference, so it must outlive the
// installed row.
void installPerksPanel(KivaGame& game, KivaUiRuntime& runtime) {
    auto table = std::make_shared<KivaPerksScrollTable>();
    auto preview = std::make_shared<KivaStatAllocation>();
    // Without a world or its stats the level is 0, so sections that ask for a level above 0 are
    // locked.
    auto levelOf = [&game] {
        const bool loaded = game.world && game.world->stats.has_value();
        return loaded ? static_cast<std::int32_t>(static_cast<std::uint32_t>((*game.world->stats).values[kStatLevel]))
                      : 0;
    };
    KivaUiZoneKindRow row;
    row.draw = [&game, table, preview, levelOf](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                                                const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                                                const KivaItemInstance*, const std::string&) {
        const KivaPerkCatalog& catalog = perkCatalog(game.perks);
        if (!ctx.previewMode) {
            // The live panel's scroll entry goes by the window's system name. Press, wheel and
            // digest must use the same key, or a turn of the wheel would move an entry that is
            // never drawn.
            drawPerksPanel(ctx, *table, window.system_name, zone, rect, catalog, game.statAllocation, levelOf());
            return;
        }
        sizePerkChoices(*preview, catalog);
        // The prefix keeps the preview's scroll entry apart from that of the live window with the
        // same name.
        const std::string key = ctx.tabStateKey.empty() ? "editor:" + window.system_name : ctx.tabStateKey;
        drawPerksPanel(ctx, *table, key, zone, rect, catalog, *preview, kPreviewPlayerLevel);
    };
    KivaUiZoneKindPressFn livePress = leftPressAnswer([&game, table, levelOf](KivaUiZonePress& p) {
        if (!p.surface || !p.surface->window) return false;
        const int answer = perksPanelHit(*table, p.surface->window->system_name, *p.zone, p.zoneRect, p.x, p.y,
                                         perkCatalog(game.perks), &game.statAllocation, levelOf(), p.fonts);
        // Answer 1 may mean a new section or a new choice, so the game is marked as changed for
        // it. applyPerksAnswer gets every answer, including 0.
        if (answer == 1) markGameChanged(game, 1);
        return applyPerksAnswer(game, answer);
    });
    row.press = [&game, table, preview, livePress = std::move(livePress)](KivaUiZonePress& p) {
        // An empty state key means the live window; any other belongs to the preview, which takes
        // only button 0 and leaves the game's allocation alone.
        if (p.stateKey.empty()) return livePress(p);
        if (p.button != 0) return false;
        return perksPanelPreviewHit(*table, *preview, p.stateKey, *p.zone, p.zoneRect, p.x, p.y,
                                    perkCatalog(game.perks), p.fonts);
    };
    row.wheel = [table](KivaUiZoneWheel& w) -> std::optional<bool> {
        const bool live = w.stateKey.empty();
        // Without a window there is no name to find the scroll entry by, so the wheel gives no
        // answer at all, which differs from false, a turn outside the panel.
        if (live && (!w.surface || !w.surface->window)) return std::nullopt;
        const bool taken = scrollPerksPanel(*table, live ? w.surface->window->system_name : w.stateKey, *w.zone,
                                            w.zoneRect, w.point.x, w.point.y, w.delta);
        // Only the live window is redrawn from here; for a preview the caller just learns that the
        // turn was taken.
        if (taken && live) redrawWheeledWindow(w);
        return taken;
    };
    // The panel folds all it shows: the chosen section and perks, the lists'
    // offsets, the level that locks sections and the language of its texts.
    row.digest = [&game, table, levelOf](const KivaUiRuntime&, const KivaUiGameDrawContext&,
                                         const KivaUiWindowDefinition& window, const KivaUiZoneDefinition&) {
        KivaDigestFold f;
        f.addInt(getUiLanguage());
        f.addInt(levelOf());
        f.add(perksPanelStateHash(*table, window.system_name, game.statAllocation));
        return f.h;
    };
    row.digestWhole = true;
    fillGameZoneKindRow(runtime, KivaUiZoneKind::perks, "features", std::move(row));
}
