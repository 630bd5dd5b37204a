#pragma once
// Every open window is drawn into an image of its own and the image is drawn
// each frame; the window's zones are drawn again only when something they
// show changed (its content signature), its size or the pixel scale changed,
// or something marked it dirty.

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SFML/Graphics/Rect.hpp>

#include <SFML/System/Vector2.hpp>

#include "platform/texture_read.hpp"
#include "ui/runtime/surfaces/surface_cost.hpp"
#include "ui/runtime/surfaces/surface_cover.hpp"
#include "ui/runtime/surfaces/surface_merge.hpp"

// How an image was last blitted one to one: the visible pieces and corner
// it was planned for, and the quads that draw it, kept while they stay.
struct KivaUiBlitPlan {
    bool valid = false;
    std::vector<sf::IntRect> pieces;
    sf::Vector2i corner;
    sf::VertexArray textured{sf::Quads};     // read from the image
    sf::VertexArray translucent{sf::Quads};  // plain colours, blended
    sf::VertexArray opaque{sf::Quads};       // plain opaque colours
    std::uint64_t drawn = 0;                 // target pixels
    std::uint64_t flat = 0;                  // of them filled plain
    std::uint64_t version = 0;               // new with every planning, never reused
};

struct KivaUiSurfaceCacheEntry {
    sf::RenderTexture texture;
    std::int32_t logicalWidth = 0;
    std::int32_t logicalHeight = 0;
    std::uint32_t pixelWidth = 0;
    std::uint32_t pixelHeight = 0;
    std::uint64_t signature = 0;
    bool dirty = true;
    // The window's image follows its zones' digests: a change of the stats or
    // the items leaves it to its signature.
    bool followsDigests = false;
    // A surface that changes frame after frame (the pointer moving over it, a
    // value ticking) is drawn straight to the screen while it keeps changing:
    // drawing it into its image and then the image costs more than drawing it
    // once. The image is brought up to date on the first quiet frame.
    std::uint32_t changedStreak = 0;  // consecutive draws that found a change
    bool stale = false;               // drawn directly since the image was last drawn
    // Times the image was drawn and times the surface was drawn directly
    // instead; read by tests and the benchmark.
    std::uint64_t renderCount = 0;
    std::uint64_t directCount = 0;
    // Target pixels the blits of the image drew, hidden and clear parts left
    // out, and how many of them were filled with a plain colour.
    std::uint64_t blittedPixels = 0;
    std::uint64_t flatPixels = 0;
    // Whether the window is cheaper as an image at all.
    KivaUiSurfaceCostMemo cost;
    // The image's fully opaque rectangles, in its pixels; found when the image
    // is drawn at one pixel per logical unit, else empty.
    std::vector<sf::IntRect> opaque;
    // Reading an image back at once waits until the renderer has finished
    // all it was given, the game's world too: the opaque rectangles and
    // parts are found from a copy the driver makes aside, asked for at the
    // start of a later quiet frame and taken two frames after that
    // (readBackWaitingSurfaceImage); until then the image is blitted whole.
    bool analysisPending = false;
    std::uint32_t quietDraws = 0;  // draws that found it unchanged since it was drawn
    KivaTextureRead read;
    std::uint32_t readFrames = 0;     // frames the copy has been under way
    std::uint64_t readBackCount = 0;  // copies taken; read by tests and the benchmark
    // The image split into plain and textured parts, found with the opaque
    // rectangles; when empty the image is blitted whole.
    std::vector<KivaUiImagePart> parts;
    KivaUiBlitPlan plan;
    // The merged plain parts of the run of images this one starts.
    KivaUiPlainRun run;
};

// One open surface of a frame: blitted from its image, or drawn straight.
struct KivaUiSurfaceDraw {
    const KivaUiOpenSurface* surface = nullptr;
    KivaUiSurfaceCacheEntry* image = nullptr;  // null: drawn straight
};

struct KivaUiSurfaceHoverState {
    float pointerX = 0.f;
    float pointerY = 0.f;
    bool hasPointer = false;
    std::string hoveredZone;
    bool pointerInside = false;
};

using KivaUiSurfaceCache = std::unordered_map<std::string, std::unique_ptr<KivaUiSurfaceCacheEntry>>;

struct KivaUiRuntime;
struct KivaUiRevisionCounters;
struct KivaUiGameDrawContext;
struct KivaUiOpenSurface;
struct KivaUiWindowDefinition;
struct KivaUiZoneKindTable;
namespace sf {
class RenderTarget;
}

void markAllSurfacesDirty(KivaUiSurfaceCache& cache);
// Marks the images that do not follow their zones' digests.
void markUndigestedSurfacesDirty(KivaUiSurfaceCache& cache);
// Whether every zone of the window draws only its profile or what its digest
// folds, whatever the game's state.
bool windowFollowsDigests(const KivaUiZoneKindTable& table, const KivaUiWindowDefinition& window);
KivaUiSurfaceCacheEntry* markSurfaceDirty(KivaUiSurfaceCache& cache, const std::string& key);
void invalidateSurfaceCache(KivaUiRuntime& rt);
void markSurfaceDirtyByKey(KivaUiRuntime& rt, std::string_view key);

// Takes the copy of an image asked for two frames ago and finds its opaque
// rectangles and parts, or asks for a copy of the image that has waited
// longest for them, once it has been shown unchanged for half a second; one
// image a frame. A frame in which a window is marked for drawing again does
// neither. The game's frame calls it before it draws anything.
void readBackWaitingSurfaceImage(KivaUiRuntime& rt);

// Brings the surface's image up to date, or decides to draw it straight;
// draws nothing on the screen.
KivaUiSurfaceDraw prepareSurfaceDraw(KivaUiSurfaceCache& cache, KivaUiGameDrawContext& ctx,
                                     const KivaUiOpenSurface& surface, KivaUiRuntime& runtime);
// Draws the prepared surfaces bottom to top; an image's parts hidden under
// opaque parts of the images above it are left out.
void drawPreparedSurfaces(const std::vector<KivaUiSurfaceDraw>& draws, KivaUiGameDrawContext& ctx);
// False when the texture could not be sized; the entry then stays dirty.
bool renderSurfaceToTexture(KivaUiSurfaceCacheEntry& entry, KivaUiGameDrawContext& ctx,
                            const KivaUiOpenSurface& surface, std::uint64_t signature);
// `pieces`: the parts to draw, in target pixels; null for the whole image.
// Answers the target pixels drawn.
std::uint64_t blitCachedSurface(sf::RenderTarget& target, KivaUiSurfaceCacheEntry& entry, sf::Vector2f position,
                                const std::vector<sf::IntRect>* pieces = nullptr);
std::uint64_t surfaceContentSignature(const KivaUiRuntime& runtime, const KivaUiOpenSurface& surface,
                                      const KivaUiRevisionCounters& revisions, const KivaUiGameDrawContext& ctx);
std::uint64_t surfaceStateDigest(const KivaUiRuntime& runtime, const KivaUiOpenSurface& surface);
bool isSurfaceCacheable(const KivaUiGameDrawContext& ctx, const KivaUiOpenSurface& surface);
void pruneSurfaceCache(KivaUiSurfaceCache& cache, const std::unordered_set<std::string>& liveKeys);
void refreshSurfaceHover(KivaUiRuntime& runtime, const KivaUiGameDrawContext& ctx, const KivaUiOpenSurface& surface);
void refreshHoverForOpenSurfaces(KivaUiRuntime& runtime, const KivaUiGameDrawContext& ctx);
bool hoveredZoneName(const KivaUiGameDrawContext& ctx, const KivaUiOpenSurface& surface, float x, float y,
                     std::string& out);
