// The demo's chat window in the running client when a loopback game server
// sends a line far longer than anyone can type: the chat keeps it cut
// between characters, and a narrower chat wraps it again.
#include "demo/demo_registry.hpp"
#include "game/chat/chat_state.hpp"
#include "net/world_peer_fixture.hpp"
#include "support/wire_peer.hpp"
#include "widgets/fonts.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/styled_text.hpp"

#include "event_peer_app.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavri::test;

namespace {

class ChatFloodApp : public EventPeerAppTest {
protected:
    void SetUp() override {
        EventPeerAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
    }
    static const KivaChatViewState* mainView(const KivaApplication& app) {
        for (const auto& [key, view] : app.game.chat.views)
            if (key.find("chat_all") != std::string::npos) return &view;
        return nullptr;
    }
    static KivaUiZoneDefinition* chatZone(KivaApplication& app) {
        for (KivaUiWindowDefinition& w : app.runtime.profile.windows)
            if (w.system_name == "chat")
                for (KivaUiZoneDefinition& z : w.zones)
                    if (z.system_name == "chat_all") return &z;
        return nullptr;
    }
};

// What the chat shows of the flood line: its rows and the width they were
// wrapped to.
struct ShownRows {
    std::vector<std::string> rows;
    float width = 0.f;
};

ShownRows shownRows(const KivaChatViewState& view, const std::string& source) {
    // A list that scrolls shows the rows wrapped beside its bar.
    const KivaChatLineCache& shown = scrollBarCanScroll(view.messageScroll) ? view.besideBarLines : view.fullWidthLines;
    ShownRows out;
    out.width = shown.look.width;
    for (const KivaChatDisplayLine& line : shown.lines)
        if (line.sourceText == source) out.rows.push_back(line.text);
    return out;
}

TEST_F(ChatFloodApp, AFloodLineIsCutAndANarrowerChatWrapsItAgain) {
    std::string flood = "Troll - ";
    while (flood.size() < 3000) flood += "spam \xC6\xF3\xEA ";  // "Жук" in Windows-1251
    std::string stored;
    ShownRows wide, narrow;
    float zoneWidth = 0.f;
    bool finished = false;
    runAppScript({signInWithViewStep(peer.port()),
                  [](KivaApplication& app) {
                      return app.inGame && findZoneRect(app.runtime, "chat", "chat_all").has_value() &&
                             mainView(app) != nullptr;
                  },
                  [&](KivaApplication&) {
                      send("00" + flood);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      if (app.game.chat.history.empty()) return false;
                      stored = app.game.chat.history.back().text;
                      return true;
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      wide = shownRows(*mainView(app), stored);
                      zoneWidth = zoneRectOf(app, "chat", "chat_all").width;
                      chatZone(app)->w = 260.f;
                      return true;
                  },
                  [&](KivaApplication& app) { return zoneRectOf(app, "chat", "chat_all").width < zoneWidth; },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      narrow = shownRows(*mainView(app), stored);
                      const sf::Font* font = fontByName(app.fonts, "default");
                      for (const std::string& row : narrow.rows)
                          EXPECT_LE(measureTextWidth(row, 14, font), narrow.width) << row;
                      return true;
                  }},
                 1500, &finished);
    ASSERT_TRUE(finished);
    // The time stamp, then the first characters of the line, cut between
    // two of them (the two-byte letters of "Жук" included).
    ASSERT_GT(stored.size(), 6u);
    const std::string kept = stored.substr(6);
    std::size_t characters = 0;
    for (unsigned char c : kept) characters += (c & 0xC0) != 0x80 ? 1 : 0;
    EXPECT_EQ(characters, kChatLineCharLimit);
    EXPECT_EQ(kept.rfind("Troll - spam \xD0\x96\xD1\x83\xD0\xBA spam", 0), 0u);
    EXPECT_EQ(kept.substr(kept.size() - 3), " sp");
    // Wrapped to the chat's width, and again to the narrower one.
    ASSERT_FALSE(wide.rows.empty());
    EXPECT_GT(wide.width, narrow.width);
    EXPECT_GT(narrow.rows.size(), wide.rows.size());
}

}  // namespace
