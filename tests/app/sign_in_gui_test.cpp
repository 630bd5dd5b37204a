// Reconnect attempts, each with a record of its own, and leaving while the
// account service keeps its answer back.
#include "app/application.hpp"
#include "base/settings.hpp"
#include "app/sign_in.hpp"
#include "app/title_screen.hpp"
#include "platform/clipboard.hpp"
#include "platform/tcp_socket.hpp"
#include "support/account_peer.hpp"
#include "support/loopback_listener.hpp"
#include "support/demo_root.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"
#include "list_box_rows.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace tavri::test;

namespace {

TEST(Reconnect, AReplacedAttemptWritesOnlyIntoItsOwnRecord) {
    resetSettingsToDefaults();
    auto root = makeDemoRoot();
    int stallListener = -1, stallPort = 0;  // accepts and never answers
    ASSERT_TRUE(tcpListenLoopback(0, stallListener, stallPort));
    WirePeer peer;

    auto app = std::make_unique<KivaApplication>();
    app->dataRoot = root->path();
    app->inGame = true;
    app->signIn.password = "secret";
    app->signIn.selectedCharacter = {"Hero", "127.0.0.1", "", stallPort};
    runReconnectLoop(*app);  // first attempt, toward the silent server
    const std::shared_ptr<KivaLoginAttempt> first = app->connection.reconnect.attempt;
    ASSERT_NE(first, nullptr);

    app->signIn.selectedCharacter.port = peer.port();
    runReconnectLoop(*app);  // replaces it
    const std::shared_ptr<KivaLoginAttempt> second = app->connection.reconnect.attempt;
    ASSERT_NE(second, first);
    EXPECT_TRUE(first->aborted.load());

    for (int i = 0; i < 500 && app->connection.reconnect.attempt; ++i) {
        collectReconnect(*app);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(isConnected(app->connection));
    EXPECT_EQ(peer.connections(), 1);

    stopSessionAndJobs(*app);  // joins the replaced attempt too
    ASSERT_TRUE(first->ready.load());
    EXPECT_EQ(first->result.error, "aborted");
    EXPECT_FALSE(first->result.session.isOpen());
    tcpClose(stallListener);
    resetSettingsToDefaults();
}

// An account service that takes the request and never answers: it holds
// the connection until the test lets it go.
struct SilentAccountService {
    int listener = -1;
    int port = 0;
    std::atomic<bool> requestArrived{false};
    std::atomic<bool> clientClosed{false};
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::thread thread;

    SilentAccountService() {
        if (!tcpListenLoopback(0, listener, port)) return;
        thread = std::thread([this] {
            int socket = -1;
            if (!tcpAccept(listener, 10000, socket)) return;
            const std::string head = readRequestHead(socket, 10000);
            char buffer[1024];
            requestArrived = head.rfind("GET /getaccountchars2?", 0) == 0;
            std::unique_lock<std::mutex> lock(mutex);
            released.wait(lock, [this] { return release; });
            // Still unanswered: the client's side must have gone by now.
            clientClosed = tcpRecvSome(socket, buffer, sizeof buffer, 0) == 0;
            tcpClose(socket);
        });
    }
    void letGo() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            release = true;
        }
        released.notify_all();
        if (thread.joinable()) thread.join();
    }
    ~SilentAccountService() {
        letGo();
        tcpClose(listener);
    }
};

class LeavingTest : public DemoRootAppTest {};

// Types an account and a password on the title screen and presses Play.
void playWithTypedCredentials(KivaApplication& app) {
    setTextFieldText(app.signIn.accountField, "");
    app.signIn.focusedField = 0;
    typeText(app, "hero");
    pressKey(app, sf::Keyboard::Tab);
    typeText(app, "secret");
    pressKey(app, sf::Keyboard::Return);
}

// Once the title is ready: Play with typed credentials against the silent
// service; done when the account call is under way.
AppStep startCallTo(const SilentAccountService& service) {
    return [&service](KivaApplication& app) {
        if (!app.mapImagesReady) return false;
        app.signIn.accountServicePort = service.port;
        playWithTypedCredentials(app);
        return accountJobRunning(app);
    };
}

TEST_F(LeavingTest, ClosingTheWindowDuringAStalledAccountCallEndsTheProgramAtOnce) {
    SilentAccountService service;
    ASSERT_GT(service.port, 0);
    applySetting("account_host", "127.0.0.1");
    constexpr int kCallLimitMs = 120000;  // far beyond what the test may take
    bool done = false;
    const auto start = std::chrono::steady_clock::now();
    const int status = runAppScript({[&](KivaApplication& app) {
                                         if (!app.mapImagesReady) return false;
                                         app.signIn.accountServicePort = service.port;
                                         app.signIn.accountCallTimeoutMs = kCallLimitMs;
                                         playWithTypedCredentials(app);
                                         EXPECT_TRUE(accountJobRunning(app));
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         if (!service.requestArrived) {
                                             std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                             return false;
                                         }
                                         closeWindowEvent(app);
                                         return true;
                                     }},
                                    100000, &done);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // Back from the program while the service still holds the request.
    EXPECT_TRUE(service.requestArrived);
    EXPECT_LT(took, std::chrono::milliseconds(kCallLimitMs / 2));
    service.letGo();
    EXPECT_TRUE(service.clientClosed);
}

// The account service sends its texts in Windows-1251: the character list
// draws them converted, not as bytes no font can show.
TEST_F(LeavingTest, TheCharacterListDrawsACyrillicNameFromTheAccountService) {
    AccountPeer service(0);
    ASSERT_TRUE(service.listening());
    AccountPeerResponse response;
    response.body = "-OK\xC5\xE6\xE8\xEA#127.0.0.1#1#7000";  // "Ежик" in Windows-1251
    service.setResponse(response);
    applySetting("account_host", "127.0.0.1");
    std::vector<std::string> drawn;
    bool done = false;
    const int status = runAppScript({[&](KivaApplication& app) {
                                         if (!app.mapImagesReady) return false;
                                         app.signIn.accountServicePort = service.port();
                                         recordDrawnTexts(app, drawn);
                                         playWithTypedCredentials(app);
                                         return true;
                                     },
                                     [](KivaApplication& app) { return app.screen == 1; },
                                     [](KivaApplication&) { return true; }},  // the list drawn once
                                    3000, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_TRUE(wasDrawn(drawn, "Ежик  [127.0.0.1:7000]  1"));
}

// A key that clears the title's error box.
struct ErrorBoxKey {
    const char* name;
    sf::Keyboard::Key key;
    char typed;  // the character the window sends after it
};
void PrintTo(const ErrorBoxKey& c, std::ostream* os) { *os << c.name; }

class ErrorOverFieldMenuTest : public LeavingTest, public ::testing::WithParamInterface<ErrorBoxKey> {};

// The account field's menu is open, the pointer on "Вставить", when the
// account call fails: the error box covers the menu and closes it, so the
// first Return or Escape clears the box and pastes nothing.
TEST_P(ErrorOverFieldMenuTest, TheFirstKeyClearsTheErrorAndPastesNothing) {
    const ErrorBoxKey& c = GetParam();
    SilentAccountService service;
    ASSERT_GT(service.port, 0);
    applySetting("account_host", "127.0.0.1");
    const std::string clip = "pasted";
    std::string errorShown, errorAfterKey = "?", accountAfterKey = "?";
    bool menuOpenAfterKey = true;
    bool done = false;
    const int status =
        runAppScript({startCallTo(service),
                      [&](KivaApplication& app) {
                          if (!service.requestArrived) return false;
                          KivaTextField& field = app.signIn.accountField;
                          rightClickAt(app, static_cast<int>(kTitleAccountRect.left) + 30,
                                       static_cast<int>(kTitleAccountRect.top + kTitleAccountRect.height / 2.f));
                          if (!field.contextMenu.open) return false;
                          const sf::Vector2i paste = popupMenuRowCentre(field.contextMenu, 2);
                          movePointerTo(app, paste.x, paste.y);
                          EXPECT_TRUE(setClipboardText(clip.data(), clip.size()));
                          service.letGo();  // the call fails: the connection closes unanswered
                          return true;
                      },
                      [&](KivaApplication& app) {
                          if (app.signIn.errorText.empty()) return false;
                          errorShown = app.signIn.errorText;
                          pressKey(app, c.key);
                          typeText(app, std::string(1, c.typed));
                          errorAfterKey = app.signIn.errorText;
                          accountAfterKey = app.signIn.accountField.text;
                          menuOpenAfterKey = app.signIn.accountField.contextMenu.open;
                          return true;
                      }},
                     3000, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_FALSE(errorShown.empty());
    EXPECT_EQ(errorAfterKey, "");
    EXPECT_EQ(accountAfterKey, "hero");
    EXPECT_FALSE(menuOpenAfterKey);
}

INSTANTIATE_TEST_SUITE_P(Keys, ErrorOverFieldMenuTest,
                         ::testing::Values(ErrorBoxKey{"Return", sf::Keyboard::Return, '\r'},
                                           ErrorBoxKey{"Escape", sf::Keyboard::Escape, '\x1b'}),
                         [](const ::testing::TestParamInfo<ErrorBoxKey>& info) {
                             return std::string(info.param.name);
                         });

// A title drop-down list open when the account call fails, and the press
// that follows the error box.
struct ErrorOverListCase {
    const char* name;
    bool scaleList;  // else the profile list
    bool onOk;       // else on a row the box hides
};
void PrintTo(const ErrorOverListCase& c, std::ostream* os) { *os << c.name; }

class ErrorOverTitleListTest : public LeavingTest, public ::testing::WithParamInterface<ErrorOverListCase> {
protected:
    // Every settings file of the data root, one after the other.
    std::string settingsText() const {
        std::string all;
        for (const auto& entry : std::filesystem::directory_iterator(root->path()))
            if (entry.path().extension() == ".cfg") all += readFileText(entry.path());
        return all;
    }
};

// The error box covers an open list: the list closes with the field menus,
// OK clears the box at the first press, and a press where a hidden row lies
// chooses nothing.
TEST_P(ErrorOverTitleListTest, OnlyTheBoxTakesPresses) {
    const ErrorOverListCase& c = GetParam();
    SilentAccountService service;
    ASSERT_GT(service.port, 0);
    applySetting("account_host", "127.0.0.1");
    sf::Vector2i hiddenRow;
    std::string settingsBefore, errorAfter = "?";
    int scaleBefore = 0, scaleAfter = -1;
    std::string profileBefore, profileAfter = "?";
    bool listsOpenAfter = true;
    bool done = false;
    const int status = runAppScript(
        {startCallTo(service),
         [&](KivaApplication& app) {
             if (!service.requestArrived) return false;
             const sf::FloatRect box = c.scaleList ? kTitleScaleRect : kTitleProfileRect;
             pressAt(app, static_cast<int>(box.left + 20.f), static_cast<int>(box.top + box.height / 2.f));
             KivaListBox& list = c.scaleList ? app.signIn.scaleList : app.signIn.profileList;
             EXPECT_TRUE(list.open);
             // "200%" of the scales; the first profile after "Auto".
             const auto& values = c.scaleList ? app.signIn.scaleChoices.values : app.signIn.profileChoices.values;
             const int row =
                 c.scaleList ? static_cast<int>(std::find(values.begin(), values.end(), "200") - values.begin()) : 1;
             EXPECT_TRUE(pointOnListRow(list, row, hiddenRow)) << row;
             service.letGo();  // the call fails: the connection closes unanswered
             return true;
         },
         [&](KivaApplication& app) {
             if (app.signIn.errorText.empty()) return false;
             settingsBefore = settingsText();
             scaleBefore = getUiScale();
             profileBefore = getUiProfileSetting();
             if (c.onOk)
                 pressAt(app, static_cast<int>(kTitleErrorOkRect.left + 20.f),
                         static_cast<int>(kTitleErrorOkRect.top + 20.f));
             else
                 pressAt(app, hiddenRow.x, hiddenRow.y);
             errorAfter = app.signIn.errorText;
             scaleAfter = getUiScale();
             profileAfter = getUiProfileSetting();
             listsOpenAfter = app.signIn.scaleList.open || app.signIn.profileList.open;
             return true;
         }},
        3000, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(errorAfter.empty(), c.onOk) << errorAfter;
    EXPECT_FALSE(listsOpenAfter);
    EXPECT_EQ(scaleAfter, scaleBefore);
    EXPECT_EQ(profileAfter, profileBefore);
    EXPECT_EQ(settingsText(), settingsBefore);
}

INSTANTIATE_TEST_SUITE_P(Presses, ErrorOverTitleListTest,
                         ::testing::Values(ErrorOverListCase{"ScaleListOk", true, true},
                                           ErrorOverListCase{"ScaleListHiddenRow", true, false},
                                           ErrorOverListCase{"ProfileListOk", false, true},
                                           ErrorOverListCase{"ProfileListHiddenRow", false, false}),
                         [](const ::testing::TestParamInfo<ErrorOverListCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
