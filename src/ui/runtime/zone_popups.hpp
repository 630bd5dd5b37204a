/*
 * Declares two calls that add entries to a transient list and one that opens the columns menu;
 * addTableColumnsPopup adds an entry only while that menu is open and has at least one column.
 */
#pragma once
// Popups that belong to zones: text field menus and the table columns menu.

#include <SFML/Graphics/Font.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/runtime/runtime.hpp"
#include "ui/runtime/transient_popups.hpp"

void addEditFieldPopups(KivaUiRuntime& rt, KivaUiTransientList& entries);
void addTableColumnsPopup(KivaUiRuntime& rt, KivaUiTransientList& entries, std::uint32_t screenWidth,
                          std::uint32_t screenHeight, const sf::Font* font);
void openTableColumnsMenu(KivaUiRuntime& rt, std::string tableKey, std::string sourceName,
                          std::vector<std::string> columnKeys, std::vector<std::string> columnLabels,
                          std::vector<std::uint8_t> visibleFlags, bool autofit);
