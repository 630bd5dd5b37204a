/*
 * Finds image files under the data root, turns them into textures and keeps them in the store, so
 * that later requests are answered from memory. initTextureStore comes first, since it sets the
 * root and the size table of the map images. Map, item and path pictures load on first request.
 * Figure sheets may be read into memory ahead and then go to the card one per call through
 * placePreloadedFigureSheet, while loadSheets does all the remaining work at once. Each sheet
 * upload also records the drawn part of every cell for figureSheetDrawnBounds.
 */
#include "world/texture_store.hpp"

#include "base/settings.hpp"
#include "platform/image_file.hpp"
#include "world/figure_sheet_preload.hpp"
#include "world/item_sprite_cleanup.hpp"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iostream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The error_code overload turns a file system error into false instead of an exception.
bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool loadTextureFile(sf::Texture& texture, const fs::path& path) {
    return isRegularFile(path) && loadBoundedTextureFile(texture, path);
}

// Players and monsters share one map of sheets, so monster numbers are shifted by a base to keep
// the same figure number apart.
std::uint32_t figureKeyOf(const KivaFigureDescriptor& d) {
    return d.monster == 1 ? kMonsterFigureKeyBase + static_cast<std::uint32_t>(d.figure)
                          : static_cast<std::uint32_t>(d.figure);
}

fs::path figureFolderIn(const fs::path& dataRoot, bool monster) {
    return dataRoot / "tga" / "figures" / (monster ? "figures_complete_monsters" : "figures_complete");
}

fs::path figureFolder(const KivaTextureStore& store, bool monster) { return figureFolderIn(store.dataRoot, monster); }

// Sheet counts and indexes in this code are checked against kPlayerFigureSheetCount, so it has to
// agree with the number of slots.
static_assert(kPlayerFigureSheetCount == kFigureSheetSlots);

// Names one load attempt in missingFigureSheets. The count sits in the low 8 bits and must stay
// below 256: key 5 with 3 sheets gives 1283. A failure with one count therefore does not block a
// request with another.
std::uint64_t sheetAttempt(std::uint32_t key, int count) {
    return (static_cast<std::uint64_t>(key) << 8) | static_cast<std::uint64_t>(count);
}

// The drawn bounds of each cell of a sheet picture, for the overlap tests of
// the figure batch.
void noteSheetCells(KivaTextureStore& store, const sf::Texture& sheet, const sf::Image& picture) {
    const sf::Vector2u size = picture.getSize();
    // Integer division drops a partial cell at the right or bottom edge.
    const int columns = static_cast<int>(size.x) / kFigureSheetCell, rows = static_cast<int>(size.y) / kFigureSheetCell;
    // The key is the address of the texture. It holds because the sheet array lives on the heap
    // behind a unique_ptr: handing the pointer on to the store does not move the textures.
    std::vector<sf::IntRect>& cells = store.figureSheetCells[&sheet];
    cells.assign(static_cast<std::size_t>(std::max(columns * rows, 0)), sf::IntRect());
    const sf::Uint8* pixels = picture.getPixelsPtr();
    if (!pixels) return;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int left = column * kFigureSheetCell, top = row * kFigureSheetCell;
            int minX = INT_MAX, minY = INT_MAX, maxX = -1, maxY = -1;
            for (int y = top; y < top + kFigureSheetCell; ++y)
                for (int x = left; x < left + kFigureSheetCell; ++x)
                    if (pixels[(static_cast<std::size_t>(y) * size.x + static_cast<std::size_t>(x)) * 4 + 3] != 0) {
                        // The bounds are inclusive pixel positions in the whole sheet, hence the +
                        // 1 below: drawn columns 10 to 14 give a width of 5.
                        minX = std::min(minX, x), maxX = std::max(maxX, x);
                        minY = std::min(minY, y), maxY = std::max(maxY, y);
                    }
            // A cell without a drawn pixel still has maxX at -1 and keeps its empty rectangle.
            if (maxX >= 0)
                cells[static_cast<std::size_t>(row * columns + column)] = {minX, minY, maxX - minX + 1,
                                                                           maxY - minY + 1};
        }
}

// Must run before a sheet array is destroyed, or an entry would outlive its texture and could be
// taken for that of a later texture at the same address. Sheets without an entry do no harm.
void forgetSheetCells(KivaTextureStore& store, const KivaFigureSheetArray& sheets) {
    for (const sf::Texture& sheet : sheets) store.figureSheetCells.erase(&sheet);
}

// Puts the sheets from `next` on on the card, then the figure in the store.
bool finishFigureSheets(KivaTextureStore& store, const KivaFigureSheetPictures& pictures,
                        std::unique_ptr<KivaFigureSheetArray> sheets, int next) {
    // Sheets before next are already on the card, and their pictures may have been emptied, so
    // they must not be uploaded again.
    for (int i = next; i < pictures.count; ++i) {
        const sf::Image& picture = pictures.images[static_cast<std::size_t>(i)];
        if (!(*sheets)[static_cast<std::size_t>(i)].loadFromImage(picture)) {
            // A figure enters the store whole or not at all; the array and the sheets uploaded so
            // far are freed on return.
            forgetSheetCells(store, *sheets);
            return false;
        }
        noteSheetCells(store, (*sheets)[static_cast<std::size_t>(i)], picture);
    }
    store.figureSheets.emplace(pictures.key, std::move(sheets));
    return true;
}

KivaFigureSheetPreload& sheetPreloadOf(KivaTextureStore& store) {
    if (!store.sheetPreload) store.sheetPreload = std::make_shared<KivaFigureSheetPreload>();
    return *store.sheetPreload;
}

// Tells whether this very figure, with the same sheet count, is partly on the card. A null preload
// counts as no.
bool placingFigure(const KivaFigureSheetPreload* p, std::uint32_t key, int count) {
    return p && p->placingSheets && p->placing.key == key && p->placing.count == count;
}

void forgetPlacing(KivaFigureSheetPreload& p) {
    p.placing = KivaFigureSheetPictures();
    p.placingSheets.reset();
    p.placingNext = 0;
}

// Makes a figure complete within this call. It tries the cheapest answer first: sheets in the
// store, then a remembered failure, then a figure partly on the card, and last the pictures from
// the preload or from disk.
bool loadSheets(KivaTextureStore& store, std::uint32_t key, const fs::path& folder, int figure, int count) {
    if (store.figureSheets.count(key)) return true;
    const std::uint64_t attempt = sheetAttempt(key, count);
    if (store.missingFigureSheets.count(attempt)) return false;
    KivaFigureSheetPreload* preload = store.sheetPreload.get();
    // The figure half on the card: the rest of its sheets now.
    if (placingFigure(preload, key, count)) {
        // Pictures, sheets and position are taken out before forgetPlacing clears them, which
        // leaves the preload free for another figure.
        const KivaFigureSheetPictures pictures = std::move(preload->placing);
        auto sheets = std::move(preload->placingSheets);
        const int next = preload->placingNext;
        forgetPlacing(*preload);
        if (finishFigureSheets(store, pictures, std::move(sheets), next)) return true;
        store.missingFigureSheets.insert(attempt);
        return false;
    }
    const KivaFigureSheetJob job{key, folder, figure, count};
    const KivaFigureSheetPictures pictures =
        preload ? takeFigureSheetPictures(*preload, job) : readFigureSheetPictures(job);
    if (pictures.ok && finishFigureSheets(store, pictures, std::make_unique<KivaFigureSheetArray>(), 0)) return true;
    // Figures are asked for every frame, so a failure is noted to spare the disk the same futile
    // search.
    store.missingFigureSheets.insert(attempt);
    return false;
}

// The two differ only in case, which matters on file systems that tell upper from lower case. At
// namespace scope the array behind the list lives as long as the list, so copies of it may be
// passed around.
const std::initializer_list<const char*> kImageSuffixes = {".BMP000.png", ".bmp000.png"};

}  // namespace

// Number 12 is looked up as 12.BMP000.png first; the earlier suffix wins when both files exist.
std::optional<fs::path> findNumberedImageFile(const fs::path& folder, int n,
                                              std::initializer_list<const char*> suffixes) {
    for (const char* suffix : suffixes) {
        fs::path candidate = folder / (std::to_string(n) + suffix);
        if (isRegularFile(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<fs::path> dataRootRelativePath(const std::string& relativePath) {
    if (relativePath.empty() || relativePath.find('\0') != std::string::npos) return std::nullopt;
    fs::path p(relativePath);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return std::nullopt;
    // Normalising works on the text alone and moves any surplus .. to the front, so testing the
    // first part is enough: a/../../b becomes ../b and is refused, while a/../b becomes b.
    p = p.lexically_normal();
    if (p.empty()) return std::nullopt;
    const auto first = *p.begin();
    if (first == ".." || first == ".") return std::nullopt;
    return p;
}

// The file is a row of 4-byte entries, width then height, each 16 bits with the low byte first:
// bytes 64, 1, 32, 0 mean 320 by 32. An entry's position is its image number. A file that cannot
// be opened gives an empty list, and a cut-off last entry is ignored.
std::vector<std::pair<std::uint16_t, std::uint16_t>> loadMapImageSizes(const fs::path& path) {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> sizes;
    std::ifstream in(path, std::ios::binary);
    if (!in) return sizes;
    unsigned char b[4];
    while (in.read(reinterpret_cast<char*>(b), 4)) {
        // Entries past what a map can name would only feed the preload.
        if (sizes.size() == static_cast<std::size_t>(kMapImageCountLimit)) {
            std::cerr << "KivaTextureStore: " << path.string() << " lists more than " << kMapImageCountLimit
                      << " map images; the rest are ignored\n";
            break;
        }
        sizes.emplace_back(static_cast<std::uint16_t>(b[0] | (b[1] << 8)),
                           static_cast<std::uint16_t>(b[2] | (b[3] << 8)));
    }
    return sizes;
}

namespace {

// Longer side in cells of 20 pixels, rounded up and at least 1: 45 by 100 pixels gives 5.
int extentOf(const std::pair<std::uint16_t, std::uint16_t>& size) {
    return std::max({1, (size.first + 19) / 20, (size.second + 19) / 20});
}

}  // namespace

// Narrows the extent that initTextureStore took from the whole size table to images that have a
// file. Run it after that call, which would otherwise overwrite the result.
void limitMapImageExtentToFiles(KivaTextureStore& store) {
    int extent = 1;
    for (const int n : mapImageFileNumbers(store)) {
        // The numbers are ascending, so the first one past the table ends the search.
        if (n >= mapImageCount(store)) break;
        extent = std::max(extent, extentOf(store.mapImageSizes[static_cast<std::size_t>(n)]));
    }
    store.largestMapImageExtent = extent;
}

void initTextureStore(KivaTextureStore& store, const fs::path& dataRoot) {
    store.dataRoot = dataRoot;
    // Dropping the listing makes the next mapImageFileNumbers scan the new root.
    store.mapImageFiles.clear();
    store.mapImageFilesListed = false;
    store.mapImageSizes = loadMapImageSizes(dataRoot / "tga" / "mapimg" / "sz_img.tvr");
    int extent = 1;
    for (const auto& size : store.mapImageSizes) extent = std::max(extent, extentOf(size));
    store.largestMapImageExtent = extent;
}

const std::vector<int>& mapImageFileNumbers(KivaTextureStore& store) {
    if (store.mapImageFilesListed) return store.mapImageFiles;
    // Set before the scan, so a folder that is missing or unreadable is not scanned again on each
    // call.
    store.mapImageFilesListed = true;
    std::vector<int>& numbers = store.mapImageFiles;
    std::error_code ec;
    fs::directory_iterator it(store.dataRoot / "tga" / "mapimg", ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::size_t digits = 0;
        while (digits < name.size() && digits < 6 && name[digits] >= '0' && name[digits] <= '9') ++digits;
        // At most five digits pass, which keeps std::stoi within range. Names such as 007 are
        // skipped because findNumberedImageFile builds names without leading zeros and would not
        // find them; a plain 0 is accepted.
        if (digits == 0 || digits == 6 || (digits > 1 && name[0] == '0')) continue;
        const std::string suffix = name.substr(digits);
        if (std::find_if(kImageSuffixes.begin(), kImageSuffixes.end(), [&](const char* s) { return suffix == s; }) ==
            kImageSuffixes.end())
            continue;
        const int n = std::stoi(name.substr(0, digits));
        if (n < kMapImageCountLimit && isRegularFile(it->path())) numbers.push_back(n);
    }
    // The binary searches in mapImageFilesIn and the early stop in limitMapImageExtentToFiles rely
    // on this order. Duplicates arise when one number has files with both suffixes.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Both ends are inclusive: of 2, 5 and 9, the range 3 to 9 yields 5 and 9. A last below first
// yields an empty range, since the second search starts where the first ended. The iterators point
// into the store's list and end with the next initTextureStore.
std::pair<std::vector<int>::const_iterator, std::vector<int>::const_iterator> mapImageFilesIn(KivaTextureStore& store,
                                                                                              std::int64_t first,
                                                                                              std::int64_t last) {
    const std::vector<int>& numbers = mapImageFileNumbers(store);
    const auto from = std::lower_bound(numbers.begin(), numbers.end(), first,
                                       [](int n, std::int64_t v) { return static_cast<std::int64_t>(n) < v; });
    const auto to = std::upper_bound(from, numbers.end(), last,
                                     [](std::int64_t v, int n) { return v < static_cast<std::int64_t>(n); });
    return {from, to};
}

int mapImageCount(const KivaTextureStore& store) { return static_cast<int>(store.mapImageSizes.size()); }

const sf::Texture* mapImageTexture(KivaTextureStore& store, int n) {
    if (auto it = store.mapImages.find(n); it != store.mapImages.end()) return &it->second;
    auto file = findNumberedImageFile(store.dataRoot / "tga" / "mapimg", n, kImageSuffixes);
    if (!file) return nullptr;
    sf::Image image;
    if (!loadBoundedImageFile(image, *file)) return nullptr;
    sf::Texture texture;
    if (!texture.loadFromImage(image)) return nullptr;
    texture.setSmooth(false);
    return &store.mapImages.emplace(n, std::move(texture)).first->second;
}

// Size to draw with, without loading anything. An image not yet loaded takes its table entry, or
// 20 by 20 if that is missing or has a zero side. A loaded one takes the smaller value per side: a
// 64 by 64 texture with entry 60 by 70 gives 60 by 64.
sf::Vector2i mapImageSize(const KivaTextureStore& store, int n) {
    const std::pair<std::uint16_t, std::uint16_t>* entry = nullptr;
    if (n >= 0 && n < mapImageCount(store)) {
        const auto& e = store.mapImageSizes[static_cast<std::size_t>(n)];
        if (e.first != 0 && e.second != 0) entry = &e;
    }
    auto it = store.mapImages.find(n);
    if (it == store.mapImages.end()) {
        if (entry) return {entry->first, entry->second};
        return {20, 20};
    }
    const sf::Vector2u size = it->second.getSize();
    sf::Vector2i result(static_cast<int>(size.x), static_cast<int>(size.y));
    if (entry) {
        result.x = std::min<int>(result.x, entry->first);
        result.y = std::min<int>(result.y, entry->second);
    }
    return result;
}

const sf::Texture* itemTexture(KivaTextureStore& store, int n) {
    const int key = itemGraphicsVariantKey();
    if (auto it = store.itemSprites.find(n); it != store.itemSprites.end()) {
        if (it->second.variantKey == key) return &it->second.texture;
        // The picture was made under other graphics settings. It has to go first, because emplace
        // would not replace an existing entry.
        store.itemSprites.erase(it);
    }
    auto file = findNumberedImageFile(store.dataRoot / "tga" / "items", n, kImageSuffixes);
    if (!file) file = findNumberedImageFile(store.dataRoot / "items", n, kImageSuffixes);
    if (!file) return nullptr;
    sf::Image image;
    if (!loadBoundedImageFile(image, *file)) return nullptr;
    // Both clean-ups change the pixels, so they have to come before the upload.
    sanitizeItemFringe(image, getItemSanitizeFringe());
    removeItemGreenSpill(image, getItemGreenSpill(), getItemGreenSpillStrength());
    KivaItemTextureEntry entry;
    if (!entry.texture.loadFromImage(image)) return nullptr;
    entry.texture.setSmooth(getItemGraphicSmooth());
    entry.variantKey = key;
    return &store.itemSprites.emplace(n, std::move(entry)).first->second.texture;
}

// Pointers that itemTexture gave out earlier are invalid after this.
void clearItemTextureCache(KivaTextureStore& store) { store.itemSprites.clear(); }

// Reaches only textures already loaded; later ones take the setting when itemTexture loads them.
void setItemTexturesSmooth(KivaTextureStore& store, bool on) {
    for (auto& [n, entry] : store.itemSprites) entry.texture.setSmooth(on);
}

void setUiTexturesSmooth(KivaTextureStore& store, bool on) {
    for (auto& [p, texture] : store.pathTextures) texture.setSmooth(on);
}

const sf::Texture* textureForPath(KivaTextureStore& store, const std::string& relativePath) {
    if (auto it = store.pathTextures.find(relativePath); it != store.pathTextures.end()) return &it->second;
    // Paths come from interface files: they must stay inside the data root.
    auto safe = dataRootRelativePath(relativePath);
    if (!safe) return nullptr;
    sf::Texture texture;
    if (!loadTextureFile(texture, store.dataRoot / *safe)) return nullptr;
    texture.setSmooth(getUiGraphicSmooth());
    // Stored under the path as it was passed in, not the normalised one, so that the lookup at the
    // top finds it without any path work.
    return &store.pathTextures.emplace(relativePath, std::move(texture)).first->second;
}

// Opacity of one pixel from 0 to 255; 0 also stands for a point outside and for a picture that
// cannot be loaded.
int textureAlphaAt(KivaTextureStore& store, const std::string& relativePath, int x, int y) {
    if (x < 0 || y < 0) return 0;
    const sf::Texture* texture = textureForPath(store, relativePath);
    if (!texture) return 0;
    const sf::Vector2u size = texture->getSize();
    if (static_cast<unsigned>(x) >= size.x || static_cast<unsigned>(y) >= size.y) return 0;
    KivaAlphaMask& mask = store.alphaMasks[relativePath];
    // Reading a texture back from the card is slow, so its alpha bytes are copied once and kept
    // until the size no longer matches.
    if (mask.alpha.empty() || mask.width != size.x || mask.height != size.y) {
        const sf::Image image = texture->copyToImage();
        mask.width = image.getSize().x;
        mask.height = image.getSize().y;
        mask.alpha.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
        const sf::Uint8* pixels = image.getPixelsPtr();
        for (std::size_t i = 0; pixels && i < mask.alpha.size(); ++i) mask.alpha[i] = pixels[i * 4 + 3];
    }
    const std::size_t index = static_cast<std::size_t>(y) * mask.width + static_cast<std::size_t>(x);
    return index < mask.alpha.size() ? mask.alpha[index] : 0;
}

bool loadPlayerFigureSheets(KivaTextureStore& store, int figure) {
    return loadSheets(store, static_cast<std::uint32_t>(figure), figureFolder(store, false), figure,
                      kPlayerFigureSheetCount);
}

// Gets the pictures into memory without putting any sheet on the card. True means that the figure
// is loaded, partly placed or now held by the preload.
bool readPlayerFigureSheets(KivaTextureStore& store, int figure) {
    const auto key = static_cast<std::uint32_t>(figure);
    const std::uint64_t attempt = sheetAttempt(key, kPlayerFigureSheetCount);
    if (store.figureSheets.count(key) || placingFigure(store.sheetPreload.get(), key, kPlayerFigureSheetCount))
        return true;
    if (store.missingFigureSheets.count(attempt)) return false;
    KivaFigureSheetPreload& preload = sheetPreloadOf(store);
    const KivaFigureSheetJob job{key, figureFolder(store, false), figure, kPlayerFigureSheetCount};
    KivaFigureSheetPictures pictures = takeFigureSheetPictures(preload, job);
    if (!pictures.ok) {
        store.missingFigureSheets.insert(attempt);
        return false;
    }
    // Given back to the preload, so that placePreloadedFigureSheet or loadSheets can pick the
    // pictures up later.
    keepReadFigureSheets(preload, std::move(pictures));
    return true;
}

// Needs only the data root, so reading can begin before there is a store; takeFigureSheetReader
// joins the two later.
std::shared_ptr<KivaFigureSheetPreload> readPlayerFigureSheetsAhead(const fs::path& dataRoot, int figure) {
    auto reader = std::make_shared<KivaFigureSheetPreload>();
    KivaFigureSheetJob job{static_cast<std::uint32_t>(figure), figureFolderIn(dataRoot, false), figure,
                           kPlayerFigureSheetCount};
    job.ahead = true;
    startFigureSheetPreload(*reader, {std::move(job)});
    return reader;
}

void takeFigureSheetReader(KivaTextureStore& store, std::shared_ptr<KivaFigureSheetPreload> reader) {
    if (!reader) return;
    // Told before the store adopts the reader, which was started without this limit of the
    // graphics card.
    tellLargestTextureSide(*reader, largestTextureSide());
    store.sheetPreload = std::move(reader);
}

void preloadPlayerFigureSheets(KivaTextureStore& store, const std::vector<int>& figures) {
    std::vector<KivaFigureSheetJob> jobs;
    for (const int figure : figures)
        if (figure >= 0 && !store.figureSheets.count(static_cast<std::uint32_t>(figure)))
            jobs.push_back(
                {static_cast<std::uint32_t>(figure), figureFolder(store, false), figure, kPlayerFigureSheetCount});
    startFigureSheetPreload(sheetPreloadOf(store), std::move(jobs));
}

// Puts at most one sheet on the card per call, which spreads a figure over several frames: one
// with 3 sheets takes three calls and can be drawn only after the third. True means that a step
// was taken, even a failed one; false means there was nothing to do for the requested figure.
bool placePreloadedFigureSheet(KivaTextureStore& store, std::optional<int> figure) {
    if (!store.sheetPreload) return false;
    KivaFigureSheetPreload& p = *store.sheetPreload;
    std::optional<std::uint32_t> key;
    if (figure) key = static_cast<std::uint32_t>(*figure);
    // A figure already begun is finished first; a request for another one has to wait.
    if (p.placingSheets && key && p.placing.key != *key) return false;
    if (!p.placingSheets) {
        KivaFigureSheetPictures pictures;
        if (!takeAnyReadFigureSheets(p, pictures, key)) return false;
        if (store.figureSheets.count(pictures.key)) return true;
        if (!pictures.ok) {
            store.missingFigureSheets.insert(sheetAttempt(pictures.key, pictures.count));
            return true;
        }
        p.placing = std::move(pictures);
        p.placingSheets = std::make_unique<KivaFigureSheetArray>();
        p.placingNext = 0;
    }
    const auto i = static_cast<std::size_t>(p.placingNext++);
    if (!(*p.placingSheets)[i].loadFromImage(p.placing.images[i])) {
        store.missingFigureSheets.insert(sheetAttempt(p.placing.key, p.placing.count));
        // Has to precede forgetPlacing, which destroys the textures whose addresses are the keys.
        forgetSheetCells(store, *p.placingSheets);
        forgetPlacing(p);
        return true;
    }
    noteSheetCells(store, (*p.placingSheets)[i], p.placing.images[i]);
    // Frees the pixel memory early. loadSheets can still finish the figure, as it continues from
    // placingNext.
    p.placing.images[i] = sf::Image();  // on the card now
    if (p.placingNext >= p.placing.count) {
        store.figureSheets.emplace(p.placing.key, std::move(p.placingSheets));
        forgetPlacing(p);
    }
    return true;
}

bool loadFigureSheets(KivaTextureStore& store, const KivaFigureDescriptor& descriptor) {
    const std::uint32_t key = figureKeyOf(descriptor);
    if (store.figureSheets.count(key)) return true;  // asked for every figure every frame: no folder path then
    // Keeps the count within the sheet slots, whatever the descriptor says.
    const int count = std::clamp(descriptor.sheetCount, 1, kPlayerFigureSheetCount);
    return loadSheets(store, key, figureFolder(store, descriptor.monster == 1), descriptor.figure, count);
}

const sf::Texture* figureSheetTexture(const KivaTextureStore& store, const KivaFigureDescriptor& descriptor,
                                      int sheet) {
    return figureSheetTextureByKey(store, figureKeyOf(descriptor), sheet);
}

const sf::Texture* figureSheetTextureByKey(const KivaTextureStore& store, std::uint32_t figureKey, int sheet) {
    const auto it = store.figureSheets.find(figureKey);
    // The cast turns a negative index into a huge one, so a single comparison covers both ends. A
    // figure with fewer sheets than slots yields an empty texture for the rest.
    if (it == store.figureSheets.end() || static_cast<unsigned>(sheet) >= kPlayerFigureSheetCount) return nullptr;
    return &(*it->second)[static_cast<std::size_t>(sheet)];
}

// Shrinks a sheet rectangle to the part that has drawn pixels. Without recorded cells, or when the
// rectangle leaves the whole cells, it comes back unchanged.
sf::IntRect figureSheetDrawnBounds(const KivaTextureStore& store, const sf::Texture& sheet, const sf::IntRect& rect) {
    const auto it = store.figureSheetCells.find(&sheet);
    if (it == store.figureSheetCells.end() || rect.width <= 0 || rect.height <= 0) return rect;
    // Has to match the division in noteSheetCells, or the index below would pick the wrong cell.
    const int columns = static_cast<int>(sheet.getSize().x) / kFigureSheetCell;
    const int rows = static_cast<int>(sheet.getSize().y) / kFigureSheetCell;
    if (rect.left < 0 || rect.top < 0 || rect.left + rect.width > columns * kFigureSheetCell ||
        rect.top + rect.height > rows * kFigureSheetCell)
        return rect;
    // The cells the rectangle touches, each cut to the rectangle.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    // The - 1 gives the last pixel inside, so a rectangle ending on a cell border does not pull in
    // the next cell.
    for (int row = rect.top / kFigureSheetCell; row <= (rect.top + rect.height - 1) / kFigureSheetCell; ++row)
        for (int column = rect.left / kFigureSheetCell; column <= (rect.left + rect.width - 1) / kFigureSheetCell;
             ++column) {
            sf::IntRect part;
            if (!it->second[static_cast<std::size_t>(row * columns + column)].intersects(rect, part)) continue;
            minX = std::min(minX, part.left), maxX = std::max(maxX, part.left + part.width);
            minY = std::min(minY, part.top), maxY = std::max(maxY, part.top + part.height);
        }
    // Nothing drawn inside: an empty rectangle at the same corner.
    if (minX == INT_MAX) return {rect.left, rect.top, 0, 0};
    return {minX, minY, maxX - minX, maxY - minY};
}

// The files are tried once per store, and the result stands for later calls.
bool loadWaterCaustics(KivaTextureStore& store) {
    if (store.waterCausticsTried) return store.waterCausticsLoaded;
    store.waterCausticsTried = true;
    int loaded = 0;
    for (int i = 0; i < 32; ++i) {
        const fs::path file = store.dataRoot / "tga" / "water" / ("caust" + std::to_string(i) + ".png");
        if (loadTextureFile(store.waterCaustics[i], file)) {
            store.waterCaustics[i].setSmooth(false);
            ++loaded;
        }
    }
    // All or nothing: with one of the 32 pictures missing, waterCausticTexture returns null for
    // every index.
    store.waterCausticsLoaded = loaded == 32;
    return store.waterCausticsLoaded;
}

const sf::Texture* waterCausticTexture(const KivaTextureStore& store, int i) {
    if (!store.waterCausticsLoaded || i < 0 || i > 31) return nullptr;
    return &store.waterCaustics[static_cast<std::size_t>(i)];
}

const sf::Texture* magicImageTexture(KivaTextureStore& store, int i) {
    // The first request loads the whole set, whichever index it names. As with the water, all 16
    // are needed before any is given out.
    if (!store.magicImagesTried) {
        store.magicImagesTried = true;
        int loaded = 0;
        for (int k = 0; k < 16; ++k) {
            const fs::path file = store.dataRoot / "tga" / "magicimages" / (std::to_string(k) + ".png");
            if (loadTextureFile(store.magicImages[k], file)) {
                store.magicImages[k].setSmooth(false);
                ++loaded;
            }
        }
        store.magicImagesLoaded = loaded == 16;
    }
    if (!store.magicImagesLoaded || i < 0 || i > 15) return nullptr;
    return &store.magicImages[static_cast<std::size_t>(i)];
}
