// What the chat layout reaches besides its own sources, reduced to what the
// fuzzer needs: the captions' language table, an empty composer, zone kinds
// that own nothing, and no drawing.
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "platform/ascii_text.hpp"
#include "ui/model/click_binding.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "widgets/rect_batch.hpp"
#include "widgets/text_field.hpp"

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
