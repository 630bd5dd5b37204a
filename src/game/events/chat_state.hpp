#pragma once
// The chat controller as the rest of the client asks it.

#include <filesystem>
#include <functional>
#include <string>

namespace tavri::platform {
struct KivaInputEvent;
}

// Minimal until chat is built: only whether an input line has the keyboard.
struct KivaChatState {
    bool inputActive = false;
};

bool isChatInputActive(const KivaChatState& chat);
// The chat macro of F1..F12 sent through `send`; true when the key had one.
bool sendChatMacroForFKey(const tavri::platform::KivaInputEvent& key, const std::filesystem::path& dataRoot,
                          const std::function<void(const std::string&)>& send);
