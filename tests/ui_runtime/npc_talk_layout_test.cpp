// Where a dialogue page's answers lie in their zone: which answers take
// room, the gap that belongs to the answer above it, and the hit bands.
#include "ui/runtime/npc_talk_layout.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

KivaUiZoneDefinition answersZone(int gap) {
    KivaUiZoneDefinition zone;
    zone.font_px = 14;
    zone.answer_item_gap = gap;
    return zone;
}

TEST(NpcTalkLayout, EmptyAnswersWithoutActionTakeNoRoomAndGapsBelongToTheAnswerAbove) {
    const std::vector<KivaNpcDialogueAnswer> answers = {{"Привет", 1}, {"", 0}, {"", 7}, {"Пока", 0}};
    const KivaUiNpcAnswerLayout layout = layoutNpcTalkAnswers(answers, answersZone(5), 400.f, nullptr);
    ASSERT_EQ(layout.places.size(), 4u);
    const float line = 18.f;  // 14 + 4 without a font
    EXPECT_FLOAT_EQ(layout.lineHeight, line);
    EXPECT_FLOAT_EQ(layout.places[0].top, 3.f);
    EXPECT_FLOAT_EQ(layout.places[0].hitHeight, line + 5.f);
    EXPECT_FLOAT_EQ(layout.places[1].hitHeight, 0.f);                 // empty text, action 0
    EXPECT_EQ(layout.places[2].lines, std::vector<std::string>{""});  // empty text, an action: one empty line
    EXPECT_FLOAT_EQ(layout.places[2].top, 3.f + line + 5.f);
    EXPECT_FLOAT_EQ(layout.places[3].hitHeight, line);  // the last band ends with its text
    EXPECT_FLOAT_EQ(layout.contentHeight, 3.f + 3.f * line + 10.f);

    const struct {
        float y;
        int answer;
    } hits[] = {{0.f, -1}, {3.f, 0}, {3.f + line + 4.f, 0}, {3.f + line + 5.f, 2}, {3.f + 3.f * line + 10.f, -1}};
    for (const auto& h : hits) EXPECT_EQ(npcAnswerAtContentY(layout, h.y), h.answer) << h.y;
    EXPECT_FLOAT_EQ(layoutNpcTalkAnswers({}, answersZone(2), 300.f, nullptr).contentHeight, 3.f);
}

}  // namespace
