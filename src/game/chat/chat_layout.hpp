#pragma once
// The geometry of a chat zone, computed afresh for every draw and event:
// the tab strip with its pin and maximise buttons, the message area and
// the composer with its splitter; and the size operations of the views.

#include "game/chat/chat_state.hpp"
#include "ui/model/window_definition.hpp"
#include "ui/model/zone_definition.hpp"
#include "widgets/fonts.hpp"
#include "widgets/text_field_view.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <optional>

struct KivaChatLayout {
    sf::FloatRect zoneRect;
    sf::FloatRect tabsRect;
    sf::FloatRect messageRect;
    sf::FloatRect messageTextRect;
    sf::FloatRect scrollBarRect;
    sf::FloatRect composerRect;
    sf::FloatRect splitterRect;
    sf::FloatRect pinButtonRect;
    sf::FloatRect maximiseButtonRect;
    bool composerResizable = false;
    bool scrollBarVisible = false;
    float lineHeight = 16.f;
    float tabWidth = 60.f;
};

// A vertical span (top and height) a maximised chat window fills.
struct KivaChatSpan {
    float top = 0.f;
    float height = 0.f;
};

inline constexpr float chatZoneMinHeight() { return 63.f; }
bool isUsableRect(const sf::FloatRect& rect);
unsigned chatZoneFontSize(const KivaUiZoneDefinition& zone);
const char* chatZoneFontId(const KivaUiZoneDefinition& zone);
// False when the zone cannot be laid out (too low, not finite).
bool computeChatLayout(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, KivaChatViewState& view,
                       const KivaUiFontSet* fonts, KivaChatLayout& layout);
// Text rows of the composer; sets its multi-line and wrap flags.
int applyComposerRows(KivaChatViewState& view, const KivaChatLayout& layout);
void snapComposerHeight(KivaChatViewState& view, float lineHeight, float minimum, float maximum, float zoneHeight);
bool canDragChatTopEdge(const KivaUiZoneDefinition& zone, const KivaChatViewState& view);
void toggleChatMaximized(KivaChatViewState& view, sf::FloatRect& rect, const KivaUiWindowDefinition& window,
                         std::optional<KivaChatSpan> span);
KivaTextFieldBinding makeComposerBinding(KivaChatViewState& view, const KivaChatLayout& layout, unsigned fontSize,
                                         const sf::Font* font, float wrapWidth);
// The vertical-resize cursor over a chat zone's top edge or splitter.
bool updateChatHoverCursor(sf::Window& window, float x, float y, const KivaUiZoneDefinition& zone,
                           const sf::FloatRect& rect, KivaChatViewState& view, const KivaUiFontSet* fonts);
