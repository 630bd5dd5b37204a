#pragma once
// Where the answers of a dialogue page lie in their zone: each answer
// wrapped to the zone's width, one place per answer. The drawer and the
// hit test share it.

#include "ui/model/zone_definition.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace sf {
class Font;
}

struct KivaNpcDialogueAnswer {
    std::string text;
    std::int32_t action = 0;  // 0 when the page gave none
};

struct KivaUiNpcAnswerPlace {
    std::vector<std::string> lines;
    float top = 0.f;         // from the top of the zone's content
    float textHeight = 0.f;  // lines x line height
    float hitHeight = 0.f;   // down to the next laid-out answer; 0 when not laid out
};

struct KivaUiNpcAnswerLayout {
    std::vector<KivaUiNpcAnswerPlace> places;  // one per answer, in order
    float lineHeight = 18.f;
    float contentHeight = 3.f;
};

// An answer takes part when its text is not empty or its action is not 0.
KivaUiNpcAnswerLayout layoutNpcTalkAnswers(const std::vector<KivaNpcDialogueAnswer>& answers,
                                           const KivaUiZoneDefinition& zone, float width, const sf::Font* font);
// The answer whose band holds the content offset y (zone top at 0, scroll
// applied by the caller), -1 when none.
int npcAnswerAtContentY(const KivaUiNpcAnswerLayout& layout, float y);
