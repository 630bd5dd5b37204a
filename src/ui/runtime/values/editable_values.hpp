#pragma once
// The bound-value keys a zone may edit: whether each holds a number or a
// text, how many characters its field accepts, whether typing applies at
// once, what the application owes after a change, and where the value lives.
// The runtime's own keys (settings, the stack split, the gold to drop, the
// developer weather) are fixed here; values owned by the game are rows its
// features register, since the runtime sits below them.

#include "ui/model/window_definition.hpp"
#include "ui/model/zone_definition.hpp"
#include "world/item_instance.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KivaUiGameDrawContext;

// Whether typing stores at once or only when the edit is committed.
enum class KivaUiEditApplied { live, commit };

struct KivaUiEditableRow {
    std::string key;
    std::string owner;  // the feature that registered it
    bool text = false;
    int chars = 6;  // 0: any length
    KivaUiEditApplied applied = KivaUiEditApplied::commit;
    int effect = 0;  // what the application owes after a change (see editableSettingEffect)
    // Numbers: nothing to read while the owner has no value; a store answers
    // false when refused.
    std::function<std::optional<int>()> getNumber;
    std::function<bool(int value)> setNumber;
    std::function<std::optional<std::string>()> getText;
    std::function<bool(std::string text)> setText;
    // Whether the zone takes edits, and whether it takes them right now;
    // empty: always.
    std::function<bool()> editable;
    std::function<bool()> editableNow;
    // The value a step stores, from the plain sum; empty: the sum.
    std::function<long long(long long sum, int delta)> stepTarget;
    // An empty field means 0 (one pass, no threshold): shown blank, stored as 0.
    bool blankIsZero = false;
    // A graphic zone bound to the key shows a character figure of the race
    // this answers; none: no figure. Empty: the zone is no figure.
    std::function<std::optional<int>()> figureRace;
};

// A bound key whose value is a text the game owns (a name list, a command
// preview): it shows empty while the game's texts answer nothing for it.
// With a caption, the caption is shown instead (a choice's name); with a
// draw, the owner draws a text zone bound to it, frame included; with a
// limit, the text shows its length against it and turns red past it.
struct KivaUiValueTextRow {
    std::string key;
    std::string owner;
    std::function<std::string()> caption;
    std::function<void(const KivaUiGameDrawContext&, const KivaUiWindowDefinition&, const KivaUiZoneDefinition&,
                       const sf::FloatRect&)>
        draw;
    int charLimit = 0;
};

// A bound key whose value is an item the game owns: an item picture bound to
// it shows that item, and nothing while the game answers none.
struct KivaUiValueItemRow {
    std::string key;
    std::string owner;
    std::function<std::optional<KivaItemInstance>()> item;
};

struct KivaUiEditableOwners {
    std::vector<KivaUiEditableRow> rows;
    std::vector<KivaUiValueTextRow> texts;
    std::vector<KivaUiValueItemRow> items;
    // The developer wind, -100..100 (the sign gives the direction along x).
    std::function<std::optional<int>()> getDevWeatherWind;
    std::function<void(int value)> setDevWeatherWind;
};

// Adds a row under `owner`, or refuses it when its key is one of the
// runtime's own or another row's: the answer then names the holder.
[[nodiscard]] std::optional<std::string> addEditableRow(KivaUiEditableOwners& owners, std::string_view owner,
                                                        KivaUiEditableRow row);

[[nodiscard]] std::optional<std::string> addValueTextRow(KivaUiEditableOwners& owners, std::string_view owner,
                                                         KivaUiValueTextRow row);
const KivaUiValueTextRow* findValueTextRow(const KivaUiEditableOwners& owners, std::string_view key);
[[nodiscard]] std::optional<std::string> addValueItemRow(KivaUiEditableOwners& owners, std::string_view owner,
                                                         KivaUiValueItemRow row);
const KivaUiValueItemRow* findValueItemRow(const KivaUiEditableOwners& owners, std::string_view key);
// A key whose graphic zone shows a character figure, and the figure's race.
bool isFigureKey(const KivaUiEditableOwners& owners, std::string_view key);
std::optional<int> figureRaceOf(const KivaUiEditableOwners& owners, std::string_view key);
// A text the game owns: a value-text row or an editable text row.
bool isGameTextKey(const KivaUiEditableOwners& owners, std::string_view key);

// An empty slot reads nothing and refuses stores.
std::optional<int> getEditableNumber(const KivaUiEditableOwners& owners, std::string_view key,
                                     const int* dropGoldAmount, int playerGold);
bool setEditableNumber(const KivaUiEditableOwners& owners, std::string_view key, int value, int* dropGoldAmount,
                       int playerGold);
bool stepEditableNumber(const KivaUiEditableOwners& owners, std::string_view key, int delta, int* dropGoldAmount,
                        int playerGold);
std::optional<std::string> getEditableText(const KivaUiEditableOwners& owners, std::string_view key);
bool setEditableText(const KivaUiEditableOwners& owners, std::string_view key, std::string text);
bool isEditableTextKey(const KivaUiEditableOwners& owners, std::string_view key);
bool isStackSplitKey(std::string_view key);
bool isDeferredEditKey(const KivaUiEditableOwners& owners, std::string_view key);
// A number whose empty field stands for 0.
bool editableBlankIsZero(const KivaUiEditableOwners& owners, std::string_view key);
bool isEditableValueKey(const KivaUiEditableOwners& owners, std::string_view key);
bool isEditableValueKeyNow(const KivaUiEditableOwners& owners, std::string_view key);
int maxInputLength(const KivaUiEditableOwners& owners, std::string_view key);
int editableSettingEffect(const KivaUiEditableOwners& owners, std::string_view key);
void resetEntityValueEditDefaults(const KivaUiEditableOwners& owners, KivaUiZoneDefinition& zone);

// Typed or pasted digits: the leading integer of the text (blanks and a sign
// allowed), saturated to the int range; nothing when there are no digits.
std::optional<int> parseEditableInteger(std::string_view text);
