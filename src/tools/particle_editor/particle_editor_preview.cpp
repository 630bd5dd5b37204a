/*
 * Renders a playfield with a caster and a target figure into an off-screen canvas, plays the
 * edited particle preset on it, and turns clicks and drags into figure moves and dropdown
 * openings. All functions share KivaParticleEditorState, where figure positions are cell centres
 * in cell units and one cell is 20 world pixels. Drawing and mouse handling both place the figures
 * from the player once, then centre the camera on the caster, then compute the same viewport, so a
 * pointer position maps back to the world that is on screen. Starting the preview fills the
 * particle list, and each drawn frame reads it until the preview is stopped.
 */
#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "platform/utf8.hpp"
#include "render/camera.hpp"
#include "render/effect_anchors.hpp"
#include "render/figure_frames.hpp"
#include "render/monster_effects.hpp"
#include "render/playfield_frame.hpp"
#include "tools/particle_editor/particle_editor_services.hpp"
#include "widgets/rect_draw.hpp"
#include "world/frame_predicates.hpp"
#include "world/local_walk_state.hpp"
#include "world/map_file.hpp"
#include "world/texture_store.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Both limits are compared with squared distances, which saves a square root. The distances are in
// world pixels, so on a canvas shown at half size the 45 px radius covers 22.5 px of the window.
constexpr float kPickRadiusSquared = 2025.f;      // 45 px
constexpr float kDragThresholdSquared = 153.76f;  // 12.4 px

// At least one cell each way, so the view and canvas sizes derived from these cannot collapse to
// zero.
int visX() { return std::max(1, getVisSizeX()); }
int visY() { return std::max(1, getVisSizeY()); }

// The colours are looked up on the first call and kept for later ones. An index outside 0 to 3
// takes the nearest end of the table.
sf::Color previewBackgroundColor(int index) {
    static const sf::Color colours[] = {
        kivaColour("particle.preview_background_0"), kivaColour("particle.preview_background_1"),
        kivaColour("particle.preview_background_2"), kivaColour("particle.preview_background_3")};
    return colours[std::clamp(index, 0, 3)];
}

// Positions are cell centres, as the figure anchors take them; the effect
// anchors take the cell itself.
sf::Vector2f figureCentre(float x, float y, bool sitting) {
    // The centre is taken as 30 px in from the sprite's top-left corner, whatever the frame's own
    // size, and sitting moves it through the anchors. pickPreviewFigure measures its click
    // distance to this point.
    const KivaFigureAnchors a = figureScreenAnchors(x, y, sitting ? 1.f : 0.f);
    return {a.spriteLeft + 30.f, a.spriteTop + 30.f};
}

// Half a cell is taken off because the effect anchors want the cell, not its centre: 12.5 becomes
// 12. The result can be empty, so callers either skip the effect or fall back to the tile centre.
std::optional<sf::Vector2f> targetPoint(const KivaParticleEditorState& e) {
    return targetAnchorPixels(static_cast<int>(e.edited.combat_to), e.targetX - 0.5f, e.targetY - 0.5f,
                              e.targetSitting ? 1 : 0);
}

// Guards the pointers that drawMapFrame dereferences without checks of its own, so it has to hold
// before that call.
bool worldReady(const KivaParticleEditorState& e) {
    return e.map && e.textures && e.walk && e.camera && e.figureFrames && e.world && e.motion && e.monsterFrames;
}

// Picks one entry of the figure frame table and draws that part of the race's sheet. Sitting
// frames start at 2880 with 8 per race, one per facing, so race 2 facing 3 is 2 * 8 + 3 + 2880 =
// 2899. Standing frames start at 480 with 80 per race. A missing sheet or an empty rectangle draws
// nothing.
void drawFigure(KivaParticleEditorState& e, sf::RenderTarget& canvas, int race, int facing, bool sitting, float x,
                float y) {
    if (!e.textures || !e.walk || !e.figureFrames) return;
    const int r = std::clamp(race, 0, 5);
    const int f = std::clamp(facing, 0, 7);
    int entry = 0;
    if (sitting) {
        entry = r * 8 + f + 2880;
    } else {
        // Ten steps a second, wrapping after ten: 1.25 s gives 12 % 10 = 2. A negative clock would
        // leave a negative remainder, which the max below raises to 0.
        const int step = static_cast<int>(e.clockSeconds * 10.f) % 10;
        entry = r * 80 + figureFrameIndex(f, std::max(step, 0)) + 480;
    }
    // Checked before the table is indexed, since figureFrames is a bare lookup with no bounds of
    // its own.
    if (entry < 0 || entry >= kPlayerFrameCount) return;
    const KivaFigureFrameRect& rect = e.figureFrames[entry];
    if (!loadPlayerFigureSheets(*e.textures, r)) return;
    const sf::Texture* sheet = figureSheetTextureByKey(*e.textures, static_cast<std::uint32_t>(r), rect.sheet);
    if (!sheet || rect.width <= 0 || rect.height <= 0) return;
    const KivaFigureAnchors a = figureScreenAnchors(x, y, sitting ? 1.f : 0.f);
    sf::Sprite sprite(*sheet, {rect.x, rect.y, rect.width, rect.height});
    sprite.setPosition(a.spriteLeft, a.spriteTop);
    canvas.draw(sprite);
}

// previewSheet is passed as the caster's race and previewFigure as its facing. Needed only when
// the map is off, because drawMapFrame shows the caster as the local player.
void drawPreviewCaster(KivaParticleEditorState& e, sf::RenderTarget& canvas) {
    drawFigure(e, canvas, e.previewSheet, e.previewFigure, e.casterSitting, e.casterX, e.casterY);
}

// previewScale is passed as the target's race. Four of the eight facings further on is the
// opposite direction, so the target looks back the way the caster faces: 2 gives 6.
void drawPreviewTarget(KivaParticleEditorState& e, sf::RenderTarget& canvas) {
    drawFigure(e, canvas, e.previewScale, (e.previewFigure + 4) % 8, e.targetSitting, e.targetX, e.targetY);
}

// Chooses how to draw the live particles from the preset's name. Mob presets sit at the target's
// head, names without flight parameters play in place at the caster's anchor, and the rest go to
// the drawing routine for their flight kind. Projectile and bolt need a target point and draw
// nothing without one.
void drawPreviewParticles(KivaParticleEditorState& e, sf::RenderTarget& canvas) {
    if (!e.playing || e.particles.empty()) return;
    // The effect positions are world pixels, so the canvas must use the camera's view whatever
    // view the earlier passes left on it.
    if (e.camera) canvas.setView(sf::View(cameraViewRect(*e.camera, visX(), visY())));
    KivaCombatEffects& fx = e.effects;
    const KivaParticlePreset& preset = e.edited;
    const sf::Vector2f from = previewCasterPoint(e);
    const std::optional<sf::Vector2f> to = targetPoint(e);
    if (isMobPresetName(preset.name)) {
        const KivaFigureAnchors a = figureScreenAnchors(e.targetX, e.targetY, e.targetSitting ? 1.f : 0.f);
        drawParticles(fx.emitter, canvas, e.particles, e.elapsed, {a.headX, a.spriteTop + 22.f}, kParticlesAll);
        return;
    }
    KivaEffectFlight flight = KivaEffectFlight::projectile;
    float seconds = 0.f;
    // Fills flight and seconds when the name is known. A duration of zero or less is replaced
    // below by a default, 0.42 s for a projectile and 0.38 s for a gaze.
    if (!flightParamsForEffectName(preset.name, flight, seconds)) {
        drawParticles(fx.emitter, canvas, e.particles, e.elapsed, from, kParticlesAll);
        return;
    }
    switch (flight) {
        case KivaEffectFlight::projectile:
            if (to)
                drawFlightEffect(fx, canvas, preset, e.particles, from, *to, e.elapsed,
                                 seconds > 0.f ? seconds : 0.42f);
            break;
        case KivaEffectFlight::bolt:
            if (to) {
                // The bolt drops straight down onto the target from the top edge of the visible
                // area, so its length depends on the camera.
                const float top = e.camera ? cameraViewRect(*e.camera, visX(), visY()).top : to->y - 200.f;
                drawLightningBolt(fx, canvas, preset, e.particles, {to->x, top}, *to, e.elapsed,
                                  preset.name == "red_lightning");
            }
            break;
        case KivaEffectFlight::area:
            drawAreaEffect(fx, canvas, preset, e.particles, from, e.elapsed);
            break;
        case KivaEffectFlight::gaze:
            // One gaze is three passes over the same particles, told apart by the side value.
            for (const float side : {-1.f, 0.f, 1.f})
                drawGazeEffect(fx, canvas, preset, e.particles, from, e.previewFigure, side, e.elapsed,
                               seconds > 0.f ? seconds : 0.38f);
            break;
    }
}

// Draws the map through the normal playfield renderer with the preview caster standing in for the
// local player. The caller must have checked worldReady first.
void drawMapFrame(KivaParticleEditorState& e, sf::RenderTexture& canvas, const KivaParticlePreviewViewport& vp) {
    // A copy, so the preview's position, race and pose never reach the player's real walk state.
    // The context below keeps a pointer to it, so it must outlive the drawPlayfieldFrame call.
    KivaLocalWalkState walk = *e.walk;
    walk.drawX = e.casterX;
    walk.drawY = e.casterY;
    walk.tileX = static_cast<std::int32_t>(std::floor(walk.drawX));
    walk.tileY = static_cast<std::int32_t>(std::floor(walk.drawY));
    walk.facing = e.previewFigure;
    walk.figure = e.previewSheet;
    walk.sitting = e.casterSitting;
    walk.moving = false;
    const sf::FloatRect view = cameraViewRect(*e.camera, visX(), visY());
    const int left = static_cast<int>(std::floor(view.left / 20.f)) - 2;
    const int top = static_cast<int>(std::floor(view.top / 20.f));
    // Extra cells on every side, so that a large map image whose own cell lies outside the view
    // still gets drawn where it reaches in.
    const int m = std::max(0, e.textures->largestMapImageExtent - 1);
    KivaPlayfieldDrawContext c;
    c.target = &canvas;
    c.clearFirst = true;
    c.areaWidth = vp.canvasWidth;
    c.areaHeight = vp.canvasHeight;
    c.map = e.map;
    c.textures = e.textures;
    c.camera = e.camera;
    // The cell range is the view plus margins, cut to the map. With view.left 1000, left is 50 - 2
    // = 48; with m 3 and visX() 15, columns run from 45 up to but not including 48 + 30 + 7 + 3 =
    // 88, or the map's width if that is smaller.
    c.firstCol = std::max(left - m, 0);
    c.firstRow = std::max(top - 2 - m, 0);
    c.endCol = std::min(left + 2 * visX() + 7 + m, e.map->width);
    c.endRow = std::min(top + 2 * visY() + 5 + m, e.map->height);
    c.world = e.world;
    c.motion = e.motion;
    c.localWalk = &walk;
    c.figureFrames = e.figureFrames;
    c.monsterFrames = e.monsterFrames;
    c.layerCaches = e.layerCaches;
    c.ambience = e.ambience;
    c.timeSeconds = e.clockSeconds;
    c.showPlayerNames = c.showGuildNames = c.showAllHp = false;
    drawPlayfieldFrame(c);
}

// 130 px is 6.5 cells and rounds to 7; 4 px rounds to 0 and is raised to 1, so the status line
// never reports a distance of zero cells.
float roundedDistanceCells(float px) { return std::max(1.f, std::round(px / 20.f)); }

}  // namespace

// Both the effects and the distance in the status line start here, which keeps the reported length
// equal to the drawn one. The half cell turns the stored centre into the cell the anchor function
// takes.
sf::Vector2f previewCasterPoint(const KivaParticleEditorState& e) {
    return casterAnchorPixels(e.edited.combat_from, e.casterX - 0.5f, e.casterY - 0.5f, e.casterSitting ? 1 : 0);
}

// The position in the table is the race number used for frame lookup and for the dropdown rows, so
// the order must not change on its own. The English name is the fallback text for the translation
// key.
std::string previewRaceName(int race) {
    static const char* names[] = {"Elf", "Human", "Gnome", "Troll", "Female", "Undead"};
    const int r = std::clamp(race, 0, 5);
    return tr("particle.editor.preview.race." + std::to_string(r), names[r]);
}

std::string previewPoseName(bool sitting) {
    return sitting ? tr("particle.editor.preview.pose.sit", "Sitting")
                   : tr("particle.editor.preview.pose.stand", "Standing");
}

// Leaves 252 px on the left and 364 px on the right for other columns: a logical width of 1280
// gives 664, from 252 to 916. Below a width of 736 the 120 px minimum takes over.
sf::FloatRect previewAreaRect(sf::Vector2u l) {
    return {252.f, kParticleEditorColumnsTop, std::max(static_cast<float>(l.x) - 616.f, 120.f),
            static_cast<float>(l.y) - kParticleEditorColumnsTop - 8.f};
}

// Drawing, picking and dragging all use this result, so a change here moves the picture and the
// mouse mapping together.
KivaParticlePreviewViewport computePreviewViewport(const sf::FloatRect& area) {
    KivaParticlePreviewViewport vp;
    const float scale = getCellScale();
    vp.playfieldWidth = std::max(1, gameAreaPixelExtent(visX(), scale));
    vp.playfieldHeight = std::max(1, gameAreaPixelExtent(visY(), scale));
    // The canvas holds the playfield at its own size and is scaled down to
    // fit the area, so the camera's view fills it exactly.
    vp.canvasWidth = vp.playfieldWidth;
    vp.canvasHeight = vp.playfieldHeight;
    // The smaller ratio keeps the proportions, and the limit of 1 prevents enlarging. An 800 x 600
    // playfield in a 664 x 500 area gets 0.83, shows as 664 x 498 and is centred with 1 px above
    // and below.
    const float s = std::min({area.width / static_cast<float>(std::max(vp.playfieldWidth, 1)),
                              area.height / static_cast<float>(std::max(vp.playfieldHeight, 1)), 1.f});
    vp.scaleX = vp.scaleY = s;
    vp.x = area.left + std::max((area.width - static_cast<float>(vp.playfieldWidth) * s) / 2.f, 0.f);
    vp.y = area.top + std::max((area.height - static_cast<float>(vp.playfieldHeight) * s) / 2.f, 0.f);
    return vp;
}

// Reverses the placement of the canvas on the window: the point becomes a fraction of the shown
// picture, then a position in the camera's view. With vp.x 100, a shown width of 400 and a view
// 800 wide starting at 1000, p.x 200 is a quarter across and gives 1200. Points outside the
// picture are extrapolated, not clamped. Without a camera or a shown size the point comes back
// unchanged.
sf::Vector2f previewPointToWorld(const KivaParticleEditorState& e, sf::Vector2f p,
                                 const KivaParticlePreviewViewport& vp) {
    const float w = static_cast<float>(vp.playfieldWidth) * vp.scaleX;
    const float h = static_cast<float>(vp.playfieldHeight) * vp.scaleY;
    if (!e.camera || !(w > 0.f) || !(h > 0.f)) return p;
    const sf::FloatRect view = cameraViewRect(*e.camera, visX(), visY());
    return {(p.x - vp.x) / w * view.width + view.left, (p.y - vp.y) / h * view.height + view.top};
}

// Runs once in effect: the flag set at the end keeps later calls from undoing what the user has
// dragged or chosen. While there is no walk state the flag stays clear, so the next call tries
// again.
void placePreviewFromPlayer(KivaParticleEditorState& e) {
    if (e.placedFromPlayer || !e.walk) return;
    const KivaLocalWalkState& w = *e.walk;
    e.casterX = w.drawX;
    e.casterY = w.drawY;
    e.previewSheet = std::clamp(w.figure, 0, 5);
    // The next race round, so the two figures differ: 5 wraps to 0. A negative figure gives 0.
    e.previewScale = w.figure < 0 ? 0 : (w.figure + 1) % 6;
    e.casterSitting = w.sitting;
    e.targetSitting = false;
    // Offsets indexed by facing, which runs clockwise from 0 for up, with y growing downwards.
    // Facing 2 puts the target six cells to the right.
    static const int dx[] = {0, 6, 6, 6, 0, -6, -6, -6};
    static const int dy[] = {-6, -6, 0, 6, 6, 6, 0, -6};
    const int f = std::clamp(w.facing, 0, 7);
    e.targetX = e.casterX + static_cast<float>(dx[f]);
    e.targetY = e.casterY + static_cast<float>(dy[f]);
    // The player's facing is not copied; it is worked out again from the offset just applied,
    // which yields the same direction.
    updateCasterFacing(e);
    e.placedFromPlayer = true;
}

// Uses the caster's whole cell, so the caster's position must be settled before this is called.
void centerPreviewCameraOnCaster(KivaParticleEditorState& e) {
    if (!e.camera) return;
    resetViewState(*e.camera, static_cast<std::int32_t>(std::floor(e.casterX)),
                   static_cast<std::int32_t>(std::floor(e.casterY)), visX(), visY());
}

// Sets the caster's facing towards the target. An axis direction wins when its distance is more
// than 1.85 times the other, otherwise a diagonal is used: offset (6, 3) gives 2 because 6 > 5.55,
// while (6, 4) gives 3.
void updateCasterFacing(KivaParticleEditorState& e) {
    const float dx = e.targetX - e.casterX;
    const float dy = e.targetY - e.casterY;
    const float ax = std::fabs(dx), ay = std::fabs(dy);
    // Nearly on the same spot there is no usable direction, so the old facing is kept.
    if (ax < 0.12f && ay < 0.12f) return;
    if (ax > ay * 1.85f)
        e.previewFigure = dx > 0.f ? 2 : 6;
    else if (ay > ax * 1.85f)
        e.previewFigure = dy > 0.f ? 4 : 0;
    else if (dx > 0.f && dy != 0.f)
        e.previewFigure = dy < 0.f ? 1 : 3;
    else if (dx < 0.f && dy > 0.f)
        e.previewFigure = 5;
    else
        e.previewFigure = 7;
}

// Decides what a press in the preview grabs and leaves it in e.drag: 1 for the caster, 2 for the
// target, 0 for neither. If both are within the radius the nearer one wins, and an exact tie goes
// to the caster.
void pickPreviewFigure(KivaParticleEditorState& e, sf::Vector2f point, sf::Vector2u logical) {
    // Placement and camera are brought up to date first, so the hit test also works on figures
    // that have not been drawn yet.
    placePreviewFromPlayer(e);
    centerPreviewCameraOnCaster(e);
    const sf::Vector2f w = previewPointToWorld(e, point, computePreviewViewport(previewAreaRect(logical)));
    const auto squared = [&w](sf::Vector2f c) { return (c.x - w.x) * (c.x - w.x) + (c.y - w.y) * (c.y - w.y); };
    const float dc = squared(figureCentre(e.casterX, e.casterY, e.casterSitting));
    const float dt = squared(figureCentre(e.targetX, e.targetY, e.targetSitting));
    if (dc <= kPickRadiusSquared)
        e.drag = (dt <= kPickRadiusSquared && dt < dc) ? 2 : 1;
    else
        e.drag = dt <= kPickRadiusSquared ? 2 : 0;
    if (e.drag != 0) updateFlightMetricsStatus(e);
}

// Moves the grabbed figure to the centre of the cell under the pointer, then refreshes the facing
// and the distance shown. A pointer at world x 137 is in cell 6 and gives 6.5.
void dragPreviewFigure(KivaParticleEditorState& e, sf::Vector2f point, sf::Vector2u logical) {
    placePreviewFromPlayer(e);
    centerPreviewCameraOnCaster(e);
    const sf::Vector2f w = previewPointToWorld(e, point, computePreviewViewport(previewAreaRect(logical)));
    const float nx = std::floor(w.x / 20.f) + 0.5f;
    const float ny = std::floor(w.y / 20.f) + 0.5f;
    // Any value of e.drag other than 1, 0 included, selects the target, so call this only while a
    // drag is running.
    float& x = e.drag == 1 ? e.casterX : e.targetX;
    float& y = e.drag == 1 ? e.casterY : e.targetY;
    const sf::Vector2f ref = tileCenterPixels(x - 0.5f, y - 0.5f);
    const float d = (w.x - ref.x) * (w.x - ref.x) + (w.y - ref.y) * (w.y - ref.y);
    // A cell reaches 10 px from its centre, so a sideways drag must go 2.4 px into the next cell
    // before the figure jumps, which stops it flickering at the border. A cell's corner is about
    // 14 px away and passes the distance test, so the second test catches a pointer still in the
    // same cell.
    if (d < kDragThresholdSquared || (nx == x && ny == y)) return;
    x = nx;
    y = ny;
    updateCasterFacing(e);
    updateFlightMetricsStatus(e);
}

// Restarts from nothing, so it can be called while a preview is already playing. Continuous
// presets begin with particles already in the air, others with a single burst.
void startParticleEditorPreview(KivaParticleEditorState& e) {
    e.emission = KivaEmissionCredit{};
    e.playing = true;
    e.elapsed = 0.f;
    // Must come before the burst, which is given only the emitter and not the preset.
    setEmitterPreset(e.effects.emitter, e.edited);
    e.particles.clear();
    if (e.edited.continuous)
        prewarmParticles(e.edited, e.particles, e.emission);
    else
        spawnParticleBurst(e.effects.emitter, e.particles);
    // Without particles the preview counts as stopped, and the message stays because the frame
    // drawing only fills in an empty status.
    if (e.particles.empty()) {
        e.status = tr("particle.editor.status.no_particles", "No particles (enable groups?)");
        e.playing = false;
        return;
    }
    updateFlightMetricsStatus(e);
}

// Clears everything the start set up except the emitter's preset, which the next start sets again.
void stopParticleEditorPreview(KivaParticleEditorState& e) {
    e.playing = false;
    e.elapsed = 0.f;
    e.emission = KivaEmissionCredit{};
    e.particles.clear();
    e.status = tr("particle.editor.status.stopped", "Stopped");
}

// Shows distance and flight time for projectile presets with a known positive duration, and a drag
// hint for all others.
void updateFlightMetricsStatus(KivaParticleEditorState& e) {
    const sf::Vector2f from = previewCasterPoint(e);
    // Without a target anchor the target's tile centre is used, so a distance can still be
    // measured.
    const sf::Vector2f to = targetPoint(e).value_or(tileCenterPixels(e.targetX - 0.5f, e.targetY - 0.5f));
    const float px = std::hypot(to.x - from.x, to.y - from.y);
    const float cells = roundedDistanceCells(px);
    KivaEffectFlight flight = KivaEffectFlight::projectile;
    float seconds = 0.f;
    if (flightParamsForEffectName(e.edited.name, flight, seconds) && flight == KivaEffectFlight::projectile &&
        seconds > 0.f) {
        char pxText[32], secText[32], cellText[32];
        std::snprintf(cellText, sizeof cellText, "%d", static_cast<int>(cells));
        std::snprintf(pxText, sizeof pxText, "%.3f", static_cast<double>(px));
        std::snprintf(secText, sizeof secText, "%.3f", static_cast<double>(seconds));
        static constexpr const char* kDefault =
            "Distance: %d cells (%.0f px), flight %.2fs \xE2\x80\x94 same as in game";
        std::string text = formatTranslated(tr("particle.editor.status.flight_metrics", kDefault), kDefault,
                                            {cellText, pxText, secText});
        // Limits the text to 159 bytes without cutting a multi-byte character in half.
        text.resize(utf8SafePrefixLength(text, 159));
        e.status = std::move(text);
        return;
    }
    e.status = tr("particle.editor.status.drag_hint", "Drag caster or target in preview (LMB)");
}

// Returns true when the click landed on one of the four boxes, even if its list could not be
// opened, so the caller can treat the click as used.
bool handlePreviewControlClick(KivaParticleEditorState& e, sf::Vector2f p, const KivaParticleEditorToolbarLayout& l,
                               sf::Vector2u logical) {
    const float lowest = static_cast<float>(logical.y) - 8.f;
    // Row 0 is standing and row 1 sitting, matching the current row passed for the pose lists
    // below.
    std::vector<std::string> races, poses{previewPoseName(false), previewPoseName(true)};
    for (int r = 0; r < 6; ++r) races.push_back(previewRaceName(r));
    // Closes the other lists before opening one. Ids start at 1 and the lists array at 0, so ids 6
    // to 9 use slots 5 to 8. openDropdown is set only when the list really opened.
    const auto open = [&](int id, const sf::FloatRect& box, const std::vector<std::string>& items, int current) {
        closeEditorDropdowns(e);
        if (openListBox(e.lists[static_cast<std::size_t>(id - 1)], box, items, current, lowest, 12))
            e.openDropdown = id;
        return true;
    };
    if (l.casterRace.contains(p)) return open(6, l.casterRace, races, std::clamp(e.previewSheet, 0, 5));
    if (l.casterPose.contains(p)) return open(8, l.casterPose, poses, e.casterSitting ? 1 : 0);
    if (l.targetRace.contains(p)) return open(7, l.targetRace, races, std::clamp(e.previewScale, 0, 5));
    if (l.targetPose.contains(p)) return open(9, l.targetPose, poses, e.targetSitting ? 1 : 0);
    return false;
}

// The numbers compared with openDropdown must match the ids given in handlePreviewControlClick, or
// the wrong box is drawn as open.
void drawPreviewControls(KivaParticleEditorState& e, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                         const sf::Font* font, const KivaParticleEditorToolbarLayout& l) {
    const sf::Color label = kivaColour("inspector.label");
    drawText(tr("particle.editor.preview.caster", "Player"), l.casterLabelX, 13.f, 11, label, nullptr);
    drawText(tr("particle.editor.preview.target", "Target"), l.targetLabelX, 13.f, 11, label, nullptr);
    drawComboBox(target, drawText, font, l.casterRace, previewRaceName(e.previewSheet), true, e.openDropdown == 6);
    drawComboBox(target, drawText, font, l.casterPose, previewPoseName(e.casterSitting), true, e.openDropdown == 8);
    drawComboBox(target, drawText, font, l.targetRace, previewRaceName(e.previewScale), true, e.openDropdown == 7);
    drawComboBox(target, drawText, font, l.targetPose, previewPoseName(e.targetSitting), true, e.openDropdown == 9);
}

// Slots 5 to 8 are the lists with ids 6 to 9. Kept apart from the boxes so the popups can be
// painted after whatever they overlap.
void drawOpenPreviewDropdowns(KivaParticleEditorState& e, sf::RenderTarget& target, const KivaDrawTextFn& drawText) {
    for (std::size_t i = 5; i < 9; ++i) drawListBoxPopup(e.lists[i], target, drawText);
}

// Draws one frame: the area's fill and outline on the window, then the scene on the canvas, then
// the canvas scaled onto the window.
void drawParticleEditorPreview(KivaParticleEditorState& e, sf::RenderWindow& window, sf::Vector2u logical) {
    const sf::FloatRect area = previewAreaRect(logical);
    const sf::Color background = previewBackgroundColor(e.background);
    const sf::Color outline = kivaColour("particle.preview_outline");
    const KivaParticlePreviewViewport vp = computePreviewViewport(area);
    if (!e.canvas) e.canvas = std::make_unique<sf::RenderTexture>();
    const sf::Vector2u size(static_cast<unsigned>(vp.canvasWidth), static_cast<unsigned>(vp.canvasHeight));
    bool sized = e.canvas->getSize() == size;
    // The canvas is rebuilt only when the playfield's size has changed. If that fails, the plain
    // area is drawn and the frame ends there.
    if (!sized && e.canvas->create(size.x, size.y)) {
        e.canvas->setSmooth(false);
        sized = true;
    }
    if (!sized) {
        drawRect(window, area, background, outline);
        return;
    }
    // A canvas drawn this frame starts opaque (the map's clear or the
    // background) and every pass over it blends so that it stays opaque: it
    // is copied over the area, and the area's fill is drawn only around it.
    const bool opaqueCanvas = worldReady(e);
    const sf::FloatRect shown(vp.x, vp.y, static_cast<float>(size.x) * vp.scaleX,
                              static_cast<float>(size.y) * vp.scaleY);
    if (opaqueCanvas) {
        fillAroundHole(window, area, shown, background);
        drawRectOutline(window, area, outline);
    } else {
        drawRect(window, area, background, outline);
    }
    // Placed before the camera follows the caster: the first frame shows the
    // same view as the next, not the map's corner.
    placePreviewFromPlayer(e);
    centerPreviewCameraOnCaster(e);
    if (worldReady(e)) {
        sf::RenderTexture& canvas = *e.canvas;
        const bool showTarget = e.edited.combat_to != KivaCombatTo::none;
        // The map pass already includes the caster, so it is drawn separately only on the plain
        // background. The target follows in both cases and therefore lies over the map.
        if (e.mapOn) {
            drawMapFrame(e, canvas, vp);
        } else {
            const sf::FloatRect view = cameraViewRect(*e.camera, visX(), visY());
            canvas.setView(sf::View(view));
            drawRect(canvas, view, previewBackgroundColor(e.background), sf::Color::Transparent);
            drawPreviewCaster(e, canvas);
        }
        if (showTarget) drawPreviewTarget(e, canvas);
        // Fills only an empty status, so messages such as the one set on stopping are not
        // overwritten every frame.
        if (e.status.empty() && !e.playing) updateFlightMetricsStatus(e);
        drawPreviewParticles(e, canvas);
    }
    // SFML needs display() before the texture is read, otherwise the sprite may not show what was
    // just drawn.
    e.canvas->display();
    sf::Sprite sprite(e.canvas->getTexture());
    sprite.setPosition(vp.x, vp.y);
    sprite.setScale(vp.scaleX, vp.scaleY);
    window.draw(sprite, opaqueCanvas ? sf::BlendNone : sf::BlendAlpha);
}
