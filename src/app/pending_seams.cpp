#include "app/pending_seams.hpp"


namespace tavri::pending {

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
