// The Profile page on its own in a real window under Xvfb, driven by window
// events as the editor will drive it once it hosts the page.

#include "tools/ui_editor/dialogs/profile_page.hpp"
#include "support/text_recorder.hpp"
#include "widgets/event_builders.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Recorder = tavri::test::TextRecorder;

sf::Image grab(sf::RenderWindow& window) {
    sf::Texture tex;
    tex.create(window.getSize().x, window.getSize().y);
    tex.update(window);
    return tex.copyToImage();
}

bool near(sf::Color a, sf::Color b, int tol = 4) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

TEST(ProfilePageWindow, DrawnInARealWindowAndDrivenByEvents) {
    sf::RenderWindow window(sf::VideoMode(1600, 900), "profile page", sf::Style::None);
    ASSERT_TRUE(window.isOpen());
    KivaUiProfilePage page;
    KivaUiProfileHeader header;
    header.display_name_en = "Wide screens";
    openProfilePage(page, header);

    Recorder rec;
    window.clear(sf::Color(200, 200, 200));
    drawProfilePage(page, window, rec.fn());
    const sf::Image before = grab(window);
    window.display();
    for (const char* t : {"Profile", "design width", "1600", "Wide screens", "Skip automatic selection", "OFF",
                          "Left panel", "band priority", "not set", "horizontal align", "left"})
        EXPECT_TRUE(rec.has(t)) << t;
    const auto layout = profilePageLayout(1600, 900);
    // Outside the panel: the background under the dim layer (alpha 140).
    EXPECT_TRUE(near(before.getPixel(100, 100), sf::Color(90, 90, 90)));
    // Inside the panel, right of the title: the panel fill.
    EXPECT_TRUE(near(
        before.getPixel(static_cast<unsigned>(layout.panel.left + 600), static_cast<unsigned>(layout.panel.top + 20)),
        sf::Color(28, 32, 44)));

    // A press on the switch row turns it on; the next frame shows it.
    const sf::FloatRect sw = profilePageSwitchRect(page, layout);
    KivaInputEvent press = tavri::test::mousePress(sw.left + 20, sw.top + 10);
    EXPECT_TRUE(handleProfilePageEvent(page, press, sw.left + 20, sw.top + 10, 1600, 900));
    rec.texts.clear();
    window.clear();
    drawProfilePage(page, window, rec.fn());
    window.display();
    EXPECT_TRUE(rec.has("ON"));

    // OK hands the edited header over and the page stops drawing.
    const sf::FloatRect ok = layout.buttons.first;
    press = tavri::test::mousePress(ok.left + 5, ok.top + 5);
    handleProfilePageEvent(page, press, ok.left + 5, ok.top + 5, 1600, 900);
    KivaUiProfileHeader out;
    ASSERT_TRUE(takeAppliedProfileHeader(page, out));
    EXPECT_TRUE(out.skip_auto);
    rec.texts.clear();
    drawProfilePage(page, window, rec.fn());
    EXPECT_TRUE(rec.texts.empty());
    window.close();
}

}  // namespace
