#pragma once
// Calls from one feature into another. Each link is filled by the installer
// of the feature that answers it, so no feature includes another; an empty
// link does nothing.

#include "game/core/hotkey_conflict.hpp"
#include "game/core/macro_step.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KivaGame;
class KivaGameSession;
struct KivaInputEvent;
struct KivaMagicEyeContext;
struct KivaModalPrompt;
struct KivaUiTransientEntry;
struct KivaUiZoneDefinition;
namespace sf {
class RenderTarget;
}

struct KivaGameFeatureLinks {
    // The macro recorder keeps the step while a macro is being recorded.
    std::function<void(KivaGame&, const KivaMacroStep&)> recordMacroStep;
    // The own trade showcase is read anew (VS); false when it was not read.
    std::function<bool(KivaGame&)> refreshOwnShowcase;
    // The macro player's "Macro." toggles the interface reads.
    std::function<bool(const KivaGame&, std::string_view)> macroFlag;
    // The floating spell icons are being arranged.
    std::function<bool(const KivaGame&)> spellFloatEditMode;
    // The texture smoothing options changed: the interface editor's own
    // textures follow them.
    std::function<void()> textureSmoothingChanged;
    // The ground view opens on a map cell; false when it did not.
    std::function<bool(KivaGame&, int, int)> openGroundAt;
    // The add-friend window is filled with its name candidates.
    std::function<void(KivaGame&)> prepareFriendsAdd;
    // Spell words said in the area chat with the session, target and
    // magic-eye context of a spell cast, which casts the spell.
    std::function<void(KivaGameSession*, std::string_view, std::int32_t, const KivaMagicEyeContext*)>
        sayWordsInAreaChat;
    // A spell cast by its words: the macro step, the repeat-spell memory and
    // the area chat.
    std::function<void(KivaGame&, std::string_view)> castSpellByWords;
    // A line in a chat tab of the history.
    std::function<void(KivaGame&, int tab, std::string_view text)> addChatLine;
    // Says a text in the area chat with the current target; false when it
    // failed (no answer or refused). With `followTeleport` a destination the
    // reply names moves the player.
    std::function<bool(KivaGame&, std::string_view text, bool followTeleport)> sayAreaChat;
    // The macro module's and the admin tools' texts bound to zones; nothing
    // for a key they do not hold.
    std::function<std::optional<std::string>(const KivaGame&, std::string_view)> macroText;
    std::function<std::optional<std::string>(const KivaGame&, std::string_view)> adminText;
    // The distinct names of the players who spoke in the chat lately.
    std::function<std::vector<std::string>(const KivaGame&)> recentChatNames;
    // An F-key chat macro (slot 0..11 for F1..F12) takes a text; saving writes them all.
    std::function<void(KivaGame&, int slot, std::string text)> setChatMacroText;
    std::function<void(KivaGame&, const std::filesystem::path& root)> saveChatMacros;
    // The controls: whether a combination text names a key press, their
    // registry of hotkeys other features own, and the capture prompt's input
    // and drawing.
    std::function<bool(std::string_view combination, const KivaInputEvent&)> keyComboMatches;
    std::function<void(std::string_view actionId, std::string_view caption, std::string_view combination)>
        registerExternalHotkey;
    std::function<void(std::string_view combination, std::string_view exceptActionId)> clearExternalHotkeyConflicts;
    std::function<void(std::function<void(std::string_view actionId)>)> addExternalHotkeyListener;
    std::function<void(KivaModalPrompt&, const KivaInputEvent&)> formatKeyCombo;
    std::function<void(const KivaModalPrompt&, sf::RenderTarget&, const sf::FloatRect& area, const KivaDrawTextFn&)>
        showAssignHotkeyModal;
    // The clashes the auto actions' capture prompt lists for a combination,
    // leaving out the binding ownerKey names.
    std::function<std::vector<KivaSpellHotkeyConflict>(std::string_view combination, std::string_view ownerKey)>
        autoActionHotkeyConflicts;
    // The auto actions' popups (hotkey prompt, fish option list) for the
    // logical screen's width and height.
    std::function<void(KivaGame&, std::vector<KivaUiTransientEntry>&, float, float)> autoActionPopups;
    // The spell HUD's popups for the view's width and height.
    std::function<void(KivaGame&, std::vector<KivaUiTransientEntry>&, float, float)> spellHudPopups;
    // The words a spell slot zone casts and shows: its catalog spell's, else its own.
    std::function<std::string(const KivaGame&, const KivaUiZoneDefinition&)> spellSlotWords;
    // KS: the known spells are asked of the server anew; false when the list
    // did not come.
    std::function<bool(KivaGame&, KivaGameSession&)> requestKnownSpells;
    // The macro recorder tells the player that the action just done cannot
    // be recorded (only while recording).
    std::function<void(const KivaGame&)> reportUnrecordableAction;
};

// The links' calls: each does nothing (false) while its link is empty.
void recordMacroStep(KivaGame& game, const KivaMacroStep& step);
bool refreshOwnShowcaseOf(KivaGame& game);
bool macroFlagOf(const KivaGame& game, std::string_view key);
bool spellFloatEditModeOf(const KivaGame& game);
void textureSmoothingChangedOf(KivaGame& game);
bool openGroundViewAt(KivaGame& game, int x, int y);
void prepareFriendsAddOf(KivaGame& game);
void addChatLineOf(KivaGame& game, int tab, std::string_view text);
// False while the link is empty.
bool sayAreaChatOf(KivaGame& game, std::string_view text, bool followTeleport);
std::vector<std::string> recentChatNamesOf(const KivaGame& game);
void setChatMacroTextOf(KivaGame& game, int slot, std::string text);
void saveChatMacrosOf(KivaGame& game, const std::filesystem::path& root);
// Asks over the connected session; false offline.
bool requestKnownSpellsOf(KivaGame& game);
void reportUnrecordableActionOf(const KivaGame& game);
