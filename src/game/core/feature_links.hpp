#pragma once
// The calls that go up the game folders' ranks: a lower folder calls a
// feature above it. Each link is filled by the installer of the feature that
// answers it; an empty link does nothing. Calls down are plain calls.

#include "game/core/hotkey_conflict.hpp"
#include "game/core/macro_step.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct KivaGame;

// The administrator's actions on a speaker of the chat's menu.
enum class KivaSpeakerAdminAction { silence, ban, clone, tekra };

struct KivaGameFeatureLinks {
    // The macro recorder keeps the step while a macro is being recorded. The
    // tools and the forge (features), items and spells record their steps, and the
    // recorder sits above them with the macros.
    std::function<void(KivaGame&, const KivaMacroStep&)> recordMacroStep;
    // The own trade showcase is read anew (VS), on the background sender
    // where there is one. An item's use or move (items) refreshes it, and the
    // trade sits above the items with the features.
    std::function<void(KivaGame&)> refreshOwnShowcase;
    // The clashes the controls table's capture prompt lists for a combination
    // in the cell (binding key, column): the search spans the spell HUD, and
    // the spells sit above the controls.
    std::function<std::vector<KivaSpellHotkeyConflict>(KivaGame&, std::string_view bindingKey, std::string_view column,
                                                       std::string_view combination)>
        bindingConflicts;
    // The stats are read anew and the stats window's point allocation starts
    // afresh: the admin's setstat (admin) changed them, and the stats window
    // sits above the admin tools with the features.
    std::function<void(KivaGame&)> reloadStats;
    // A fresh bag was shown: items gone from it leave the own showcase and
    // the autoloot rules take its rarities. The bag is read by the items and
    // the forge below, and the trade and the autoloot sit above them with the
    // features. True when the showcase or the rules changed.
    std::function<bool(KivaGame&)> followFreshBag;
    // Whether the bag slot's item is listed on the own showcase, which locks
    // it in its slot: the items ask the trade, which sits above them with the
    // features.
    std::function<bool(KivaGame&, int bagSlot)> bagSlotListed;
    // The chat's speaker menu adds the speaker as a friend: the friends sit
    // above the chat with the features.
    std::function<void(KivaGame&, std::string_view name)> addFriendByName;
    // The administrator's action on the speaker of a chat line (silence and
    // ban with the lines around it as evidence): the admin tools sit above
    // the chat.
    std::function<void(KivaGame&, KivaSpeakerAdminAction action, std::string_view name, std::string_view excerpt,
                       std::string_view line)>
        speakerAdminAction;
    // The administrator's access level, which shows the admin items of the
    // chat's speaker menu, and the radius of lines kept around a pressed
    // line as evidence: both are the admin tools' values.
    std::function<int(KivaGame&)> adminAccessLevel;
    std::function<int(KivaGame&)> adminExcerptRadius;
    // The admin tools keep the evidence excerpt of a right press on a chat
    // line as their chat-history preview.
    std::function<void(KivaGame&, const std::string& excerpt)> keepAdminExcerpt;
};

// The links' calls: each does nothing (false) while its link is empty.
void recordMacroStep(KivaGame& game, const KivaMacroStep& step);
void refreshOwnShowcaseOf(KivaGame& game);
void reloadStatsOf(KivaGame& game);
bool followFreshBagOf(KivaGame& game);
bool isBagSlotListedOf(KivaGame& game, int bagSlot);
void addFriendByNameOf(KivaGame& game, std::string_view name);
void speakerAdminActionOf(KivaGame& game, KivaSpeakerAdminAction action, std::string_view name,
                          std::string_view excerpt, std::string_view line);
int adminAccessLevelOf(KivaGame& game);
int adminExcerptRadiusOf(KivaGame& game);
void keepAdminExcerptOf(KivaGame& game, const std::string& excerpt);
