#include "ui/runtime/transient_popups.hpp"

#include "ui/runtime/runtime.hpp"
#include "widgets/text_field_view.hpp"

const KivaUiTransientEntry* findTransientEntryAt(const KivaUiTransientList& list, float x, float y) {
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (rectContains(it->bounds, x, y)) return &*it;
  return nullptr;
}

void addTextFieldTransient(KivaUiTransientList& list, KivaTextField& field, const std::string& id,
                           std::string_view layer, std::string_view owner, std::function<void()> close) {
  const auto rect = textFieldMenuBounds(field);
  if (!rect || rect->width <= 0.f || rect->height <= 0.f) return;
  KivaUiTransientEntry e;
  e.id = id;
  e.bounds = *rect;
  e.blocking = false;
  e.layer = std::string(layer);
  e.owner = std::string(owner);
  e.close = std::move(close);
  KivaTextField* f = &field;
  e.draw = [f](sf::RenderWindow& window, KivaDrawTextFn drawText) { drawTextFieldMenu(*f, window, drawText, nullptr); };
  list.push_back(std::move(e));
}
