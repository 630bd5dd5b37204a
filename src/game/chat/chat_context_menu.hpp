#pragma once
// The context menu of a chat zone's message list: select all, copy, reply
// to the speaker, add the speaker as a friend and, for administrators, the
// punishment and admin actions on the speaker.

#include "game/chat/chat_state.hpp"

#include <string>
#include <string_view>

struct KivaGame;

// The administrator's menu settings of the moment.
struct KivaChatAdminMenu {
    int accessLevel = 0;
    bool show[4] = {false, false, false, false};     // silence, ban, clone, tekra
    bool submenu[4] = {false, false, false, false};  // placed in the "Admin" submenu
};

KivaChatAdminMenu currentChatAdminMenu(int accessLevel);
void openChatContextMenu(KivaChatViewState& view, float x, float y, float boundsWidth, float boundsHeight,
                         const KivaChatAdminMenu& admin);
// The friend and admin items reach their features through the game's
// links; without a game (null) they do nothing.
void runChatContextAction(KivaGame* game, KivaChatViewState& view, int id);
void replyToChatLine(KivaChatViewState& view, std::string_view line);
// Puts '*name*' in front of the composer unless it already starts so.
void setChatReplyTarget(KivaChatViewState& view, std::string_view name);
std::string chatReplyCaption(std::string_view name);
std::string chatReplyPlaceholder();
