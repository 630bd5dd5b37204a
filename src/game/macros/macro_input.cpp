#include "game/macros/macro_input.hpp"

// Minimal until macros are built.
bool handleMacroEditorEvent(KivaGame&, const KivaInputEvent&, sf::Vector2f, sf::Vector2u, const sf::Font*) {
    return false;
}
// Minimal until auto actions are built.
bool applyAutoActionHotkeyCapture(KivaGame&, const KivaInputEvent&, const sf::FloatRect&) { return false; }
// Minimal until auto actions are built.
bool runAutoActionHotkey(KivaGame&, const KivaInputEvent&, KivaGameSession*, const std::filesystem::path&,
                         const std::string&) {
    return false;
}
// Minimal until auto actions are built.
bool dispatchAutoActionCommand(KivaGame&, std::string_view, KivaGameSession*, const std::filesystem::path&,
                               const std::string&, double, double) {
    return false;
}
