#pragma once
// The interface editor in the running client, driven as a designer drives it.

#include "base/logical_screen.hpp"
#include "tools/ui_editor/windows_list.hpp"

#include "app_script.hpp"

namespace tavri::test {

// A step: the windows list's Add button, whose dialog puts the caret into
// the new window's display name. True once the dialog is open.
inline bool openCreateWindowDialogByAdd(KivaApplication& app) {
    if (app.uiEditor.createDialogOpen) return true;
    const KivaWindowsListGeometry g = windowsListGeometry(app.uiEditor, getLogicalSize());
    pressAt(app, static_cast<int>(g.origin.x + 8.f + 20.f),
            static_cast<int>(g.origin.y + g.panelHeight - 150.f + 56.f + 12.f));
    return false;
}

}  // namespace tavri::test
