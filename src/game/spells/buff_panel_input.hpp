#pragma once
// The buff panel and its settings as the event routing reaches them: in the
// HUD layout edit mode the panel moves, resizes and opens its menu;
// otherwise it takes no input.

#include "game/spells/spell_services.hpp"
#include "ui/runtime/transient_popups.hpp"

#include <SFML/System/Vector2.hpp>

#include <filesystem>
#include <functional>
#include <vector>

namespace sf {
class Font;
class Window;
}  // namespace sf
struct KivaGame;
struct KivaInputEvent;

// The panel's own handling; the pointer is the logical one. changed: the
// panel moved or was resized; openItem: the item of a buff; finishEditing:
// the edit mode ends. True when the event was used.
bool handleBuffPanelEvent(KivaBuffPanelState& state, const KivaInputEvent& event, float x, float y,
                          KivaBuffPanelOptions& options, const std::vector<KivaBuffEntry>& buffs, float viewWidth,
                          float viewHeight, const std::function<void()>& changed,
                          const std::function<void(int)>& openItem, const std::function<void()>& finishEditing);
// The panel's menu on `cell` (-1 none) at (x, y).
void openBuffPanelMenu(KivaBuffPanelState& state, float x, float y, const KivaBuffPanelOptions& options,
                       const std::vector<KivaBuffEntry>& buffs, int cell, float viewWidth, float viewHeight);
// The grid and place under a resize drag from the start rectangle.
void resizeBuffPanelByDrag(const KivaBuffPanelState& state, float x, float y, KivaBuffPanelOptions& options,
                           float viewWidth, float viewHeight);
// The resize edge under the point (0 none) while the panel is edited.
int buffPanelResizeEdgeAt(const KivaBuffPanelState& state, float x, float y, const KivaBuffPanelOptions& options);
// The cursor of the panel's resize or of the edge under the point; false
// unless the panel is visible and edited.
bool showBuffPanelCursor(const KivaBuffPanelState& state, sf::Window& window, float x, float y,
                         const KivaBuffPanelOptions& options);
// The panel's open menu as a popup of the interface.
void addBuffPanelMenuTransient(KivaBuffPanelState& state, KivaUiTransientList& transients);

// The application's callbacks of the panel: the HUD reference, options and
// settings stored; the item viewer for a buff's item; the edit mode ended.
void onBuffPanelChanged(KivaGame& game, const std::filesystem::path& root);
void openBuffItemViewer(KivaGame& game, int itemId);
void finishHudLayoutEdit(KivaGame& game);
// The game's buff panel for one event in game, with the callbacks above.
bool routeBuffPanelEvent(KivaGame& game, const KivaInputEvent& event, sf::Vector2f pointer, sf::Vector2u viewSize,
                         const std::filesystem::path& root);
