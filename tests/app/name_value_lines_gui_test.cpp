// The demo profile's name-and-value lines in the running client, after the
// interface editor has saved the profile once: every line keeps the blank
// after its colon, the blank draws as a blank (no dot), and the stack split
// shows an amount of 0 as "0".
#include "app/item_drag.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/drawn_text_observer.hpp"
#include "world/stack_split.hpp"

#include "items_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace tavri::test;

namespace {

class NameValueLinesApp : public ItemsApp {
protected:
    void SetUp() override {
        ItemsApp::SetUp();
        // The interface editor's save: the profile read and written again.
        const std::filesystem::path file = interfaceProfileDir(root->path()) / "demo.ui";
        KivaUiProfile profile;
        ASSERT_TRUE(readInterfaceProfile(file, profile));
        ASSERT_TRUE(writeInterfaceProfile(file, profile));
    }
    void TearDown() override {
        setDrawnTextObserver({});
        setUiSurfaceDrawCache(true);
        ItemsApp::TearDown();
    }
};

bool endsInBlank(const std::string& separator) { return separator.ends_with(" ") || separator.ends_with("\xC2\xA0"); }

// The separators of the split window's two lines, set to `separator` in
// place, as the open window draws them.
void setSplitSeparators(KivaApplication& app, const std::string& separator) {
    for (KivaUiWindowDefinition& w : app.runtime.profile.windows)
        if (w.system_name == "stack_split")
            for (KivaUiZoneDefinition& z : w.zones)
                if (z.kind == KivaUiZoneKind::entity_value) z.entity_value_separator = separator;
}

sf::Image zonePixels(const sf::Image& shot, const sf::FloatRect& r) {
    sf::Image out;
    out.create(static_cast<unsigned>(r.width), static_cast<unsigned>(r.height));
    out.copy(shot, 0, 0,
             sf::IntRect(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.width),
                         static_cast<int>(r.height)));
    return out;
}

TEST_F(NameValueLinesApp, EveryLineKeepsItsBlankAfterASaveDrawsItAsABlankAndTheSplitShowsZero) {
    std::vector<std::string> cut;
    std::vector<std::pair<std::string, sf::FloatRect>> drawn;
    sf::FloatRect remain, move;
    sf::Image asLoaded, plainBlanks;
    std::string loadedSeparator;
    inGame(
        [&](KivaApplication& app) {
            for (const KivaUiWindowDefinition& w : app.runtime.profile.windows)
                for (const KivaUiZoneDefinition& z : w.zones)
                    if (z.kind == KivaUiZoneKind::entity_value && z.entity_value_show_name &&
                        !endsInBlank(z.entity_value_separator))
                        cut.push_back(w.system_name + "/" + z.system_name + " \"" + z.entity_value_separator + "\"");
            // Three onto six of ten: all three move, none remain.
            app.playerItems.bag[2] = item(5, 3, 10);
            app.playerItems.bag[3] = item(5, 6, 10);
            KivaItemActionContext context = itemActionContext(app);
            ASSERT_TRUE(openStackSplitWindow(context, 0, 2, 3, app.playerItems.bag[2], &app.playerItems.bag[3]));
            setUiSurfaceDrawCache(false);
            setDrawnTextObserver(
                [&](std::string_view text, const sf::FloatRect& at) { drawn.emplace_back(std::string(text), at); });
        },
        {[&](KivaApplication& app) {
             setDrawnTextObserver({});
             remain = zoneRectOf(app, "stack_split", "split_remain");
             move = zoneRectOf(app, "stack_split", "split_move");
             asLoaded = screenshot(app, "name_value_lines.png");
             const KivaUiZoneDefinition* zone = findZoneByName(app.runtime, "stack_split", "split_remain", nullptr);
             if (zone) loadedSeparator = zone->entity_value_separator;
             // The same lines with a plain blank, which is never drawn.
             setSplitSeparators(app, ": ");
             return true;
         },
         [](KivaApplication&) { return true; },
         [&](KivaApplication& app) {
             plainBlanks = screenshot(app, "name_value_lines_plain.png");
             return true;
         }});
    EXPECT_TRUE(cut.empty()) << "lines whose name runs into the value or whose blank a save drops: "
                             << ::testing::PrintToString(cut);
    EXPECT_EQ(stackSplitState().moveCount, 3);
    bool zeroShown = false;
    for (const auto& [text, at] : drawn) zeroShown = zeroShown || (text == "0" && remain.intersects(at));
    EXPECT_TRUE(zeroShown) << "the amount left";
    ASSERT_GT(remain.width, 0.f);
    EXPECT_TRUE(endsInBlank(loadedSeparator));
    for (const sf::FloatRect& line : {remain, move}) {
        const sf::Image a = zonePixels(asLoaded, line), b = zonePixels(plainBlanks, line);
        EXPECT_TRUE(
            std::equal(a.getPixelsPtr(), a.getPixelsPtr() + a.getSize().x * a.getSize().y * 4, b.getPixelsPtr()))
            << "a line's blank draws as something";
    }
}

}  // namespace
