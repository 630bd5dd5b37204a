#pragma once
// Automatic fishing and mining: the start and stop commands, the option
// changes, the AU request bodies and server event 51.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct KivaGame;
struct KivaAutoActionState;
class KivaGameSession;

std::int32_t expandCrystalColors(std::int32_t colors);
void clampAutoActionOptions(KivaAutoActionState& state);
// Only the six request forms the server knows pass.
bool isAutoActionBody(std::string_view body);
// False when nothing was sent; a sent body is offered to the recorder.
bool sendAutoAction(KivaGame& game, KivaGameSession* session, std::string_view body);
void toggleAutoFishing(KivaGame& game, KivaGameSession* session, int withFilter);
void toggleAutoMining(KivaGame& game, KivaGameSession* session, int withFilter);
void startAutoFishing(KivaGame& game, KivaGameSession* session);
void startAutoMining(KivaGame& game, KivaGameSession* session);
void setFishOption(KivaGame& game, int fishKind, int option);
// "metal", "color" or "size" with its index.
void changeMineOption(KivaGame& game, KivaGameSession* session, std::string_view name, int index);
void resetAutoActionState(KivaAutoActionState& state);
// "Client.AutoFish" and "Client.AutoMine": "1" while the server reports the
// mode running, else "0"; nothing for other names.
std::optional<std::string> autoActionValue(const KivaAutoActionState& state, std::string_view name);
void loadAutoActionItemIds(KivaGame& game, const std::filesystem::path& systemSettingsFile);
