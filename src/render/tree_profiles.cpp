/*
 * Turns the map art catalogue into lookup tables for trees: the vertical span of each tree, the
 * span and row offset each image belongs to, and the sets of images treated as shadow or clip.
 * buildTreeProfileTables drives it all. It resets the tables, gives each group a span from its
 * label or its plain images, joins the four-part composite, then classifies images by label
 * position and pixel colours. Afterwards the drawing side looks up an image with treeBindingOf and
 * passes the result to treeProfileOf. The shadow mix set lies outside the tables and is replaced
 * as the last step of classification.
 */
#include "render/tree_profiles.hpp"

#include "base/text_util.hpp"
#include "render/tree_shaders.hpp"
#include "render/tree_wind_log.hpp"
#include "world/map_art.hpp"
#include "world/texture_store.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <string>

namespace {

// Must stay seven characters long, as isCompositePartName compares seven and reads the digit at
// index 7.
constexpr std::string_view kCompositeName = "NY ELKA";

// Height of an image that has a loadable texture, else 0.
int loadedHeight(KivaTextureStore& textures, std::int32_t image) {
    if (image < 0 || !mapImageTexture(textures, image)) return 0;
    const sf::Vector2i size = mapImageSize(textures, image);
    return size.x > 0 && size.y > 0 ? size.y : 0;
}

// Only the start of the name counts: "NY ELKA3" matches, with or without more text after it, and
// "NY ELKA5" does not.
bool isCompositePartName(const std::string& name) {
    return name.size() >= 8 && name.compare(0, 7, kCompositeName) == 0 && name[7] >= '1' && name[7] <= '4';
}

// Ranges come from GROUPS.DAT: every walk over one goes through the images
// that have a file, never through the numbers of the range.
void bindGroupImages(KivaTreeProfiles& t, KivaTextureStore& textures, const KivaMapArtGroup& g,
                     const KivaTreeBinding& binding) {
    const auto [from, to] = mapImageFilesIn(textures, g.first, g.last);
    // Plain assignment, so an image that lies in two ranges keeps the binding written last.
    for (auto it = from; it != to; ++it) t.bindings[*it] = binding;
}

// An animated group shows every frame of it in turn: the frames share the
// binding of the last image bound.
struct GroupBinder {
    KivaTreeProfiles& t;
    KivaTextureStore& textures;
    const KivaMapArtGroup& g;
    std::int32_t groupIndex;
    std::optional<std::int32_t> lastDy;
    void bind(std::int32_t dy, std::int32_t image) {
        if (image < 0) return;
        t.bindings[image] = {false, groupIndex, dy};
        lastDy = dy;
    }
    // Does nothing when no image was bound, so a group whose art failed to load leaves no bindings
    // for its frames.
    void finish() {
        if (g.animated && lastDy) bindGroupImages(t, textures, g, {false, groupIndex, *lastDy});
    }
};

// Kind 1 entries only get a binding; the span comes from the kind 2 crown images, each shifted
// down by dy cells of 20 px.
void buildLabelledProfile(KivaTreeProfiles& t, KivaTextureStore& textures, const KivaMapArtGroup& g, std::int32_t gi) {
    std::vector<KivaTreeLabelEntry> entries;
    if (!parseTreeLabel(g.label, entries)) return;
    // Starting from the opposite extremes lets the first crown image set both ends.
    float top = std::numeric_limits<float>::max(), foot = std::numeric_limits<float>::lowest();
    bool crown = false;
    GroupBinder binder{t, textures, g, gi, std::nullopt};
    for (const auto& e : entries) {
        if (e.kind == 1 && isTreeShadowMixImage(e.image)) {
            binder.bind(e.dy, e.image);
        } else if (e.kind == 2 && isTreeImage(2, e.image)) {
            const int h = loadedHeight(textures, e.image);
            // A crown image that cannot be loaded neither stretches the span nor gets a binding.
            if (h <= 0) continue;
            crown = true;
            top = std::min(top, static_cast<float>(e.dy) * 20.f);
            // Images of height 100 at dy 0 and height 60 at dy 5 give a top of 0 and a foot of
            // max(100, 160) = 160.
            foot = std::max(foot, static_cast<float>(h) + static_cast<float>(e.dy) * 20.f);
            binder.bind(e.dy, e.image);
        }
    }
    binder.finish();
    // Without a crown the profile stays invalid, so treeProfileOf returns null even for images of
    // the group that were bound.
    if (crown && foot > top) {
        t.profiles[static_cast<std::size_t>(gi)] = {top, foot, true};
        ++t.builtCount;
    }
}

// Without a label every image sits at row 0, so the span runs from 0 to the tallest loadable
// image. Composite parts are left to buildTreeComposite.
void buildPlainProfile(KivaTreeProfiles& t, KivaTextureStore& textures, const KivaMapArtGroup& g, std::int32_t gi) {
    if (isCompositePartName(normalizeMapArtName(g.name))) return;
    // The first image decides for the whole group; later tree images do not rescue a group that
    // starts with something else.
    if (!isTreeImage(1, g.first)) return;
    int largest = 0;
    GroupBinder binder{t, textures, g, gi, std::nullopt};
    const auto [from, to] = mapImageFilesIn(textures, g.first, g.last);
    for (auto it = from; it != to; ++it) {
        const std::int32_t image = *it;
        if (!isTreeImage(1, image)) continue;
        const int h = loadedHeight(textures, image);
        if (h <= 0) continue;
        binder.bind(0, image);
        largest = std::max(largest, h);
    }
    binder.finish();
    if (largest > 0) {
        t.profiles[static_cast<std::size_t>(gi)] = {0.f, static_cast<float>(largest), true};
        ++t.builtCount;
    }
}

void buildTreeComposite(KivaTreeProfiles& t, KivaTreeWindLog& log, KivaTextureStore& textures) {
    t.composite = {};
    const KivaMapArtCatalog& catalog = mapArtCatalog();
    struct Place {
        char digit;
        int dx, dy;
    };
    // Parts 3 and 4 hang five cells lower: if all four are 160 high, the span runs from 0 to 160 +
    // 100 = 260.
    const Place places[] = {{'1', 0, 0}, {'2', 5, 0}, {'3', 0, 5}, {'4', 5, 5}};
    float top = std::numeric_limits<float>::max(), foot = std::numeric_limits<float>::lowest();
    int found = 0;
    for (const Place& p : places) {
        const KivaMapArtGroup* g = findGroupByName(catalog, std::string(kCompositeName) + p.digit);
        if (!g) continue;
        // Only the first image of a part is measured, though all its images share the binding
        // below.
        const int h = loadedHeight(textures, g->first);
        if (h <= 0) continue;
        ++found;
        top = std::min(top, static_cast<float>(p.dy) * 20.f);
        foot = std::max(foot, static_cast<float>(h) + static_cast<float>(p.dy) * 20.f);
        bindGroupImages(t, textures, *g, {true, 0, p.dy});
    }
    // All four parts are needed. With fewer, the bindings already written stay, but the composite
    // is invalid and treeProfileOf gives null for them.
    if (found == 4 && foot > top) {
        t.composite = {top, foot, true};
        char line[128];
        std::snprintf(line, sizeof line, "[profiles] nyElka composite span=%f foot=%f", foot - top, foot);
        writeTreeWindLog(log, line);
    } else {
        writeTreeWindLog(log, "[profiles] nyElka composite FAILED parts=" + std::to_string(found));
    }
}

// Marks the crown images in the lowest row of each label as full shadow and notes on which side of
// the trunk they hang.
void assignTrunkSides(KivaTreeProfiles& t) {
    t.l2FullShadow.clear();
    t.l2Clip.clear();
    t.trunkSide.clear();
    for (const auto& g : mapArtCatalog().groups) {
        if (g.label.empty()) continue;
        std::vector<KivaTreeLabelEntry> entries;
        if (!parseTreeLabel(g.label, entries)) continue;
        bool hasTrunk = false;
        // If a label has several kind 1 entries, the last one sets the trunk column. Both values
        // need a full pass first, since entries may come in any order.
        std::int32_t trunkDx = 0, maxDy = -1;
        for (const auto& e : entries) {
            if (e.kind == 1) {
                hasTrunk = true;
                trunkDx = e.dx;
            } else if (e.kind == 2 && isTreeImage(2, e.image)) {
                maxDy = std::max(maxDy, e.dy);
            }
        }
        for (const auto& e : entries) {
            // Crown rows 0, 5 and 5 mark the two images at 5; rows 0 and 4 mark none, as the
            // lowest row must be at least 5.
            if (e.kind != 2 || !isTreeImage(2, e.image) || e.dy < 5 || e.dy != maxDy) continue;
            t.l2FullShadow.insert(e.image);
            // With the trunk in column 3, an image in column 0 gets 1 and one in column 5 gets -1;
            // the trunk's own column also gives -1.
            if (hasTrunk) t.trunkSide[e.image] = e.dx < trunkDx ? 1 : -1;
        }
    }
}

// Colourful and neutral never overlap, and very dark or very bright greys count only as opaque, so
// the two need not add up to opaque.
struct PixelStats {
    int opaque = 0, colourful = 0, neutral = 0;
};

bool pixelStats(KivaTextureStore& textures, std::int32_t image, PixelStats& s) {
    if (image < 0) return false;
    const sf::Texture* texture = mapImageTexture(textures, image);
    if (!texture || texture->getSize().x == 0 || texture->getSize().y == 0) return false;
    // Copies the texture back from the graphics card, which is slow; fit for building tables, not
    // for every frame.
    const sf::Image pixels = texture->copyToImage();
    s = {};
    const sf::Vector2u size = pixels.getSize();
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x) {
            const sf::Color c = pixels.getPixel(x, y);
            if (c.a < 12) continue;
            ++s.opaque;
            // Only neighbouring channels are compared: (100, 130, 160) differs by 30 twice, so it
            // is neutral with a mean of 130.
            if (std::abs(c.r - c.g) > 36 || std::abs(c.g - c.b) > 36) {
                ++s.colourful;
            } else {
                const int mean = (c.r + c.g + c.b) / 3;
                if (mean >= 16 && mean <= 210) ++s.neutral;
            }
        }
    return true;
}

// The whole must not be 0; callers check the opaque count first in the same condition.
float ratio(int part, int whole) { return static_cast<float>(part) / static_cast<float>(whole); }

// The union of the groups' ranges, as sorted disjoint ranges.
std::vector<std::pair<std::int64_t, std::int64_t>> coveredRanges(const KivaMapArtCatalog& catalog) {
    // 64-bit numbers keep the + 1 in the merge test from overflowing at the largest 32-bit image
    // number.
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
    ranges.reserve(catalog.groups.size());
    for (const auto& g : catalog.groups) ranges.emplace_back(g.first, g.last);
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<std::int64_t, std::int64_t>> merged;
    for (const auto& r : ranges) {
        // Touching ranges join as well as overlapping ones: 10-20, 15-30 and 31-40 become 10-40.
        if (!merged.empty() && r.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, r.second);
        else
            merged.push_back(r);
    }
    return merged;
}

bool isCovered(const std::vector<std::pair<std::int64_t, std::int64_t>>& ranges, std::int64_t image) {
    // Finds the first range that starts beyond the image; only the one before it can hold the
    // image, which relies on the ranges being sorted and disjoint.
    auto it =
        std::upper_bound(ranges.begin(), ranges.end(), image,
                         [](std::int64_t v, const std::pair<std::int64_t, std::int64_t>& r) { return v < r.first; });
    return it != ranges.begin() && image <= std::prev(it)->second;
}

void classifyTreeImages(KivaTreeProfiles& t, KivaTextureStore& textures) {
    // Must come first: it clears the sets that the pixel tests below add to.
    assignTrunkSides(t);
    const KivaMapArtCatalog& catalog = mapArtCatalog();
    const auto covered = coveredRanges(catalog);
    for (const std::int32_t image : mapImageFileNumbers(textures)) {
        // Images already marked by their position skip the costly pixel test.
        if (!isCovered(covered, image) || !isTreeImage(2, image) || t.l2FullShadow.count(image)) continue;
        PixelStats s;
        if (!pixelStats(textures, image, s)) continue;
        // With 100 opaque pixels, at least 30 must be neutral and at most 20 colourful.
        if (s.opaque >= 8 && ratio(s.neutral, s.opaque) >= 0.3f && ratio(s.colourful, s.opaque) <= 0.2f)
            t.l2FullShadow.insert(image);
    }
    // The clip set is a stricter part of the full shadow set, and images marked by position must
    // pass too. With 100 opaque pixels, 35 neutral and 10 colourful, an image is full shadow but
    // not clip.
    for (const std::int32_t image : t.l2FullShadow) {
        PixelStats s;
        if (!pixelStats(textures, image, s)) continue;
        if (s.opaque >= 8 && ratio(s.neutral, s.opaque) >= 0.45f && ratio(s.colourful, s.opaque) <= 0.12f)
            t.l2Clip.insert(image);
    }
    // Images of the old set that no group covers are dropped too.
    std::set<std::int32_t> kept;
    for (const std::int32_t image : treeShadowMixImages()) {
        if (!isCovered(covered, image)) continue;
        PixelStats s;
        if (!pixelStats(textures, image, s)) continue;
        // A mixed image needs both sorts of pixel: 200 opaque with 20 neutral and 10 colourful
        // passes, while a purely grey one fails.
        if (s.opaque >= 16 && s.colourful >= 8 && s.neutral >= 8 && ratio(s.neutral, s.opaque) >= 0.06f &&
            ratio(s.colourful, s.opaque) >= 0.04f)
            kept.insert(image);
    }
    // The new set is gathered apart and handed over only now, because the loop above is still
    // walking the old one.
    replaceTreeShadowMixSet(kept);
}

}  // namespace

// Pieces are split at colons and need four comma-separated numbers each: "1,0,0,52:2,0,5,60" adds
// two entries, while "2,7::3" adds none. Shorter pieces are skipped and numbers after the fourth
// are ignored.
bool parseTreeLabel(std::string_view label, std::vector<KivaTreeLabelEntry>& entries) {
    const std::size_t before = entries.size();
    std::size_t start = 0;
    while (start <= label.size()) {
        std::size_t end = label.find(':', start);
        if (end == std::string_view::npos) end = label.size();
        const std::string_view piece = label.substr(start, end - start);
        // After the last piece this passes label.size(), which ends the loop.
        start = end + 1;
        if (piece.empty()) continue;
        std::int32_t nums[4] = {};
        int count = 0;
        std::size_t p = 0;
        while (count < 4 && p <= piece.size()) {
            std::size_t q = piece.find(',', p);
            if (q == std::string_view::npos) q = piece.size();
            if (!readLeadingInt32(piece.substr(p, q - p), nums[count], " \t")) break;
            ++count;
            p = q + 1;
        }
        if (count < 4) continue;
        entries.push_back({nums[0], nums[1], nums[2], nums[3]});
    }
    // Tells whether this call added entries, not whether the list holds any, since it appends to
    // what the caller passed.
    return entries.size() > before;
}

// The name must already be in normalized form. The first match wins, and the pointer is into the
// catalogue's own groups.
const KivaMapArtGroup* findGroupByName(const KivaMapArtCatalog& catalog, std::string_view name) {
    for (const auto& g : catalog.groups)
        if (normalizeMapArtName(g.name) == name) return &g;
    return nullptr;
}

void buildTreeProfileTables(KivaTreeProfiles& t, KivaTreeShaders& shaders, KivaTreeWindLog& log,
                            KivaTextureStore& textures) {
    const KivaMapArtCatalog& catalog = mapArtCatalog();
    t = KivaTreeProfiles{};
    clearTreeLayouts(shaders);
    // One slot per group, valid or not, so a group's catalogue index is also its profile index and
    // the builders can write without a range check.
    t.profiles.assign(catalog.groups.size(), KivaTreeProfile{});
    for (std::size_t gi = 0; gi < catalog.groups.size(); ++gi) {
        const KivaMapArtGroup& g = catalog.groups[gi];
        if (!g.label.empty())
            buildLabelledProfile(t, textures, g, static_cast<std::int32_t>(gi));
        else
            buildPlainProfile(t, textures, g, static_cast<std::int32_t>(gi));
    }
    // Has to follow the group walk, so that the composite's bindings replace those a group wrote
    // for the same images.
    buildTreeComposite(t, log, textures);
    classifyTreeImages(t, textures);
    writeTreeWindLog(log, "[profiles] built=" + std::to_string(t.builtCount) +
                              " bindings=" + std::to_string(t.bindings.size()) +
                              " shadowL2full=" + std::to_string(t.l2FullShadow.size()) + " shadowL2clip=" +
                              std::to_string(t.l2Clip.size()) + " groups=" + std::to_string(catalog.groups.size()));
}

// The pointer is into the table, so it must not be kept across a rebuild.
const KivaTreeBinding* treeBindingOf(const KivaTreeProfiles& t, std::int32_t image) {
    const auto it = t.bindings.find(image);
    return it != t.bindings.end() ? &it->second : nullptr;
}

// Callers get either a valid profile or null and need not test the valid flag or the index
// themselves.
const KivaTreeProfile* treeProfileOf(const KivaTreeProfiles& t, const KivaTreeBinding& b) {
    const KivaTreeProfile* p = nullptr;
    if (b.composite)
        p = &t.composite;
    else if (b.groupIndex >= 0 && static_cast<std::size_t>(b.groupIndex) < t.profiles.size())
        p = &t.profiles[static_cast<std::size_t>(b.groupIndex)];
    return p && p->valid ? p : nullptr;
}

// 0 means no side was recorded; otherwise 1 is left of the trunk and -1 is its own column or to
// the right.
int treeTrunkSideOf(const KivaTreeProfiles& t, std::int32_t image) {
    const auto it = t.trunkSide.find(image);
    return it != t.trunkSide.end() ? it->second : 0;
}
