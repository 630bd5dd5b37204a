/*
 * Declares the operations that open, close, raise, focus and draw the windows of one
 * KivaUiRuntime, which every function here takes as its first argument. Profile windows are
 * addressed by index, system name, type or zone kind, and separate copies by a numeric id. An open
 * surface names one instance on screen, so the functions that take one can act on a particular
 * copy.
 */
#pragma once
// Opening, closing, stacking and focusing window instances.

#include <SFML/Graphics/RenderTarget.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/fonts.hpp"

// Opening may rebuild the window list, so an index held across this call can be stale.
// runZoneAction finds the window by name again before it raises it.
bool openRuntimeWindow(KivaUiRuntime& rt, int windowIndex, std::optional<KivaItemInstance> item, bool editorShown,
                       bool runServerCommand);
std::string openWindowOfType(KivaUiRuntime& rt, KivaUiWindowType type, bool runServerCommand,
                             std::optional<KivaItemInstance> item);
bool openItemViewer(KivaUiRuntime& rt, const KivaItemInstance& item, bool runServerCommand);
bool openWindowWithZoneKind(KivaUiRuntime& rt, KivaUiZoneKind kind, bool runServerCommand);
bool openOwnBagWindow(KivaUiRuntime& rt);
bool openStatsWindow(KivaUiRuntime& rt, bool runServerCommand);
void toggleWindowByUser(KivaUiRuntime& rt, std::string_view name);
// The name is only a view. A caller that takes it from a window definition passes a copy of the
// string, as closeOpenWindows does.
void setWindowVisible(KivaUiRuntime& rt, std::string_view name, bool open, bool editorShown);
void setWindowsWithZoneKindVisible(KivaUiRuntime& rt, KivaUiZoneKind kind, bool open);
void closePopupWindows(KivaUiRuntime& rt);
void closeEditorShownWindows(KivaUiRuntime& rt);
void bringWindowToFront(KivaUiRuntime& rt, int windowIndex);
void bringSurfaceToFront(KivaUiRuntime& rt, KivaUiOpenSurface& surface);
void focusSurface(KivaUiRuntime& rt, const KivaUiOpenSurface& surface);
void refreshFocus(KivaUiRuntime& rt);
void notifyFocusChanged(KivaUiRuntime& rt);
void resetWindowStates(KivaUiRuntime& rt, bool editorMode);
// Erases one copy by id; false when no copy has it.
bool eraseWindowCopy(KivaUiRuntime& rt, std::uint64_t copyId);

void drawWindowFrame(const KivaUiRuntime& rt, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                     const KivaUiOpenSurface& surface, bool atOrigin);
// Whether the window frame shows the instance highlighted: it holds the
// keyboard input or is the focused instance.
bool isSurfaceHighlighted(const KivaUiRuntime& rt, const KivaUiOpenSurface& surface);
void drawAllWindowFrames(const KivaUiRuntime& rt, sf::RenderTarget& target, const KivaDrawTextFn& drawText);
