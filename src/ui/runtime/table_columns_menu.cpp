#include "ui/runtime/table_columns_menu.hpp"

#include "ui/runtime/runtime.hpp"

// Minimal until the tables are built: the menu opens and closes, but shows nothing.
void drawTableColumnsMenu(KivaUiRuntime&, sf::RenderWindow&, const KivaDrawTextFn&, float, float, const sf::Font*,
                          float) {}

// Minimal until the tables are built.
bool handleTableColumnsMenuEvent(KivaUiRuntime&, const tavri::platform::KivaInputEvent&, sf::Vector2f) { return false; }

// Minimal until the tables are built: the press ends without sorting or moving.
void finishTableHeaderPress(KivaUiRuntime& rt, const std::string& tableKey, bool) {
  if (rt.listScrollStates) {
    auto it = rt.listScrollStates->find(tableKey);
    if (it != rt.listScrollStates->end()) {
      it->second.headerPressed = false;
      it->second.headerPressCancelled = false;
      it->second.dropColumn = -1;
    }
  }
  rt.headerPressKey.clear();
}
