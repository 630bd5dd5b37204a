/*
 * Keeps a running maximum of width and height for each window name, in one map shared by the whole
 * process.
 */
#include "ui/model/tab_content_min_size.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Built on the first call, so it is ready even for calls made while other statics are being
// initialised.
std::unordered_map<std::string, sf::Vector2f>& minSizeStore() {
    static std::unordered_map<std::string, sf::Vector2f> store;
    return store;
}

// A size that is not a number would poison every later merge.
float sane(float v) { return std::isfinite(v) ? v : 0.f; }

}  // namespace

void noteTabContentMinSize(const std::string& windowName, float width, float height) {
    auto [it, fresh] = minSizeStore().try_emplace(windowName, sf::Vector2f{sane(width), sane(height)});
    // An existing entry is merged per axis: 100x80 followed by 60x120 leaves 100x120.
    if (!fresh) {
        it->second.x = std::max(it->second.x, sane(width));
        it->second.y = std::max(it->second.y, sane(height));
    }
}

sf::Vector2f tabContentMinSize(const std::string& windowName) {
    const auto& store = minSizeStore();
    auto it = store.find(windowName);
    return it == store.end() ? sf::Vector2f{0.f, 0.f} : it->second;
}
