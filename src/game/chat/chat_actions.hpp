#pragma once
// The chat's control actions: chat_expand and chat_clear act on the chat
// views of every open surface.

struct KivaGame;
struct KivaUiRuntime;

void registerChatControlActions(KivaGame& game, KivaUiRuntime& runtime);
