#pragma once
// Start-up and frame-loop calls into subsystems that are being built right
// now elsewhere. Each is the least behaviour its service description asks;
// the application switches to the real function when it lands.

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <filesystem>
#include <map>
#include <string>

struct KivaTextureStore;

namespace tavri::pending {

// Minimal until figures and races are built.
bool loadFigures(const std::filesystem::path& root);

// Minimal until the map art tables are built: no GROUPS.DAT catalog.
struct KivaMapArtCounts {
    int groups = 0;
    int treeCrowns = 0;
    int treeTabs = 0;
};
bool loadGroupsCatalog(const std::filesystem::path& root, KivaMapArtCounts& counts);

// Minimal until targeting and cursors are built: every cursor absent.
struct KivaCursorSet {};
void loadCursors(KivaCursorSet& cursors, KivaTextureStore& store);

// Minimal until the last-account files are built: no remembered name.
bool readLastAccount(const std::filesystem::path& root, std::string& name);

// Minimal until fonts and styled text are built: the default font alone.
struct KivaUiFontSet {
    std::map<std::string, sf::Font> fonts;
};
std::filesystem::path fontsDirectory(const std::filesystem::path& root);
bool loadUiFonts(KivaUiFontSet& fonts, const std::filesystem::path& root);
void setUiFontsSmooth(KivaUiFontSet& fonts, bool smooth);
const sf::Font* defaultUiFont(const KivaUiFontSet& fonts);

// Minimal until the interface runtime is built: no profile, no windows.
struct KivaUiRuntime {
    std::filesystem::path dataRoot;
    KivaTextureStore* textureStore = nullptr;
    unsigned screenWidth = 1600;
    unsigned screenHeight = 900;
    bool dockingLayout = false;
};
bool loadInterfaceProfile(KivaUiRuntime& runtime, const std::string& name);
void ensureDefaultProfile(KivaUiRuntime& runtime, unsigned width, unsigned height);
void setScreenSize(KivaUiRuntime& runtime, unsigned width, unsigned height);
void setDockingLayoutEnabled(KivaUiRuntime& runtime, bool on);
sf::FloatRect gameAreaRect(const KivaUiRuntime& runtime);
void closeAllTransients(KivaUiRuntime& runtime);

}  // namespace tavri::pending
