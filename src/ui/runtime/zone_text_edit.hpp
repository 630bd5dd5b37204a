#pragma once
// The one in-place editor of a zone value: a text field opened over an
// editable entity_value zone that stores what was typed into the value
// behind the zone's key on Enter, a press elsewhere or a lost focus. The
// application owns the single record, feeds it every window event before the
// interface, ticks it and draws it on top.

#include "platform/input_event.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "widgets/draw_text_fn.hpp"
#include "widgets/text_field.hpp"
#include "widgets/widget_clock.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <functional>
#include <string>
#include <string_view>

struct KivaUiRuntime;

struct KivaUiZoneTextEdit {
    KivaTextField field = initTextField();
    bool active = false;
    // The last commit found a bad entry; the red box shows the rejected text.
    bool error = false;
    std::string windowName;
    std::string zoneName;
    std::string key;
    // On the widget clock, so the caret blink follows the time tests step.
    KivaWidgetClock blinkClock;
    std::string placeholder;
    // Width 0 or less: the zone's current rectangle is used.
    sf::FloatRect rect;
    unsigned fontSize = 14;
    int maxChars = 0;  // 0: no limit
    bool multiline = false;
};

// Either slot may be empty.
struct KivaUiZoneEditHooks {
    // After a deferred number was stored; oldValue was read before the store.
    std::function<void(std::string_view key, int oldValue)> onNumberCommitted;
    // Whenever a commit ends an edit (a bad entry too); never on Escape.
    std::function<void(std::string_view windowName)> onWindowChanged;
};

// Opens an edit with the caret where the user pressed (press point in the
// same coordinates as rect).
void beginZoneTextEdit(KivaUiZoneTextEdit& edit, const KivaUiEditableOwners& owners, std::string windowName,
                       std::string zoneName, std::string key, const int* dropGoldAmount, int playerGold, float pressX,
                       float pressY, const sf::FloatRect& rect, const sf::Font* font, std::string_view placeholder,
                       unsigned fontSize, int maxChars);

// True when the event was consumed: an open edit takes everything except a
// press outside it (which commits and goes on to the interface).
bool handleZoneTextEditEvent(KivaUiZoneTextEdit& edit, const KivaInputEvent& event, KivaUiRuntime& runtime,
                             int* dropGoldAmount, int playerGold, const sf::Font* font,
                             const KivaUiZoneEditHooks& hooks, unsigned screenWidth, unsigned screenHeight);

// Ends the edit as its Escape does: the field and the red box of a bad entry go.
void endZoneTextEdit(KivaUiZoneTextEdit& edit);
// Ends the edit and stores the value; false for a bad entry (nothing stored).
bool commitTextFieldValue(KivaUiZoneTextEdit& edit, const KivaUiEditableOwners& owners, int* dropGoldAmount,
                          int playerGold, const KivaUiZoneEditHooks& hooks);

// Per frame: key auto-repeat of the open field.
void tickZoneTextEdit(KivaUiZoneTextEdit& edit, const sf::FloatRect& fallbackRect, const sf::Font* font);

// The open field, or the red box with the rejected text.
void drawZoneTextEdit(KivaUiZoneTextEdit& edit, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                      const sf::FloatRect& fallbackRect, const sf::Font* font);

// An edit is open (keys then belong to it, not to the game's controls).
bool isZoneTextEditing(const KivaUiZoneTextEdit& edit);
// An edit is open on that zone of that window; an empty zone name: on any
// zone of the window.
bool isZoneTextEditingZone(const KivaUiZoneTextEdit* edit, std::string_view windowName, std::string_view zoneName);
