#pragma once
// The twelve chat macros of F1..F12: Shift+F-key stores the composer's
// text, the F-key alone puts it back (a text ending in '~' is sent at
// once). They live in client_settings.cfg as chat_macro_f1..f12.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

struct KivaGame;
struct KivaInputEvent;

// Ignores slots outside 0..11.
void setChatMacroText(KivaGame& game, int slot, std::string text);
bool chatMacroAutoSends(const KivaGame& game, int slot);
std::string chatMacroSendText(const KivaGame& game, int slot);
// 0..11 for F1..F12, -1 for any other key.
int chatMacroSlotOfKey(int key);
// False when the file could not be written (an unreadable file is kept).
bool saveChatMacros(const KivaGame& game, const std::filesystem::path& root);
// What the save and the load do with the settings file's text: the macros
// read out of it, and the text with the macros' block written anew.
void readChatMacros(KivaGame& game, std::string_view text);
std::string chatMacrosFileText(const KivaGame& game, std::string_view old);
bool handleChatMacroKey(KivaGame& game, const KivaInputEvent& key, const std::filesystem::path& root,
                        const std::function<bool(const std::string&)>& sendLine);
// The F-key chat macros' key consumer row: a macro line goes out as a quick
// chat line.
void addChatMacroKeyRow(KivaGame& game, const std::filesystem::path& root);
