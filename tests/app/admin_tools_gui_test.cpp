// The admin tools in the running client against a loopback game server: the
// stats window asks for the stats when it opens; the punishment form's name
// list marks the current target, its rules list takes a click, its chat
// history shows each line's sender in the line's colour and the rest in
// gold, and without lines its plain text wrapped inside the zone; and a
// typed silence of 181 characters is refused without a word sent.
#include "base/localisation.hpp"
#include "game/core/window_types.hpp"
#include "game/admin/admin_context.hpp"
#include "ui/runtime/runtime.hpp"

#include "admin_peer_app.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace tavri::test;

namespace {

class AdminToolsApp : public AdminPeerApp {
protected:
    void SetUp() override {
        AdminPeerApp::SetUp();
        startPeer(player(1001, "Hero", 86, 63));
    }
    std::size_t linesStartingWith(const std::string& code) const {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(code, 0) == 0; }));
    }
    static sf::Color pixel(const sf::Image& image, float x, float y) {
        return image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    }
    static bool areaHas(const sf::Image& image, const sf::FloatRect& r, sf::Color colour, int tolerance) {
        for (int y = static_cast<int>(r.top); y < static_cast<int>(r.top + r.height); ++y)
            for (int x = static_cast<int>(r.left); x < static_cast<int>(r.left + r.width); ++x)
                if (near(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour, tolerance))
                    return true;
        return false;
    }
};

KivaPunishmentRule silenceRule(const char* id, const char* title, const char* body) {
    KivaPunishmentRule r;
    r.id = id;
    r.applies = 1;
    r.titleRu = title;
    r.titleEn = title;
    r.bodyRu = body;
    r.bodyEn = body;
    r.silenceMinHours = 1;
    r.silenceMaxHours = 24;
    return r;
}

void typeCyrillic(KivaApplication& app, int count) {
    for (int i = 0; i < count; ++i) {
        sf::Event e;
        e.type = sf::Event::TextEntered;
        e.text.unicode = 0x0430 + static_cast<sf::Uint32>(i % 32);
        sendEvent(app, e);
    }
}

TEST_F(AdminToolsApp, StatsWindowAndThePunishmentFormThroughTheRunningClient) {
    std::size_t statsBefore = 0;
    bool statsOpen = false;
    sf::Image before, after;
    sf::FloatRect names, rules, history;
    std::string rulesText, pickedName, targetKept;
    std::size_t typedLength = 0;
    bool clearedRules = false, tooLong = false, statsAsked = false;
    bool finished = false;
    runAppScript(
        {signInWithViewStep(peer.port()),
         [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
         [&](KivaApplication& app) {
             // A stats window: a window holding a player_stats zone.
             statsBefore = linesStartingWith("ST");
             KivaUiWindowDefinition stats;
             stats.system_name = "stats_probe";
             stats.width = 300;
             stats.height = 200;
             stats.zones.push_back(probeZone("stats_zone", 30, KivaUiZoneKind::player_stats));
             statsOpen = addAndOpenWindow(app, stats);
             return true;
         },
         // The background sender asks for the stats.
         [&](KivaApplication&) { return statsAsked = linesStartingWith("ST") > statsBefore; },
         [&](KivaApplication& app) {
             KivaAdminContext& admin = app.game.admin;
             admin.punishmentRules = {silenceRule("3", "Оскорбления", "Грубость в чате"),
                                      silenceRule("4", "Флуд", "Одно и то же много раз")};
             admin.nameCandidates = {"Анна", "Boris"};
             admin.values.targetName = "boris@Wolves";
             admin.chatHistoryPreview = "Anna: привет\nвторой";
             admin.chatHistoryLines = {{"Anna: привет", 120, 200, 255, 0, "", 5, true},
                                       {"второй", 255, 255, 255, 0, "", 0, false}};
             return !openWindowOfType(app.runtime, KivaUiWindowType::admin_silence, false, std::nullopt).empty();
         },
         [](KivaApplication&) { return true; },
         [&](KivaApplication& app) {
             before = screenshot(app, "admin_tools_before.png");
             names = zoneRectOf(app, "admin_silence", "admin_names");
             rules = zoneRectOf(app, "admin_silence", "admin_rules");
             history = zoneRectOf(app, "admin_silence", "chat_history");
             pressAt(app, static_cast<int>(rules.left + 20.f), static_cast<int>(rules.top + 8.f));
             rulesText = app.game.admin.rulesText;
             return true;
         },
         [](KivaApplication&) { return true; },
         [&](KivaApplication& app) {
             after = screenshot(app, "admin_tools_after.png");
             // The form's clear empties the target and the rules; a name row fills the target in.
             const sf::Vector2i clear = centreOfZone(app, "admin_silence", "btn_admin_clear");
             pressAt(app, clear.x, clear.y);
             clearedRules = app.game.admin.rulesText.empty() && app.game.admin.selectedRules.empty();
             pressAt(app, static_cast<int>(names.left + 20.f), static_cast<int>(names.top + 9.f));
             pickedName = app.game.admin.values.targetName;
             return true;
         },
         [&](KivaApplication& app) {
             // "silence Анна 1/" and 166 letters: 181 characters.
             const sf::Vector2i description = centreOfZone(app, "admin_silence", "admin_description");
             pressAt(app, description.x, description.y);
             typeCyrillic(app, 166);
             pressKey(app, sf::Keyboard::Return);
             return true;
         },
         [&](KivaApplication& app) {
             typedLength = app.game.admin.values.punishmentDescription.size();
             const sf::Vector2i send = centreOfZone(app, "admin_silence", "btn_admin_send");
             pressAt(app, send.x, send.y);
             return true;
         },
         [](KivaApplication&) { return true; },
         [&](KivaApplication& app) {
             tooLong = feedHas(app, tr("game.admin.msg.too_long", "Message too long"));
             targetKept = app.game.admin.values.targetName;
             return true;
         }},
        1200, &finished);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(statsOpen);
    EXPECT_TRUE(statsAsked);
    EXPECT_EQ(rulesText, "3");
    EXPECT_TRUE(clearedRules);
    EXPECT_EQ(pickedName, "Анна");
    EXPECT_EQ(typedLength, 166u * 2u);
    EXPECT_TRUE(tooLong);
    EXPECT_EQ(targetKept, "Анна");  // nothing was said, so the target stays
    EXPECT_FALSE(sentAnyContaining("silence"));

    // The name row of the current target wears the selection band.
    const sf::Color marked = pixel(before, names.left + names.width - 12.f, names.top + 20.f + 14.f);
    const sf::Color plain = pixel(before, names.left + names.width - 12.f, names.top + 14.f);
    EXPECT_GT(marked.b, plain.b + 40) << int(marked.r) << "," << int(marked.g) << "," << int(marked.b);
    // The chosen rule's row turns to the selection band.
    const float rowBottom = rules.top + 30.f;
    const sf::Color idleRow = pixel(before, rules.left + rules.width - 120.f, rowBottom);
    const sf::Color chosenRow = pixel(after, rules.left + rules.width - 120.f, rowBottom);
    EXPECT_GT(chosenRow.b, idleRow.b + 40) << int(chosenRow.r) << "," << int(chosenRow.g) << "," << int(chosenRow.b);
    // The sender in the line's colour, the rest in gold.
    const sf::FloatRect firstLine{history.left, history.top, history.width, 16.f};
    EXPECT_TRUE(areaHas(before, firstLine, sf::Color(120, 200, 255), 30));
    EXPECT_TRUE(areaHas(before, firstLine, sf::Color(255, 220, 120), 30));
    const sf::FloatRect secondLine{history.left, history.top + 19.f, history.width, 11.f};
    EXPECT_FALSE(areaHas(before, secondLine, sf::Color(255, 220, 120), 30));
}

// Without history lines the zone shows the plain history text as a text
// area: a line longer than the zone wraps inside it.
TEST_F(AdminToolsApp, APlainHistoryWrapsInsideItsZone) {
    const sf::Color ink(250, 230, 40);
    sf::FloatRect zone;
    sf::Image shot;
    bool finished = false;
    runAppScript(
        {signInWithViewStep(peer.port()),
         [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
         [&](KivaApplication& app) {
             KivaAdminContext& admin = app.game.admin;
             admin.chatHistoryLines.clear();
             admin.chatHistoryPreview.clear();
             for (int i = 0; i < 24; ++i) admin.chatHistoryPreview += "слово ";
             KivaUiWindowDefinition w = groundedWindow("history_probe", {200.f, 150.f, 500.f, 160.f}, {10, 12, 16});
             KivaUiZoneDefinition z = probeZone("history", 20.f, KivaUiZoneKind::text_area);
             z.w = 200;
             z.h = 120;
             z.entity_id = "Client.Admin.ChatHistoryPreview";
             z.text_color = makeUiColor(ink.r, ink.g, ink.b);
             w.zones.push_back(z);
             return addAndOpenWindow(app, w);
         },
         [](KivaApplication&) { return true; },
         [&](KivaApplication& app) {
             zone = zoneRectOf(app, "history_probe", "history");
             shot = screenshot(app, "admin_history_plain.png");
             return true;
         }},
        1200, &finished);
    ASSERT_TRUE(finished);
    // Bands of rows with text inside the zone: one per shown line.
    int bands = 0;
    bool inBand = false;
    for (int y = static_cast<int>(zone.top); y < static_cast<int>(zone.top + zone.height); ++y) {
        const bool hasInk = areaHas(shot, {zone.left, static_cast<float>(y), zone.width, 1.f}, ink, 60);
        if (hasInk && !inBand) ++bands;
        inBand = hasInk;
    }
    EXPECT_GE(bands, 3);
    // Nothing of the text right of the zone, in the window's free part.
    EXPECT_FALSE(areaHas(shot, {zone.left + zone.width, zone.top, 250.f, zone.height}, ink, 60));
}

}  // namespace
