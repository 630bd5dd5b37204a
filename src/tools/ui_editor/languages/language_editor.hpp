#pragma once
// The two language editors of the interface editor: the client's own .lang
// files (system mode) and the translations of the loaded profile's windows
// and zones (interface mode). One state record, its rows and trees, the
// screens and the translation dialog.

#include "platform/file_stamp.hpp"
#include "widgets/draw_text_fn.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/text_field.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct KivaInputEvent;
struct KivaUiRuntime;

// One .lang file as the editor keeps it: every raw line, and per key the
// last line defining it with that line's value.
struct KivaLangDocument {
    std::vector<std::string> lines;
    std::map<std::string, int> lineOfKey;
    std::map<std::string, std::string> values;
    KivaFileStamp file;  // the file as it stood when read
};

struct KivaUiLanguageEntry {
    std::string code;
    std::string name;
    std::filesystem::path path;
};
using KivaUiLanguageCatalog = std::vector<KivaUiLanguageEntry>;

struct KivaUiSystemLangRow {
    std::string group;
    std::string subgroup;
    std::string leaf;
    std::string key;
    bool isHint = false;
    std::string controlKey;
    std::string hintKey;
};

// A translation of a window or a zone, named by their system names; the
// indices say where they stood when the rows were built.
struct KivaUiInterfaceLangRow {
    int windowIndex = -1;
    int zoneIndex = -1;
    std::string label;
    std::string field;
    std::string windowName;
    std::string zoneName;  // empty for the window's own name
};

struct KivaUiLangTreeNode {
    std::string key;
    std::string label;
    int level = -1;
    std::vector<int> children;
    bool expanded = false;
};

struct KivaUiLangColumns {
    float keyWidth = 0.f;
    float valueWidth = 0.f;
    float hintWidth = 0.f;
    float totalWidth = 0.f;
    bool hasHintColumns = false;
};

// Which editor is open: the system language files or the interface texts.
enum class KivaUiLangMode { closed, system, interface };

// Which cell the cell dialog edits: a system key or an interface row.
enum class KivaUiLangCellKind { none, system, interface };

struct KivaUiLanguageEditor {
    std::filesystem::path root;
    KivaUiRuntime* runtime = nullptr;
    KivaUiLangMode mode = KivaUiLangMode::closed;
    bool pickerOpen = false;
    bool editorOpen = false;
    bool cellDialogOpen = false;
    KivaUiLanguageCatalog catalogue;
    std::vector<std::string> selectedCodes;
    std::vector<bool> pickerChecks;
    std::vector<KivaUiSystemLangRow> systemRows;
    std::vector<KivaUiInterfaceLangRow> interfaceRows;
    std::vector<int> visibleSystemRows;
    std::vector<int> visibleInterfaceRows;
    std::vector<KivaUiLangTreeNode> nodes;
    std::unordered_map<std::string, int> nodeIndex;
    int rootNode = -1;
    std::string selectedKey;
    KivaScrollRange treeScroll;
    KivaScrollRange tableScroll;
    KivaScrollBar treeScrollBar;
    KivaScrollBar tableScrollBar;
    KivaTextField filterField = initTextField();
    bool filterFocused = false;
    bool hoverHints = false;
    KivaUiLangCellKind editKind = KivaUiLangCellKind::none;
    int editRow = -1;
    std::string editKey;
    bool editMultiline = false;
    std::vector<KivaTextField> editFields;
    // The texts the dialog opened with: a save writes only the languages
    // whose text differs from them.
    std::vector<std::string> editOpenedTexts;
    int focusedEditField = -1;
    // A failed write, shown until the next save or close.
    std::string writeError;
    // A translation went into the profile: the interface editor writes it,
    // with the checks and questions of its every write.
    bool profileEdited = false;
    // Parsed .lang files by path, filled on demand; emptied when the editor
    // opens and after writes.
    std::unordered_map<std::string, KivaLangDocument> parseCache;
};

// Files.
KivaLangDocument readLangFile(const std::filesystem::path& path);
const KivaLangDocument& readLangFileCached(KivaUiLanguageEditor& editor, const std::filesystem::path& path);
// The files of the language that changed on disk since the editor read
// them; each is read again, so the editor shows it as it now stands.
std::vector<std::filesystem::path> rereadLangFilesChangedOnDisk(KivaUiLanguageEditor& editor, const std::string& code);
// False when the file could not be written whole; it is then left as it was.
bool setLangKey(const std::filesystem::path& path, const std::string& key, const std::string& value);
bool isListedLanguageCode(std::string_view code);
void scanLangFiles(KivaUiLanguageEditor& editor);
void setLanguageRoot(KivaUiLanguageEditor& editor, const std::filesystem::path& root);
void setSelectedLanguageCodes(KivaUiLanguageEditor& editor, const std::vector<std::string>& codes);
std::string langValueForCode(KivaUiLanguageEditor& editor, const std::string& key, const std::string& code);
// False when a file of the language could not be written.
bool writeLangKeyForCode(KivaUiLanguageEditor& editor, const std::string& key, const std::string& code,
                         const std::string& value);
void applySystemLanguages(KivaUiLanguageEditor& editor);

// Rows and trees.
void setLanguageRuntime(KivaUiLanguageEditor& editor, KivaUiRuntime* runtime);
std::vector<std::string> splitKeySegments(const std::string& key);
std::string joinKeySegments(const std::vector<std::string>& segments, std::size_t n);
std::string hintKeyFor(const std::string& key);
std::string controlKeyForHint(const std::string& key, const std::set<std::string>& keys);
bool hasCounterpartKey(const KivaUiSystemLangRow& row);
void buildSystemRows(KivaUiLanguageEditor& editor);
void buildInterfaceRows(KivaUiLanguageEditor& editor);
// The profile was read again: the interface rows are built from it anew,
// and an open cell dialog follows its row, or closes when the row is gone.
void followReloadedProfile(KivaUiLanguageEditor& editor);
void refilterRows(KivaUiLanguageEditor& editor);
std::string interfaceRowTranslation(const KivaUiLanguageEditor& editor, int row, const std::string& code);
void setInterfaceRowTranslation(KivaUiLanguageEditor& editor, int row, const std::string& code,
                                const std::string& text);
std::vector<int> visibleTreeNodes(const KivaUiLanguageEditor& editor);
std::size_t visibleRowCount(const KivaUiLanguageEditor& editor);
std::vector<int> visibleRowIndices(const KivaUiLanguageEditor& editor);

// Screens.
void openLanguageEditor(KivaUiLanguageEditor& editor, KivaUiLangMode mode);
void setHoverHints(KivaUiLanguageEditor& editor, bool on);
void closeLanguageEditor(KivaUiLanguageEditor& editor);
bool languageEditorIsOpen(const KivaUiLanguageEditor& editor);
KivaUiLangColumns layoutLanguageColumns(KivaUiLanguageEditor& editor, const sf::FloatRect& table, const sf::Font* font);
float treePanelWidth(const KivaUiLanguageEditor& editor, const sf::Font* font);
struct KivaUiLangFilterRow {
    sf::FloatRect filter;
    sf::FloatRect clear;
    sf::FloatRect toggle;
};
// The language picker that opens either editor: a tick box per language, OK and Cancel.
struct KivaUiLangPickerLayout {
    sf::FloatRect panel, ok, cancel;
    std::vector<sf::FloatRect> boxes;
};
KivaUiLangPickerLayout layoutLanguagePicker(const sf::FloatRect& screen, std::size_t languages);
KivaUiLangFilterRow layoutFilterRow(const sf::FloatRect& panel, const sf::Font* font);
void drawLanguageEditorButton(sf::RenderTarget& target, const sf::FloatRect& rect, std::string_view text,
                              sf::Color fill, bool centred, const sf::Font* font, const KivaDrawTextFn& drawText);
void drawLanguageEditors(KivaUiLanguageEditor& editor, sf::RenderTarget& target, const sf::FloatRect& screen,
                         const KivaDrawTextFn& drawText, const sf::Font* font, sf::Vector2f pointer);
bool handleLanguageEditorEvent(KivaUiLanguageEditor& editor, const KivaInputEvent& event, float mouseX, float mouseY,
                               const sf::FloatRect& screen, const sf::Font* font);

// Translation dialog.
struct KivaUiLangCellDialogLayout {
    sf::FloatRect box;
    sf::FloatRect save;
    sf::FloatRect clear;
    sf::FloatRect cancel;
    float fieldWidth = 0.f;
    float fieldHeight = 0.f;
    float pitch = 0.f;
};
KivaUiLangCellDialogLayout layoutCellDialog(const sf::FloatRect& screen, std::size_t fields, bool multiline);
sf::FloatRect cellFieldRect(const KivaUiLangCellDialogLayout& layout, std::size_t index);
void openInterfaceCellEditor(KivaUiLanguageEditor& editor, int row);
void openSystemCellEditor(KivaUiLanguageEditor& editor, int row, bool counterpart);
// The open dialog holds a text its cell does not store.
bool cellEditChanged(KivaUiLanguageEditor& editor);
// False when a language file could not be written: the dialog stays open.
bool commitCellEdit(KivaUiLanguageEditor& editor);
void endCellEdit(KivaUiLanguageEditor& editor);
void drawCellDialog(KivaUiLanguageEditor& editor, sf::RenderTarget& target, const sf::FloatRect& screen,
                    const KivaDrawTextFn& drawText, const sf::Font* font);
void handleCellDialogEvent(KivaUiLanguageEditor& editor, const KivaInputEvent& event, float mouseX, float mouseY,
                           const sf::FloatRect& screen, const sf::Font* font);
