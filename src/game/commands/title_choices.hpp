#pragma once
// The choices of the title screen: the interface profile list, the interface
// scale list, the resolution line with its "Restore interface" button, and
// loading the chosen profile.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/runtime/transient_popups.hpp"

namespace sf {
class Font;
class Window;
}  // namespace sf
struct KivaUiRuntime;

// Values with their shown captions, in list order.
struct KivaTitleChoiceList {
    std::vector<std::string> values;
    std::vector<std::string> labels;
};

struct KivaUiScaleChoice {
    int value;
    const char* key;
    const char* defaultLabel;
};
inline constexpr std::array<KivaUiScaleChoice, 6> kUiScaleChoices{{
    {80, "game.setting.ui_scale.80", "80%"},
    {100, "game.setting.ui_scale.100", "100%"},
    {125, "game.setting.ui_scale.125", "125%"},
    {150, "game.setting.ui_scale.150", "150%"},
    {175, "game.setting.ui_scale.175", "175%"},
    {200, "game.setting.ui_scale.200", "200%"},
}};

// The resolution line and the restore button beside it (design units).
struct KivaTitleProfileOptions {
    std::string resolutionLabel;
    float resolutionWidth = 0.f;
    std::string restoreLabel;
    float restoreLabelWidth = 0.f;
    sf::FloatRect restoreRect;
};

// The full rectangle of the window's monitor, else the desktop size.
sf::Vector2i currentMonitorRect(const sf::Window& window);

// "auto" with the automatic choice in its caption, then every profile that
// suits the screen.
void buildProfileChoiceList(const std::filesystem::path& root, sf::Vector2i screen, KivaTitleChoiceList& out);
void buildUiScaleChoices(KivaTitleChoiceList& out);
KivaTitleProfileOptions buildTitleProfileOptions(sf::Vector2i monitor, const sf::Font* font);

// Loads the profile of the `ui_profile` setting (or the automatic choice for
// the logical screen), falling back to the automatic and then the built-in
// profile; records its name as `interface_profile` and closes the popups.
// The title notice says when a saved profile was missing.
void applyInterfaceProfileChoice(KivaUiRuntime& runtime, sf::Vector2u logicalSize, std::string& titleNotice,
                                 KivaUiTransientList* popups);
