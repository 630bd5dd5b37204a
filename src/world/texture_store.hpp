#pragma once
// Cache of image textures from the data root: map images with their size
// table, item sprites, figure sheets, interface art by relative path (with
// alpha masks for hit tests), water caustics and magic images. Textures are
// loaded on first request and handed out as non-owning pointers that stay
// valid while the store lives (only item sprites are ever dropped).

#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// Map cells are u16 with 0 for empty, so a map names images 0 to 65534:
// no map image table is longer than this.
constexpr int kMapImageCountLimit = 65535;

constexpr int kPlayerFigureSheetCount = 9;
constexpr int kMonsterFigureSheetCount = 4;
constexpr std::uint32_t kMonsterFigureKeyBase = 65536;
// Figure sheets are laid out in square cells of this side.
constexpr int kFigureSheetCell = 60;

struct KivaFigureDescriptor {
    int monster = 0;  // 1 for a monster figure
    int figure = 0;
    int sheetCount = kPlayerFigureSheetCount;
};

struct KivaFigureSheetPreload;

struct KivaItemTextureEntry {
    sf::Texture texture;
    int variantKey = 0;
};

struct KivaAlphaMask {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> alpha;
};

struct KivaTextureStore {
    std::filesystem::path dataRoot;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> mapImageSizes;
    int largestMapImageExtent = 1;
    // Numbers of the map image files in the folder, listed on first use.
    std::vector<int> mapImageFiles;
    bool mapImageFilesListed = false;
    std::unordered_map<int, sf::Texture> mapImages;
    std::unordered_map<int, KivaItemTextureEntry> itemSprites;
    // Held by pointer: a figure's sheets are made in their place, never copied.
    std::unordered_map<std::uint32_t, std::unique_ptr<std::array<sf::Texture, kPlayerFigureSheetCount>>> figureSheets;
    // Of each figure sheet on the card, the bounds of the pixels that are not
    // fully see-through in each of its cells, row by row (empty: none).
    std::unordered_map<const sf::Texture*, std::vector<sf::IntRect>> figureSheetCells;
    // Figures (key and sheet count) whose sheets could not be loaded: not
    // tried again every frame.
    std::unordered_set<std::uint64_t> missingFigureSheets;
    // Figure sheet pictures being read on a thread of their own.
    std::shared_ptr<KivaFigureSheetPreload> sheetPreload;
    std::unordered_map<std::string, sf::Texture> pathTextures;
    std::unordered_map<std::string, KivaAlphaMask> alphaMasks;
    std::array<sf::Texture, 32> waterCaustics;
    bool waterCausticsLoaded = false;
    bool waterCausticsTried = false;
    std::array<sf::Texture, 16> magicImages;
    bool magicImagesLoaded = false;
    bool magicImagesTried = false;
};

void initTextureStore(KivaTextureStore& store, const std::filesystem::path& dataRoot);
std::vector<std::pair<std::uint16_t, std::uint16_t>> loadMapImageSizes(const std::filesystem::path& path);

int mapImageCount(const KivaTextureStore& store);
// The largest extent counts only the size entries of images that have a
// file: an entry of a missing image no longer widens every frame's walk.
void limitMapImageExtentToFiles(KivaTextureStore& store);
const sf::Texture* mapImageTexture(KivaTextureStore& store, int n);
// The map images that have a file, ascending, below kMapImageCountLimit:
// walks over ranges named by data files go through these, not the ranges.
const std::vector<int>& mapImageFileNumbers(KivaTextureStore& store);
// Those of them inside [first, last].
std::pair<std::vector<int>::const_iterator, std::vector<int>::const_iterator> mapImageFilesIn(KivaTextureStore& store,
                                                                                              std::int64_t first,
                                                                                              std::int64_t last);
sf::Vector2i mapImageSize(const KivaTextureStore& store, int n);

const sf::Texture* itemTexture(KivaTextureStore& store, int n);
void clearItemTextureCache(KivaTextureStore& store);
void setItemTexturesSmooth(KivaTextureStore& store, bool on);
void setUiTexturesSmooth(KivaTextureStore& store, bool on);

const sf::Texture* textureForPath(KivaTextureStore& store, const std::string& relativePath);
int textureAlphaAt(KivaTextureStore& store, const std::string& relativePath, int x, int y);

bool loadPlayerFigureSheets(KivaTextureStore& store, int figure);
bool loadFigureSheets(KivaTextureStore& store, const KivaFigureDescriptor& descriptor);
// Reads a player figure's sheet pictures now, false when one is missing or
// unreadable; they go onto the card later, as the thread's do.
bool readPlayerFigureSheets(KivaTextureStore& store, int figure);
// Starts reading the player figures' sheet pictures on a thread of their own;
// a figure asked for later takes its pictures from there.
void preloadPlayerFigureSheets(KivaTextureStore& store, const std::vector<int>& figures);
// Starts reading a player figure's sheet pictures before there is a store or
// a graphics context; the store takes the reader over once it is made.
std::shared_ptr<KivaFigureSheetPreload> readPlayerFigureSheetsAhead(const std::filesystem::path& dataRoot, int figure);
void takeFigureSheetReader(KivaTextureStore& store, std::shared_ptr<KivaFigureSheetPreload> reader);
// Puts one sheet read before on the graphics card, a frame's share of the
// work; with `figure`, a sheet of that player figure only. False when there
// was none.
bool placePreloadedFigureSheet(KivaTextureStore& store, std::optional<int> figure = std::nullopt);
const sf::Texture* figureSheetTexture(const KivaTextureStore& store, const KivaFigureDescriptor& descriptor, int sheet);
const sf::Texture* figureSheetTextureByKey(const KivaTextureStore& store, std::uint32_t figureKey, int sheet);
// The part of `rect` of a figure sheet that holds pixels not fully
// see-through (a cell's bounds, or more), empty when there are none; `rect`
// itself for a texture that is not a figure sheet.
sf::IntRect figureSheetDrawnBounds(const KivaTextureStore& store, const sf::Texture& sheet, const sf::IntRect& rect);

bool loadWaterCaustics(KivaTextureStore& store);
const sf::Texture* waterCausticTexture(const KivaTextureStore& store, int i);
const sf::Texture* magicImageTexture(KivaTextureStore& store, int i);

std::optional<std::filesystem::path> findNumberedImageFile(const std::filesystem::path& folder, int n,
                                                           std::initializer_list<const char*> suffixes);

// Normalised form of a path named by outside data, or none when it would
// leave the data root (absolute, or climbing out with "..").
std::optional<std::filesystem::path> dataRootRelativePath(const std::string& relativePath);
