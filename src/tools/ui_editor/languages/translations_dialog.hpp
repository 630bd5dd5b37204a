#pragma once
// The translations dialog: one translatable text of the edited window or
// the selected zone in every scanned interface language, one box per
// language; a two-state zone's label shows its ON and OFF labels side by
// side with their looks.

#include "tools/ui_editor/window_settings_editor.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <string>
#include <vector>

struct KivaInputEvent;

// The size button, font combo, three style toggles and colour swatch of one label look.
struct KivaLabelStyleRects {
    sf::FloatRect size, font, bold, italic, underline, swatch;
};

struct KivaTranslationsLayout {
    sf::FloatRect dialog;
    std::vector<sf::FloatRect> rows, offRows;
    sf::FloatRect copyOnToOff, copyOffToOn;
    KivaLabelStyleRects onStyle, offStyle;
    sf::FloatRect save, cancel;
};

// 1 the window's display name, 2 the selected zone's display name, 3 its
// label (a two-state zone's edited state), 4 its team leader prefix; null
// otherwise. `plain` receives the plain text kept beside the translations.
KivaLocalizedText* translatableTextOf(KivaUiWindowSettingsEditor& editor, int target, std::string** plain = nullptr);
// Some scanned language has an empty translation of the target (for a
// two-state label, of either state's label).
bool hasMissingTranslation(KivaUiWindowSettingsEditor& editor, int target);
KivaTranslationsLayout layoutTranslationsDialog(const sf::FloatRect& area, int languageCount, bool onOff,
                                                bool styleRows);
void drawTranslationsDialog(KivaUiWindowSettingsEditor& editor, sf::RenderWindow& window,
                            const KivaDrawTextFn& drawText, const sf::FloatRect& area, const sf::Font* font);
// False while the dialog is closed; otherwise every event is taken.
bool handleTranslationsDialogEvent(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event, float mouseX,
                                   float mouseY, const sf::FloatRect& area, const sf::Font* font);
void drawLabelStyleRow(KivaUiWindowSettingsEditor& editor, sf::RenderTarget& window, const KivaDrawTextFn& drawText,
                       const sf::Font* font, const KivaUiTextStyle& look, const KivaLabelStyleRects& rects,
                       int colourTarget);
// A press on one look's controls; true when it acted.
bool pressLabelStyleRow(KivaUiWindowSettingsEditor& editor, KivaUiTextStyle& look, const KivaLabelStyleRects& rects,
                        int colourTarget, float x, float y);
// The interface font after `id`, wrapping; `id` itself with an empty table.
std::string nextFontId(const std::string& id);
// In the ON/OFF view, every row's destination box takes the source box's text.
void copyTranslationColumn(KivaUiWindowSettingsEditor& editor, bool onToOff);
// The two boxes of a row hold different texts, or one of them is missing.
bool translationRowDiffers(const KivaUiWindowSettingsEditor& editor, int row);
bool translationColumnsDiffer(const KivaUiWindowSettingsEditor& editor);
// The focused box and its row rectangle; null when no row is focused.
KivaTextField* activeTranslationField(KivaUiWindowSettingsEditor& editor);
sf::FloatRect activeTranslationRowRect(const KivaUiWindowSettingsEditor& editor, const KivaTranslationsLayout& layout);
