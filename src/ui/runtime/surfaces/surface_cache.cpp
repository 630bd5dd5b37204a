#include "ui/runtime/surfaces/surface_cache.hpp"

#include "ui/runtime/runtime.hpp"
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/Graphics/View.hpp>
#include <algorithm>
#include <array>
#include <optional>
#include <cmath>
#include <unordered_set>
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/open_windows.hpp"
#include "ui/runtime/surfaces/digest_fold.hpp"
#include "ui/runtime/surfaces/surface_cover.hpp"
#include "ui/runtime/window_stack.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "ui/runtime/zone_text_edit.hpp"

void markAllSurfacesDirty(KivaUiSurfaceCache& cache) {
    for (auto& [key, entry] : cache)
        if (entry) entry->dirty = true;
}

void markUndigestedSurfacesDirty(KivaUiSurfaceCache& cache) {
    for (auto& [key, entry] : cache)
        if (entry && !entry->followsDigests) entry->dirty = true;
}

bool windowFollowsDigests(const KivaUiZoneKindTable& table, const KivaUiWindowDefinition& window) {
    for (const KivaUiZoneDefinition& zone : window.zones) {
        if (zone.archived) continue;
        // A condition reads game values no digest folds.
        if (!zone.depend_of_entity.empty() || !zone.depend_of_button_on_off.empty()) return false;
        if (!zoneKindRow(table, zone.kind).digestWhole) return false;
    }
    return true;
}

KivaUiSurfaceCacheEntry* markSurfaceDirty(KivaUiSurfaceCache& cache, const std::string& key) {
    auto it = cache.find(key);
    if (it == cache.end() || !it->second) return nullptr;
    it->second->dirty = true;
    return it->second.get();
}

void invalidateSurfaceCache(KivaUiRuntime& rt) { markAllSurfacesDirty(rt.surfaceCache); }

void markSurfaceDirtyByKey(KivaUiRuntime& rt, std::string_view key) {
    markSurfaceDirty(rt.surfaceCache, std::string(key));
}

namespace {
// A surface whose last this many draws each found a change is drawn directly.
constexpr std::uint32_t kBusyDraws = 3;
// An image is read back after it was shown unchanged this many times (half a
// second at 60 frames): a window that changes now and then is not read back
// for nothing, and the read-back falls in a quiet frame.
constexpr std::uint32_t kReadBackAfterDraws = 30;
// Frames between asking for a copy of an image and taking it: the frames
// queued before it are shown by then, and so the copy is done.
constexpr std::uint32_t kReadBackFrames = 2;

using Fold = KivaDigestFold;

int roundedSize(float v) {
    const long r = std::lround(v);
    return r < 2 ? 1 : static_cast<int>(std::min<long>(r, 1 << 20));
}

// A toggle shows its state, which its flag may change without touching the window.
std::uint64_t toggleDigest(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                           const KivaUiZoneDefinition& zone) {
    bool on = false;
    if (ctx.buttonState)
        on = ctx.buttonState(window, zone);
    else if (ctx.flagProvider)
        on = ctx.flagProvider(zone.entity_id);
    return on ? 1u : 2u;
}

void foldToggle(Fold& f, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                const KivaUiZoneDefinition& zone) {
    if (zone.archived || zone.kind != KivaUiZoneKind::button_on_off) return;
    f.add(toggleDigest(ctx, window, zone));
}

// A tab host shows the toggles of its pages.
std::uint64_t tabPagesDigest(const KivaUiRuntime& rt, const KivaUiGameDrawContext& ctx,
                             const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone) {
    Fold f;
    for (const auto& page : zone.tab_pages) {
        if (page.inline_page) {
            for (const auto& pz : page.zones) foldToggle(f, ctx, window, pz);
        } else if (!page.window.empty()) {
            if (const KivaUiWindowDefinition* linked = findWindowDefinition(rt, page.window))
                for (const auto& pz : linked->zones) foldToggle(f, ctx, *linked, pz);
        }
    }
    return f.h;
}

void fillDigest(KivaUiZoneKindTable& table, KivaUiZoneKind kind, KivaUiZoneKindDigestFn digest) {
    KivaUiZoneKindRow row;
    row.digest = std::move(digest);
    (void)fillZoneKindRow(table, kind, "runtime", std::move(row));
}
}  // namespace

void fillSurfaceCacheRows(KivaUiZoneKindTable& table) {
    using K = KivaUiZoneKind;
    using Ctx = KivaUiGameDrawContext;
    using Window = KivaUiWindowDefinition;
    using Zone = KivaUiZoneDefinition;
    // The notice zones follow the lines young enough to show: a line shows
    // as it comes and goes when its time is up, whatever else the window shows.
    for (const K kind : {K::network_status, K::system_messages})
        fillDigest(table, kind, [](const KivaUiRuntime&, const Ctx& ctx, const Window&, const Zone& z) {
            Fold f;
            if (ctx.game.statusFeedHasLines && ctx.game.statusFeedLines && ctx.game.statusFeedHasLines(z))
                for (const std::string& line : ctx.game.statusFeedLines(z)) f.add(line);
            return f.h;
        });
    fillDigest(table, K::button_on_off, [](const KivaUiRuntime&, const Ctx& ctx, const Window& w, const Zone& z) {
        return toggleDigest(ctx, w, z);
    });
    // An enum button shows its key's value, which a choice from its list
    // changes without touching the window.
    fillDigest(table, K::button_enum, [](const KivaUiRuntime& rt, const Ctx&, const Window&, const Zone& z) {
        if (z.entity_id.empty()) return std::uint64_t{0};
        return static_cast<std::uint64_t>(buttonEnumValue(rt.buttonEnumOwners, z.entity_id).value_or(-1));
    });
    fillDigest(table, K::tabs, tabPagesDigest);
    // A chat window changes with every line; its window is never kept as an image.
    table.rows[static_cast<std::size_t>(K::chat_all)].cacheable = false;
    // Zones whose look follows the pointer; the game marks its own kinds.
    constexpr K kFollowPointer[] = {K::button,        K::text_line,         K::number,        K::label,
                                    K::game_param,    K::value_change_step, K::table_content, K::player_stats,
                                    K::button_on_off, K::string_list,       K::entity_value,  K::button_enum,
                                    K::perks};
    for (const K kind : kFollowPointer) table.rows[static_cast<std::size_t>(kind)].hoverRedraw = true;
    // Titles, labels, plain buttons and value steps draw their profile only.
    for (const K kind : {K::title, K::label, K::button, K::value_change_step})
        table.rows[static_cast<std::size_t>(kind)].digestWhole = true;
}

bool isSurfaceCacheable(const KivaUiGameDrawContext& ctx, const KivaUiOpenSurface& surface) {
    return ctx.surfaceCacheEnabled && !ctx.bordersForced && surface.window &&
           windowZonesCacheable(drawContextZoneKinds(ctx), *surface.window);
}

void pruneSurfaceCache(KivaUiSurfaceCache& cache, const std::unordered_set<std::string>& liveKeys) {
    for (auto it = cache.begin(); it != cache.end();) {
        if (liveKeys.count(it->first))
            ++it;
        else
            it = cache.erase(it);
    }
}

std::uint64_t surfaceStateDigest(const KivaUiRuntime& rt, const KivaUiOpenSurface& surface) {
    if (!surface.window || !rt.listScrollStates) return 0;
    Fold f;
    const std::string prefix = surface.window->system_name + "/";
    for (const auto& [key, state] : *rt.listScrollStates) {
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        Fold one;
        one.add(key);
        one.addInt(state.selectedRow);
        one.addInt(state.activeFilterColumn);
        one.addFloat(state.verticalRange.offset);
        one.add(state.filterField.text);
        for (const auto& field : state.columnFilterFields) one.add(field.text);
        if (auto t = rt.tableStates.find(key); t != rt.tableStates.end() && t->second.present) {
            const KivaUiTableViewState& s = t->second;
            for (bool b : {s.has_filter_open, s.filter_open, s.has_filter_layout, s.has_match, s.has_autofit, s.autofit,
                           s.has_order, s.sort_set, s.has_widths, s.has_hidden})
                one.add(b ? 1u : 0u);
            one.addInt(s.filter_layout);
            one.addInt(static_cast<int>(s.match));
            one.addInt(s.sort_dir);
            one.add(s.order);
            one.add(s.sort);
            one.add(s.hidden);
            for (const auto& [col, mode] : s.match_by_column) {
                one.add(col);
                one.addInt(static_cast<int>(mode));
            }
            for (const auto& [col, width] : s.widths) {
                one.add(col);
                one.addFloat(width);
            }
        }
        // Order-free over the map: the per-key digests are summed.
        f.h += one.h;
    }
    return f.h;
}

std::uint64_t surfaceContentSignature(const KivaUiRuntime& rt, const KivaUiOpenSurface& surface,
                                      const KivaUiRevisionCounters& revisions, const KivaUiGameDrawContext& ctx) {
    Fold f;
    f.add(surfaceStateDigest(rt, surface));
    // A window following its digests leaves out the changes of the stats and
    // the items: its digests fold what it shows of them.
    if (surface.window && !surface.item && windowFollowsDigests(rt.zoneKinds, *surface.window))
        f.add(revisions.total - revisionsFollowedByDigests(revisions));
    else
        f.add(revisions.total);
    f.addInt(roundedSize(surface.rect.width));
    f.addInt(roundedSize(surface.rect.height));
    if (!surface.window) return f.h;
    const KivaUiWindowDefinition& w = *surface.window;
    f.addInt(w.opacity);
    f.add(isSurfaceHighlighted(rt, surface) ? 1u : 0u);
    f.addInt(ctx.hp);
    f.addInt(ctx.hpMax);
    f.addInt(ctx.mana);
    f.addInt(ctx.manaMax);
    f.add(getUiGraphicSmooth() ? 1u : 0u);
    f.add(getClientScaleTextCrisp() ? 1u : 0u);
    f.addInt(std::lround(static_cast<double>(getClientScaleFactor()) * 1000.0));
    if (ctx.game.sharedSettingsDigest) f.add(ctx.game.sharedSettingsDigest());
    if (ctx.game.keyBindingsRevision) f.add(ctx.game.keyBindingsRevision());
    for (const auto& zone : w.zones) {
        if (zone.archived) continue;
        if (const KivaUiZoneKindDigestFn& digest = zoneKindRow(rt.zoneKinds, zone.kind).digest)
            f.add(digest(rt, ctx, w, zone));
    }
    return f.h;
}

bool hoveredZoneName(const KivaUiGameDrawContext& ctx, const KivaUiOpenSurface& surface, float x, float y,
                     std::string& out) {
    if (!surface.window) return false;
    const KivaUiWindowDefinition& w = *surface.window;
    const KivaUiZoneConditionContext conditions = drawConditionContext(ctx, w, surface.item);
    const KivaUiZoneKindTable& kinds = drawContextZoneKinds(ctx);
    for (const auto& zone : w.zones) {
        if (zone.archived || !zoneKindRow(kinds, zone.kind).hoverRedraw) continue;
        if (!isZoneVisible(zone, conditions)) continue;
        sf::FloatRect r = computeZoneRect(drawContextContentSizes(ctx), surface.rect, zone, &w);
        if (ctx.drawingIntoCache) {
            r.left -= surface.rect.left;
            r.top -= surface.rect.top;
        }
        KivaUiGameDrawContext probe;  // isZoneUnderPointer reads the pointer only from here
        probe.pointerKnown = true;
        probe.pointerX = x;
        probe.pointerY = y;
        probe.runtime = ctx.runtime;
        probe.hitTarget = ctx.hitTarget;
        probe.hitTargetValid = ctx.hitTargetValid;
        probe.pointerEnv = ctx.pointerEnv;
        if (isZoneUnderPointer(probe, w, zone, r)) {
            out = zone.system_name;
            return true;
        }
    }
    return false;
}

void refreshSurfaceHover(KivaUiRuntime& rt, const KivaUiGameDrawContext& ctx, const KivaUiOpenSurface& surface) {
    if (!surface.window || !isSurfaceCacheable(ctx, surface)) return;
    bool changed = surfaceHoldsInput(rt, surface);
    if (ctx.surfaceLive && ctx.surfaceLive(surface)) changed = true;
    if (isZoneTextEditingZone(ctx.zoneTextEdit, surface.window->system_name, std::string_view())) changed = true;
    const std::string key = surfaceKey(rt, surface);
    // A window drawn straight each frame shows the pointer as it is; there is
    // no image to mark.
    if (const auto it = rt.surfaceCache.find(key);
        it != rt.surfaceCache.end() && it->second && it->second->cost.known && !it->second->cost.asImage)
        return;
    KivaUiSurfaceHoverState& hover = rt.surfaceHoverStates[key];
    if (ctx.pointerKnown) {
        const float dx = ctx.pointerX - hover.pointerX, dy = ctx.pointerY - hover.pointerY;
        const bool moved = !hover.hasPointer || dx * dx + dy * dy > 0.25f;
        std::string name;
        // A pointer that has not moved hovers the same zone: layout and stacking
        // changes mark every image dirty on their own, so the zone search is
        // only needed after a move.
        const bool found =
            moved ? hoveredZoneName(ctx, surface, ctx.pointerX, ctx.pointerY, name) : !hover.hoveredZone.empty();
        if (!moved) name = hover.hoveredZone;
        if (found) {
            if (name != hover.hoveredZone) {
                changed = true;
                hover.hoveredZone = name;
            }
            if (moved) changed = true;
        } else if (!hover.hoveredZone.empty()) {
            changed = true;
            hover.hoveredZone.clear();
        }
        const bool inside = surface.rect.contains(ctx.pointerX, ctx.pointerY);
        if ((inside && moved) || inside != hover.pointerInside) changed = true;
        hover.pointerInside = inside;
        hover.hasPointer = true;
        hover.pointerX = ctx.pointerX;
        hover.pointerY = ctx.pointerY;
    }
    if (changed) markSurfaceDirty(rt.surfaceCache, key);
}

void refreshHoverForOpenSurfaces(KivaUiRuntime& rt, const KivaUiGameDrawContext& ctx) {
    if (!ctx.surfaceCacheEnabled || !ctx.runtime) return;
    forEachOpenSurface(rt, [&](const KivaUiOpenSurface& s) { refreshSurfaceHover(rt, ctx, s); });
}

bool renderSurfaceToTexture(KivaUiSurfaceCacheEntry& entry, KivaUiGameDrawContext& ctx,
                            const KivaUiOpenSurface& surface, std::uint64_t signature) {
    const int w = roundedSize(surface.rect.width);
    const int h = roundedSize(surface.rect.height);
    const float s = getClientScaleFactor();
    const auto px = [](double v) {
        const double c = std::ceil(v);
        return c < 2.0 ? 1u : static_cast<unsigned>(std::min(c, 16384.0));
    };
    const unsigned pw = px(w * static_cast<double>(s));
    const unsigned ph = px(h * static_cast<double>(s));
    if (w != entry.logicalWidth || h != entry.logicalHeight || pw != entry.pixelWidth || ph != entry.pixelHeight) {
        if (!entry.texture.create(pw, ph)) {
            entry.dirty = true;
            return false;
        }
        entry.texture.setSmooth(false);
        entry.logicalWidth = w;
        entry.logicalHeight = h;
        entry.pixelWidth = pw;
        entry.pixelHeight = ph;
    }
    sf::View view(sf::FloatRect(0.f, 0.f, static_cast<float>(w), static_cast<float>(h)));
    view.setViewport(sf::FloatRect(0.f, 0.f, static_cast<float>(w * static_cast<double>(s) / pw),
                                   static_cast<float>(h * static_cast<double>(s) / ph)));
    entry.texture.setView(view);
    entry.texture.clear(sf::Color(0, 0, 0, 0));
    sf::RenderTarget* savedTarget = ctx.renderTargetOverride;
    const bool savedFlag = ctx.drawingIntoCache;
    ctx.renderTargetOverride = &entry.texture;
    ctx.drawingIntoCache = true;
    registerOffscreenTarget(entry.texture, static_cast<unsigned>(w), static_cast<unsigned>(h));
    drawWindowContent(ctx, surface);
    clearOffscreenTarget();
    ctx.renderTargetOverride = savedTarget;
    ctx.drawingIntoCache = savedFlag;
    entry.texture.display();
    entry.opaque.clear();
    entry.parts.clear();
    entry.analysisPending = pw == static_cast<unsigned>(w) && ph == static_cast<unsigned>(h);
    entry.quietDraws = 0;
    entry.read.cancel();
    entry.plan.valid = false;
    entry.signature = signature;
    entry.dirty = false;
    ++entry.renderCount;
    return true;
}

namespace {
// The image's top-left corner on the target when it is blitted one texel to
// one target pixel; nothing when the image or the target's view scales.
std::optional<sf::Vector2i> oneToOneCorner(const sf::RenderTarget& target, const KivaUiSurfaceCacheEntry& entry,
                                           sf::Vector2f position) {
    if (entry.logicalWidth <= 0 || entry.logicalHeight <= 0 ||
        entry.pixelWidth != static_cast<unsigned>(entry.logicalWidth) ||
        entry.pixelHeight != static_cast<unsigned>(entry.logicalHeight))
        return std::nullopt;
    const sf::View& view = target.getView();
    const sf::Vector2f size(static_cast<float>(target.getSize().x), static_cast<float>(target.getSize().y));
    if (view.getSize() != size || view.getCenter() != size / 2.f || view.getRotation() != 0.f ||
        view.getViewport() != sf::FloatRect(0.f, 0.f, 1.f, 1.f))
        return std::nullopt;
    return sf::Vector2i(static_cast<int>(std::floor(position.x + 0.5f)),
                        static_cast<int>(std::floor(position.y + 0.5f)));
}

// The image's rectangle on the target less the opaque rectangles of the
// images blitted after it; nothing when the image is not blitted one to one.
std::optional<std::vector<sf::IntRect>> visiblePieces(const sf::RenderTarget& target,
                                                      const std::vector<KivaUiSurfaceDraw>& draws, std::size_t index) {
    const KivaUiSurfaceDraw& d = draws[index];
    const auto at = oneToOneCorner(target, *d.image, {d.surface->rect.left, d.surface->rect.top});
    if (!at) return std::nullopt;
    const sf::IntRect whole(at->x, at->y, d.image->logicalWidth, d.image->logicalHeight);
    std::vector<sf::IntRect> pieces{whole};
    for (std::size_t j = index + 1; j < draws.size() && !pieces.empty(); ++j) {
        const KivaUiSurfaceDraw& above = draws[j];
        if (!above.image || above.image->opaque.empty()) continue;
        const auto corner = oneToOneCorner(target, *above.image, {above.surface->rect.left, above.surface->rect.top});
        if (!corner) continue;
        if (!whole.intersects(sf::IntRect(corner->x, corner->y, above.image->logicalWidth, above.image->logicalHeight)))
            continue;
        for (sf::IntRect o : above.image->opaque) {
            o.left += corner->x;
            o.top += corner->y;
            if (!whole.intersects(o)) continue;
            if (!subtractRect(pieces, o)) return pieces;
        }
    }
    return pieces;
}

// Puts each visible pixel in exactly one quad: read from the image, or
// filled with the one colour the image holds there (clear ones dropped).
void planBlit(KivaUiBlitPlan& plan, const std::vector<sf::IntRect>& pieces, const std::vector<KivaUiImagePart>& parts,
              sf::Vector2i corner);

void appendQuad(sf::VertexArray& quads, const sf::IntRect& p, sf::Color color, sf::Vector2i texOrigin) {
    const float x0 = static_cast<float>(p.left), y0 = static_cast<float>(p.top);
    const float x1 = static_cast<float>(p.left + p.width), y1 = static_cast<float>(p.top + p.height);
    const float u0 = static_cast<float>(p.left - texOrigin.x), v0 = static_cast<float>(p.top - texOrigin.y);
    const float u1 = u0 + static_cast<float>(p.width), v1 = v0 + static_cast<float>(p.height);
    for (const auto& [x, y, u, t] :
         {std::array<float, 4>{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}})
        quads.append(sf::Vertex({x, y}, color, {u, t}));
}

std::uint64_t area(const sf::IntRect& r) {
    return static_cast<std::uint64_t>(r.width) * static_cast<std::uint64_t>(r.height);
}

void planBlit(KivaUiBlitPlan& plan, const std::vector<sf::IntRect>& pieces, const std::vector<KivaUiImagePart>& parts,
              sf::Vector2i corner) {
    static std::uint64_t plannings = 0;
    plan.version = ++plannings;
    plan.valid = true;
    plan.pieces = pieces;
    plan.corner = corner;
    plan.drawn = plan.flat = 0;
    for (sf::VertexArray* v : {&plan.textured, &plan.translucent, &plan.opaque}) v->clear();
    // Without parts the whole image is read from it.
    const std::vector<KivaUiImagePart> whole{{sf::IntRect(0, 0, 1 << 20, 1 << 20), sf::Color::White, false}};
    for (const sf::IntRect& piece : pieces)
        for (const KivaUiImagePart& part : parts.empty() ? whole : parts) {
            sf::IntRect in;
            if (!piece.intersects(
                    sf::IntRect(part.rect.left + corner.x, part.rect.top + corner.y, part.rect.width, part.rect.height),
                    in))
                continue;
            if (!part.plain) {
                appendQuad(plan.textured, in, sf::Color::White, corner);
                plan.drawn += area(in);
            } else if (part.color.a != 0) {
                appendQuad(part.color.a == 255 ? plan.opaque : plan.translucent, in, part.color, corner);
                plan.flat += area(in);
            }
        }
    plan.drawn += plan.flat;
}
}  // namespace

namespace {
// The image holds colours already multiplied by their alpha (drawn over
// transparent black); blending it again would darken every translucent pixel.
const sf::BlendMode kPremultiplied(sf::BlendMode::One, sf::BlendMode::OneMinusSrcAlpha);

// The image's plan for a one-to-one blit of `pieces`, brought up to date;
// null when the image is not blitted one to one.
KivaUiBlitPlan* oneToOnePlan(const sf::RenderTarget& target, KivaUiSurfaceCacheEntry& entry, sf::Vector2f position,
                             const std::vector<sf::IntRect>& pieces) {
    if (entry.logicalWidth <= 0 || entry.logicalHeight <= 0) return nullptr;
    const auto at = oneToOneCorner(target, entry, position);
    if (!at) return nullptr;
    KivaUiBlitPlan& plan = entry.plan;
    if (!plan.valid || plan.corner != *at || plan.pieces != pieces) planBlit(plan, pieces, entry.parts, *at);
    return &plan;
}

void drawTexturedParts(sf::RenderTarget& target, KivaUiSurfaceCacheEntry& entry) {
    if (entry.plan.textured.getVertexCount() == 0) return;
    sf::RenderStates states(kPremultiplied);
    states.texture = &entry.texture.getTexture();
    target.draw(entry.plan.textured, states);
}

// A plain premultiplied colour blends exactly as the same texel does; a
// fully opaque one replaces what is under it either way.
void drawPlainQuads(sf::RenderTarget& target, const sf::VertexArray& translucent, const sf::VertexArray& opaque) {
    if (translucent.getVertexCount() > 0) target.draw(translucent, sf::RenderStates(kPremultiplied));
    if (opaque.getVertexCount() > 0) target.draw(opaque, sf::RenderStates(sf::BlendNone));
}

sf::IntRect quadRect(const sf::VertexArray& quads, std::size_t i) {
    const sf::Vector2f a = quads[i].position, c = quads[i + 2].position;
    return {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(c.x - a.x), static_cast<int>(c.y - a.y)};
}

// The plain parts of images blitted one after another, gathered to be
// merged; each image's parts keep their bounds, so that texels about to be
// drawn can be checked against what is still waiting under them.
struct PendingRun {
    KivaUiPlainRun* run = nullptr;
    struct Span {
        sf::IntRect bounds;
        std::size_t begin = 0, end = 0;
    };
    std::vector<Span> spans;

    void add(const sf::IntRect& r, sf::Color c) {
        run->parts.push_back({r, c});
        Span& s = spans.back();
        if (s.begin == s.end) {
            s.bounds = r;
        } else {
            const int l = std::min(s.bounds.left, r.left), t = std::min(s.bounds.top, r.top);
            const int rr = std::max(s.bounds.left + s.bounds.width, r.left + r.width);
            const int b = std::max(s.bounds.top + s.bounds.height, r.top + r.height);
            s.bounds = {l, t, rr - l, b - t};
        }
        s.end = run->parts.size();
    }
    bool covers(const sf::IntRect& r) const {
        if (!run) return false;
        for (const Span& s : spans) {
            if (s.begin == s.end || !s.bounds.intersects(r)) continue;
            for (std::size_t i = s.begin; i < s.end; ++i)
                if (run->parts[i].rect.intersects(r)) return true;
        }
        return false;
    }
};

void drawPlainRun(sf::RenderTarget& target, KivaUiPlainRun& run) {
    if (!run.built || run.key != run.builtKey) {
        run.translucent.clear();
        run.opaque.clear();
        mergePlainParts(run.parts, run.translucent, run.opaque);
        run.builtKey = run.key;
        run.built = true;
    }
    drawPlainQuads(target, run.translucent, run.opaque);
}
}  // namespace

std::uint64_t blitCachedSurface(sf::RenderTarget& target, KivaUiSurfaceCacheEntry& entry, sf::Vector2f position,
                                const std::vector<sf::IntRect>* pieces) {
    if (entry.logicalWidth <= 0 || entry.logicalHeight <= 0) return 0;
    if (KivaUiBlitPlan* plan = pieces ? oneToOnePlan(target, entry, position, *pieces) : nullptr) {
        drawTexturedParts(target, entry);
        drawPlainQuads(target, plan->translucent, plan->opaque);
        entry.flatPixels += plan->flat;
        return plan->drawn;
    }
    const float s = getClientScaleFactor();
    sf::Sprite sprite(entry.texture.getTexture());
    if (entry.pixelWidth == static_cast<unsigned>(entry.logicalWidth) &&
        entry.pixelHeight == static_cast<unsigned>(entry.logicalHeight)) {
        sprite.setTextureRect(sf::IntRect(0, 0, entry.logicalWidth, entry.logicalHeight));
        sprite.setPosition(std::floor(position.x + 0.5f), std::floor(position.y + 0.5f));
    } else {
        sprite.setTextureRect(
            sf::IntRect(0, 0, static_cast<int>(entry.pixelWidth), static_cast<int>(entry.pixelHeight)));
        sprite.setScale(1.f / s, 1.f / s);
        sprite.setPosition(std::round(s * position.x) / s, std::round(s * position.y) / s);
    }
    target.draw(sprite, sf::RenderStates(kPremultiplied));
    return static_cast<std::uint64_t>(entry.logicalWidth) * static_cast<std::uint64_t>(entry.logicalHeight);
}

namespace {
void analyseSurfaceImage(KivaUiSurfaceCacheEntry& entry, const sf::Image& pixels) {
    entry.analysisPending = false;
    entry.opaque = opaqueRects(pixels);
    entry.parts = imageParts(pixels);
    entry.plan.valid = false;
    ++entry.readBackCount;
}
}  // namespace

void readBackWaitingSurfaceImage(KivaUiRuntime& rt) {
    // A change marked since the last frame (a reply, an event) is drawn this
    // frame; the reading waits for a quiet one.
    for (const auto& [key, entry] : rt.surfaceCache)
        if (entry && entry->dirty && !(entry->cost.known && !entry->cost.asImage)) return;
    for (auto& [key, entry] : rt.surfaceCache) {
        if (!entry || !entry->read.underWay()) continue;
        if (++entry->readFrames < kReadBackFrames) return;
        const std::optional<sf::Image> pixels = entry->read.take(entry->texture);
        analyseSurfaceImage(*entry, pixels ? *pixels : entry->texture.getTexture().copyToImage());
        return;
    }
    KivaUiSurfaceCacheEntry* oldest = nullptr;
    for (auto& [key, entry] : rt.surfaceCache)
        if (entry && entry->analysisPending && entry->quietDraws >= kReadBackAfterDraws &&
            (!oldest || entry->quietDraws > oldest->quietDraws))
            oldest = entry.get();
    if (!oldest) return;
    oldest->readFrames = 0;
    if (oldest->read.start(oldest->texture)) return;
    // A driver without copies aside: read at once.
    analyseSurfaceImage(*oldest, oldest->texture.getTexture().copyToImage());
}

KivaUiSurfaceDraw prepareSurfaceDraw(KivaUiSurfaceCache& cache, KivaUiGameDrawContext& ctx,
                                     const KivaUiOpenSurface& surface, KivaUiRuntime& rt) {
    KivaUiSurfaceDraw draw;
    draw.surface = &surface;
    if (!surface.window || !ctx.window || !isSurfaceCacheable(ctx, surface)) return draw;
    const std::string key = surfaceKey(rt, surface);
    auto& slot = cache[key];
    if (!slot) slot = std::make_unique<KivaUiSurfaceCacheEntry>();
    KivaUiSurfaceCacheEntry& entry = *slot;
    if (!surfaceCheaperAsImage(entry.cost, ctx, surface, rt.revision.total)) {
        entry.dirty = true;
        ++entry.directCount;
        return draw;
    }
    entry.followsDigests = !surface.item && windowFollowsDigests(rt.zoneKinds, *surface.window);
    const std::uint64_t signature = surfaceContentSignature(rt, surface, rt.revision, ctx);
    const bool changed = entry.dirty || entry.signature != signature;
    if (changed && entry.changedStreak >= kBusyDraws && entry.renderCount > 0) {
        // Changing draw after draw: skip the image while it keeps changing.
        ++entry.changedStreak;
        entry.dirty = false;
        entry.stale = true;
        entry.signature = signature;
        ++entry.directCount;
        return draw;
    }
    entry.changedStreak = changed ? entry.changedStreak + 1 : 0;
    if (changed || entry.stale) {
        renderSurfaceToTexture(entry, ctx, surface, signature);
        if (!entry.dirty) entry.stale = false;
    } else if (entry.analysisPending) {
        ++entry.quietDraws;
    }
    if (!entry.dirty) draw.image = &entry;
    return draw;
}

void drawPreparedSurfaces(const std::vector<KivaUiSurfaceDraw>& draws, KivaUiGameDrawContext& ctx) {
    if (!ctx.window) return;
    sf::RenderTarget& target = *ctx.window;
    // The plain parts of images blitted one after another are gathered into
    // a run and merged where they overlap. Anything else drawn over what the
    // run holds (an image's texels, a window drawn straight, an image not
    // blitted one to one) draws the run first: the stacking stays. An image
    // holds its window's frame, outline included, under the zones as drawn
    // straight; nothing is drawn over it.
    PendingRun pending;
    const auto flush = [&] {
        if (!pending.run) return;
        drawPlainRun(target, *pending.run);
        pending.run = nullptr;
        pending.spans.clear();
    };
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const KivaUiSurfaceDraw& d = draws[i];
        if (!d.surface) continue;
        if (!d.image) {
            flush();
            drawWindowContent(ctx, *d.surface);
            continue;
        }
        const sf::Vector2f at(d.surface->rect.left, d.surface->rect.top);
        const auto pieces = visiblePieces(target, draws, i);
        KivaUiBlitPlan* plan = pieces ? oneToOnePlan(target, *d.image, at, *pieces) : nullptr;
        if (!plan) {
            flush();
            d.image->blittedPixels += blitCachedSurface(target, *d.image, at, pieces ? &*pieces : nullptr);
            continue;
        }
        // Texels go straight to the screen, after what waits under them.
        for (std::size_t q = 0; q + 3 < plan->textured.getVertexCount(); q += 4)
            if (pending.covers(quadRect(plan->textured, q))) {
                flush();
                break;
            }
        drawTexturedParts(target, *d.image);
        if (!pending.run) {
            pending.run = &d.image->run;
            pending.run->parts.clear();
            pending.run->key.clear();
        }
        pending.spans.push_back({});
        pending.spans.back().begin = pending.spans.back().end = pending.run->parts.size();
        pending.run->key.push_back(plan->version);
        for (const sf::VertexArray* quads : {&plan->translucent, &plan->opaque})
            for (std::size_t q = 0; q + 3 < quads->getVertexCount(); q += 4)
                pending.add(quadRect(*quads, q), (*quads)[q].color);
        d.image->flatPixels += plan->flat;
        d.image->blittedPixels += plan->drawn;
    }
    flush();
}
