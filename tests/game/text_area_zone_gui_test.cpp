// Text area zones in a real window: the full-command counter and its colour,
// the team's member lines that fit above the zone's bottom, the bound value
// without a team, the item parameter text of a previewed item, the content
// language, and word wrapping under a line limit.
#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>

#include <memory>
#include <string>
#include <vector>

#include "base/localisation.hpp"
#include "game/features/team_state.hpp"
#include "game/features/text_area_zone.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/wrapped_text.hpp"
#include "ui_runtime/runtime_fixture.hpp"
#include "ui_runtime/window_grab.hpp"
#include "widgets/styled_text.hpp"
#include "world/item_catalog.hpp"
#include "world/item_values.hpp"

using namespace tavri::test;

namespace {

// One borderless window, created at the first call and shared by all the tests. Each draw clears
// it first, so nothing of an earlier test stays in the picture.
sf::RenderWindow& sharedWindow() {
    static sf::RenderWindow window(sf::VideoMode(300, 120), "text area test", sf::Style::None);
    return window;
}

// Mostly green, so that textRows can tell the zone's text from the black background and from
// white.
const sf::Color kZoneColour(40, 200, 90);

struct AreaFixture {
    Fixture runtime;
    KivaUiFontSet fonts;
    KivaUiGameDrawContext ctx;
    std::string value;  // what the bound key holds
    // The draw and the field lookup use this same key, so every zone drawn through one fixture
    // writes into the same field.
    const std::string key = "w:w0:area";

    AreaFixture() {
        EXPECT_TRUE(fonts.fonts["default"].loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        initGameDrawContext(ctx);
        ctx.window = &sharedWindow();
        ctx.runtime = runtime.rt.get();
        ctx.fonts = &fonts;
        // Text sent through this hook leaves no pixels. What textRows finds in the window was
        // drawn there directly.
        ctx.drawText = [](std::string_view, float, float, unsigned, sf::Color, const char*) {};
        // Answers any key with the current value. It holds the fixture's address, so the fixture
        // must not be moved or copied.
        ctx.textValueProvider = [this](std::string_view) -> std::optional<std::string> { return value; };
    }
    // The field belongs to the runtime and keeps its text between draws. Some tests plant a text
    // here to see whether a draw replaces it.
    KivaTextField& field() { return zoneTextField(*runtime.rt, key); }
    // Draws through the runtime's table of zone kinds, as the interface does, so
    // installTextAreaZones has to run first. A failed ASSERT in here leaves this function only;
    // the test itself goes on.
    void draw(const KivaUiZoneDefinition& zone, const KivaUiWindowDefinition& window = tavri::test::window("w"),
              sf::FloatRect rect = {0.f, 0.f, 280.f, 100.f}) {
        sharedWindow().clear(sf::Color::Black);
        const auto& row = zoneKindRow(runtime.rt->zoneKinds, zone.kind);
        ASSERT_TRUE(row.draw);
        row.draw(ctx, window, zone, rect, nullptr, key);
    }
};

KivaUiZoneDefinition area(const std::string& key) {
    KivaUiZoneDefinition z = zone("area", 0, 0, 280, 100, KivaUiZoneKind::text_area);
    // The entity id is the key the zone asks its value for. An empty one leaves the zone with its
    // label.
    z.entity_id = key;
    z.text_color = KivaUiColor{kZoneColour.r, kZoneColour.g, kZoneColour.b, true, 255};
    return z;
}

// Each added letter takes two bytes, so the result has twice as many bytes as characters.
std::string cyrillic(std::size_t characters) {
    std::string text;
    for (std::size_t i = 0; i < characters; ++i) text += "ж";
    return text;
}

TEST(TextAreaZoneGui, FullCommandsCountTheirCharactersAndTurnRedPastTheLimit) {
    AreaFixture f;
    installTextAreaZones(*f.runtime.rt);
    struct Case {
        const char* key;
        std::size_t characters;
        const char* counter;
        sf::Color colour;
    };
    const sf::Color red(220, 70, 70);
    const std::vector<Case> cases = {
        {"Client.Admin.BanFullCommand", 180, " (180/180)", kZoneColour},
        {"Client.Admin.BanFullCommand", 181, " (181/180)", red},
        {"Client.Admin.SilenceFullCommand", 180, " (180/180)", kZoneColour},
        {"Client.Admin.SilenceFullCommand", 181, " (181/180)", red},
        {"Client.Admin.TargetName", 181, "", kZoneColour},  // other keys get no counter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.characters));
        // At the limit, 180 characters are 360 bytes. A count of bytes would show 360 and turn red
        // in a case that expects the zone's colour.
        f.value = cyrillic(c.characters);  // two bytes a character: characters are counted, not bytes
        f.draw(area(c.key));
        // The counter becomes part of the field's text, directly after the value.
        EXPECT_EQ(f.field().text, f.value + c.counter);
        EXPECT_EQ(f.field().textColor, c.colour);
        EXPECT_TRUE(f.field().multiline && f.field().wrap);
    }
    // An empty command empties the field: no counter of nothing.
    f.value.clear();
    f.draw(area("Client.Admin.BanFullCommand"));
    EXPECT_EQ(f.field().text, "");
}

// The rows of the window holding pixels of the zone's text colour.
std::vector<int> textRows(const sf::Image& image) {
    std::vector<int> rows;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < 280; ++x) {
            // The full text colour (40, 200, 90) passes all three tests. A smoothed edge pixel
            // over black passes once its green exceeds 120, which is about 60 percent coverage.
            const sf::Color p = image.getPixel(x, y);
            if (p.g > 120 && p.r < 120 && p.b < 150) {
                rows.push_back(static_cast<int>(y));
                // One hit is enough for a row, so each row is listed once and in rising order. The
                // front is the top of the text and the back its bottom.
                break;
            }
        }
    return rows;
}

TEST(TextAreaZoneGui, TeamMembersDrawOnlyTheLinesThatEndAboveTheZoneBottom) {
    AreaFixture f;
    installTextAreaZones(*f.runtime.rt);
    KivaTeamState team;
    team.inParty = true;
    team.members = {"Anna", "Boris", "Vera", "Gleb", "Dina"};
    f.ctx.teamState = &team;
    KivaUiZoneDefinition z = area("Team.Members");
    z.font_px = 14;
    z.show_borders = false;
    // A planted text, so the empty field checked below shows that drawing the member lines cleared
    // it.
    setTextFieldText(f.field(), "left over");
    f.draw(z, window("w"), {0.f, 0.f, 280.f, 60.f});
    const std::vector<int> rows = textRows(grabWindow(sharedWindow()));
    ASSERT_FALSE(rows.empty());
    // Lines start 4 below the top and are 17 apart: 4, 21, 38, 55. The zone is 60 high and keeps 4
    // free at the bottom, so a line has to end by 56. The third ends at 38 + 17 = 55 and is drawn,
    // the fourth would end at 72 and is not.
    EXPECT_GE(rows.front(), 4);
    EXPECT_LT(rows.back(), 55);  // the fourth line would start at 55: 55 + 17 lies below 56
    EXPECT_GE(rows.back(), 38);  // the third line starts at 38
    EXPECT_EQ(f.field().text, "");

    // Out of a team the panel's text goes into the field.
    team.inParty = false;
    // The default rectangle is used again. What matters from here on is the text in the field, no
    // longer the pixels.
    f.draw(z);
    EXPECT_EQ(f.field().text, teamPanelText(team, ""));

    // Without a team state the bound value is shown.
    f.ctx.teamState = nullptr;
    f.value = "Anna, Boris";
    f.draw(z);
    EXPECT_EQ(f.field().text, "Anna, Boris");
}

TEST(TextAreaZoneGui, ItemTextsFollowTheContentLanguageAndLeaveTheInterfaceLanguage) {
    AreaFixture f;
    installTextAreaZones(*f.runtime.rt);
    auto catalog = std::make_unique<KivaItemCatalog>();
    catalog->entries[7].rName = "Меч";
    catalog->entries[7].eName = "Sword";
    catalog->entries[7].rManual = "Старый меч";
    catalog->entries[7].eManual = "An old sword";
    catalog->loaded = true;
    f.ctx.itemCatalog = catalog.get();
    KivaUiWindowDefinition viewer = window("viewer", 300, 120, KivaUiWindowType::item_viewer);
    viewer.preview_std_id = 7;
    KivaUiZoneDefinition params = zone("params", 0, 0, 280, 100, KivaUiZoneKind::text_area_item_param);
    // The description adds the item's manual text, which is searched for below.
    params.show_description = true;
    KivaUiZoneDefinition label = area("");
    // A label with texts in both languages shows one of those and not this plain one.
    label.label = "plain";
    label.label_texts.ru = "Привет";
    label.label_texts.en = "Hello";

    // The interface language is process-wide, so it is kept here and put back at the end of the
    // test.
    const int before = getUiLanguage();
    setUiLanguage(0);
    // The override differs from the interface language on purpose. With equal values, a draw that
    // ignored the override or left it set globally would go unnoticed.
    f.ctx.languageOverride = 1;
    f.draw(params, viewer);
    const std::string english = f.field().text;
    EXPECT_EQ(english,
              buildItemTooltip(makePreviewItemInstance(7, viewer.preview_rarity), *catalog, true, true, 1, true));
    EXPECT_NE(english.find("An old sword"), std::string::npos);
    // Whatever a draw does to get the English text, the interface language is unchanged once it
    // returns.
    EXPECT_EQ(getUiLanguage(), 0);
    f.draw(label);
    EXPECT_EQ(f.field().text, "Hello");
    EXPECT_EQ(getUiLanguage(), 0);

    f.ctx.languageOverride.reset();
    // Without an override the content follows the interface language, which is 0 here and gives
    // the Russian text.
    f.draw(label);
    EXPECT_EQ(f.field().text, "Привет");

    // Without a catalogue, or without an item to show, nothing is put in.
    setTextFieldText(f.field(), "kept");
    f.draw(params, window("plain"));
    EXPECT_EQ(f.field().text, "kept");
    setUiLanguage(before);
}

TEST(TextAreaZoneGui, ZonesOfNoSizeDrawWithoutHarm) {
    AreaFixture f;
    installTextAreaZones(*f.runtime.rt);
    f.value = "Some text that would wrap";
    // An empty rectangle, one of only four pixels a side and one with negative width. The text
    // still has to reach the field in full, whatever can be shown of it.
    for (const sf::FloatRect rect : {sf::FloatRect(0.f, 0.f, 0.f, 0.f), sf::FloatRect(10.f, 10.f, 4.f, 4.f),
                                     sf::FloatRect(10.f, 10.f, -5.f, 20.f)}) {
        f.draw(area("Some.Value"), window("w"), rect);
        EXPECT_EQ(f.field().text, f.value);
    }
}

struct WrapFixture {
    sf::Font font;
    WrapFixture() { EXPECT_TRUE(font.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")); }
    // Measures at size 14, the size the wrapping calls below pass, so the two can be compared.
    float width(std::string_view text) const { return measureTextWidth(text, 14, &font); }
};

// Tells whether a text is made of complete UTF-8 sequences, by lead byte and continuation bytes.
// It does not check the code points themselves. An empty text passes.
bool wholeUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length. The letter ж is D0 B6, and D0 & E0 is C0, so
        // the length is 2. A continuation byte in lead position matches no pattern and gives 0.
        const std::size_t n = c < 0x80             ? 1
                              : (c & 0xE0) == 0xC0 ? 2
                              : (c & 0xF0) == 0xE0 ? 3
                              : (c & 0xF8) == 0xF0 ? 4
                                                   : 0;
        // Rejecting length 0 also keeps the loop from standing still, since i would not advance.
        // The second check catches a letter cut off at the end of the text.
        if (n == 0 || i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

TEST(WrappedText, WordsWrapUnderTheLineLimit) {
    WrapFixture f;
    // Wide enough for one such word but not for two, so every word fills a line. The extra pixel
    // is slack for rounding.
    const float filled = f.width("WWWW") + 1.f;
    struct Case {
        const char* what;
        std::string text;
        float width;
        int limit;
        std::vector<std::string> lines;
    };
    // Tabs, line ends and runs of spaces all count as one gap between words. Without a width or a
    // limit the text comes back whole as a single line.
    const std::vector<Case> cases = {
        {"three filling words, limit 2", "WWWW WWWW WWWW", filled, 2, {"WWWW", "WWWW"}},
        {"three filling words, limit 5", "WWWW\tWWWW\r\n  WWWW", filled, 5, {"WWWW", "WWWW", "WWWW"}},
        {"words that share a line", "a b c", 200.f, 3, {"a b c"}},
        {"empty", "", 100.f, 3, {}},
        {"no width", "a b", 0.f, 3, {"a b"}},
        {"no limit", "a b", 100.f, 0, {"a b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wrapTextMaxLines(c.text, c.width, 14, &f.font, c.limit), c.lines);
    }
    // Nothing can be measured without a font, so the text stays whole here too.
    EXPECT_EQ(wrapTextMaxLines("a b", 100.f, 14, nullptr, 3), std::vector<std::string>{"a b"});

    // A word wider than the line is shortened with an ellipsis on a line of its own.
    const auto lines = wrapTextMaxLines("a WWWWWWWWWWWWWWWWWWWW b", filled, 14, &f.font, 5);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1].substr(lines[1].size() - 3), "...");
    EXPECT_LE(f.width(lines[1]), filled);
    EXPECT_EQ(lines[2], "b");

    // One line: the text shortened; Cyrillic is cut between whole letters. Two:
    // the words that fit, the rest dropped.
    for (const int limit : {1, 2}) {
        const auto cut =
            wrapTextMaxLines("Съешь же ещё этих мягких французских булок", f.width("Съешь же ещ"), 14, &f.font, limit);
        ASSERT_EQ(cut.size(), static_cast<std::size_t>(limit));
        for (const std::string& line : cut) {
            EXPECT_TRUE(wholeUtf8(line)) << line;
            // The small margin allows for rounding in the sum of the letter widths.
            EXPECT_LE(f.width(line), f.width("Съешь же ещ") + 0.01f) << line;
        }
        // With two lines the surplus words are dropped without a mark, so the ellipsis is expected
        // for a single line only.
        if (limit == 1) {
            EXPECT_EQ(cut.back().substr(cut.back().size() - 3), "...");
        }
    }
}

TEST(WrappedText, CentredLinesSitOneFontSizeApartInTheMiddleOfTheBox) {
    WrapFixture f;
    KivaUiGameDrawContext ctx;
    // Records each text with its y, in drawing order. The x is left out, as this test is about the
    // vertical placement.
    std::vector<std::pair<std::string, float>> drawn;
    ctx.drawText = [&drawn](std::string_view text, float, float y, unsigned, sf::Color, const char*) {
        drawn.emplace_back(std::string(text), y);
    };
    drawWrappedTextCentred(ctx, 5.f, 100.f, 30.f, "WWWW WWWW WWWW", f.width("WWWW") + 1.f, 10, &f.font,
                           sf::Color::White, "default", 2);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].second, 105.f);  // 100 + (30 - 2 x 10) / 2
    EXPECT_EQ(drawn[1].second, 115.f);
    drawn.clear();
    // An empty text still makes one draw call. Centring one line of 10 in a height of 4 would give
    // an offset of -3, above the box, so the offset stops at 0.
    drawWrappedTextCentred(ctx, 5.f, 100.f, 4.f, "", 50.f, 10, &f.font, sf::Color::White, "default", 2);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].second, 100.f);  // no room: the box top
}

}  // namespace
