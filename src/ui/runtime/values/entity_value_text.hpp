#pragma once
// The runtime's own texts of bound keys: player statistics, the viewed
// player, and the choice lists of the keys edited by a drop-down.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KivaPlayerStats;
struct KivaViewedPlayerReply;
struct KivaUiWindowDefinition;
struct KivaUiGameDrawContext;

struct KivaEnumChoice {
    int value = 0;
    std::string label;
};

std::string_view normalizeStatKey(std::string_view key);
std::optional<int> parseKeyIndexSuffix(std::string_view key, std::string_view prefix);
bool isPkStatusKey(std::string_view key);

std::optional<std::int64_t> playerStatsValue(const KivaPlayerStats& stats, std::string_view key);
std::optional<std::string> playerStatsText(const KivaPlayerStats& stats, std::string_view key);
std::optional<std::string> viewedPlayerText(const KivaViewedPlayerReply& viewed, std::string_view key);

// The choices of a drop-down over the key (races, the green-fringe modes); none for other keys.
std::vector<KivaEnumChoice> enumOptionsForKey(std::string_view key);
std::vector<KivaEnumChoice> raceEnumOptions();
std::vector<KivaEnumChoice> greenSpillEnumOptions();

std::string sexCaption(std::int64_t sex);
std::string professionCaption(std::int64_t profession);

struct KivaUiEditableOwners;
struct KivaUiWindowTypeTable;

// The values and texts the game registered; none without a runtime and in
// the editor's preview, which shows no game state.
const KivaUiEditableOwners* gameOwnedValues(const KivaUiGameDrawContext& ctx);
// The window-type rows the game registered, on the same terms.
const KivaUiWindowTypeTable* gameWindowTypes(const KivaUiGameDrawContext& ctx);

// Over a draw context: what a zone bound to the key shows in the window.
std::optional<std::string> entityValueText(std::string_view key, const KivaUiWindowDefinition& window,
                                           const KivaUiGameDrawContext& ctx);
std::optional<std::int64_t> entityNumericValue(std::string_view key, const KivaUiWindowDefinition& window,
                                               const KivaUiGameDrawContext& ctx);
std::optional<std::string> specialValueText(std::string_view key, const KivaUiWindowDefinition& window,
                                            const KivaUiGameDrawContext& ctx);
