#pragma once
// The interface's one entry for window events.

#include <SFML/Graphics/RenderWindow.hpp>

#include <cstdint>
#include <string>

#include "platform/input_event.hpp"
#include "ui/runtime/runtime.hpp"

enum class KivaUiEventPass : std::uint8_t { All = 0, InterfaceDefaultOnly = 1, NonInterfaceDefaultOnly = 2 };

bool handleUiEvent(KivaUiRuntime& rt, const KivaInputEvent& event, KivaUiCommandFn dispatcher, sf::RenderWindow* window,
                   const KivaUiFontSet* fonts, KivaUiEventPass pass);
void closePopupWindowsOutside(KivaUiRuntime& rt, float x, float y);
std::string surfaceKeyOfZoneKey(const std::string& key);
// The pass admits a window of that kind.
bool eventPassAdmits(KivaUiEventPass pass, bool interfaceDefault);
