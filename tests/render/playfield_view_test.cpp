// Fitting the playfield into the game area.
#include "base/settings.hpp"
#include "render/playfield_view.hpp"

#include <gtest/gtest.h>

namespace {

class Letterbox : public ::testing::Test {
protected:
    void SetUp() override { resetSettingsToDefaults(); }
    void TearDown() override { resetSettingsToDefaults(); }
};

TEST_F(Letterbox, CentredPlayfieldIsNeverEnlargedAndSitsOnWholePixels) {
    setPlayfieldFill(0);
    // 10 x 10 half-sizes: 420 x 420 pixels; the view's odd sizes lose 1.
    const KivaPlayfieldLetterbox box = computePlayfieldLetterbox(1001.f, 601.f, 10, 10);
    EXPECT_FLOAT_EQ(box.scaleX, 1.f);
    EXPECT_FLOAT_EQ(box.scaleY, 1.f);
    EXPECT_FLOAT_EQ(box.offsetX, 290.f);  // (1000 - 420) / 2
    EXPECT_FLOAT_EQ(box.offsetY, 90.f);   // (600 - 420) / 2
}

TEST_F(Letterbox, LargerPlayfieldShrinksToFitAndScaleModeEnlarges) {
    setPlayfieldFill(0);
    // 30 x 18: 1220 x 740 into 610 x 740 gives half size, centred vertically.
    KivaPlayfieldLetterbox box = computePlayfieldLetterbox(610.f, 740.f, 30, 18);
    EXPECT_FLOAT_EQ(box.scaleX, 0.5f);
    EXPECT_FLOAT_EQ(box.offsetX, 0.f);
    EXPECT_FLOAT_EQ(box.offsetY, (740.f - 370.f) / 2.f);
    setPlayfieldFill(1);
    box = computePlayfieldLetterbox(840.f, 1000.f, 10, 10);
    EXPECT_FLOAT_EQ(box.scaleX, 2.f);
    EXPECT_FLOAT_EQ(box.offsetX, 0.f);
    EXPECT_FLOAT_EQ(box.offsetY, 80.f);
}

}  // namespace
