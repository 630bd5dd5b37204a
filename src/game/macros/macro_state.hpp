#pragma once
// The macro subsystem's one state record: the character's macros, the open
// macro, the recorder, the player, the action gates, the dialogs, and the 21
// links through which it reaches the game.

#include "game/core/macro_step.hpp"
#include "widgets/text_field.hpp"
#include "widgets/widget_clock.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct KivaMacro {
    std::string name;
    std::filesystem::path path;
    int passes = 0;  // 0 and 1 both play once
    bool loop = false;
    bool dropMagic = true;
    std::vector<KivaMacroStep> steps;
};

// The 21 links into the game, in slot order; each may be empty.
struct KivaMacroHost {
    std::function<std::filesystem::path()> rootFolder;
    std::function<std::string()> characterName;
    std::function<void(const std::string&)> notify;
    std::function<KivaMacroRunResult(const KivaMacroStep&)> runStep;
    std::function<bool(std::string_view)> isKnownSpell;
    std::function<int(std::string_view)> spellKind;
    std::function<int(int)> itemKind;
    std::function<bool(std::string_view)> windowExists;
    std::function<bool(int, int)> cellOnMap;
    std::function<int(const KivaMacroStep&)> targetHpPercent;
    std::function<bool(std::string_view)> windowHoldsStepTable;
    std::function<bool(std::string_view)> windowShowsStepTable;
    std::function<void(std::uint64_t)> selectStepRow;
    std::function<bool()> stepTableVisible;
    std::function<std::string()> selectedStepRowKey;
    std::function<std::string()> selectedMacroRowKey;
    std::function<std::string(std::string_view)> windowTitle;
    std::function<void()> leaveGame;
    std::function<void(std::string_view)> closeWindow;
    std::function<void()> refreshUi;
    std::function<void(std::uint64_t, bool)> playingStepChanged;
};

enum class KivaMacroWaitState { ready = 0, timed = 1, autoEvent = 2 };

struct KivaMacroPlayer {
    bool playing = false;
    int stepIndex = 0;
    int repeatsLeft = 0;
    int passesLeft = 1;
    bool loop = false;
    KivaMacroWaitState waitState = KivaMacroWaitState::ready;
    std::uint64_t waitUntil = 0;
    bool awaitFish = false;
    bool awaitStart = false;
    bool magicTargetDropped = false;
};

enum class KivaMacroDialog { none = 0, name = 1, remove = 2, unsaved = 3 };
enum class KivaMacroNameMode { create, rename };
enum class KivaMacroPendingAction { openMacro = 0, closeWindow = 1, leaveGame = 2, deferred = 3 };

struct KivaMacroEditorState {
    KivaMacroHost host;
    std::vector<KivaMacro> macros;
    int openIndex = -1;
    bool changed = false;
    bool recording = false;
    int insertPosition = 0;
    std::uint64_t lastStepId = 0;
    std::uint64_t lastStepTime = 0;
    std::uint64_t pendingStepId = 0;
    std::uint64_t pendingStepTime = 0;
    std::uint64_t fingerprint = 0;
    bool replaceMode = false;
    std::uint64_t replaceStepId = 0;
    bool backupHeld = false;
    KivaMacroStep backupStep;
    KivaMacroPlayer player;
    std::uint64_t nextStepId = 1;
    std::uint64_t nextCastTime = 0;
    std::uint64_t nextFishTime = 0;
    std::uint64_t nextHeavyTime = 0;
    std::string lastCharacterName;
    std::filesystem::path lastRootFolder;
    int userActionDepth = 0;
    bool deathStopMark = false;
    // Dialogs.
    std::string closingWindowName;
    bool leaveBypassOnce = false;
    KivaMacroDialog dialog = KivaMacroDialog::none;
    KivaMacroNameMode nameDialogMode = KivaMacroNameMode::create;
    KivaMacroPendingAction pendingAction = KivaMacroPendingAction::openMacro;
    std::string pendingMacroName;
    std::string pendingWindowName;
    std::function<void()> deferredAction;
    std::string deleteName;
    std::string dialogError;
    KivaTextField nameField;
    KivaWidgetClock caretClock;
    std::string confirmCaption;
    std::string cancelCaption;
    std::string thirdCaption;
    // Wall-clock milliseconds; tests set their own source. Empty: nowMs.
    std::function<std::uint64_t()> clock;
};

KivaMacroEditorState initMacroEditorState();
std::uint64_t macroNow(const KivaMacroEditorState& state);
// Shows a text through the host's notify when both are there.
void macroNotice(const KivaMacroEditorState& state, const std::string& text);
void macroRefreshUi(const KivaMacroEditorState& state);

// The links, all at once, replacing the previous ones.
void installMacroHost(KivaMacroEditorState& state, KivaMacroHost host);
// Once per frame: follow the character, run the player, tell the interface.
void tickMacroPlayer(KivaMacroEditorState& state);
void refreshMacroContext(KivaMacroEditorState& state);
std::uint64_t macroStateFingerprint(const KivaMacroEditorState& state);

KivaMacro* currentMacro(KivaMacroEditorState& state);
const KivaMacro* currentMacro(const KivaMacroEditorState& state);
// The macro the delete and rename commands act on.
std::string targetMacroName(const KivaMacroEditorState& state);
bool selectedStepId(const KivaMacroEditorState& state, std::uint64_t& id);
int selectedStepIndex(const KivaMacroEditorState& state, const KivaMacro& macro);
KivaMacroStep* selectedMacroStep(KivaMacroEditorState& state);
const KivaMacroStep* selectedMacroStep(const KivaMacroEditorState& state);
