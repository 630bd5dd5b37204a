#include "tools/ui_editor/language_seams.hpp"

#include <cctype>

std::vector<std::string> splitCodeList(std::string_view text) {
    std::vector<std::string> codes;
    std::string item;
    for (const char c : text) {
        if (c == ',') {
            if (!item.empty()) codes.push_back(std::move(item));
            item.clear();
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            item += c;
        }
    }
    if (!item.empty()) codes.push_back(std::move(item));
    return codes;
}

// Minimal until the language editors are built.
void setLanguageRoot(KivaUiLanguageEditor&, const std::filesystem::path&) {}

// Minimal until the language editors are built.
void setLanguageRuntime(KivaUiLanguageEditor&, KivaUiRuntime*) {}

// Minimal until the language editors are built: the codes are kept as given.
void setSelectedLanguageCodes(KivaUiLanguageEditor& editor, const std::vector<std::string>& codes) {
    editor.selectedCodes = codes;
}

// Minimal until the language editors are built.
void setHoverHints(KivaUiLanguageEditor& editor, bool on) { editor.hoverHints = on; }

// Minimal until the language editors are built: it only names the mode.
void openLanguageEditor(KivaUiLanguageEditor& editor, int mode) { editor.mode = mode; }

// Minimal until the language editors are built.
void closeLanguageEditor(KivaUiLanguageEditor& editor) {
    editor.pickerOpen = editor.editorOpen = editor.cellDialogOpen = false;
    editor.mode = 0;
}

// Minimal until the language editors are built.
void drawLanguageEditors(KivaUiLanguageEditor&, sf::RenderTarget&, const sf::FloatRect&, const KivaDrawTextFn&,
                         const sf::Font*) {}

// Minimal until the language editors are built.
bool handleLanguageEditorEvent(KivaUiLanguageEditor&, const KivaInputEvent&, float, float, const sf::FloatRect&,
                               const sf::Font*) {
    return false;
}

// Minimal until the client command catalogue is built.
bool loadClientCommands(const std::filesystem::path&, std::vector<KivaClientCommandEntry>& catalogue) {
    catalogue.clear();
    return false;
}
