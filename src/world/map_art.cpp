/*
 * Loads named groups of map images from text files into one catalog shared by the whole process,
 * then answers questions about animation, trees and tree shadows from it. loadGroupsCatalog comes
 * first: it fills the group list, indexes the animated groups and then derives the tree image
 * sets. advanceTileAnimations moves each animated group's current frame as time passes, and
 * animatedTileFrameImage reads that frame when an image is looked up. findMapImageInView is
 * independent of the catalog and searches a map for a given set of images.
 */
#include "world/map_art.hpp"

#include "base/settings.hpp"
#include "base/text_util.hpp"
#include "platform/ascii_text.hpp"
#include "platform/text_trim.hpp"
#include "world/map_file.hpp"
#include "world/texture_store.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <system_error>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

KivaMapArtCatalog& catalog() {
    static KivaMapArtCatalog c;
    return c;
}

// Holds an empty function until a writer is set, so users must test it before calling.
std::function<void(const std::string&)>& logWriter() {
    static std::function<void(const std::string&)> writer;
    return writer;
}

// The whole text is a decimal integer with an optional sign.
bool parseWholeInt(std::string_view text, std::int32_t& out) {
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is stepped over by
    // hand.
    std::size_t i = 0;
    if (!text.empty() && text[0] == '+') i = 1;
    if (i < text.size() && text[i] == '+') return false;
    std::int32_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
    // The end pointer must reach the end of the text, so "12a" fails instead of reading as 12; out
    // is written only on success.
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    out = v;
    return true;
}

// Tries the upper-case name first, for file systems that tell case apart. The lower-case path is
// returned unchecked, so a missing file shows up when the stream is opened.
fs::path mapArtFile(const fs::path& root, const char* upper, const char* lower) {
    const fs::path dir = root / "tga" / "mapimg";
    std::error_code ec;
    if (fs::exists(dir / upper, ec)) return dir / upper;
    return dir / lower;
}

struct LineReader {
    std::ifstream in;
    bool next(std::string& line) {
        if (!std::getline(in, line)) return false;
        trimInPlace(line);
        return true;
    }
};

// The first 7 characters are the word "yesanim"; the min keeps substr from throwing on a shorter
// line. A missing, unreadable or non-positive number gives 1, because the result is later the
// right side of a modulo.
int frameDivisorOf(const std::string& line) {
    const std::string_view afterName = std::string_view(line).substr(std::min<std::size_t>(7, line.size()));
    std::int32_t v = 0;
    if (!readLeadingInt32(trimmedView(afterName, ": \t", {}), v, kBlanks) || v < 1) return 1;
    return v;
}

// The label holds segments split by colons, each with four comma-separated integers. A segment
// adds its first number when that is not negative, the third is at least 5 and the fourth is 1:
// "12,0,5,1:7,0,4,1" adds 12 but not 7. A segment with fewer than four or with a bad number is
// skipped, and numbers after the fourth are ignored.
void readShadowMixLabel(const std::string& label, std::set<std::int32_t>& out) {
    std::size_t start = 0;
    while (start <= label.size()) {
        std::size_t end = label.find(':', start);
        if (end == std::string::npos) end = label.size();
        std::string segment = label.substr(start, end - start);
        start = end + 1;
        trimInPlace(segment);
        if (segment.empty()) continue;
        std::int32_t nums[4] = {};
        int count = 0;
        bool bad = false;
        std::size_t p = 0;
        while (count < 4 && p <= segment.size()) {
            std::size_t q = segment.find(',', p);
            if (q == std::string::npos) q = segment.size();
            std::string piece = segment.substr(p, q - p);
            p = q + 1;
            trimInPlace(piece);
            if (piece.empty() || !parseWholeInt(piece, nums[count])) {
                bad = true;
                break;
            }
            ++count;
        }
        if (bad || count < 4) continue;
        if (nums[3] == 1 && nums[0] >= 0 && nums[2] >= 5) out.insert(nums[0]);
    }
}

// Names from the tab list must match exactly, while the built-in prefixes ignore ASCII case.
bool isTreeGroupName(const std::string& name, const std::set<std::string>& tab4) {
    if (tab4.count(name)) return true;
    for (const char* prefix : {"Tree", "Palmtree", "Dead Tree", "Snow Tree", "Winter Tree", "NY ELKA"})
        if (startsWithIgnoringAsciiCase(name, prefix)) return true;
    return false;
}

}  // namespace

// Sorting by first image lets one pass do the merge, since each range can only touch the last
// merged one. Adjacent ranges join too: {1,3}, {4,6}, {10,12} become {1,6}, {10,12}.
std::vector<std::pair<std::int32_t, std::int32_t>> mergeImageRanges(
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges) {
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<std::int32_t, std::int32_t>> merged;
    for (const auto& r : ranges) {
        // The sum is made in 64 bits because a range ending at the largest 32-bit value would
        // overflow. The larger end is kept, as a range may lie wholly inside the one before.
        if (!merged.empty() &&
            static_cast<std::int64_t>(r.first) <= static_cast<std::int64_t>(merged.back().second) + 1)
            merged.back().second = std::max(merged.back().second, r.second);
        else
            merged.push_back(r);
    }
    return merged;
}

std::string normalizeMapArtName(std::string name) {
    trimInPlace(name);
    // Needs two characters, so that a lone quote is not taken for both the opening and the closing
    // one.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    return name;
}

void setMapArtLogWriter(std::function<void(const std::string&)> writer) { logWriter() = std::move(writer); }

const KivaMapArtCatalog& mapArtCatalog() { return catalog(); }

// Collects the names listed under "Tab 4", leaving out blank lines and those starting with a
// semicolon. A missing file gives an empty set, and tree groups are then found by prefix alone.
std::set<std::string> loadTabsCatalog(const fs::path& dataRoot) {
    std::set<std::string> names;
    LineReader r{std::ifstream(mapArtFile(dataRoot, "TABS.DAT", "tabs.dat"))};
    if (!r.in) return names;
    std::string line;
    bool inTab4 = false, skipNext = false;
    while (r.next(line)) {
        if (line.empty() || line[0] == ';') continue;
        if (startsWithIgnoringAsciiCase(line, "Tab ")) {
            inTab4 = startsWithIgnoringAsciiCase(line, "Tab 4");
            skipNext = true;
            continue;
        }
        if (!inTab4) continue;
        // The first usable line after a tab header is not a name, so it is passed over.
        if (skipNext) {
            skipNext = false;
            continue;
        }
        names.insert(normalizeMapArtName(line));
    }
    return names;
}

// Rebuilds the tree sets from the groups already in the catalog, so the group list must be
// complete before this runs. Clearing first lets it run again without keeping old images.
void loadTreeImageSets(const fs::path& dataRoot) {
    KivaMapArtCatalog& c = catalog();
    c.treeCrownImages.clear();
    c.l1SwayImages.clear();
    c.treeTabImages.clear();
    c.l1ShadowMixImages.clear();
    const std::set<std::string> tab4 = loadTabsCatalog(dataRoot);
    // Groups may overlap: their ranges are merged first, so each image is
    // inserted once however many groups name it.
    std::vector<std::pair<std::int32_t, std::int32_t>> treeRanges, swayRanges;
    for (const auto& g : c.groups) {
        if (!isTreeGroupName(normalizeMapArtName(g.name), tab4)) continue;
        // Every image goes into three sets, so the range must stay within
        // what a map can show.
        if (g.last >= kMapImageCountLimit) {
            std::cerr << "KivaMapArtCatalog: tree group \"" << g.name << "\" names images " << g.first << " to "
                      << g.last << ", past the last map image " << (kMapImageCountLimit - 1) << "; skipped\n";
            continue;
        }
        // Negative images name nothing; start past them rather than count through them.
        if (g.last >= 0) {
            treeRanges.emplace_back(std::max<std::int32_t>(g.first, 0), g.last);
            // An unlabelled tree group joins the sway set, reusing the range just cut at 0; a
            // labelled one supplies shadow-mix images from its label instead.
            if (g.label.empty()) swayRanges.emplace_back(treeRanges.back());
        }
        if (!g.label.empty()) readShadowMixLabel(g.label, c.l1ShadowMixImages);
    }
    // Merged ranges are ascending and do not overlap, so each image belongs at the end of the set
    // and the end hint makes the insertion cheap.
    for (const auto& [first, last] : mergeImageRanges(std::move(treeRanges)))
        for (std::int32_t i = first; i <= last; ++i) {
            c.treeCrownImages.insert(c.treeCrownImages.end(), i);
            c.treeTabImages.insert(c.treeTabImages.end(), i);
        }
    for (const auto& [first, last] : mergeImageRanges(std::move(swayRanges)))
        for (std::int32_t i = first; i <= last; ++i) c.l1SwayImages.insert(c.l1SwayImages.end(), i);
    if (logWriter()) {
        logWriter()("[load] tabs4names=" + std::to_string(tab4.size()) +
                    " treeTabImgs=" + std::to_string(c.treeTabImages.size()) + " treeCrownImgs=" +
                    std::to_string(c.treeCrownImages.size()) + " treeL1sway=" + std::to_string(c.l1SwayImages.size()) +
                    " treeL1shadowMix=" + std::to_string(c.l1ShadowMixImages.size()));
    }
}

// Returns true only when at least one group was read. A file that ends early keeps the groups
// completed so far.
bool loadGroupsCatalog(const fs::path& dataRoot) {
    KivaMapArtCatalog& c = catalog();
    c.groups.clear();
    c.animatedGroupIndex.clear();
    c.treeCrownImages.clear();
    c.treeTabImages.clear();
    c.tickCounter = 0;
    // Zero marks the animation clock as not started, so the next advance only notes the time.
    c.lastTickMs = 0;

    LineReader r{std::ifstream(mapArtFile(dataRoot, "GROUPS.DAT", "groups.dat"))};
    if (!r.in) return false;
    std::string line;
    bool haveCount = false;
    while (r.next(line)) {
        if (line.empty() || line[0] == ';') continue;
        haveCount = true;
        break;
    }
    // The first usable line must carry the group count after a colon; without a positive count no
    // records are read.
    if (!haveCount) return false;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) return false;
    std::string countText = line.substr(colon + 1);
    trimInPlace(countText);
    std::int32_t count = 0;
    if (!readLeadingInt32(countText, count, kBlanks) || count <= 0) return false;

    if (count > kMapArtGroupLimit) {
        std::cerr << "KivaMapArtCatalog: GROUPS.DAT counts " << count << " groups; only the first " << kMapArtGroupLimit
                  << " are read\n";
        count = kMapArtGroupLimit;
    }
    // A record is a name, an optional line starting with "group" that holds the label, an
    // animation line, and the first and last image on lines of their own. For example "yesanim:
    // 2", "100", "103" makes an animated group of images 100 to 103.
    for (std::int32_t rec = 0; rec < count; ++rec) {
        KivaMapArtGroup g;
        bool gotName = false;
        while (r.next(line)) {
            // Only comment lines are skipped here; a blank line is taken as an empty name.
            if (!line.empty() && line[0] == ';') continue;
            gotName = true;
            break;
        }
        if (!gotName) break;
        g.name = line;
        if (!r.next(line)) break;
        if (line.size() >= 5 && startsWithIgnoringAsciiCase(line, "group")) {
            const std::size_t blank = line.find(' ');
            if (blank != std::string::npos) {
                g.label = line.substr(blank + 1);
                trimInPlace(g.label);
            }
            if (!r.next(line)) break;
        }
        if (startsWithIgnoringAsciiCase(line, "yesanim")) {
            g.animated = true;
            g.frameDivisor = frameDivisorOf(line);
        }
        if (!r.next(line)) break;
        if (!parseWholeInt(line, g.first)) continue;  // the record is dropped
        if (!r.next(line)) break;
        if (!parseWholeInt(line, g.last)) continue;
        // Puts a reversed pair in order, since the frame count and the range merging rely on last
        // not being below first.
        if (g.last < g.first) std::swap(g.first, g.last);
        c.groups.push_back(std::move(g));
    }

    // The index stores positions in the group list under each group's first image, so the list
    // must not be reordered or shortened while the index is in use.
    for (std::size_t i = 0; i < c.groups.size(); ++i)
        if (c.groups[i].animated) c.animatedGroupIndex.emplace(c.groups[i].first, i);
    // Comes last because the tree sets are derived from the finished group list.
    loadTreeImageSets(dataRoot);
    return !c.groups.empty();
}

bool isAnimatedTileImage(std::int32_t image) { return image >= 0 && catalog().animatedGroupIndex.count(image) != 0; }

// Only a group's first image stands for the animation. With group 100 to 103 at frame 2, image 100
// gives 102, while image 101 comes back unchanged.
std::int32_t animatedTileFrameImage(std::int32_t image) {
    const auto& c = catalog();
    if (image < 0) return image;
    const auto it = c.animatedGroupIndex.find(image);
    if (it == c.animatedGroupIndex.end()) return image;
    const auto& g = c.groups[it->second];
    return g.first + g.currentFrame;
}

// Returns true when at least one group was stepped, even if it has a single image and so shows the
// same one. The optional list is emptied first and gets one entry per first image, holding the
// latest frame.
bool advanceTileAnimations(std::uint64_t now, std::vector<KivaMapArtFrameChange>* changes) {
    if (changes) changes->clear();
    KivaMapArtCatalog& c = catalog();
    if (c.animatedGroupIndex.empty()) return false;
    if (c.lastTickMs == 0) {
        c.lastTickMs = now;
        return false;
    }
    // The clamp keeps the division below away from zero and bounds the tick length: speed 1 gives
    // 120 ms, 0.05 gives 2400 ms and 4 gives 30 ms.
    const float speed = std::clamp(getMapGroupAnimSpeed(), 0.05f, 4.0f);
    const std::uint64_t interval = static_cast<std::uint64_t>(std::lround(120.0 / speed));
    // Also covers a clock that went backwards, which would wrap the unsigned subtraction that
    // follows.
    if (now < c.lastTickMs + interval) return false;
    // At most four ticks run per call, and the time not used stays for later calls. With a 120 ms
    // interval and 1000 ms passed, 4 of 8 ticks run, the clock moves 480 ms and 520 ms remain.
    const std::uint64_t ticks = std::clamp<std::uint64_t>((now - c.lastTickMs) / interval, 1, 4);
    c.lastTickMs += ticks * interval;
    bool changed = false;
    // Where each group's change sits in the list, by first image.
    std::unordered_map<std::int32_t, std::size_t> changeAt;
    for (std::uint64_t t = 0; t < ticks; ++t) {
        if (++c.tickCounter > 1000000) c.tickCounter = 0;
        for (auto& g : c.groups) {
            // The divisor slows a group down: with 3 it steps on ticks 3, 6, 9 and so on.
            if (!g.animated || c.tickCounter % g.frameDivisor != 0) continue;
            const std::int64_t span = static_cast<std::int64_t>(g.last) - g.first;
            // Frames run from 0 to the span inclusive, so group 100 to 103 shows frames 0 to 3 and
            // then starts again.
            if (++g.currentFrame > span) g.currentFrame = 0;
            changed = true;
            if (!changes) continue;
            // The size is taken before the push, so it is the position the new entry will have. If
            // the group already changed in an earlier tick of this call, the stored position is
            // used and only its frame is updated.
            const auto [at, added] = changeAt.emplace(g.first, changes->size());
            if (added)
                changes->push_back({g.name, g.first, g.last, g.currentFrame});
            else
                (*changes)[at->second].frame = g.currentFrame;
        }
    }
    return changed;
}

// Layer 2 checks the tab and crown sets, layer 1 only the sway set; other layers hold no tree
// images.
bool isTreeImage(int layer, std::int32_t image) {
    if (image < 0) return false;
    const auto& c = catalog();
    if (layer == 2) return c.treeTabImages.count(image) || c.treeCrownImages.count(image);
    if (layer == 1) return c.l1SwayImages.count(image) != 0;
    return false;
}

bool isTreeShadowMixImage(std::int32_t image) { return image >= 0 && catalog().l1ShadowMixImages.count(image); }
// Returns a copy, so a caller can edit it freely and hand it to replaceTreeShadowMixSet. The
// replacement lasts until loadTreeImageSets rebuilds the set from the group labels.
std::set<std::int32_t> treeShadowMixImages() { return catalog().l1ShadowMixImages; }
void replaceTreeShadowMixSet(std::set<std::int32_t> images) { catalog().l1ShadowMixImages = std::move(images); }
std::size_t treeCrownImageCount() { return catalog().treeCrownImages.size(); }
std::size_t treeTabImageCount() { return catalog().treeTabImages.size(); }

// Searches x0 to x1 and y0 to y1 with the upper ends left out. Layers are scanned in turn, each
// row by row, so a hit on a lower layer wins over one nearer the top left on a higher layer. The
// out pointer may be null and is left untouched when nothing is found.
bool findMapImageInView(const KivaMap& map, int x0, int y0, int x1, int y1, const std::set<std::int32_t>& images,
                        KivaMapImageHit* out) {
    if (images.empty()) return false;
    // Cutting the view to the map keeps the cell reads in bounds; a view wholly outside leaves an
    // empty range and no hit.
    const int xs = std::max(x0, 0), xe = std::min(x1, map.width);
    const int ys = std::max(y0, 0), ye = std::min(y1, map.height);
    for (int layer = 0; layer <= 2; ++layer)
        for (int y = ys; y < ye; ++y)
            for (int x = xs; x < xe; ++x) {
                const std::uint16_t v = mapLayerCell(map, layer, x, y);
                if (v == 0) continue;
                // Cells store the image number plus one, with 0 for an empty cell, so a cell value
                // of 1 means image 0.
                const std::int32_t image = static_cast<std::int32_t>(v) - 1;
                if (!images.count(image)) continue;
                if (out) *out = {image, layer, x, y};
                return true;
            }
    return false;
}
