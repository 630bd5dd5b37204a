#pragma once
// The choices of the title screen: the interface profile list, the interface
// scale list, the resolution line with its "Restore interface" button, and
// loading the chosen profile.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ui/runtime/transient_popups.hpp"

namespace sf {
class Font;
class Window;
}  // namespace sf
struct KivaUiProfileHeaderCache;
struct KivaUiRuntime;

// Values with their shown captions, in list order.
struct KivaTitleChoiceList {
    std::vector<std::string> values;
    std::vector<std::string> labels;
};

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
void buildProfileChoiceList(const std::filesystem::path& root, sf::Vector2i screen, KivaUiProfileHeaderCache& headers,
                            KivaTitleChoiceList& out);
// The interface scales of the `ui_scale` setting, captions in the current language.
void buildUiScaleChoices(KivaTitleChoiceList& out);
// The scale of row `index`, or 0 when there is no such row.
int uiScaleChoiceValue(int index);
// The row of the current `ui_scale`, -1 when it matches none.
int currentUiScaleChoice();
KivaTitleProfileOptions buildTitleProfileOptions(sf::Vector2i monitor, const sf::Font* font);

// Says once per profile and reason, in the start-up log and on the error
// stream, that a profile file could not be used as it stands: "load failed"
// with `outcome` when it was not used (`why` says why), "cut short" when it
// loaded from a file that ends mid-line.
void reportProfileFailure(KivaUiRuntime& runtime, const std::string& name, const std::string& why,
                          std::string_view outcome);
void reportCutProfile(KivaUiRuntime& runtime);

// The default profile; a start-up log line says when its file could not be
// read and the built-in one stands in.
void useDefaultProfile(KivaUiRuntime& runtime, std::uint32_t width, std::uint32_t height);

// Loads the profile of the `ui_profile` setting (or the automatic choice for
// the logical screen), falling back to the automatic and then the built-in
// profile; records its name as `interface_profile` and closes the popups.
// The title notice says when a saved profile was missing.
void applyInterfaceProfileChoice(KivaUiRuntime& runtime, sf::Vector2u logicalSize, std::string& titleNotice,
                                 KivaUiTransientList* popups);
