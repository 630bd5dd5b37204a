#pragma once
// The spell panel settings page: the content of every spell_panel_settings
// zone. It edits the active spell panel's switches, opacity, colours and
// hotkey label style, chooses, adds and removes panels, and edits three buff
// panel settings and the HUD placement.

#include "game/spells/spell_hud_runtime.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <string>
#include <string_view>

struct KivaSpellHud;
struct KivaSpellRuntimeContext;
struct KivaUiZoneDefinition;
struct KivaUiGameDrawContext;

// Label, minus button, value field and plus button of one value row.
struct KivaSettingsValueRow {
    sf::FloatRect label, minus, field, plus;
    std::string text;  // the label fitted to its room
};

// The page's rectangles, recomputed from the content rectangle on every draw
// and every press.
struct KivaSpellSettingsLayout {
    float pad = 4.f, gap = 4.f, toggleWidth = 60.f, fieldWidth = 40.f, rowHeight = 20.f;
    float y0 = 0.f, y1 = 0.f, y2 = 0.f, y3 = 0.f, y4 = 0.f;
    KivaSettingsValueRow panelOpacity;
    sf::FloatRect backgroundLabel, backgroundSwatch;
    sf::FloatRect fontLabel, fontSelector, fontSizeSelector;
    sf::FloatRect addButton, removeButton, panelSelector;
    float y5 = 0.f, y6 = 0.f, y7 = 0.f, y8 = 0.f;
    KivaSettingsValueRow buffOpacity, buffIconOpacity;
    sf::FloatRect timerTextLabel;
    sf::FloatRect placementLabel, placementSelector;
    // Not part of the stored record: the controls the press routing needs.
    sf::FloatRect toggles[5];
    sf::FloatRect timerTextToggle;
    sf::FloatRect styleButtons[3];  // B, I, U
    sf::FloatRect colorButton;
    std::string addText;
    std::string backgroundText, fontText, timerText, placementText;  // labels fitted to their room
};

// The page's text style, taken from its zone.
struct KivaSpellSettingsStyle {
    unsigned textSize = 12;
    std::string fontId = "default";
    sf::Color textColour{200, 205, 215};
    const sf::Font* font = nullptr;  // measures texts
};

// The value field ids.
inline constexpr int kPanelOpacityField = 1;
inline constexpr int kBuffOpacityField = 2;
inline constexpr int kBuffIconOpacityField = 3;

// The zone the page was last drawn or pressed in.
sf::FloatRect settingsZoneRectOf(const KivaSpellHudRuntime& runtime);
void storeSettingsZoneRect(KivaSpellHudRuntime& runtime, const sf::FloatRect& zoneRect);
// The content rectangle of a zone: inset by 8, at least 8 x 8.
sf::FloatRect spellSettingsContentRect(const sf::FloatRect& zoneRect);
KivaSpellSettingsStyle spellSettingsStyle(const KivaUiZoneDefinition& zone, const sf::Font* font);

// `text` cut at a character boundary and ended with an ellipsis so that it
// fits `width`; unchanged without a font or a width.
std::string fitLabelToWidth(std::string_view text, const sf::Font* font, unsigned textSize, float width);
// Plus at the right edge, the field left of it, minus left of that; the label
// fitted to what is left.
KivaSettingsValueRow layoutOpacityRow(float rowY, float left, float right, std::string_view labelKey,
                                      std::string_view labelDefault, unsigned textSize, const sf::Font* font);
KivaSpellSettingsLayout layoutSpellPanelSettings(const sf::FloatRect& content, const sf::Font* font, unsigned textSize,
                                                 const KivaSpellHud* hud);

// The zone's drawer: remembers the zone and draws the page into its content.
void drawSpellPanelSettingsZone(KivaSpellHudRuntime& runtime, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                                const sf::Font* font, const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect,
                                KivaSpellRuntimeContext& context);
void drawSpellPanelSettings(KivaSpellHudRuntime& runtime, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                            const sf::Font* font, const KivaUiZoneDefinition& zone, const sf::FloatRect& content,
                            KivaSpellRuntimeContext& context);
void drawCenteredLabel(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& rect,
                       std::string_view text, unsigned textSize, const sf::Font* font, const char* fontId,
                       sf::Color colour);

// Stores a percent typed or stepped into a value field (clamped to 5..100)
// and shows it in the field.
void applySettingsPercent(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context, int fieldId,
                          long long percent);
// The value field of an id; null for another id.
KivaTextField* settingsValueField(KivaSpellHudRuntime& runtime, int fieldId);
