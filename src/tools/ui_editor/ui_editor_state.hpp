#pragma once
// The interface editor's state as the application holds it.

#include "tools/ui_editor/client_command_catalogue.hpp"
#include "tools/ui_editor/language_editor.hpp"
#include "widgets/list_box.hpp"
#include "widgets/text_field.hpp"

#include <filesystem>
#include <functional>

struct KivaUiRuntime;

struct KivaUiEditorState {
    bool open = false;
    int page = 1;
    KivaListBox profileList;
    int selectedWindow = -1;
    bool showGrid = true;
    KivaTextField nameField = initTextField();
    KivaTextField filterField = initTextField();
    KivaUiRuntime* runtime = nullptr;
    std::filesystem::path root;
    std::function<void()> onLeave;  // back to the title screen
    KivaUiLanguageEditor languages;
    std::vector<KivaClientCommandEntry> clientCommands;
};

// Opens the editor over the interface runtime; leaving it calls `onLeave`.
void initUiEditor(KivaUiEditorState& editor, KivaUiRuntime& runtime, const std::filesystem::path& root,
                  std::function<void()> onLeave);
