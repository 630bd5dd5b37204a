#pragma once
// Map art tables of tga/mapimg: GROUPS.DAT (runs of map images, some of them
// animated tiles) and TABS.DAT (tab 4 names the tree groups). The playfield
// asks per cell which image to draw now and whether it is a tree image.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct KivaMap;

// A map names at most 65535 images: more groups than that name nothing new.
constexpr std::int32_t kMapArtGroupLimit = 65535;

struct KivaMapArtGroup {
    std::string name;
    std::string label;
    std::int32_t first = 0;
    std::int32_t last = 0;
    bool animated = false;
    std::int32_t frameDivisor = 1;
    std::int32_t currentFrame = 0;
};

struct KivaMapArtCatalog {
    std::vector<KivaMapArtGroup> groups;
    std::set<std::int32_t> treeCrownImages;
    std::set<std::int32_t> l1SwayImages;
    std::set<std::int32_t> treeTabImages;
    std::set<std::int32_t> l1ShadowMixImages;
    std::map<std::int32_t, std::size_t> animatedGroupIndex;
    std::int32_t tickCounter = 0;
    std::uint64_t lastTickMs = 0;
};

struct KivaMapArtFrameChange {
    std::string name;
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int32_t frame = 0;
};

struct KivaMapImageHit {
    std::int32_t image = 0;
    int layer = 0;
    int x = 0;
    int y = 0;
};

bool loadGroupsCatalog(const std::filesystem::path& dataRoot);
std::set<std::string> loadTabsCatalog(const std::filesystem::path& dataRoot);
void loadTreeImageSets(const std::filesystem::path& dataRoot);
const KivaMapArtCatalog& mapArtCatalog();

bool isAnimatedTileImage(std::int32_t image);
std::int32_t animatedTileFrameImage(std::int32_t image);
// At a given wall-clock time in milliseconds: the frame loop passes its own.
bool advanceTileAnimations(std::uint64_t nowMilliseconds, std::vector<KivaMapArtFrameChange>* changes);

bool isTreeImage(int layer, std::int32_t image);
bool isTreeShadowMixImage(std::int32_t image);
std::set<std::int32_t> treeShadowMixImages();
// The tree profiles keep only the images whose pixels really mix trunk and shadow.
void replaceTreeShadowMixSet(std::set<std::int32_t> images);
std::size_t treeCrownImageCount();
std::size_t treeTabImageCount();

bool findMapImageInView(const KivaMap& map, int x0, int y0, int x1, int y1, const std::set<std::int32_t>& images,
                        KivaMapImageHit* out);

// Sorted disjoint ranges covering the same images as the given ones.
std::vector<std::pair<std::int32_t, std::int32_t>> mergeImageRanges(
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges);

// Trims and strips one pair of surrounding double quotes.
std::string normalizeMapArtName(std::string name);

// The playfield's tree-wind log sits above this folder; it registers its
// writer here at start-up. Without one the summary line goes nowhere.
void setMapArtLogWriter(std::function<void(const std::string&)> writer);
