#include "app/pending_seams.hpp"

#include <system_error>

namespace tavri::pending {

// Minimal until figures and races are built.
bool loadFigures(const std::filesystem::path&) { return false; }

// Minimal until the map art tables are built.
bool loadGroupsCatalog(const std::filesystem::path&, KivaMapArtCounts& counts) {
    counts = {};
    return false;
}

// Minimal until targeting and cursors are built.
void loadCursors(KivaCursorSet&, KivaTextureStore&) {}

// Minimal until the last-account files are built.
bool readLastAccount(const std::filesystem::path&, std::string&) { return false; }

// Minimal until fonts and styled text are built.
std::filesystem::path fontsDirectory(const std::filesystem::path& root) { return root / "tga" / "menuimg" / "fonts"; }

// Minimal until fonts and styled text are built: the default font only.
bool loadUiFonts(KivaUiFontSet& fonts, const std::filesystem::path& root) {
    fonts.fonts.clear();
    const std::filesystem::path path = fontsDirectory(root) / "DejaVuSans.ttf";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    sf::Font font;
    if (!font.loadFromFile(path.string())) return false;
    fonts.fonts.emplace("default", std::move(font));
    return true;
}

// Minimal until fonts and styled text are built (SFML 2.5 always smooths).
void setUiFontsSmooth(KivaUiFontSet&, bool) {}

// Minimal until fonts and styled text are built.
const sf::Font* defaultUiFont(const KivaUiFontSet& fonts) {
    auto it = fonts.fonts.find("default");
    if (it != fonts.fonts.end()) return &it->second;
    return fonts.fonts.empty() ? nullptr : &fonts.fonts.begin()->second;
}

// Minimal until the interface runtime is built.
bool loadInterfaceProfile(KivaUiRuntime&, const std::string&) { return false; }

// Minimal until the interface runtime is built.
void ensureDefaultProfile(KivaUiRuntime& runtime, unsigned width, unsigned height) {
    setScreenSize(runtime, width, height);
}

// Minimal until the interface runtime is built.
void setScreenSize(KivaUiRuntime& runtime, unsigned width, unsigned height) {
    runtime.screenWidth = width;
    runtime.screenHeight = height;
}

// Minimal until the interface runtime is built.
void setDockingLayoutEnabled(KivaUiRuntime& runtime, bool on) { runtime.dockingLayout = on; }

// Minimal until the interface runtime is built: the whole screen.
sf::FloatRect gameAreaRect(const KivaUiRuntime& runtime) {
    return {0.f, 0.f, static_cast<float>(runtime.screenWidth), static_cast<float>(runtime.screenHeight)};
}

// Minimal until the interface runtime is built.
void closeAllTransients(KivaUiRuntime&) {}

}  // namespace tavri::pending
