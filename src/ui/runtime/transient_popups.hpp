#pragma once
// The popup list: drop-downs, context menus and panels that lie over the
// whole interface. The last entry is the topmost popup.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_event.hpp"
#include "widgets/draw_text_fn.hpp"
#include "widgets/text_field.hpp"

struct KivaUiTransientEntry {
  std::string id;
  sf::FloatRect bounds{};
  bool blocking = false;
  std::string layer;
  std::string owner;
  std::function<void()> close;
  std::function<void(sf::RenderWindow&, KivaDrawTextFn)> draw;
  std::function<bool(const tavri::platform::KivaInputEvent&, sf::Vector2f)> handleEvent;
};

using KivaUiTransientList = std::vector<KivaUiTransientEntry>;

// The topmost entry whose bounds contain the point, or null.
const KivaUiTransientEntry* findTransientEntryAt(const KivaUiTransientList& list, float x, float y);
// Appends an entry for the field's open context menu; nothing while it is closed.
void addTextFieldTransient(KivaUiTransientList& list, KivaTextField& field, const std::string& id,
                           std::string_view layer, std::string_view owner, std::function<void()> close);
