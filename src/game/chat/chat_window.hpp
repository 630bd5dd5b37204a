#pragma once
// A chat zone on screen: its drawing and its input. Every event and every
// frame lays the zone out afresh; only the view state persists.

#include "game/chat/chat_composer.hpp"
#include "game/chat/chat_context_menu.hpp"
#include "game/chat/chat_layout.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <optional>
#include <string>

struct KivaGame;

// The open window around a chat zone: its rectangle (written by resize
// and maximise), the screen height and where a maximised chat begins.
struct KivaChatWindowHolder {
    sf::FloatRect* rect = nullptr;
    float screenHeight = 0.f;
    float topLimit = 0.f;
};

// What the caller hands to every event of a chat zone.
struct KivaChatInputEnv {
    bool keyboardEnabled = true;
    const KivaUiFontSet* fonts = nullptr;
    sf::RenderWindow* window = nullptr;
    KivaChatTrySend trySend;
    KivaChatWindowHolder* holder = nullptr;
    bool* consumed = nullptr;
    KivaStatusFeed* status = nullptr;
    // The game whose links the speaker menu's friend and admin items reach; null: none.
    KivaGame* game = nullptr;
};

void fillChatRect(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color colour);
void drawChatIconButtonBox(sf::RenderTarget& target, const sf::FloatRect& rect, bool on);
void drawChatMaximiseArrow(sf::RenderTarget& target, const sf::FloatRect& rect, bool maximized);
void drawChatWindow(KivaChatState& chat, const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                    const std::string& zoneKey, sf::RenderTarget& target, const KivaUiFontSet* fonts,
                    const KivaDrawTextFn& drawText);

bool handleChatInput(KivaChatState& chat, const KivaInputEvent& event, const KivaUiZoneDefinition& zone,
                     const KivaUiWindowDefinition& window, const sf::FloatRect& rect, const std::string& zoneKey,
                     const KivaChatInputEnv& env);
bool handleChatContextMenuEvent(KivaGame* game, KivaChatViewState& view, const KivaInputEvent& event, float x, float y);
bool isTopResizeHandle(int handle);
// The admin excerpt of a right press: the display lines within the admin
// tools' radius around line `index`, joined with line feeds, which the
// admin tools keep as their preview.
void fillContextExcerpt(KivaChatViewState& view, const std::vector<struct KivaChatDisplayLine>& lines, int index,
                        KivaGame* game);
