/*
 * Drives the graphic dialog through real events and checks its state, its pages and the spec text
 * it returns. The fixture writes three small images to a temporary folder and points a texture
 * store at it. A test opens the dialog with a spec, asks the layout functions where a control is,
 * and sends a press to its centre. Time and the left mouse button are faked, so hold-to-repeat can
 * be stepped exactly. Pages are numbered: 0 is the main page, 1 the file chooser and 2 the crop
 * page.
 */
#include "event_builders.hpp"
#include "gui_fixture.hpp"
#include "support/temp_dir.hpp"
#include "widgets/graphic_dialog.hpp"
#include "world/texture_store.hpp"

#include <filesystem>

namespace {

using namespace tavri::test;

class GraphicDialogTest : public GuiTest {
protected:
    FakeTime time;
    bool leftHeld = false;
    tavri::test::TempDir dir;
    KivaTextureStore store;
    KivaGraphicDialog d;
    const sf::FloatRect R{0, 0, 640, 480};

    void SetUp() override {
        GuiTest::SetUp();
        // The hook reads leftHeld through this, so TearDown has to clear it before the fixture
        // goes away.
        setWidgetMouseStateSource([this](int b) { return b == sf::Mouse::Left && leftHeld; });
        namespace fs = std::filesystem;
        fs::create_directories(dir.path() / "tga" / "menuimg" / "btns");
        sf::Image img;
        // The crop test relies on this 100 x 40 size for its limits.
        img.create(100, 40, sf::Color(10, 120, 200));
        img.saveToFile((dir.path() / "tga/menuimg/bg.png").string());
        img.saveToFile((dir.path() / "tga/menuimg/btns/btn_ok.png").string());
        img.saveToFile((dir.path() / "tga/menuimg/Other_BTN.png").string());
        initTextureStore(store, dir.path());
    }
    void TearDown() override { setWidgetMouseStateSource({}); }

    void open(const std::string& spec) {
        KivaGraphicDialogRequest r;
        r.specText = spec;
        // A newly chosen image takes its first crop size from this 64 x 30 target.
        r.targetRect = {0, 0, 64, 30};
        r.dataRoot = dir.path();
        r.textureStore = &store;
        openGraphicDialog(d, r);
    }
    // The pointer position is passed beside the event, so mouse events need the same point in both
    // places.
    void send(const KivaInputEvent& e, float x = 0, float y = 0) { handleGraphicDialogEvent(d, e, x, y, R, &font); }
    // Sends no release, so whatever a test expects from it must happen on the press itself.
    void press(const sf::FloatRect& r) {
        const float x = r.left + r.width / 2, y = r.top + r.height / 2;
        send(mousePress(x, y), x, y);
    }
    // Computed afresh on each call because the layout follows the dialog's state, such as whether
    // the scale row is present.
    KivaGraphicMainLayout main() const { return layoutGraphicMainPage(d, R); }
};

TEST_F(GraphicDialogTest, ConfirmWithoutAndWithFile) {
    open("");
    press(main().ok);
    EXPECT_FALSE(d.open);
    // Result 2 means confirmed without a graphic, 1 confirmed with one, and 3 cancelled.
    EXPECT_EQ(d.result, 2);
    EXPECT_TRUE(d.resultSpec.empty());
    open("bg.png");
    press(main().ok);
    EXPECT_EQ(d.result, 1);
    EXPECT_EQ(d.resultSpec, "tga/menuimg/bg.png|0,0,0,0|fit|0,0|repeat");
    open("bg.png");
    send(keyPress(sf::Keyboard::Escape));
    EXPECT_EQ(d.result, 3);
}

TEST_F(GraphicDialogTest, ScaleHoldRepeats) {
    open("bg.png|0,0,10,10|c");
    const sf::FloatRect plus = main().plusButton;
    leftHeld = true;
    press(plus);
    EXPECT_EQ(d.spec.scale, 105);
    drawGraphicDialog(d, rt, R, drawText, &font);
    // The first repeat comes 450 ms after the press and later ones every 90 ms. The scale is
    // advanced by the draw call, so each time step needs a draw after it.
    time.advanceMs(449);
    drawGraphicDialog(d, rt, R, drawText, &font);
    EXPECT_EQ(d.spec.scale, 105);
    time.advanceMs(1);
    drawGraphicDialog(d, rt, R, drawText, &font);
    EXPECT_EQ(d.spec.scale, 110);
    time.advanceMs(90);
    drawGraphicDialog(d, rt, R, drawText, &font);
    EXPECT_EQ(d.spec.scale, 115);
    // Off the button the repeat pauses without ending.
    send(mouseMove(5, 5), 5, 5);
    time.advanceMs(200);
    drawGraphicDialog(d, rt, R, drawText, &font);
    EXPECT_EQ(d.spec.scale, 115);
    EXPECT_EQ(d.scaleHold, 2);
    send(mouseMove(plus.left + 2, plus.top + 2), plus.left + 2, plus.top + 2);
    // From 115 the limit of 400 is 57 steps of 5 away, so 100 rounds also show that the scale
    // stops there.
    for (int i = 0; i < 100; ++i) {
        time.advanceMs(90);
        drawGraphicDialog(d, rt, R, drawText, &font);
    }
    EXPECT_EQ(d.spec.scale, 400);
    // The hold ends when a draw finds the button up; no release event is sent.
    leftHeld = false;
    drawGraphicDialog(d, rt, R, drawText, &font);
    EXPECT_EQ(d.scaleHold, 0);
}

TEST_F(GraphicDialogTest, PlacementListShowsAllAndFitHidesScale) {
    open("bg.png|0,0,10,10|c");
    press(main().placementBox);
    ASSERT_TRUE(d.placementListOpen);
    // Fourteen rows of 22 px plus 4 px of border make 312, so the list shows every placement
    // without scrolling.
    EXPECT_EQ(listBoxHeight(d.placementList), 14 * 22 + 4);
    drawGraphicDialog(d, rt, R, drawText, &font);
    capture("graphic_dialog_placements");
    const sf::FloatRect list = listBoxRect(d.placementList);
    const float y = list.top + 2 + 22 * 11 + 10;  // "fit stretch"
    send(mousePress(list.left + 10, y), list.left + 10, y);
    EXPECT_EQ(d.spec.placement, 11);
    EXPECT_FALSE(main().hasScaleRow);
}

TEST_F(GraphicDialogTest, OffsetFieldTakesMinusCropFieldDoesNot) {
    open("bg.png|0,0,10,10|c");
    press(main().offsetX);
    ASSERT_EQ(d.editingField, 5);
    // Ctrl+A selects the old value, so the typed -7 replaces it. Pressing OK with the field still
    // in edit commits the text.
    send(keyPress(sf::Keyboard::A, false, true));
    send(textEntered('-'));
    send(textEntered('7'));
    press(main().ok);
    EXPECT_EQ(d.resultSpec, "tga/menuimg/bg.png|0,0,10,10|c|-7,0|repeat");
    open("bg.png|0,0,10,10|c");
    press(main().configureButton);
    ASSERT_EQ(d.page, 2);
    const KivaGraphicCropLayout cl = layoutGraphicCropPage(R);
    press(cl.cropFields[0]);
    ASSERT_EQ(d.editingField, 1);
    send(textEntered('-'));
    // Field numbers start at 1 and the array at 0, so editing field 1 is fields[0].
    EXPECT_EQ(d.fields[0].text.find('-'), std::string::npos);
}

TEST_F(GraphicDialogTest, FileChooserFilterAndCropPage) {
    open("bg.png");
    press(main().openButton);
    ASSERT_EQ(d.page, 1);
    ASSERT_EQ(d.images.size(), 3u);
    EXPECT_EQ(d.shownImages[static_cast<std::size_t>(d.selectedImage)], "tga/menuimg/bg.png");
    // The filter ignores letter case, so "btn" keeps Other_BTN.png and drops bg.png.
    for (char c : std::string("btn")) send(textEntered(static_cast<unsigned char>(c)));
    EXPECT_EQ(d.shownImages, (std::vector<std::string>{"tga/menuimg/Other_BTN.png", "tga/menuimg/btns/btn_ok.png"}));
    EXPECT_EQ(d.selectedImage, 1);  // still inside the shorter list
    const KivaGraphicFileLayout fl = layoutGraphicFilePage(R);
    send(mousePress(fl.list.left + 5, fl.list.top + 25), fl.list.left + 5, fl.list.top + 25);
    EXPECT_EQ(d.selectedImage, 1);
    press(fl.ok);
    ASSERT_EQ(d.page, 2);
    EXPECT_EQ(d.spec.path, "tga/menuimg/btns/btn_ok.png");
    EXPECT_EQ(d.spec.cropW, 64);  // the target's size, cut to the 100 x 40 image
    EXPECT_EQ(d.spec.cropH, 30);
    // Drag the crop far out: it stays inside the image.
    const KivaGraphicCropLayout cl = layoutGraphicCropPage(R);
    // The grab point must lie inside the 64 x 30 crop, or the press would not start a move.
    const float cx = cl.imageArea.left + 20, cy = cl.imageArea.top + 10;
    send(mousePress(cx, cy), cx, cy);
    ASSERT_TRUE(d.cropMoving);
    send(mouseMove(cx + 500, cy + 500), cx + 500, cy + 500);
    // The furthest position is the image size less the crop size: 100 - 64 = 36 and 40 - 30 = 10.
    EXPECT_EQ(d.spec.cropX, 36);
    EXPECT_EQ(d.spec.cropY, 10);
    send(mouseRelease(0, 0));
    drawGraphicDialog(d, rt, R, drawText, &font);
    capture("graphic_dialog_crop");
    press(cl.ok);
    EXPECT_EQ(d.page, 0);
    // Choosing the current file again goes back unchanged.
    press(main().openButton);
    // A different file leads to the crop page, but the same file returns straight to the main
    // page.
    press(layoutGraphicFilePage(R).ok);
    EXPECT_EQ(d.page, 0);
}

TEST_F(GraphicDialogTest, ZoomStepsAroundThePointer) {
    open("bg.png|0,0,10,10|c");
    press(main().configureButton);
    const KivaGraphicCropLayout cl = layoutGraphicCropPage(R);
    KivaInputEvent w = wheel(1);
    // The zoom steps here are sent with Control held.
    w.control = true;
    // Thirty steps are more than enough to reach either limit, 400 going up and 60 going down.
    for (int i = 0; i < 30; ++i) send(w, cl.imageArea.left + 50, cl.imageArea.top + 20);
    EXPECT_EQ(d.zoom, 400);
    w.wheelDelta = -1;
    for (int i = 0; i < 30; ++i) send(w, cl.imageArea.left + 50, cl.imageArea.top + 20);
    EXPECT_EQ(d.zoom, 60);
    // The factor moves in steps, so 75 gives 0.8 and not 0.75; 10 is raised to the lowest factor,
    // 0.6.
    EXPECT_FLOAT_EQ(graphicCropZoomFactor(75), 0.8f);
    EXPECT_FLOAT_EQ(graphicCropZoomFactor(10), 0.6f);
}

}  // namespace
