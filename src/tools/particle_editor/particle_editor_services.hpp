#pragma once
// The particle editor: a full-screen tool that edits the `.particle` presets
// with a live preview of a caster and a target on the map. The application
// owns one state for the whole run and feeds it events, ticks and draws.

#include "render/combat_effects.hpp"
#include "render/particle_preset.hpp"
#include "render/particle_system.hpp"
#include "widgets/color_picker.hpp"
#include "widgets/draw_text_fn.hpp"
#include "widgets/list_box.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/text_field.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sf {
class Font;
class RenderTarget;
class RenderWindow;
}  // namespace sf
struct KivaInputEvent;
struct KivaMap;
struct KivaTextureStore;
struct KivaLocalWalkState;
struct KivaCamera;
struct KivaFigureFrameRect;
struct KivaWorldSnapshot;
struct KivaMotionTable;
struct KivaLayerCaches;
struct KivaAmbienceState;
struct KivaCastEffects;

// Which colour of a group a swatch or the colour picker edits.
enum class KivaParticleColourKind { none, colour, warm };

// One clickable or hoverable part of the property panel.
struct KivaParticleEditorHitRow {
    int editId = 0;
    KivaParticleColourKind colorKind = KivaParticleColourKind::none;
    int group = -1;
    bool toggleEnabled = false;
    bool toggleArchived = false;
    bool selectGroup = false;
    bool dropdown = false;
    int dropdownId = 0;
    bool hint = false;
    int hintId = 0;
    bool addGroup = false;
    bool removeGroup = false;
    bool atlasCell = false;
    int atlasColumn = 0;
    int atlasRow = 0;
    sf::FloatRect rect;
};

struct KivaParticleEditorState {
    int drag = 0;                                                      // 0 nothing, 1 the caster, 2 the target
    float casterX = 0.f, casterY = 0.f, targetX = 0.f, targetY = 0.f;  // cell units, figures on cell centres
    int previewFigure = 2;                                             // the caster's facing 0..7
    int previewSheet = 1;                                              // the caster's race 0..5
    int previewScale = 2;                                              // the target's race 0..5
    bool casterSitting = false, targetSitting = false;
    bool placedFromPlayer = false;
    bool open = false;
    std::filesystem::path root;
    std::function<void()> onLeave;
    bool leaveClosesClient = false;  // the pending leave came from closing the window

    // Written by the application before every draw; null until then.
    const KivaMap* map = nullptr;
    KivaTextureStore* textures = nullptr;
    const KivaLocalWalkState* walk = nullptr;
    KivaCamera* camera = nullptr;
    const KivaFigureFrameRect* figureFrames = nullptr;
    const KivaWorldSnapshot* world = nullptr;
    const KivaMotionTable* motion = nullptr;
    const KivaFigureFrameRect* monsterFrames = nullptr;
    KivaLayerCaches* layerCaches = nullptr;
    KivaAmbienceState* ambience = nullptr;
    float clockSeconds = 0.f;

    std::unique_ptr<sf::RenderTexture> canvas;
    KivaParticlePreset edited = makeDefaultSpellCastPreset();
    KivaParticlePreset saved = makeDefaultSpellCastPreset();
    // The preview's renderers and their emitter (the edited preset's copy).
    KivaCombatEffects effects;
    std::vector<std::string> presetNames;
    std::vector<bool> presetArchived;
    int selectedPreset = -1;  // none until the list is read
    int selectedGroup = 0;
    std::string fileName = "spell_cast";
    bool isNew = false;
    bool modified = false;
    bool mapOn = true;
    int background = 0;
    bool playing = false;
    float elapsed = 0.f;
    KivaEmissionCredit emission;
    KivaParticleList particles;
    std::string status;
    int modal = 0;  // 0 none, 1 unsaved changes, 2 Save As
    std::string saveAsName;
    std::string saveAsRefusal;     // why the last Save in the dialog wrote nothing
    bool saveAsLeaves = false;     // the dialog answers the leave's question: its save goes on with the leave
    std::string shownCharRefusal;  // the status line's word on a refused character, until it goes
    bool helpOpen = false;
    int hoveredField = 0;
    float pointerX = 0.f, pointerY = 0.f;
    // 1 blend, 2 burst mode, 3 emit, 4 combat_from, 5 combat_to, 6 caster
    // race, 7 target race, 8 caster pose, 9 target pose.
    std::array<KivaListBox, 9> lists{};
    int openDropdown = 0;
    KivaCombatEffects* combatEffects = nullptr;
    KivaCastEffects* castEffects = nullptr;
    int editField = 0;  // 0 none, 1 the Save As name, else a value's edit id
    sf::FloatRect editRect;
    int editGroup = -1;
    KivaTextField editText;
    sf::Clock caretClock;
    std::vector<KivaParticleEditorHitRow> hitRows;
    KivaColorPicker colorPicker;
    KivaParticleColourKind pickerTarget = KivaParticleColourKind::none;
    int pickerGroup = -1;
    std::unique_ptr<sf::Texture> atlasTexture;
    std::string atlasFor;
    bool atlasTried = false;
    bool atlasFailed = false;
    KivaScrollRange listScroll, panelScroll, helpScroll;
};

// The longest preset name Save As takes, in characters (all ASCII).
inline constexpr std::size_t kMaxPresetNameLength = 64;

// The preset list, the preview and the property panel start below the
// toolbar (0..40) and the status line under it.
inline constexpr float kParticleEditorColumnsTop = 60.f;

// Where a dialog's box, name field and buttons lie; an unused part is empty.
struct KivaParticleEditorDialogLayout {
    sf::FloatRect box, title, field, save, discard, cancel;
};
KivaParticleEditorDialogLayout unsavedPromptLayout(sf::Vector2u logicalSize);
KivaParticleEditorDialogLayout saveAsDialogLayout(sf::Vector2u logicalSize);
KivaParticleEditorDialogLayout helpDialogLayout(sf::Vector2u logicalSize);

struct KivaParticleEditorToolbarLayout {
    sf::FloatRect menu, newPreset, save, discard, saveAs, map, background, play, stop, help;
    sf::FloatRect casterRace, casterPose, targetRace, targetPose;
    float casterLabelX = 0.f, targetLabelX = 0.f;
};

struct KivaParticlePreviewViewport {
    float x = 0.f, y = 0.f;
    float scaleX = 1.f, scaleY = 1.f;
    int playfieldWidth = 0, playfieldHeight = 0;
    int canvasWidth = 0, canvasHeight = 0;
};

struct KivaAtlasPickerLayout {
    sf::FloatRect tileBox, gridArea, grid;
    int columns = 0, rows = 0;
    bool valid = false;
};

// Opening, leaving and the per-frame calls of the application.
void openParticleEditor(KivaParticleEditorState& editor, const std::filesystem::path& root,
                        std::function<void()> onLeave);
void closeParticleEditor(KivaParticleEditorState& editor);
// A fresh state that keeps the game's effect sets handed over at start-up.
void resetParticleEditor(KivaParticleEditorState& editor);
void tickParticleEditorPreview(KivaParticleEditorState& editor, float dt);
void drawParticleEditor(KivaParticleEditorState& editor, sf::RenderWindow& window, const KivaDrawTextFn& drawText,
                        const sf::Font* font);
// The editor's input for one event; true when it used the event.
bool runParticleEditorFrame(KivaParticleEditorState& editor, const KivaInputEvent& event, sf::Vector2u logicalSize,
                            const sf::Font* font);

void listEditorPresets(KivaParticleEditorState& editor);
void loadSelectedEditorPreset(KivaParticleEditorState& editor);
void markEditedPresetModified(KivaParticleEditorState& editor);

// Property panel and field editing.
sf::FloatRect presetPanelRect(sf::Vector2u logicalSize);
float drawPresetPanel(KivaParticleEditorState& editor, const sf::FloatRect& panel, bool collect, bool draw,
                      sf::RenderTarget* target, const KivaDrawTextFn& drawText, const sf::Font* font, float blink);
void drawPresetPanelFrame(KivaParticleEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                          const sf::Font* font, sf::Vector2u logicalSize);
void handlePresetPanelPress(KivaParticleEditorState& editor, float x, float y, sf::Vector2u logicalSize,
                            const sf::Font* font);
void beginFieldEditAt(KivaParticleEditorState& editor, int editId, const sf::FloatRect& rect, float x, float y,
                      const sf::Font* font, int group);
void beginFieldEdit(KivaParticleEditorState& editor, int editId, const std::string& text, const sf::FloatRect& rect,
                    int group);
void commitFieldEdit(KivaParticleEditorState& editor);
void applyFieldText(KivaParticleEditorState& editor, int editId, const std::string& text, int group);
std::string fieldValueText(const KivaParticleEditorState& editor, int editId, int group);
std::string fieldLabelKey(int labelId);
std::string fieldHintKey(int labelId);
bool numericFieldCharFilter(const KivaParticleEditorState& editor, std::uint32_t c);
// The same filter for typing: a refused character says on the status line
// what the field takes.
bool typedFieldCharAccepted(KivaParticleEditorState& editor, std::uint32_t c);
// Takes that line off the status line once any field takes a character
// or Escape ends an edit; any other status stays.
void dropCharRefusal(KivaParticleEditorState& editor);
bool presetNameCharFilter(std::uint32_t c);
bool handleOpenDropdownClick(KivaParticleEditorState& editor, float x, float y);
void applyDropdownChoice(KivaParticleEditorState& editor, int row);
void closeEditorDropdowns(KivaParticleEditorState& editor);
void updateHoveredField(KivaParticleEditorState& editor, float x, float y, sf::Vector2u logicalSize);
float parseFloatOr(const std::string& text, float fallback);
int parsePresetIntOr(const std::string& text, int fallback);
std::string sanitizeGroupIdText(const std::string& text, const std::string& current);

// Groups, colours, atlas picker, hints and help.
void addPresetGroup(KivaParticleEditorState& editor);
void removeSelectedGroup(KivaParticleEditorState& editor);
std::string makeUniqueGroupId(const std::string& id, const std::vector<KivaParticleGroup>& groups, int ownIndex);
bool isGroupIdTakenByOther(const std::vector<KivaParticleGroup>& groups, int ownIndex, const std::string& id);
void openGroupColorPicker(KivaParticleEditorState& editor, KivaParticleColourKind kind, int group,
                          const sf::FloatRect& screen);
void applyColorPickerResult(KivaParticleEditorState& editor);
KivaAtlasPickerLayout computeAtlasPickerLayout(KivaParticleEditorState& editor, const sf::FloatRect& panel, float y);
bool ensureAtlasPickerTexture(KivaParticleEditorState& editor);
void clearAtlasPickerCache(KivaParticleEditorState& editor);
void drawHoveredFieldHint(KivaParticleEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText);
void drawParticleEditorHelp(KivaParticleEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                            const sf::Font* font, sf::Vector2u logicalSize);
bool handleParticleEditorHelpEvent(KivaParticleEditorState& editor, const KivaInputEvent& event,
                                   sf::Vector2u logicalSize);
std::string unescapeHelpText(const std::string& text);

// Preview, figures and flight metrics.
sf::FloatRect previewAreaRect(sf::Vector2u logicalSize);
KivaParticlePreviewViewport computePreviewViewport(const sf::FloatRect& area);
sf::Vector2f previewPointToWorld(const KivaParticleEditorState& editor, sf::Vector2f point,
                                 const KivaParticlePreviewViewport& viewport);
void startParticleEditorPreview(KivaParticleEditorState& editor);
void stopParticleEditorPreview(KivaParticleEditorState& editor);
void updateFlightMetricsStatus(KivaParticleEditorState& editor);
// Where the caster's effect starts, in world pixels.
sf::Vector2f previewCasterPoint(const KivaParticleEditorState& editor);
void placePreviewFromPlayer(KivaParticleEditorState& editor);
void centerPreviewCameraOnCaster(KivaParticleEditorState& editor);
void updateCasterFacing(KivaParticleEditorState& editor);
void pickPreviewFigure(KivaParticleEditorState& editor, sf::Vector2f point, sf::Vector2u logicalSize);
void dragPreviewFigure(KivaParticleEditorState& editor, sf::Vector2f point, sf::Vector2u logicalSize);
bool handlePreviewControlClick(KivaParticleEditorState& editor, sf::Vector2f point,
                               const KivaParticleEditorToolbarLayout& layout, sf::Vector2u logicalSize);
void drawPreviewControls(KivaParticleEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                         const sf::Font* font, const KivaParticleEditorToolbarLayout& layout);
void drawOpenPreviewDropdowns(KivaParticleEditorState& editor, sf::RenderTarget& target,
                              const KivaDrawTextFn& drawText);
void drawParticleEditorPreview(KivaParticleEditorState& editor, sf::RenderWindow& window, sf::Vector2u logicalSize);
std::string previewRaceName(int race);
std::string previewPoseName(bool sitting);
// Fills `outer` but for what lies well inside `hole`, which the caller covers
// opaquely after; a rectangle's one-pixel outline outside it, without its fill.
void fillAroundHole(sf::RenderTarget& target, const sf::FloatRect& outer, const sf::FloatRect& hole, sf::Color colour);
void drawRectOutline(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color colour);

// Screen, toolbar, saving and dialogs.
KivaParticleEditorToolbarLayout computeEditorToolbarLayout(float width, const sf::Font* font, bool mapOn);
// Menu, Escape and closing the client's window: leaves at once, or asks
// first when there are changes; `closeClient` also ends the client once left.
void requestLeaveParticleEditor(KivaParticleEditorState& editor, bool closeClient = false);
bool handleToolbarClick(KivaParticleEditorState& editor, sf::Vector2f point,
                        const KivaParticleEditorToolbarLayout& layout, sf::Vector2u logicalSize);
void drawParticleEditorButton(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& rect,
                              std::string_view label, sf::Color fill);
bool saveEditedPreset(KivaParticleEditorState& editor);
bool saveEditedPresetAs(KivaParticleEditorState& editor, const std::string& name);
void openPresetSaveAsDialog(KivaParticleEditorState& editor, sf::Vector2u logicalSize);
bool handleSaveAsDialogEvent(KivaParticleEditorState& editor, const KivaInputEvent& event, sf::Vector2u logicalSize,
                             const sf::Font* font);
void handleUnsavedPromptPress(KivaParticleEditorState& editor, sf::Vector2f point, sf::Vector2u logicalSize);
