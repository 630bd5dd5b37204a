#pragma once
// The chat controller: both histories, the per-zone chat views with their
// composers, scroll and selection, and what the rest of the client asks of
// them (is a composer focused, which view is busy with the pointer).

#include "game/chat/chat_history.hpp"
#include "game/chat/chat_line_cache.hpp"
#include "ui/runtime/transient_popups.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/text_field.hpp"
#include "widgets/widget_clock.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KivaGame;

// Where a typed line goes, whatever tab it was typed in.
enum class KivaChatDestination { general, guild, team, privateLine };

// The state of one chat zone, kept under its surface zone key.
struct KivaChatViewState {
    KivaChatTab tab = 0;
    KivaTextField composer = initTextField();
    bool inputFocused = false;
    KivaScrollBar messageScroll;
    float composerRatio = 0.18f;  // share of the zone height, 0.12 .. 0.55
    float composerHeight = 0.f;
    float composerHeightFromRatio = 0.f;
    bool topEdgeDragging = false;
    bool splitterDragging = false;
    float dragStartY = 0.f;
    float dragStartWindowY = 0.f;
    float dragStartWindowHeight = 0.f;
    bool stickToBottom = true;
    std::uint32_t seenRevision = 0;
    bool scrollToBottomRequest = false;
    bool pinned = false;  // a pinned chat window cannot be resized
    bool maximized = false;
    bool savedRectValid = false;
    sf::FloatRect savedRect;
    bool selecting = false;
    std::int32_t selectionStart = 0;  // byte offsets into selectableText
    std::int32_t selectionEnd = 0;
    std::string selectableText;
    KivaPopupMenu contextMenu;
    std::string contextLine;
    std::string contextSpeaker;
    std::string contextExcerpt;
    std::string replyCaption;
    std::int32_t lastClickedLine = -1;
    KivaWidgetClock lastClickClock;
    bool privateNoRecipientPending = false;
    KivaWidgetClock privateNoRecipientClock;
    bool crossTabConfirmPending = false;
    KivaWidgetClock crossTabConfirmClock;
    KivaChatDestination crossTabConfirmKind = KivaChatDestination::general;
    std::vector<std::string> sentLines;
    std::int32_t recallIndex = -1;
    std::string recallDraft;
    // The message lines at the list's full width, and beside its scroll bar.
    KivaChatLineCache fullWidthLines;
    KivaChatLineCache besideBarLines;
};

struct KivaChatState {
    // Oldest first, at most kChatHistoryCap lines each.
    std::deque<KivaChatHistoryEntry> history;
    std::deque<KivaChatHistoryEntry> battleHistory;
    // Bumped by every append and clear; views compare it with what they saw.
    std::uint32_t revision = 0;
    // The serial of the newest entry of either history; each entry has its own.
    std::uint64_t lastSerial = 0;
    // By surface zone key, visited in key order.
    std::map<std::string, KivaChatViewState> views;
    // The sent-line recall, kept across sessions of the same character.
    std::vector<std::string> sharedSentLines;
    std::string sharedSentLinesOwner;
    std::string lastFocusedViewKey;
    std::string account;
    // The logical screen height a maximised chat window fills.
    float screenHeight = 900.f;
    // Whether combat mode tints the tab captions (the controls' flag, linked
    // by the chat's installer); empty: never.
    std::function<bool()> combatMode;
};

// Gets or creates the view of a chat zone; a view without recall lines
// takes the kept ones.
KivaChatViewState& chatViewState(KivaChatState& chat, const std::string& key);
// The stored view, or one shared default view that is never stored.
const KivaChatViewState& lookupChatViewState(const KivaChatState& chat, const std::string& key);
void clearChatViewStates(KivaChatState& chat);
// Unfocuses every view and closes its popups; the composer texts stay.
void resetAllChatComposers(KivaChatState& chat);
bool anyChatComposerFocused(const KivaChatState& chat);
// A focused composer edits with the key: everything that types or moves
// its caret. Up and Down move the caret only between the rows of a
// composer of several; a one-row composer leaves them to the walk (with
// Shift they recall sent lines).
bool chatComposerTakesKey(const KivaChatState& chat, const KivaInputEvent& key);
// A drag, scroll or selection of the view is under way.
bool isChatViewBusy(const KivaChatViewState& view);
// The first view that is busy with the pointer.
std::optional<std::string> activeChatViewKey(const KivaChatState& chat);
void setChatAccount(KivaChatState& chat, std::string_view account);
// Adds the open composer menus and context menus as popups above the windows.
void addChatPopupTransients(KivaGame& game, KivaUiTransientList& list);
// Leaving the game keeps the longest recall list for the character and
// clears the views; another character entering forgets it and starts its own.
void snapshotSharedSentLines(KivaChatState& chat, std::string_view characterName);
void dropForeignSharedSentLines(KivaChatState& chat, std::string_view characterName);
std::vector<std::string> longestSentLines(const KivaChatState& chat);
// Puts '*name*' in front of the first chat view's composer and focuses it.
void addressFirstChatView(KivaChatState& chat, std::string_view name);
