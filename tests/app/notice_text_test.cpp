// Numbers put into notice texts by our own code, and the cut of a text that
// is too long.
#include "app/sign_in.hpp"

#include <gtest/gtest.h>

namespace {

TEST(NoticeText, NumbersFillTheMarksAndALongTextIsCutBetweenLetters) {
    EXPECT_EQ(formatNumbers("test.no_such_key", "Карта %d", {51}, 191), "Карта 51");
    std::string longText;
    for (int i = 0; i < 120; ++i) longText += "Ж";  // two bytes each
    const std::string cut = formatNumbers("test.no_such_key", longText + " %d", {7}, 191);
    EXPECT_EQ(cut.size(), 190u);
    EXPECT_EQ(cut, longText.substr(0, 190));
}

}  // namespace
