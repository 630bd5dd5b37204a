#pragma once
// The modal colour dialog: hue/brightness plane, decimal and hexadecimal
// fields, preview, standard and used palettes, Save, Cancel and Clear.

#include "platform/input_event.hpp"
#include "widgets/draw_text_fn.hpp"
#include "widgets/text_field.hpp"
#include "widgets/ui_color.hpp"
#include "widgets/widget_clock.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KivaPickedColor {
    KivaUiColor color;
    std::uint8_t alpha = 255;
    bool hasAlpha = false;
};

struct KivaColorPickerRequest {
    const char* title = "";
    KivaUiColor color;
    std::uint8_t alpha = 255;
    bool hasAlpha = false;
    std::vector<KivaPickedColor> usedColors;
    bool alphaAllowed = false;
};

struct KivaColorPicker {
    bool open = false;
    int result = 0;  // 0 pending, 1 saved, 2 cleared, 3 cancelled
    KivaPickedColor resultColor;
    std::string title;
    KivaPickedColor color;
    bool clearAllowed = false;
    bool alphaAllowed = false;
    float hue = 0.f, saturation = 0.f, value = 0.f;
    bool dragging = false;
    std::vector<KivaPickedColor> presets;
    std::vector<KivaPickedColor> usedColors;
    int activeField = 0;  // 0 none, 1 red, 2 green, 3 blue, 4 alpha, 5 hexadecimal
    KivaTextField fieldRed, fieldGreen, fieldBlue, fieldAlpha, fieldHex;
    KivaWidgetClock blinkClock;
};

struct KivaColorPickerLayout {
    sf::FloatRect screen, panel, plane;
    float labelX = 0.f;
    sf::FloatRect red, green, blue, alpha, hex, preview;
    float captionY = 0.f;
    sf::FloatRect presetsArea, usedArea;
    sf::FloatRect save, cancel, clear;
    std::vector<sf::FloatRect> presetSwatches, usedSwatches;
};

void openColorPicker(KivaColorPicker& picker, const KivaColorPickerRequest& request);
void drawColorPicker(KivaColorPicker& picker, sf::RenderTarget& target, const sf::FloatRect& screenRect,
                     const KivaDrawTextFn& drawText, const sf::Font* font);
// The active field's context menu over the dialog, for a caller that keeps
// no popup list (one that does registers the fields' menus as popups).
void drawColorPickerFieldMenu(KivaColorPicker& picker, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                              const sf::Font* font);
bool handleColorPickerEvent(KivaColorPicker& picker, const KivaInputEvent& event, float mouseX, float mouseY,
                            const sf::FloatRect& screenRect, const sf::Font* font);
void tickColorPicker(KivaColorPicker& picker, const sf::FloatRect& screenRect, const sf::Font* font);
void finishColorPicker(KivaColorPicker& picker, int code);
void cancelColorPicker(KivaColorPicker& picker);
void closeColorPicker(KivaColorPicker& picker);
KivaColorPickerLayout layoutColorPicker(const KivaColorPicker& picker, const sf::FloatRect& screenRect);
void buildColorPresets(std::vector<KivaPickedColor>& list);
void clearColorSwatches(KivaColorPickerRequest& request);
void drawColorSwatch(sf::RenderTarget& target, const sf::FloatRect& rect, const KivaUiColor& color, bool enabled,
                     bool active);
std::optional<KivaUiColor> parseHexColor(std::string_view text);
int parseColorByte(std::string_view text);
void rgbToHsv(int r, int g, int b, float& h, float& s, float& v);
void hsvToRgb(float h, float s, float v, int& r, int& g, int& b);
// The plane of hue across and brightness down, 40 x 40 cells in one draw.
void drawColorPlane(sf::RenderTarget& target, const sf::FloatRect& plane);

// The three colours of a spell panel's settings (background, the one stored
// after it, hotkey label), each as red, green, blue.
struct KivaPanelColorTriple {
    std::uint8_t r = 0, g = 0, b = 0;
};
void collectPanelColorSwatches(const KivaPanelColorTriple (&colors)[3], std::vector<KivaPickedColor>& list);
