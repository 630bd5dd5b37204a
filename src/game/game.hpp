#pragma once
// The game record: every piece of game-feature state, owned by the
// application object and handed by reference to the features, their
// installers and the seams that will need it. A test makes a fresh one.

#include "game/core/app_links.hpp"
#include "game/core/command_state.hpp"
#include "game/core/feature_links.hpp"
#include "game/core/game_registries.hpp"
#include "game/core/playfield_grid.hpp"
#include "game/core/provider_sources.hpp"
#include "game/core/target_state.hpp"
#include "game/chat/chat_state.hpp"
#include "render/magic_eye.hpp"
#include "game/admin/admin_context.hpp"
#include "game/features/autoloot_rules.hpp"
#include "game/features/forge_state.hpp"
#include "game/features/friends_state.hpp"
#include "game/features/npc_talk_state.hpp"
#include "game/features/perk_catalog.hpp"
#include "game/features/stat_allocation.hpp"
#include "game/features/team_state.hpp"
#include "game/features/trade_state.hpp"
#include "game/items/item_view_state.hpp"
#include "game/macros/auto_action_state.hpp"
#include "game/macros/macro_services.hpp"
#include "game/spells/buff_panel_input.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/spells/hud_anchoring.hpp"
#include "game/spells/spell_hud_runtime.hpp"
#include "game/spells/spell_services.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct KivaStatusFeed;
struct KivaWorldView;

inline constexpr int kChatMacroKeys = 12;  // F1..F12

struct KivaGame {
    // Features: trade, friends, forge, team and autoloot, the dialogue with
    // a non-player character, the pending stat allocation, the admin tools.
    KivaTradeState trade;
    KivaFriendsState friends;
    KivaForgeState forge;
    KivaTeamState team;
    KivaAutolootTable autoloot;
    KivaNpcTalkState npcTalk;
    KivaStatAllocation statAllocation;
    KivaPerkCatalogStore perks;  // read on first use
    KivaAdminContext admin;
    KivaItemViewState itemViews;

    // Events and chat.
    KivaChatState chat;
    std::array<std::string, kChatMacroKeys> chatMacros;
    KivaMagicEyeView magicEye;

    // Spells, buffs and the control bindings.
    KivaKnownSpellList knownSpells;
    KivaSpellCatalog spellCatalog;
    KivaSpellHud spellPanels;  // panels, float icons and spellbook hotkeys
    KivaHudAnchorState hudAnchors;
    KivaSpellHudRuntime spellHud;
    std::string repeatSpellWords;  // the last words cast, for the repeat-spell gesture
    KivaBuffPanelOptions buffOptions;
    KivaBuffPanelState buffState;
    std::vector<KivaBuffEntry> buffs;
    KivaControlBindings controls;

    // Macros and auto actions.
    KivaMacroEditorState macros = initMacroEditorState();
    std::string playedStepTableKey;  // the steps table that marks the step being played
    KivaAutoActionState autoActions;
    KivaAutoActionContext autoActionContext;

    // The world around the player and the application's text fields, both
    // linked once at start-up, and the frame's copies of item values the
    // zone drawers point into.
    const KivaWorldView* world = nullptr;
    KivaGameTextFieldLinks textFields;
    KivaGameDrawCopies drawCopies;
    KivaPendingEditSelection pendingEdit;  // the one home of the arrow-key edit mode
    KivaTargetState targets;
    KivaPlayfieldGrid playfieldGrid;

    // Where the handlers' notices go; null drops them.
    KivaStatusFeed* noticeFeed = nullptr;
    // What the game reaches in the application object, and the commands'
    // own state.
    KivaGameAppLinks appLinks;
    KivaGameCommandState commandState;
    // The rows each feature registered: commands, event codes, slash
    // commands and control actions.
    KivaGameRegistries registries;
    // The calls one feature makes into another.
    KivaGameFeatureLinks links;
};
