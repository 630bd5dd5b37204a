#pragma once
// What the editor shell uses of the language editors and of the client
// command catalogue. Minimal until the language editors are built.

#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct KivaInputEvent;
struct KivaUiRuntime;

struct KivaUiLanguageEditor {
    int mode = 0;  // 0 none, 1 system texts, 2 interface texts
    bool pickerOpen = false;
    bool editorOpen = false;
    bool cellDialogOpen = false;
    std::vector<std::string> selectedCodes;
    bool hoverHints = false;
};

struct KivaClientCommandEntry {
    std::string id;
    std::string title;
};

// The codes of a comma-separated list, blanks dropped everywhere.
std::vector<std::string> splitCodeList(std::string_view text);

void setLanguageRoot(KivaUiLanguageEditor& editor, const std::filesystem::path& root);
void setLanguageRuntime(KivaUiLanguageEditor& editor, KivaUiRuntime* runtime);
void setSelectedLanguageCodes(KivaUiLanguageEditor& editor, const std::vector<std::string>& codes);
void setHoverHints(KivaUiLanguageEditor& editor, bool on);
// mode 1 the system texts, 2 the interface texts: opens the language picker.
void openLanguageEditor(KivaUiLanguageEditor& editor, int mode);
void closeLanguageEditor(KivaUiLanguageEditor& editor);
void drawLanguageEditors(KivaUiLanguageEditor& editor, sf::RenderTarget& target, const sf::FloatRect& screen,
                         const KivaDrawTextFn& drawText, const sf::Font* font);
bool handleLanguageEditorEvent(KivaUiLanguageEditor& editor, const KivaInputEvent& event, float mouseX, float mouseY,
                               const sf::FloatRect& screen, const sf::Font* font);

// Reads command_user.cfg under the root; true when the catalogue is not empty.
bool loadClientCommands(const std::filesystem::path& root, std::vector<KivaClientCommandEntry>& catalogue);
