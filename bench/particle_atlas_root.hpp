#pragma once
// A fresh temporary data root holding only a plain particle atlas, for the
// benchmarks that draw particles without the demo's art.
#include "temp_root.hpp"

#include <SFML/Graphics/Image.hpp>

#include <filesystem>
#include <string>

namespace bench {

inline std::filesystem::path particleAtlasRoot(const std::string& prefix) {
    namespace fs = std::filesystem;
    const fs::path root = freshTempRoot(prefix);
    fs::create_directories(root / "tga" / "particles");
    sf::Image atlas;
    atlas.create(64, 96, sf::Color(255, 255, 255, 200));
    atlas.saveToFile((root / "tga" / "particles" / "particles.png").string());
    return root;
}

}  // namespace bench
