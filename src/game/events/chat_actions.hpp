#pragma once
// The chat's control actions: chat_expand and chat_clear act on the chat
// views of every open surface.

#include <string_view>

struct KivaGame;
struct KivaUiOpenSurface;
struct KivaUiRuntime;

void applyChatAction(KivaGame& game, const KivaUiOpenSurface& surface, std::string_view action);
void registerChatControlActions(KivaGame& game, KivaUiRuntime& runtime);
