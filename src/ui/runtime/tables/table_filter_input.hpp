#pragma once
// Keyboard and pointer input of the table filter field that has the keyboard
// (the single field or a per-column field), and its per-frame upkeep.

#include "platform/input_event.hpp"
#include "ui/model/zone_definition.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "widgets/fonts.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <string>

struct KivaUiRuntime;

struct KivaUiActiveTableFilter {
    bool found = false;
    std::string key;
    KivaUiListZoneScrollState* state = nullptr;
    const KivaUiZoneDefinition* zone = nullptr;
    sf::FloatRect fieldRect{};
};

KivaUiActiveTableFilter resolveActiveTableFilter(KivaUiRuntime& rt, KivaUiListScrollStateMap* map,
                                                 const std::string& focusedKey);
bool handleTableFilterInput(KivaUiRuntime& rt, const KivaInputEvent& event, const sf::RenderWindow* window,
                            const KivaUiFontSet* fonts);
void tickTableFilterInput(KivaUiRuntime& rt, const KivaUiFontSet* fonts);
