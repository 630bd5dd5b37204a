#pragma once
// Off-screen drawing for widget tests: a render texture, the default font, a
// text callback, pixel reads, and PNGs of each render under the build folder.

#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tavri::test {

inline const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class GuiTest : public ::testing::Test {
protected:
    sf::RenderTexture rt;
    sf::Font font;
    sf::Image img;
    KivaDrawTextFn drawText;

    void SetUp() override {
        // Hold one X connection for the whole run: Xvfb resets when its last
        // client leaves, and a connection made during a reset is refused.
        static sf::Context* keepDisplay = new sf::Context();
        (void)keepDisplay;
        ASSERT_TRUE(rt.create(640, 480));
        ASSERT_TRUE(font.loadFromFile(kDejaVu));
        rt.clear(sf::Color::Black);
        drawText = [this](std::string_view text, float x, float y, unsigned size, sf::Color c, const char*) {
            sf::String s = sf::String::fromUtf8(text.begin(), text.end());
            sf::Text t(s, font, size);
            t.setFillColor(c);
            t.setPosition(x, y);
            rt.draw(t);
        };
    }

    // Finishes the frame, reads it back and keeps a PNG for a person to look at.
    void capture(const std::string& name) {
        rt.display();
        img = rt.getTexture().copyToImage();
        std::error_code ec;
        std::filesystem::create_directories("widget_gallery", ec);
        img.saveToFile("widget_gallery/" + name + ".png");
    }

    sf::Color at(unsigned x, unsigned y) const { return img.getPixel(x, y); }

    // Number of pixels of exactly this colour within a rectangle.
    int count(sf::Color c, unsigned x0, unsigned y0, unsigned x1, unsigned y1) const {
        int n = 0;
        for (unsigned y = y0; y < y1; ++y)
            for (unsigned x = x0; x < x1; ++x)
                if (img.getPixel(x, y) == c) ++n;
        return n;
    }
};

inline bool near(sf::Color a, sf::Color b, int tol = 2) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol;
}

}  // namespace tavri::test
