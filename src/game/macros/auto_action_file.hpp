#pragma once
// The per-character options file of automatic fishing and mining, and the
// four hotkeys: matching a key press, capturing a new combination and their
// entries in the controls' registry of hotkeys.

#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct KivaGame;
struct KivaInputEvent;
class KivaGameSession;
namespace sf {
class RenderTarget;
}

std::filesystem::path autoActionPath(const std::filesystem::path& root, std::string_view characterName);
// False when the file cannot be read; one there but not read is kept: it is
// never written over.
bool readAutoActionFile(KivaGame& game, const std::filesystem::path& root, const std::string& characterName);
// False when the file cannot be written or is kept.
bool writeAutoActionFile(KivaGame& game, const std::filesystem::path& root, const std::string& characterName);
// As above, telling the player on screen: once of a file kept, and of
// every failed write.
void loadAutoActionFile(KivaGame& game, const std::filesystem::path& root, const std::string& characterName);
void saveAutoActionFile(KivaGame& game, const std::filesystem::path& root, const std::string& characterName);
void setAutoActionHotkey(KivaGame& game, int slot, const std::string& combination);
std::optional<std::string> autoActionHotkeyText(const KivaGame& game, int slot);
bool handleAutoActionHotkey(KivaGame& game, const KivaInputEvent& key, KivaGameSession* session,
                            const std::filesystem::path& root, const std::string& characterName);
void beginAutoActionHotkeyCapture(KivaGame& game, int slot);
bool applyAutoActionHotkeyCapture(KivaGame& game, const KivaInputEvent& event);
bool isAutoActionPromptOpen(const KivaGame& game);
void closeAutoActionHotkeyCapture(KivaGame& game);
void drawAutoActionHotkeyPrompt(KivaGame& game, sf::RenderTarget& target, const sf::FloatRect& area,
                                const KivaDrawTextFn& drawText);
void registerAutoActionHotkeys(KivaGame& game);
void clearAutoActionHotkeyByAction(KivaGame& game, std::string_view actionId);
void setAutoActionCaptureHook(KivaGame& game, std::function<void(std::string_view)> hook);
