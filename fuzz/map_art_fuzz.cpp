// GROUPS.DAT and TABS.DAT from any bytes, through the catalogue and the tree
// profile build: however wide a group's range, the build walks only the
// images that have a file, so each input stays quick. The texture store
// needs a graphics context: the fuzz script gives this target a display.
#include "base/settings.hpp"
#include "render/tree_profiles.hpp"
#include "render/tree_shaders.hpp"
#include "render/tree_wind_log.hpp"
#include "world/map_art.hpp"
#include "world/texture_store.hpp"

#include "fuzz_scratch.hpp"

#include <SFML/Graphics/Image.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Small pictures, leaf-green, grey and bark-mixed, at scattered numbers,
// and one file that holds no picture.
constexpr int kFuzzImages[] = {0, 1, 2, 5, 65534};

void writeImage(const std::filesystem::path& folder, int index, int n) {
    const auto file = folder / (std::to_string(n) + ".BMP000.png");
    if (n == 65534) {
        std::ofstream(file) << "not a picture";
        return;
    }
    const sf::Color colours[] = {{30, 110, 40}, {100, 100, 100}, {120, 70, 30}};
    sf::Image image;
    image.create(static_cast<unsigned>(20 + 10 * (index % 3)), static_cast<unsigned>(20 + 20 * (index % 4)),
                 colours[index % 3]);
    for (unsigned y = 0; y < image.getSize().y; y += 2) image.setPixel(index % 7, y, colours[(index + 1) % 3]);
    image.saveToFile(file.string());
}

const std::filesystem::path& fuzzRoot() {
    return fuzzScratchRoot("tavri_map_art_fuzz", [](const std::filesystem::path& p) {
        std::filesystem::create_directories(p / "tga" / "mapimg");
        for (int i = 0; i < static_cast<int>(std::size(kFuzzImages)); ++i)
            writeImage(p / "tga" / "mapimg", i, kFuzzImages[i]);
    });
}

// What the inputs share, made before the first one.
struct MapArtFuzzState {
    KivaTextureStore textures;
    KivaTreeShaders shaders;
    KivaTreeWindLog log;
    KivaTreeProfiles trees;
};

MapArtFuzzState* state = nullptr;

}  // namespace

// The store's first texture makes the graphics context, which under load
// alone can take longer than an input may; made here, with every picture on
// the card and read back once, an input's time is the reader's and the build's.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The logs would grow by every input: they stay off, the wind log inside the fuzz folder.
    applySetting("tree_wind_shadow_sway", "0");
    applySetting("log_startup_diag", "0");
    state = new MapArtFuzzState;
    state->log.dataFolderOverride = state->log.exeFolderOverride = fuzzRoot();
    initTextureStore(state->textures, fuzzRoot());
    for (const int n : kFuzzImages)
        if (const sf::Texture* texture = mapImageTexture(state->textures, n)) (void)texture->copyToImage();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte says how long the TABS.DAT part is; GROUPS.DAT is the rest.
    if (size < 1) return 0;
    const std::string_view all(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t tabsLength = std::min<std::size_t>(data[0], all.size());
    const auto folder = fuzzRoot() / "tga" / "mapimg";
    writeFuzzFile(folder / "TABS.DAT", all.substr(0, tabsLength));
    writeFuzzFile(folder / "GROUPS.DAT", all.substr(tabsLength));

    KivaTextureStore& textures = state->textures;
    KivaTreeProfiles& trees = state->trees;
    (void)loadGroupsCatalog(fuzzRoot());
    const KivaMapArtCatalog& catalog = mapArtCatalog();
    if (catalog.groups.size() > static_cast<std::size_t>(kMapArtGroupLimit)) __builtin_trap();
    if (treeCrownImageCount() > static_cast<std::size_t>(kMapImageCountLimit)) __builtin_trap();
    buildTreeProfileTables(trees, state->shaders, state->log, textures);

    // Bindings: the image files, plus the shadow pieces the labels name.
    std::size_t labelled = 0;
    for (const auto& g : catalog.groups) {
        std::vector<KivaTreeLabelEntry> entries;
        if (parseTreeLabel(g.label, entries)) labelled += entries.size();
    }
    if (trees.bindings.size() > std::size(kFuzzImages) + labelled) __builtin_trap();
    if (trees.profiles.size() != catalog.groups.size()) __builtin_trap();
    std::vector<KivaMapArtFrameChange> changes;
    (void)advanceTileAnimations(1, nullptr);
    (void)advanceTileAnimations(1000, &changes);
    if (changes.size() > catalog.animatedGroupIndex.size() + catalog.groups.size()) __builtin_trap();
    return 0;
}
