#pragma once
// Start-up and frame-loop calls into subsystems that are being built right
// now elsewhere. Each is the least behaviour its service description asks;
// the application switches to the real function when it lands.

#include "ui/model/profile.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <filesystem>
#include <string>

struct KivaTextureStore;

namespace tavri::pending {

// Minimal until the interface runtime is built: no profile, no windows.
struct KivaUiRuntime {
    std::filesystem::path dataRoot;
    KivaTextureStore* textureStore = nullptr;
    unsigned screenWidth = 1600;
    unsigned screenHeight = 900;
    bool dockingLayout = false;
    KivaUiProfile profile;
};
bool loadInterfaceProfile(KivaUiRuntime& runtime, const std::string& name);
void ensureDefaultProfile(KivaUiRuntime& runtime, unsigned width, unsigned height);
void setScreenSize(KivaUiRuntime& runtime, unsigned width, unsigned height);
void setDockingLayoutEnabled(KivaUiRuntime& runtime, bool on);
sf::FloatRect gameAreaRect(const KivaUiRuntime& runtime);
void closeAllTransients(KivaUiRuntime& runtime);

}  // namespace tavri::pending
