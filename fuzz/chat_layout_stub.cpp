// What the chat layout reaches besides its own sources, reduced to what the
// fuzzer needs: the captions' language table, an empty composer, zone kinds
// that own nothing, no drawing, and text widths from the code points alone
// (a font would load a glyph for every new code point the fuzzer makes up,
// which is the font's work, not the chat's).
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "platform/ascii_text.hpp"
#include "platform/utf8.hpp"
#include "ui/model/click_binding.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "widgets/rect_batch.hpp"
#include "widgets/text_field.hpp"

#include <cmath>
#include <string>

const std::string& tr(std::string_view, std::string_view defaultText) {
    static std::string text;
    text.assign(defaultText);
    return text;
}

std::string toLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = asciiLower(c);
    return out;
}

KivaTextField initTextField() { return KivaTextField{}; }

const KivaUiZoneKindInfo& zoneKindInfo(KivaUiZoneKind) {
    static const KivaUiZoneKindInfo none{};
    return none;
}
const KivaUiZoneKindInfo* findZoneKindInfo(std::string_view) { return nullptr; }
bool zoneKindHas(KivaUiZoneKind, KivaUiZoneKindTrait) { return false; }
bool clickActionDoesSomething(const KivaUiClickAction&) { return false; }

sf::Vector2u logicalTargetSize(const sf::RenderTarget& target) { return target.getSize(); }
void snapTextToDevicePixels(sf::Text&, const sf::RenderTarget&) {}
void addBatchRect(KivaRectBatch&, const sf::FloatRect&, sf::Color, sf::Color) {}
void drawRectBatch(sf::RenderTarget&, KivaRectBatch&, const sf::BlendMode&) {}

#include "widgets/styled_text.hpp"

// Widths of 3 to 15 pixels at size 14, every seventeenth code point none,
// scaled by the size; broken sequences count as the decoder drops them.
float measureTextWidth(const char* text, std::size_t length, unsigned size, const sf::Font*) {
    if (!text || length == 0) return 0.f;
    float sum = 0.f;
    for (char32_t cp : decodeUtf8(std::string_view(text, length)))
        sum += cp % 17 == 0 ? 0.f : static_cast<float>(cp % 13 + 3) * static_cast<float>(size) / 14.f;
    return std::round(sum);
}
