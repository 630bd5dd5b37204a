// The tab pages dialog on its own in a real window under Xvfb: what it draws
// for an empty list and for window pages, and the switches' delayed hints.
#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime_fixture.hpp"
#include "support/text_recorder.hpp"
#include "ui/runtime/tabs/tabs_dialog.hpp"
#include "widgets/event_builders.hpp"

namespace {

using Recorder = tavri::test::TextRecorder;

sf::Image frame(sf::RenderWindow& window, KivaUiTabsDialog& dialog, Recorder& rec) {
    rec.texts.clear();
    window.clear(sf::Color(200, 200, 200));
    drawTabsDialog(dialog, window, rec.fn(), {0, 0, 1600, 900}, nullptr);
    sf::Texture t;
    t.create(window.getSize().x, window.getSize().y);
    t.update(window);
    window.display();
    return t.copyToImage();
}

sf::Color pixel(const sf::Image& img, float x, float y) {
    return img.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

}  // namespace

TEST(TabEditorDialogGui, DrawsListRowsSwitchesAndHints) {
    tavri::test::FakeTime time;
    sf::RenderWindow window(sf::VideoMode(1600, 900), "tab pages dialog", sf::Style::None);
    ASSERT_TRUE(window.isOpen());
    KivaUiTabsDialog dialog;
    Recorder rec;
    auto host = tavri::test::zone("tabs", 0, 0, 300, 200, KivaUiZoneKind::tabs);
    openTabsDialog(dialog, host, 0, tavri::test::window("w"), {{"ru", "Русский"}, {"en", "English"}});

    sf::Image img = frame(window, dialog, rec);
    EXPECT_TRUE(rec.has("Вкладки"));
    EXPECT_TRUE(rec.has("Вкладок нет. Добавьте в начало или в конец."));
    EXPECT_TRUE(rec.has("В начало") && rec.has("В конец") && rec.has("Сохранить") && rec.has("Отмена"));
    EXPECT_EQ(img.getPixel(100, 100), sf::Color(129, 129, 129));  // dimmed by alpha 90
    const auto l = tabsDialogLayout({0, 0, 1600, 900}, 2);
    EXPECT_EQ(pixel(img, l.panel.left + 600, l.panel.top + 20), sf::Color(28, 32, 42));

    // Two pages, the second showing a window with its close button hidden.
    dialog.editedZone.tab_pages.resize(2);
    dialog.editedZone.tab_pages[0].inline_page = true;
    dialog.editedZone.tab_pages[1].window = "bag";
    dialog.editedZone.tab_pages[1].fit = KivaUiTabPageFit::native;
    dialog.editedZone.tab_pages[1].hide_close = true;
    rebuildTabTitleRows(dialog);
    img = frame(window, dialog, rec);
    EXPECT_FALSE(rec.hasPrefix("Вкладок нет"));
    EXPECT_TRUE(rec.has("Своя область") && rec.has("bag") && rec.has("Без масштаба"));
    EXPECT_TRUE(rec.has("ru") && rec.has("en"));
    EXPECT_EQ(rec.count("^"), 1);  // not on the first page
    EXPECT_EQ(rec.count("v"), 1);  // not on the last page
    const auto row = tabPageRowLayout(l, 1, 0.f, 2, true);
    const sf::FloatRect& close = row.closeToggle;
    const sf::FloatRect& graphic = row.graphicToggle;
    EXPECT_EQ(pixel(img, close.left + 3, close.top + 18), sf::Color(72, 90, 122));     // on
    EXPECT_EQ(pixel(img, graphic.left + 3, graphic.top + 19), sf::Color(48, 58, 74));  // off
    EXPECT_EQ(pixel(img, close.left + 11, close.top + 11),
              sf::Color(230, 120, 110));  // the X of a switched-on close button

    // The pointer resting on a switch shows its hint after 300 ms.
    sf::Mouse::setPosition({static_cast<int>(graphic.left + 11), static_cast<int>(graphic.top + 11)}, window);
    for (int i = 0; i < 50 && sf::Mouse::getPosition(window).x != static_cast<int>(graphic.left + 11); ++i) {
        sf::Event e;
        while (window.pollEvent(e)) {
        }
    }
    if (sf::Mouse::getPosition(window).x != static_cast<int>(graphic.left + 11))
        GTEST_SKIP() << "the display did not move the pointer";
    frame(window, dialog, rec);
    EXPECT_FALSE(rec.hasPrefix("Не использовать"));
    time.advanceMs(301);
    frame(window, dialog, rec);
    EXPECT_TRUE(rec.hasPrefix("Не использовать"));

    // Closed: nothing is drawn.
    dialog.open = false;
    frame(window, dialog, rec);
    EXPECT_TRUE(rec.texts.empty());
}
