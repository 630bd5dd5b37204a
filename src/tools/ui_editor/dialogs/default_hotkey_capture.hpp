#pragma once
// The key capture of the window's default_hotkey: the shared "Assign hotkey"
// prompt, listing the other windows that already open on the combination.

#include "tools/ui_editor/window_settings_editor.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <string>
#include <string_view>
#include <vector>

struct KivaInputEvent;

void openDefaultHotkeyCapture(KivaUiWindowSettingsEditor& editor);
// Other non-archived windows of the profile whose default_hotkey is the combination.
std::vector<std::string> windowHotkeyConflicts(const KivaUiWindowSettingsEditor& editor, std::string_view combination);
void drawDefaultHotkeyCapture(KivaUiWindowSettingsEditor& editor, sf::RenderTarget& target, const sf::FloatRect& area,
                              const KivaDrawTextFn& drawText);
// While open it takes every event; OK or Clear store the text and close it.
bool handleDefaultHotkeyCaptureEvent(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event,
                                     const sf::FloatRect& area);
