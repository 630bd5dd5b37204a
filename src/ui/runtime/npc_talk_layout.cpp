/*
 * Stacks dialogue answers from top to bottom, wrapping each to the zone's width, and finds the
 * answer under a content offset. The layout gives each answer a band, and the hit test reads only
 * those bands, so it needs no font or zone.
 */
#include "ui/runtime/npc_talk_layout.hpp"

#include "ui/runtime/zone_text.hpp"

#include <SFML/Graphics/Font.hpp>

#include <algorithm>

namespace {

float answerLineHeight(const sf::Font* font, unsigned size) {
    if (!font) return static_cast<float>(size) + 4.f;
    return std::max(1.f, font->getLineSpacing(size));
}

bool takesPart(const KivaNpcDialogueAnswer& answer) { return !answer.text.empty() || answer.action != 0; }

}  // namespace

KivaUiNpcAnswerLayout layoutNpcTalkAnswers(const std::vector<KivaNpcDialogueAnswer>& answers,
                                           const KivaUiZoneDefinition& zone, float width, const sf::Font* font) {
    KivaUiNpcAnswerLayout layout;
    const unsigned size = zone.font_px > 0 ? static_cast<unsigned>(zone.font_px) : 14u;
    layout.lineHeight = answerLineHeight(font, size);
    const float gap = static_cast<float>(std::max(zone.answer_item_gap, 0));
    const float indent = (zone.answer_list_style == 1 ? 12.f : 0.f) + 10.f;
    // The floor of 8 keeps the wrap width positive in a very narrow zone.
    const float wrapWidth = std::max(8.f, width - indent - 4.f);
    float y = 3.f;
    int previous = -1;
    layout.places.resize(answers.size());
    for (std::size_t i = 0; i < answers.size(); ++i) {
        KivaUiNpcAnswerPlace& place = layout.places[i];
        // A skipped answer keeps its place, so indices still match the input, but its hitHeight of
        // 0 means it cannot be hit.
        if (!takesPart(answers[i])) {
            place.top = y;
            continue;
        }
        if (previous >= 0) y += gap;
        wrapTextToWidth(font, size, answers[i].text, wrapWidth, place.lines);
        if (place.lines.empty()) place.lines.emplace_back();
        place.top = y;
        place.textHeight = static_cast<float>(place.lines.size()) * layout.lineHeight;
        y += place.textHeight;
        // The gap belongs to the answer above, leaving no dead space. With line height 18, gap 4
        // and answers of two lines and one, the tops are 3 and 43, the first band is 40 high, the
        // last 18, and the content ends at 61.
        if (previous >= 0) {
            KivaUiNpcAnswerPlace& before = layout.places[static_cast<std::size_t>(previous)];
            before.hitHeight = place.top - before.top;
        }
        previous = static_cast<int>(i);
    }
    if (previous >= 0) {
        KivaUiNpcAnswerPlace& last = layout.places[static_cast<std::size_t>(previous)];
        last.hitHeight = last.textHeight;
    }
    layout.contentHeight = y;
    return layout;
}

int npcAnswerAtContentY(const KivaUiNpcAnswerLayout& layout, float y) {
    for (std::size_t i = 0; i < layout.places.size(); ++i) {
        const KivaUiNpcAnswerPlace& p = layout.places[i];
        if (p.hitHeight > 0.f && y >= p.top && y < p.top + p.hitHeight) return static_cast<int>(i);
    }
    return -1;
}
