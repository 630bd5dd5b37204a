#pragma once
// The runtime's own texts of bound keys: player statistics, the viewed
// player, the set-stat captions of the admin window, and the choice lists of
// the keys edited by a drop-down.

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

std::string setstatPosCaption(int position);
std::string enumValueCaption(std::string_view key, int value, int position);
std::vector<KivaEnumChoice> enumOptionsForKey(std::string_view key, int position);
std::vector<KivaEnumChoice> setstatPosOptions();
std::vector<KivaEnumChoice> setstatValueOptions(int position);
std::vector<KivaEnumChoice> raceEnumOptions();
std::vector<KivaEnumChoice> greenSpillEnumOptions();

std::string sexCaption(std::int64_t sex);
std::string professionCaption(std::int64_t profession);

// Over a draw context: what a zone bound to the key shows in the window.
std::optional<std::string> entityValueText(std::string_view key, const KivaUiWindowDefinition& window,
                                           const KivaUiGameDrawContext& ctx);
std::optional<std::int64_t> entityNumericValue(std::string_view key, const KivaUiWindowDefinition& window,
                                               const KivaUiGameDrawContext& ctx);
std::optional<std::string> specialValueText(std::string_view key, const KivaUiWindowDefinition& window,
                                            const KivaUiGameDrawContext& ctx);
