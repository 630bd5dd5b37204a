#pragma once
// The state behind an open drop-down or reference picker that chooses a
// value (the enum buttons, and editable numbers with named options such as
// the setstat race): what the rows stand for, whom to tell, and the handlers
// that the application runs on every window event before the interface.
// The application assembles it from pointers to its own live state.

#include "platform/input_event.hpp"
#include "ui/model/profile.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/values/enum_button.hpp"
#include "widgets/list_box.hpp"
#include "widgets/ref_picker.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct KivaTextureStore;

struct KivaUiPendingValueChoice {
    KivaListBox* list = nullptr;
    KivaRefPicker* picker = nullptr;
    std::vector<int> values;   // the value of each list row, in row order
    std::string key;           // a choice is pending while this is not empty
    bool isNumberKey = false;  // an editable number key, else an enum key
    std::string windowName;
    std::string zoneName;
    int* dropGoldAmount = nullptr;
    int playerGold = 0;
    std::function<void(std::string_view key, int oldValue)> onNumberCommitted;
    std::function<void()> onUiScaleChanged;
    std::function<void(std::string_view window, std::string_view zone, std::string_view key)> onValueChosen;
    // The runtime's owners of the values a choice stores; null reads as empty.
    const KivaUiEditableOwners* editableOwners = nullptr;
    const KivaUiButtonEnumOwners* buttonEnumOwners = nullptr;
    KivaTextureStore* itemTextures = nullptr;  // dropped when the green fringe changes
    std::filesystem::path settingsRoot;        // empty: settings are not saved
    const sf::Font* font = nullptr;
    float pointerX = 0.f, pointerY = 0.f;
    unsigned screenWidth = 0, screenHeight = 0;
};

// Stores the value and performs what the key's change owes; notify tells
// onValueChosen (number keys). Nothing without the references or a key.
void applyPendingValueChoice(KivaUiPendingValueChoice& choice, int value, bool notify);
void clearPendingValueChoice(KivaUiPendingValueChoice& choice);

// Up and Down change the value while the closed list keeps the focus.
bool handlePendingChoiceArrowKeys(const KivaInputEvent& event, KivaUiPendingValueChoice& choice);
// 0 list closed, 1 consumed, 2 the list was left by a press outside (the
// press goes on to whatever lies under it).
int handlePendingChoiceListEvent(const KivaInputEvent& event, KivaUiPendingValueChoice& choice);
// True while the picker is open or when it has just closed.
bool handlePendingChoicePickerEvent(const KivaInputEvent& event, KivaUiPendingValueChoice& choice);

// The same three as the event routing names them, each consuming when true.
bool handleRefPickerField(const KivaInputEvent& event, KivaUiPendingValueChoice& choice);
bool handleEnumListKeys(const KivaInputEvent& event, KivaUiPendingValueChoice& choice);
bool handleEnumListPress(const KivaInputEvent& event, KivaUiPendingValueChoice& choice);

// The enum drop-down or the reference picker is open (game keys stay off).
bool isValueChoicePopupOpen(const KivaUiPendingValueChoice& choice);

// The open action of a button_enum zone: its drop-down (enum_display 1)
// under the zone, else the reference picker over the screen; fills the
// choice. False when the zone is not bound to an enumerated key.
bool openButtonEnumChoice(KivaUiPendingValueChoice& choice, const KivaUiWindowDefinition& window,
                          const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect);

// The choices of an editable number zone (`values` and `labels` in row
// order): a drop-down under the zone in dropdown mode while the choices fit
// its limit, else the reference picker; fills the choice. False when none
// opened.
bool openNumberValueChoice(KivaUiPendingValueChoice& choice, const KivaUiWindowDefinition& window,
                           const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, std::vector<int> values,
                           const std::vector<std::string>& labels, int current);
