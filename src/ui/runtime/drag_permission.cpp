/*
 * Keeps the names of held windows in the runtime: one permission ends any number of holds, and an
 * unlisted name may be dragged.
 */
#include "ui/runtime/drag_permission.hpp"

#include "ui/runtime/runtime.hpp"

void setWindowDragAllowed(KivaUiRuntime& rt, std::string_view systemName, bool allowed) {
    if (allowed)
        rt.dragHeldWindows.erase(std::string(systemName));
    else
        rt.dragHeldWindows.insert(std::string(systemName));
}

bool isWindowDragAllowed(const KivaUiRuntime& rt, std::string_view systemName) {
    return rt.dragHeldWindows.find(std::string(systemName)) == rt.dragHeldWindows.end();
}
