/*
 * Turns the world snapshot and the motion records into figure sprites, overlays, name tags, hit
 * point bars and bow shots on the playfield target. A figure's position and pose choose a frame,
 * the frame's height offset places the sprite and the head point, and the tag block hangs from
 * that point. When the context carries a label batch, bodies, bars and tag text are gathered in
 * it, so effects, marks and damage numbers drawn straight to the target need a flush first to land
 * on top. Tags share one anchor list: a tag reads it to keep clear of those already placed and
 * then adds its own, so call order decides which tag stays put. The local player has separate
 * online and offline paths, whose points are rebased onto the camera.
 */
#include "render/entity_pass.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "base/text_util.hpp"
#include "platform/text_trim.hpp"
#include "render/ambience.hpp"
#include "render/camera.hpp"
#include "render/effect_anchors.hpp"
#include "render/effect_drawers.hpp"
#include "render/figure_marks.hpp"
#include "render/floating_texts.hpp"
#include "widgets/label_batch.hpp"
#include "render/playfield_frame.hpp"
#include "widgets/rect_draw.hpp"
#include "world/entity_id.hpp"
#include "world/figures.hpp"
#include "world/frame_predicates.hpp"
#include "world/local_walk_state.hpp"
#include "world/player_stats.hpp"
#include "world/remote_motion.hpp"
#include "world/texture_store.hpp"
#include "world/world_snapshot.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/Graphics/View.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const sf::Color kBarBackground(20, 20, 20, 220);
// Indexed by the bar kind that entityBarKind returns; drawHpBar clamps the kind to 0..2 before the
// lookup, so a new kind needs a new entry here and a wider clamp.
const sf::Color kBarFill[3] = {{220, 30, 30, 255}, {120, 255, 100, 255}, {255, 60, 40, 255}};
const sf::Color kBarOutline(255, 220, 80, 255);
// Alpha 100 of 255. It serves the online local player; the other figures get their colour from
// figureSpriteColor.
const sf::Color kTranslucent(255, 255, 255, 100);
const sf::Color kBowShotBrown(112, 68, 9, 255);

// Points this far outside the view are not drawn at all: far-off or
// absurd tiles cost nothing and never reach integer pixel maths.
constexpr float kViewMargin = 120.f;
// No shot is longer than the widest view; a longer line is bad data.
constexpr std::int64_t kLongestShot = 1 << 14;

// A text made up of nothing but trimmed characters counts as missing, so it takes no line in a
// tag.
bool isBlank(std::string_view text) { return trimmedView(text, kBlanksLineEnd).empty(); }

// After trimming, "0" means no guild just as an empty text does.
bool isEmptyGuild(std::string_view guild) {
    const std::string_view t = trimmedView(guild);
    return t.empty() || t == "0";
}

// The range is half open: 0 counts as attacking, 0.5 and negative values do not. A NaN timer fails
// both comparisons and so counts as no attack.
bool attackTimerValid(const KivaMotionRecord& r) { return r.attackTimer >= 0.f && r.attackTimer < 0.5f; }

const KivaMotionRecord* motionOf(const KivaPlayfieldDrawContext& c, int id) {
    return c.motion ? findRemoteMotion(*c.motion, id) : nullptr;
}

// The check for a positive local id keeps an unset player from matching entities.
bool isLocalPlayer(const KivaPlayfieldDrawContext& c, int id) {
    return c.localPlayerId > 0 && isSameEntityId(id, c.localPlayerId);
}

// Whether a world point is near enough the target's view to be drawn.
bool nearView(const KivaPlayfieldDrawContext& c, float x, float y) {
    // Bad coordinates are turned away here, before the range comparisons below and before callers
    // round to pixels.
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    const sf::View& view = c.target->getView();
    const sf::Vector2f half = view.getSize() * 0.5f;
    const sf::Vector2f centre = view.getCenter();
    // SFML allows a view with a negative size, which flips the picture, hence the absolute values.
    // A view of 800 by 600 centred on (400, 300) accepts x from -120 to 920.
    const float mx = std::abs(half.x) + kViewMargin, my = std::abs(half.y) + kViewMargin;
    return x >= centre.x - mx && x <= centre.x + mx && y >= centre.y - my && y <= centre.y + my;
}

// The values are matched by position, so their order must follow that of
// KivaEffectPositionContext.
KivaEffectPositionContext positionContext(const KivaPlayfieldDrawContext& c) {
    return {c.world, c.motion, c.localWalk, c.localPlayerId, c.monsterEffects};
}

bool usableTexture(const sf::Texture* t) { return t && t->getSize().x > 0 && t->getSize().y > 0; }

// What was gathered so far is drawn before a spark or mark that may cover
// it; marks and sparks stay within this reach of the sprite's corner.
constexpr float kMarkReach = 120.f;
// The rectangle runs right and down from the sprite's corner. Were it smaller than a mark's real
// extent, a body gathered under the mark could be drawn later and cover it.
void flushLabelsUnderMarks(const KivaPlayfieldDrawContext& c, sf::Vector2f topLeft) {
    if (c.labelBatch) flushLabelsUnder(*c.labelBatch, sf::FloatRect(topLeft.x, topLeft.y, kMarkReach, kMarkReach));
}
// Damage numbers go straight to the target, so the tag gathered before them must be drawn first.
// The batch is flushed at most once, and only when this entity has a visible number, so that other
// figures do not break up the gathering.
void flushLabelsBeforeDamageNumbers(const KivaPlayfieldDrawContext& c, int id) {
    if (!c.labelBatch || !c.floatTexts) return;
    for (const KivaDamageNumber& n : c.floatTexts->visible)
        if (n.entityId == id) {
            flushLabelBatch(*c.labelBatch);
            return;
        }
}

// The pixels a blended body changes: those of its picture that are not
// fully see-through, a pixel wider for a smoothed sheet; the whole sprite
// when the sheet's bounds are not known.
sf::FloatRect bodyCovers(const KivaPlayfieldDrawContext& c, const sf::Sprite& sprite, const sf::BlendMode& blend) {
    const sf::Texture* sheet = sprite.getTexture();
    const sf::IntRect rect = sprite.getTextureRect();
    // The narrower bounds hold for plain alpha blending alone, where fully see-through pixels
    // leave the target unchanged.
    if (!c.textures || !sheet || blend != sf::BlendAlpha || rect.width <= 0 || rect.height <= 0)
        return sprite.getGlobalBounds();
    const sf::IntRect seen = figureSheetDrawnBounds(*c.textures, *sheet, rect);
    // A frame without a visible pixel covers nothing, so it gets an empty rectangle.
    if (seen.width <= 0 || seen.height <= 0) return {};
    // The seen bounds are in sheet pixels; subtracting the frame's corner makes them local to the
    // sprite. With the frame at x 100 and pixels seen from 110 for a width of 20, the local span
    // starts at 9 and is 22 wide.
    const sf::FloatRect local(static_cast<float>(seen.left - rect.left) - 1.f,
                              static_cast<float>(seen.top - rect.top) - 1.f, static_cast<float>(seen.width) + 2.f,
                              static_cast<float>(seen.height) + 2.f);
    // The sprite's own transform carries the local rectangle to its place on the map, so the
    // position must be set before this is called.
    return sprite.getTransform().transformRect(local);
}

// A figure's body: gathered with the other bodies of its sheet when the
// pass gathers, drawn at once otherwise.
void drawBody(const KivaPlayfieldDrawContext& c, const sf::Sprite& sprite, const sf::BlendMode& blend) {
    if (c.labelBatch)
        addBatchSprite(*c.labelBatch, sprite, blend, bodyCovers(c, sprite, blend));
    else
        c.target->draw(sprite, sf::RenderStates(blend));
}

void drawSheetCell(const KivaPlayfieldDrawContext& c, const sf::Texture& texture, const KivaFigureFrameRect& rect,
                   sf::Vector2f at, sf::Color colour) {
    // A frame entry without an area has no picture, so nothing is gathered or drawn for it.
    if (rect.width <= 0 || rect.height <= 0) return;
    sf::Sprite sprite(texture, sf::IntRect(rect.x, rect.y, rect.width, rect.height));
    sprite.setPosition(at);
    sprite.setColor(colour);
    drawBody(c, sprite, sf::BlendAlpha);
}

// Whether the struck figure's spark shows this frame.
bool hitSparkShows(const KivaPlayfieldDrawContext& c, const KivaMotionRecord* record) {
    // The record belongs to the struck figure, and an attackedBy below 1 names no attacker.
    if (!record || !c.motion || record->attackedBy < 1) return false;
    const KivaMotionRecord* attacker = findRemoteMotion(*c.motion, record->attackedBy);
    // The attacker's timer sets the moment, not the struck figure's. Frames 4 to 7 cover timer
    // values from 0.2 up to 0.4, and a missing attacker gives -1, which fails the test.
    const int frame = attacker ? attackFrameIndex(*attacker) : -1;
    return frame >= 4 && frame <= 7;
}

// The spark and the marks drawn over a figure, after what was gathered under them.
void drawFigureOverlays(const KivaPlayfieldDrawContext& c, const KivaMotionRecord* record, int id, sf::Vector2f world,
                        sf::Vector2f topLeft, bool rebase, std::int32_t paralysis) {
    // Both answers are worked out before anything is flushed, so a figure without overlays leaves
    // the batch whole.
    const bool spark = hitSparkShows(c, record);
    const bool marks = c.floatTexts && c.textures && figureMarksShow(*c.floatTexts, id, paralysis);
    if (!spark && !marks) return;
    flushLabelsUnderMarks(c, topLeft);
    // The spark takes the point before rebasing because drawHitSpark rebases it, while the marks
    // take topLeft, which the caller has already rebased.
    if (spark) drawHitSpark(c, *record, world, rebase);
    if (marks) drawFigureMarks(*c.floatTexts, *c.target, *c.textures, id, topLeft.x, topLeft.y, paralysis);
}

// The player's setting to ignore transparency wins over both the effect and the hhmode value.
bool translucentFigure(const KivaVrEntity& e) {
    return !getIgnoreTransparencyEffect() && (e.effect == 1 || e.hhmode != 0);
}

// The name tag with the bar forced on or off by the caller's rule.
struct TagRule {
    bool showName = true;
    bool showBar = true;
};

// A tag's line of text: its letters laid out once, for its width and its drawing.
struct TagLine {
    // This is a view of the caller's text, which must live until the line is drawn. The object is
    // reused from tag to tag, so layOut has to run before each drawing.
    std::string_view text;
    sf::String letters;
    KivaLaidOutLabel laid;
    void layOut(const sf::Font& font, std::string_view line) {
        text = line;
        letters = decodeUtf8ToSfString(line);
        layOutLabel(font, 14, true, letters, laid);
    }
};

// Whether labels go to the batch: one of the tag's size and weight.
bool labelsGathered(const KivaPlayfieldDrawContext& c) {
    // Lines are laid out at size 14 in bold with the context's font, so a batch with any other
    // font, size or weight cannot take them and they are drawn directly instead.
    return c.labelBatch && c.labelBatch->font == c.font && c.labelBatch->size == 14 && c.labelBatch->bold;
}

// Draws a tag line with its shadow; returns the y above it.
float drawOutlinedLine(const KivaPlayfieldDrawContext& c, const TagLine& line, float x, float y, sf::Color colour) {
    // A line that is not drawn takes no height: the y comes back unchanged and the next part of
    // the tag moves down into its place.
    if (isBlank(line.text) || !c.font || !c.target) return y;
    if (labelsGathered(c)) {
        const sf::FloatRect& b = line.laid.bounds;
        // The origin is the middle of the text's lower edge, so (x, y) is where the line stands
        // and the letters rise from it. It is rounded to keep glyphs on whole pixels.
        const sf::Vector2f origin(std::round(b.left + b.width * 0.5f), std::round(b.top + b.height));
        const float rx = std::round(x), ry = std::round(y);
        // The shadow lies one pixel right and down and is added first, so the coloured letters
        // cover it.
        addLaidOutLabel(*c.labelBatch, line.laid, {std::round(rx + 1.f), std::round(ry + 1.f)}, origin,
                        kivaColour("playfield.text_shadow"));
        addLaidOutLabel(*c.labelBatch, line.laid, {rx, ry}, origin, colour);
        // Leaves two pixels free above the letters: at y 200 with a height of 11 the next part
        // starts at 187. The direct drawing below must return the same value, or tags would stack
        // differently without a batch.
        return std::round(ry - b.height - 2.f);
    }
    if (c.labelBatch) flushLabelBatch(*c.labelBatch);  // the bodies gathered lie under it
    sf::Text label(line.letters, *c.font, 14);
    label.setStyle(sf::Text::Bold);
    const sf::FloatRect b = label.getLocalBounds();
    label.setOrigin(std::round(b.left + b.width * 0.5f), std::round(b.top + b.height));
    const float rx = std::round(x), ry = std::round(y);
    label.setFillColor(kivaColour("playfield.text_shadow"));
    label.setPosition(std::round(rx + 1.f), std::round(ry + 1.f));
    c.target->draw(label);
    label.setFillColor(colour);
    label.setPosition(rx, ry);
    c.target->draw(label);
    return std::round(ry - b.height - 2.f);
}

// The lower edge a tag block of this span and height takes so that it
// covers no tag drawn before it: raised above each one it would cover, so
// figures standing close keep readable names.
float clearOfEarlierTags(const KivaLabelAnchors& anchors, float left, float right, float bottom, float height) {
    // The list is walked again after a move, because a raised block may now cover a tag that was
    // already passed. Each move strictly lowers y to one of the finitely many labelTop values, so
    // the loop ends.
    for (bool moved = true; moved;) {
        moved = false;
        for (const KivaPlayfieldLabelAnchor& a : anchors) {
            // Anchors without a width take no room, and blocks whose sides merely touch do not
            // collide.
            if (a.right <= a.left || right <= a.left || left >= a.right) continue;
            if (bottom - height >= a.bottom || bottom <= a.labelTop) continue;
            // An earlier tag spans 60 to 95. A block 30 high with its bottom at 100 reaches up to
            // 70, so it overlaps and its bottom becomes 60.
            bottom = a.labelTop;
            moved = true;
        }
    }
    return bottom;
}

// The block is measured in full before any part is drawn, since its width and height decide how
// far it must be raised. The parts then go from the bottom up, each starting at the y the one
// before returned.
void drawTag(const KivaPlayfieldDrawContext& c, KivaLabelAnchors& anchors, std::string_view name,
             std::string_view guild, int id, float x, float y, int hp, int maxHp, int kind, TagRule rule) {
    const auto [rx, ry] = roundPoint(x, y);
    const bool fontReady = c.fontReady && c.font;
    const bool showName = fontReady && rule.showName && !isBlank(name);
    // A figure with neither current nor maximum hit points reserves no space for a bar.
    const bool showBar = rule.showBar && (maxHp >= 1 || hp >= 1);
    const bool showGuild = fontReady && !isEmptyGuild(guild) && c.showGuildNames;
    // The bar counts 5 pixels, 3 for itself and 2 for the gap, matching what drawHpBar returns; a
    // text line counts 16. Name, bar and guild together reserve 37.
    float width = showBar ? 50.f : 0.f, height = showBar ? 5.f : 0.f;
    // Kept between calls so that their buffers can be reused. They are shared by the tags of a
    // thread, so drawTag must not be entered again while it runs.
    thread_local TagLine nameLine, guildLine;
    if (showName) {
        nameLine.layOut(*c.font, name);
        width = std::max(width, nameLine.laid.bounds.width);
        height += 16.f;
    }
    if (showGuild) {
        guildLine.layOut(*c.font, guild);
        width = std::max(width, guildLine.laid.bounds.width);
        height += 16.f;
    }
    const float left = rx - width / 2.f, right = rx + width / 2.f;
    // With nothing to show there is no block to move, and y stays at the head point.
    y = width > 0.f ? clearOfEarlierTags(anchors, left, right, ry, height) : ry;
    const float bottom = y;
    if (showName) y = drawOutlinedLine(c, nameLine, rx, y, kivaColour("playfield.name"));
    // This tests the rule alone; drawHpBar hands y back unchanged when there are no hit points to
    // show, which agrees with the height reserved above.
    if (rule.showBar) y = drawHpBar(c, rx, y, hp, maxHp, kind);
    if (showGuild) y = drawOutlinedLine(c, guildLine, rx, y, kivaColour("playfield.guild"));
    // The top goes in as both labelTop and secondTop, while ry keeps the head point from before
    // the block was raised. An id below 1 leaves no anchor, so later tags do not avoid that block.
    if (id >= 1) anchors.push_back({id, rx, y, y, left, right, bottom, ry});
}

void drawMarker(const KivaPlayfieldDrawContext& c, KivaLabelAnchors& anchors, const KivaVrEntity& e) {
    const float x = (static_cast<float>(e.tileX) + 0.5f) * 20.f;
    // This comes to 20 * tileY + 5: for tile 10 it gives 205, five pixels below the tile's upper
    // edge at 200.
    const float y = (static_cast<float>(e.tileY) - 0.5f) * 20.f - 20.f + 40.f - 5.f;
    if (!nearView(c, x, y)) return;
    std::string text;
    if (e.isNpcMarker)
        text = tr("game.map.npc", "NPC");
    else
        text = e.name.empty() || e.name == "Exit" ? tr("game.map.exit", "Exit") : e.name;
    // Zero hit points and an empty guild leave the marker with a name alone.
    drawNameTag(c, anchors, text, {}, e.id, x, y, 0, 0, entityBarKind(c, e.id));
}

// A bar alone for a figure without a name, with its anchor.
void drawBareBar(const KivaPlayfieldDrawContext& c, KivaLabelAnchors& anchors, int id, float x, float y, int hp,
                 int maxHp) {
    // The bar stays at the head point without the shift that drawTag applies. Its anchor still
    // records 25 pixels to either side, half of the bar's 50, so later tags can avoid it.
    const auto [rx, ry] = roundPoint(x, y);
    const float top = drawHpBar(c, rx, ry, hp, maxHp, entityBarKind(c, id));
    if (id > 0) anchors.push_back({id, rx, top, top, rx - 25.f, rx + 25.f, ry, ry});
}

// Walk progress of a remote figure from its slide: ten discrete steps.
float slideWalkProgress(float t) {
    // A finished slide gives a value just under 0.44, which keeps it inside the walk cycle instead
    // of on its end.
    if (t >= kMotionSlideDone) return 0.44f * 0.9999f;
    // For t 0.37 the step is 3 and the progress 0.44 * 0.3 = 0.132. The cap of 9 is for t 1, which
    // would otherwise give an eleventh step.
    const int tenth = std::min(9, static_cast<int>(std::floor(std::clamp(t, 0.f, 1.f) * 10.f)));
    return 0.44f * (static_cast<float>(tenth) / 10.f);
}

// A player figure's race as the figure table maps it back.
std::int32_t raceOfPlayerFigure(int figure) { return figure <= 3 ? figure : figure == 4 ? 15 : 17; }

// Relies on drawLocalPlayer having checked the walk state, camera, target, motion and both frame
// tables; none of them is tested again here.
void drawLocalPlayerOnline(const KivaPlayfieldDrawContext& c, KivaLabelAnchors& anchors, bool bodies, bool labels) {
    const KivaLocalWalkState& walk = *c.localWalk;
    KivaVrEntity e;
    // The entity is copied because it may have to be built from the walk state instead, with
    // figure and facing clamped to the range of the tables.
    if (c.localEntity) {
        e = *c.localEntity;
    } else {
        e.id = c.localPlayerId;
        e.race = raceOfPlayerFigure(std::clamp(walk.figure, 0, 5));
        e.dir = std::clamp(walk.facing, 0, 7);
        e.step = walk.sitting ? 3 : 0;
        e.tileX = walk.tileX;
        e.tileY = walk.tileY;
        e.hp = walk.hp;
        e.maxHp = walk.maxHp;
        e.bow = c.localHasBow ? 1 : 0;
    }
    // Either source can seat the player, and sitting wins over both walking and attacking.
    const bool seated = walk.sitting || e.step == 3;
    int pose = e.step, facing = e.dir;
    float progress = 0.f;
    if (seated) {
        pose = 3;
    } else if (walk.moving) {
        // The camera's walk frame drives the legs, so body and scrolling stay in step. Frame 3
        // gives (3 + 0.5) / 10 * 0.44 = 0.154 and, being odd, pose 2; the half lands in the middle
        // of a step, away from its borders.
        const int n = cameraWalkFrame(*c.camera);
        progress = (static_cast<float>(n) + 0.5f) / 10.f * 0.44f;
        pose = n % 2 == 0 ? 1 : 2;
        facing = std::clamp(walk.facing, 0, 7);
    }
    const KivaMotionRecord* record = motionOf(c, c.localPlayerId);
    float timer = -1.f;
    bool bow = false;
    // A running attack replaces the walking pose, but not the facing chosen above.
    if (record && attackTimerValid(*record) && !seated) {
        pose = 0;
        timer = record->attackTimer;
        bow = record->attacking;
    }
    const sf::Vector2f p = walk.moving ? cameraCentreTiles(*c.camera) : sf::Vector2f(walk.drawX, walk.drawY);
    const KivaFigureFrame frame =
        selectFigureFrame(e, facing, pose, progress, c.timeSeconds, c.figureFrames, c.monsterFrames, timer, bow);
    const KivaFigureAnchors a = figureScreenAnchors(p.x, p.y, frame.heightOffset);
    if (bodies) {
        const sf::Vector2f topLeft = rebasePoint(c, {a.spriteLeft, a.spriteTop}, true);
        const KivaFigureDescriptor kind = figureKindOf(e);
        if (c.textures && loadFigureSheets(*c.textures, kind)) {
            const sf::Texture* sheet = figureSheetTexture(*c.textures, kind, frame.rect.sheet);
            const sf::Color colour =
                translucentFigure(e) ? tintFigureColor(c.ambience, kTranslucent) : sf::Color::White;
            if (usableTexture(sheet)) drawSheetCell(c, *sheet, frame.rect, topLeft, colour);
        }
        // The first point is left as it was before rebasing, since drawHitSpark moves it itself;
        // passing topLeft there would move the spark twice. The overlays do not depend on the
        // sheets having loaded.
        drawFigureOverlays(c, record, c.localPlayerId, {a.spriteLeft, a.spriteTop}, topLeft, true, e.paralyze);
    }
    if (!labels) return;
    const sf::Vector2f point = rebasePoint(c, {a.headX, a.headY}, true);
    std::string name = e.name, guild = e.guild;
    // The name set for the player stands in when the entity has none. If splitting leaves no name
    // part, the whole text is shown, and a guild the entity already has is kept.
    if (isBlank(name) && !c.localName.empty()) {
        const std::string whole(c.localName);
        const auto [splitName, splitGuild] = splitNameAndGuild(whole);
        name = splitName.empty() ? whole : splitName;
        if (guild.empty()) guild = splitGuild;
    }
    if (c.playerStats) normalizeGuild(guild, static_cast<std::int32_t>(c.playerStats->values[kStatSex]));
    auto [hp, maxHp] = entityHpForBar(e);
    // The maximum has to be settled before the current value, which is clamped to it: a walk state
    // with 80 hit points and a maximum of 50 shows 50.
    if (e.maxHp < 1 && walk.maxHp >= 1) maxHp = walk.maxHp;
    // The inner max keeps the upper limit from falling below 0, which std::clamp does not allow.
    if (e.hp < 1) hp = std::clamp(walk.hp, 0, std::max(maxHp, 0));
    drawNameTag(c, anchors, name, guild, c.localPlayerId, point.x, point.y, hp, maxHp,
                entityBarKind(c, c.localPlayerId));
    if (c.floatTexts && c.fontReady && c.font) {
        flushLabelsBeforeDamageNumbers(c, c.localPlayerId);
        drawDamageNumbers(*c.floatTexts, *c.target, *c.font, c.localPlayerId, point.x, point.y);
    }
}

// Reads its frame straight from the figure table, with no entity or motion record involved, so
// attack poses, sparks and marks do not appear on this path.
void drawLocalPlayerOffline(const KivaPlayfieldDrawContext& c, KivaLabelAnchors& anchors, bool bodies, bool labels) {
    const KivaLocalWalkState& walk = *c.localWalk;
    const int f = std::clamp(walk.figure, 0, 5);
    const int d = std::clamp(walk.facing, 0, 7);
    const bool walking = !walk.sitting && walk.moving;
    const int step = walking ? cameraWalkFrame(*c.camera) : figureStandStep(c.timeSeconds);
    // Ten steps are stored per facing: facing 3 and step 4 give 34.
    const int k = d * 10 + std::clamp(step, 0, 9);
    int entry = 0;
    float heightOffset = 0.f;
    if (walk.sitting) {
        // Seated figures have one frame per facing and so eight per figure, in a separate part of
        // the table.
        entry = kSeatedFrameBase + f * 8 + d;
        heightOffset = 1.f;
    } else {
        // A block holds 6 figures of 8 facings with 10 steps, 480 entries in all, and the base
        // picks the block by walking and bow. Figure 2 standing without a bow, with k 34, lands on
        // 480 + 160 + 34 = 674.
        const int base = walking ? (c.localHasBow ? 1440 : 0) : (c.localHasBow ? 1920 : 480);
        entry = base + f * 80 + k;
    }
    const KivaFigureFrameRect& rect = c.figureFrames[entry];
    const sf::Vector2f p = walking ? cameraCentreTiles(*c.camera) : sf::Vector2f(walk.drawX, walk.drawY);
    const KivaFigureAnchors a = figureScreenAnchors(p.x, p.y, heightOffset);
    if (bodies && c.textures && loadPlayerFigureSheets(*c.textures, f)) {
        const sf::Texture* sheet = figureSheetTextureByKey(*c.textures, static_cast<std::uint32_t>(f), rect.sheet);
        if (usableTexture(sheet)) {
            const sf::Vector2f topLeft = rebasePoint(c, {a.spriteLeft, a.spriteTop}, true);
            // Only the ambience tints this body; the transparency effects of an entity have no
            // source here.
            drawSheetCell(c, *sheet, rect, topLeft, tintFigureColor(c.ambience, sf::Color::White));
        }
    }
    if (!labels) return;
    const sf::Vector2f point = rebasePoint(c, {a.headX, a.headY}, true);
    // Without a name the bar is drawn alone, provided the player has a maximum of hit points.
    if (!c.localName.empty()) {
        const std::string whole(c.localName);
        const auto [splitName, guild] = splitNameAndGuild(whole);
        drawNameTag(c, anchors, splitName.empty() ? whole : splitName, guild, c.localPlayerId, point.x, point.y,
                    walk.hp, walk.maxHp, entityBarKind(c, c.localPlayerId));
    } else if (walk.maxHp > 0) {
        drawBareBar(c, anchors, c.localPlayerId, point.x, point.y, walk.hp, walk.maxHp);
    }
}

}  // namespace

int entityBarKind(const KivaPlayfieldDrawContext& c, int id) {
    if (id < 1) return 0;
    // The attack target is tested first, so a figure that is both attacked and selected gets kind
    // 2. Ids below 1 were turned away above and cannot match an unset target.
    if (id == c.attackTargetId) return 2;
    if (id == c.selectedTargetId) return 1;
    return 0;
}

int attackFrameIndex(const KivaMotionRecord& r) {
    if (!attackTimerValid(r)) return -1;
    // Twenty frames per unit of the timer: 0.23 gives 4.6 and so frame 4. The outer min holds the
    // result to 9 whatever the rounding does near 0.5.
    return std::min(9, static_cast<int>(std::floor(std::min(r.attackTimer, 0.5f) * 20.f)));
}

sf::Vector2f rebasePoint(const KivaPlayfieldDrawContext& c, sf::Vector2f point, bool rebase) {
    // Without a walk state or a camera there is nothing to rebase against, and the point comes
    // back as it was.
    if (!rebase || !c.localWalk || !c.camera) return point;
    return rebaseToCameraCenter(point, {c.localWalk->drawX, c.localWalk->drawY}, *c.camera);
}

float drawHpBar(const KivaPlayfieldDrawContext& c, float x, float y, int hp, int maxHp, int kind) {
    // Returning y unchanged tells the caller that the bar took no room.
    if ((maxHp < 1 && hp < 1) || !c.target) return y;
    kind = std::clamp(kind, 0, 2);
    const float left = std::round(x - 25.f);
    const float top = std::round(std::round(y) - 3.f);
    // Hit points above the maximum never spill past the bar.
    const double share = static_cast<double>(std::max(hp, 0)) / static_cast<double>(std::max(maxHp, 1));
    // This branch and the direct drawing below must keep the same boxes, fill and return value.
    // With 30 of 120 hit points the share is 0.25 and the fill 12.5 pixels; a missing maximum
    // counts as 1, so any hit points then fill the bar.
    if (c.labelBatch) {
        addLabelBox(*c.labelBatch, {left, top, 50.f, 3.f}, kBarBackground, kind == 2 ? 1.f : 0.f, kBarOutline);
        const float width = static_cast<float>(std::min(share, 1.0) * 50.0);
        if (width > 0.f) addLabelBox(*c.labelBatch, {left, top, width, 3.f}, kBarFill[kind]);
        // At y 200 the bar's top is 197 and 195 is returned, two pixels above it.
        return std::round(top - 2.f);
    }
    drawOutlinedRect(*c.target, {left, top, 50.f, 3.f}, kBarBackground, kBarOutline, kind == 2 ? 1.f : 0.f);
    const float width = static_cast<float>(std::min(share, 1.0) * 50.0);
    if (width > 0.f) drawRect(*c.target, {left, top, width, 3.f}, kBarFill[kind], sf::Color::Transparent);
    return std::round(top - 2.f);
}

void drawNameTag(const KivaPlayfieldDrawContext& c, KivaLabelAnchors& anchors, std::string_view name,
                 std::string_view guild, int id, float x, float y, int hp, int maxHp, int kind) {
    // Ids from 1000 to 1999 are handled as players. Only they and the local player lose their
    // names when player names are switched off.
    const bool player = id == c.localPlayerId || (id >= 1000 && id <= 1999);
    TagRule rule;
    rule.showName = c.showPlayerNames || !player;
    // With the other bars off, the local player and the two targets still show theirs.
    rule.showBar = id == c.localPlayerId || c.showAllHp || id == c.attackTargetId || id == c.selectedTargetId;
    drawTag(c, anchors, name, guild, id, x, y, hp, maxHp, kind, rule);
}

KivaFigureFrame drawFigure(const KivaPlayfieldDrawContext& c, const KivaVrEntity& entity, sf::Vector2f position,
                           int pose, int facing, float walkProgress, const KivaMotionRecord* record, bool draw) {
    // The step is worked on as a copy, because the entity is read-only and its own step may be
    // outdated once the slide has ended.
    int d = entity.step;
    const bool timerValid = record && attackTimerValid(*record);
    // A walker that has arrived and struck keeps no walking pose.
    if (timerValid && entity.tileX == record->tileX && entity.tileY == record->tileY &&
        record->slideT >= kMotionSlideDone && (d == 1 || d == 2) && record->step == 0)
        d = 0;
    float timer = -1.f;
    bool bow = false;
    // An attack shows only on a figure that neither walks nor sits; otherwise the timer stays -1
    // and the frame is chosen without it. The pose is tested too, since the record may seat a
    // figure whose entity step does not.
    if (timerValid && d != 1 && d != 2 && d != 3 && pose != 3) {
        pose = 0;
        timer = record->attackTimer;
        bow = record->attacking;
    }
    KivaFigureFrame frame;
    // The entity is copied only when its step was corrected, which spares the copy for the rest.
    if (d != entity.step) {
        KivaVrEntity settled = entity;
        settled.step = d;
        frame = selectFigureFrame(settled, facing, pose, walkProgress, c.timeSeconds, c.figureFrames, c.monsterFrames,
                                  timer, bow);
    } else {
        frame = selectFigureFrame(entity, facing, pose, walkProgress, c.timeSeconds, c.figureFrames, c.monsterFrames,
                                  timer, bow);
    }
    // The frame is returned even when nothing is drawn, because the caller needs its height offset
    // to place effects and labels.
    if (!draw || !c.textures || !c.target) return frame;
    const KivaFigureDescriptor kind = figureKindOf(entity);
    if (!loadFigureSheets(*c.textures, kind)) return frame;
    const sf::Texture* sheet = figureSheetTexture(*c.textures, kind, frame.rect.sheet);
    if (!usableTexture(sheet) || frame.rect.width <= 0 || frame.rect.height <= 0) return frame;
    const KivaFigureAnchors a = figureTileAnchors(position.x, position.y, frame.heightOffset);
    sf::Sprite sprite(*sheet, sf::IntRect(frame.rect.x, frame.rect.y, frame.rect.width, frame.rect.height));
    sprite.setPosition(a.spriteLeft, a.spriteTop);
    // This call sets the sprite's colour as well as returning the blend mode, so the ambience tint
    // has to follow it and read that colour back.
    const sf::BlendMode blend = figureSpriteColor(sprite, entity, translucentFigure(entity));
    sprite.setColor(tintFigureColor(c.ambience, sprite.getColor()));
    drawBody(c, sprite, blend);
    return frame;
}

// Bodies and labels may be asked for in separate calls, so position, pose and frame are worked out
// in both and must come out alike for the tags to sit on their figures.
void drawEntityPass(const KivaPlayfieldDrawContext& c, KivaLabelAnchors& anchors, bool bodies, bool labels) {
    if ((!bodies && !labels) || !c.world || !c.target) return;
    for (const KivaVrEntity& e : c.world->entities) {
        if (e.isNpcMarker || e.isExitMarker) {
            if (labels) drawMarker(c, anchors, e);
            continue;
        }
        if (e.id < 1) continue;
        const KivaMotionRecord* found = motionOf(c, e.id);
        // A record not marked present is ignored, and the figure then stands on its snapshot tile
        // with the entity's own step and facing.
        const KivaMotionRecord* record = found && found->present ? found : nullptr;
        sf::Vector2f position(static_cast<float>(e.tileX), static_cast<float>(e.tileY));
        int pose = e.step, facing = e.dir;
        float progress = 0.f;
        if (record) {
            position = {record->drawX, record->drawY};
            pose = record->displayStep;
            // The record's facing is used only in the two walking poses; a figure standing or
            // sitting keeps the facing of its entity.
            if (pose == 1 || pose == 2) {
                facing = std::clamp(record->facing, 0, 7);
                progress = slideWalkProgress(record->slideT);
            }
        }
        // The test uses the middle of the tile, 20 pixels to a side: tile 10 gives 210. A figure
        // skipped here leaves no anchor either.
        if (!nearView(c, (position.x + 0.5f) * 20.f, (position.y + 0.5f) * 20.f)) continue;

        const bool hasEffect = isMonsterId(e.id) && c.monsterEffects && (e.effect == 2 || e.effect == 3) &&
                               hasMonsterEffectPreset(*c.monsterEffects, e.particle);
        const bool replaced = hasEffect && isParticleOnlyMonster(*c.monsterEffects, e.effect, e.particle);
        // When particles replace the figure, the call still runs without drawing, since the
        // frame's height offset is needed below.
        const KivaFigureFrame frame = drawFigure(c, e, position, pose, facing, progress, record, bodies && !replaced);
        // The effect is drawn straight to the target, so the bodies gathered so far have to be
        // drawn before it.
        if (bodies && hasEffect && c.labelBatch) flushLabelBatch(*c.labelBatch);
        if (bodies && hasEffect)
            drawMonsterEffect(*c.monsterEffects, *c.target, e.id, e.effect, e.particle, position.x, position.y,
                              frame.heightOffset > 0.f ? 1 : 0);
        const KivaFigureAnchors a = figureTileAnchors(position.x, position.y, frame.heightOffset);
        if (bodies)
            drawFigureOverlays(c, record, e.id, {a.spriteLeft, a.spriteTop}, {a.spriteLeft, a.spriteTop}, false,
                               e.paralyze);
        if (!labels) continue;
        sf::Vector2f point(a.headX, a.headY);
        // Particles may stand elsewhere than the figure would, so the tag follows their anchor
        // when there is one and falls back to the head point.
        if (replaced) {
            float lx = 0.f, ly = 0.f;
            if (monsterEffectLabelAnchor(*c.monsterEffects, e.id, e.effect, e.particle, position.x, position.y, lx, ly))
                point = {lx, ly};
        }
        const auto [hp, maxHp] = entityHpForBar(e);
        if (!isBlank(e.name))
            drawNameTag(c, anchors, e.name, e.guild, e.id, point.x, point.y, hp, maxHp, entityBarKind(c, e.id));
        else
            drawBareBar(c, anchors, e.id, point.x, point.y, hp, maxHp);
        if (c.floatTexts && c.fontReady && c.font) {
            flushLabelsBeforeDamageNumbers(c, e.id);
            drawDamageNumbers(*c.floatTexts, *c.target, *c.font, e.id, point.x, point.y);
        }
    }
}

void drawLocalPlayer(const KivaPlayfieldDrawContext& c, KivaLabelAnchors& anchors, bool bodies, bool labels) {
    // A player without hit points is not drawn at all, neither body nor tag. The pointers checked
    // here are used unchecked on both paths below.
    if (!c.localWalk || !c.figureFrames || !c.target || !c.camera || c.localWalk->hp <= 0) return;
    // The online path needs the motion list and the monster frames; if either is absent, the
    // offline path draws the player even while online.
    if (c.online && c.localPlayerId > 0 && c.motion && c.monsterFrames)
        drawLocalPlayerOnline(c, anchors, bodies, labels);
    else
        drawLocalPlayerOffline(c, anchors, bodies, labels);
}

void drawTrainingDummy(const KivaPlayfieldDrawContext& c, KivaLabelAnchors& anchors) {
    if (!c.showDummy || !c.target) return;
    const float x = (c.dummyX + 0.5f) * 20.f;
    // For dummyY 10 this is 170, thirty pixels above the upper edge of its tile.
    const float y = (c.dummyY - 0.5f) * 20.f - 20.f;
    if (!nearView(c, x, y)) return;
    // Not a player: its name always shows; its bar, as every other figure's
    // but the player's own, only with all the bars on.
    drawTag(c, anchors, tr("game.map.dummy", "Dummy"), {}, 0, x, y, c.dummyHp, c.dummyMaxHp, 0,
            TagRule{true, c.showAllHp});
}

// The record is the struck figure's, and the shot runs from its attacker to it. The whole line is
// stepped through in pixels, but only a short dash is drawn, further along with each attack frame.
void drawBowShot(const KivaPlayfieldDrawContext& c, const KivaMotionRecord& record, bool rebase) {
    if ((record.attackKind != 1 && record.attackKind != 2) || record.attackedBy < 1 || !c.motion || !c.target) return;
    const KivaMotionRecord* attacker = findRemoteMotion(*c.motion, record.attackedBy);
    if (!attacker) return;
    const int frame = attackFrameIndex(*attacker);
    if (frame < 4 || frame > 7) return;
    const KivaEffectPositionContext where = positionContext(c);
    const auto from = casterAnchor(KivaCombatFrom::figure_center, record.attackedBy, where);
    const auto to = targetAnchor(KivaCombatTo::target_figure_center, record.id, where);
    if (!from || !to) return;
    // The start is rebased by who shoots and the end by the caller's flag, so a shot between the
    // local player and another figure has just one end moved.
    const sf::Vector2f start = rebasePoint(c, *from, isLocalPlayer(c, record.attackedBy));
    const sf::Vector2f end = rebasePoint(c, *to, rebase);
    // A shot is dropped only when both ends are far from the view; one that enters or leaves it is
    // still drawn.
    if (!nearView(c, start.x, start.y) && !nearView(c, end.x, end.y)) return;
    const auto pixel = [](float v) { return static_cast<std::int64_t>(std::round(v)); };
    std::int64_t x = pixel(start.x), y = pixel(start.y);
    const std::int64_t x1 = pixel(end.x), y1 = pixel(end.y);
    // dy is kept negative, as the error terms of the line stepping below expect.
    const std::int64_t dx = std::llabs(x1 - x), dy = -std::llabs(y1 - y);
    const std::int64_t n = std::max(dx, -dy) + 1;
    // Caps the stepping loop, whose length grows with the distance between the two points.
    if (n > kLongestShot) return;
    // The dash starts at frame eighths of the line. With n 160, frame 4 covers steps 80 to 100 and
    // frame 7 covers 140 to 159, cut off at the end. Below 8 pixels n / 8 is 0, so the dash starts
    // at the shooter.
    const std::int64_t first = frame * (n / 8);
    const std::int64_t last = std::min(first + 20, n - 1);
    if (first >= n) return;
    const sf::Color colour = record.attackKind == 2 ? kBowShotBrown : sf::Color::White;
    sf::VertexArray dash(sf::Triangles);
    const auto square = [&](float px, float py) {
        // Two triangles sharing the edge from a to e make up one pixel square.
        const sf::Vector2f a(px, py), b(px + 1.f, py), d(px, py + 1.f), e(px + 1.f, py + 1.f);
        for (const sf::Vector2f& v : {a, b, e, a, e, d}) dash.append(sf::Vertex(v, colour));
    };
    const std::int64_t sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    std::int64_t err = dx + dy;
    // Starts at 0 although drawing begins at first, because x, y and the error are built up step
    // by step.
    for (std::int64_t i = 0; i <= last; ++i) {
        if (i >= first) {
            square(static_cast<float>(x), static_cast<float>(y));
            square(static_cast<float>(x + 1), static_cast<float>(y + 1));
        }
        // The doubled error is taken once, before either change, so that both tests see the same
        // value; when both pass, the step is diagonal.
        const std::int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    // Additive blending lets the dash brighten what lies beneath it, also where its own squares
    // overlap.
    c.target->draw(dash, sf::RenderStates(sf::BlendAdd));
}

// Draws straight to the target, so a caller that gathers bodies must flush those under the spark
// first, as drawFigureOverlays does.
void drawHitSpark(const KivaPlayfieldDrawContext& c, const KivaMotionRecord& record, sf::Vector2f point, bool rebase) {
    if (!c.motion || !c.textures || !c.target || record.attackedBy < 1) return;
    const KivaMotionRecord* attacker = findRemoteMotion(*c.motion, record.attackedBy);
    if (!attacker) return;
    const int frame = attackFrameIndex(*attacker);
    // The same window of frames as in hitSparkShows; the two must be changed together, or a flush
    // would happen with no spark or a spark be left out.
    if (frame < 4 || frame > 7) return;
    const int image = record.attackEventFlag ? 40 : 47;
    const sf::Texture* texture = mapImageTexture(*c.textures, image);
    if (!usableTexture(texture)) return;
    sf::Vector2i size = mapImageSize(*c.textures, image);
    // An image without a known size is taken as 60 by 60 pixels from the sheet's corner.
    if (size.x < 1 || size.y < 1) size = {60, 60};
    sf::Sprite sprite(*texture, sf::IntRect(0, 0, size.x, size.y));
    sprite.setPosition(rebasePoint(c, point, rebase));
    c.target->draw(sprite);
}

void drawBowShots(const KivaPlayfieldDrawContext& c) {
    if (!c.world || !c.motion) return;
    for (const KivaVrEntity& e : c.world->entities) {
        // The local player is passed over here because its shot needs the rebased end point; the
        // last step draws it, so it is not drawn twice.
        if (e.id < 1 || isLocalPlayer(c, e.id)) continue;
        if (const KivaMotionRecord* r = findRemoteMotion(*c.motion, e.id)) drawBowShot(c, *r, false);
    }
    if (c.localPlayerId > 0)
        if (const KivaMotionRecord* r = findRemoteMotion(*c.motion, c.localPlayerId)) drawBowShot(c, *r, true);
}
