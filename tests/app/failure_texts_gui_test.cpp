// What the Russian interface shows when the connection fails: the account
// service unreachable, cut off or answering oddly, the game server refusing
// the connection, and a quit answered by a closed connection. The texts come
// from the language files, not the connection code's English, and are still
// Russian where the files lack them.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "platform/tcp_socket.hpp"
#include "render/status_feed.hpp"
#include "widgets/text_field.hpp"
#include "support/account_peer.hpp"
#include "support/loopback_listener.hpp"
#include "support/wire_peer.hpp"
#include "demo/demo_registry.hpp"
#include "net/world_peer_fixture.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace tavri::test;

namespace {

// An account service that takes the request and resets the connection.
struct ResettingAccountService {
    TcpSocket listener = kInvalidTcpSocket;
    int port = 0;
    std::thread thread;

    ResettingAccountService() {
        if (!tcpListenLoopback(0, listener, port)) return;
        thread = std::thread([this] {
            TcpSocket socket = kInvalidTcpSocket;
            if (!tcpAccept(listener, 20000, socket)) return;
            (void)readRequestHead(socket, 10000);
            const linger reset{1, 0};  // the close sends a reset, not an orderly end
            setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            tcpClose(socket);
        });
    }
    ~ResettingAccountService() {
        if (thread.joinable()) thread.join();
        tcpClose(listener);
    }
};

// Every text drawn so far, one after another with a space between: the
// error box's wrapped lines read as the text they came from.
std::string drawnRun(const std::vector<std::string>& drawn) {
    std::string run;
    for (const std::string& text : drawn) run += text + " ";
    return run;
}

struct TitleFailure {
    const char* name;
    enum class Service { refusing, resetting, cutting, status503, oddBody, gameRefusing } service;
    const char* shown;         // the Russian text the title's error box shows
    const char* english;       // what the connection code reports
    const char* shownEnglish;  // what the box shows in English
};

void PrintTo(const TitleFailure& c, std::ostream* out) { *out << c.name; }

class TitleFailureTexts : public DemoRootAppTest, public ::testing::WithParamInterface<TitleFailure> {};

// Play with an account and a password (or a character of the list) against
// the failing service: the error box says what failed in the interface's
// language (0 Russian, 1 English).
void expectErrorBoxSays(const TitleFailure& c, int language = 0) {
    using Service = TitleFailure::Service;
    std::unique_ptr<AccountPeer> peer;
    std::unique_ptr<ResettingAccountService> resetting;
    int port = 0;
    switch (c.service) {
        case Service::refusing:
        case Service::gameRefusing:
            port = refusingLoopbackPort();
            break;
        case Service::resetting:
            resetting = std::make_unique<ResettingAccountService>();
            port = resetting->port;
            break;
        case Service::cutting:
        case Service::status503:
        case Service::oddBody: {
            peer = std::make_unique<AccountPeer>(0);
            ASSERT_TRUE(peer->listening());
            AccountPeerResponse response;
            response.truncate = c.service == Service::cutting;
            if (c.service == Service::status503) response.status = 503;
            if (c.service == Service::oddBody) response.body = "Hello";
            peer->setResponse(response);
            port = peer->port();
            break;
        }
    }
    ASSERT_GT(port, 0);
    applySetting("account_host", "127.0.0.1");
    std::vector<std::string> drawn;
    std::string errorText;
    bool done = false;
    const int status = runAppScript({[&](KivaApplication& app) {
                                         if (!app.mapImagesReady) return false;
                                         setUiLanguage(language);
                                         recordDrawnTexts(app, drawn);
                                         if (c.service == Service::gameRefusing) {
                                             signInAsHero(app, port);
                                         } else {
                                             app.signIn.accountServicePort = port;
                                             setTextFieldText(app.signIn.accountField, "hero");
                                             setTextFieldText(app.signIn.passwordField, "secret");
                                             pressPlay(app);
                                         }
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         errorText = app.signIn.errorText;
                                         return !errorText.empty() && !accountJobRunning(app) && !loginJobRunning(app);
                                     },
                                     [](KivaApplication&) { return true; }},  // the box drawn once
                                    3000, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    const std::string run = drawnRun(drawn);
    if (language == 1) {
        // English as the other failures read, not the connection code's own words.
        EXPECT_EQ(errorText, c.shownEnglish);
        EXPECT_NE(run.find(c.shownEnglish), std::string::npos) << run;
        EXPECT_EQ(run.find("ERROR"), std::string::npos) << run;
        return;
    }
    EXPECT_EQ(errorText, c.shown);
    EXPECT_NE(run.find(c.shown), std::string::npos) << run;
    EXPECT_EQ(run.find(c.english), std::string::npos) << run;
}

TEST_P(TitleFailureTexts, TheErrorBoxSaysItInTheInterfacesLanguage) { expectErrorBoxSays(GetParam()); }

TEST_P(TitleFailureTexts, TheEnglishErrorBoxSaysItInPlainEnglish) { expectErrorBoxSays(GetParam(), 1); }

// Language files that lack the failure texts' keys, Russian and English
// alike, while it lives: the tables are read again on either side.
class FailureKeysLeftOut {
public:
    explicit FailureKeysLeftOut(const std::filesystem::path& root) : root(root) {
        for (const char* name : {"ru.lang", "en.lang"}) {
            const std::filesystem::path path = languageFolder(root) / name;
            std::ifstream in(path, std::ios::binary);
            std::stringstream whole;
            whole << in.rdbuf();
            kept.emplace_back(path, whole.str());
            std::istringstream lines(whole.str());
            std::string without;
            for (std::string line; std::getline(lines, line);)
                if (!isFailureKeyLine(line)) without += line + "\n";
            std::ofstream(path, std::ios::binary | std::ios::trunc) << without;
        }
        reloadLanguages(root);
    }
    ~FailureKeysLeftOut() {
        for (const auto& [path, text] : kept) std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        reloadLanguages(root);
    }
    FailureKeysLeftOut(const FailureKeysLeftOut&) = delete;
    FailureKeysLeftOut& operator=(const FailureKeysLeftOut&) = delete;

private:
    static bool isFailureKeyLine(const std::string& line) {
        for (const char* prefix : {"title.account.", "title.login.", "game.wire."})
            if (line.starts_with(prefix)) return true;
        return false;
    }
    std::filesystem::path root;
    std::vector<std::pair<std::filesystem::path, std::string>> kept;
};

// Without the keys in the language files the error box still speaks
// Russian, as every other text does.
class TitleFailureTextsWithoutKeys : public TitleFailureTexts {};

TEST_P(TitleFailureTextsWithoutKeys, TheErrorBoxFallsBackToRussian) {
    const FailureKeysLeftOut leftOut(root->path());
    expectErrorBoxSays(GetParam());
}

const TitleFailure kTitleFailures[] = {
    TitleFailure{"AccountServiceRefuses", TitleFailure::Service::refusing, "Не удалось связаться с сервером аккаунтов",
                 "HTTP request failed", "HTTP request failed"},
    TitleFailure{"AccountServiceResets", TitleFailure::Service::resetting, "Не удалось связаться с сервером аккаунтов",
                 "HTTP request failed", "HTTP request failed"},
    TitleFailure{"AccountServiceCutsItsAnswer", TitleFailure::Service::cutting,
                 "Не удалось связаться с сервером аккаунтов", "HTTP request failed", "HTTP request failed"},
    TitleFailure{"AccountServiceAnswers503", TitleFailure::Service::status503,
                 "Сервер аккаунтов ответил ошибкой HTTP 503", "HTTP error", "HTTP error 503"},
    TitleFailure{"AccountServiceAnswersOddly", TitleFailure::Service::oddBody, "Непонятный ответ сервера аккаунтов",
                 "Unexpected server response", "Unexpected server response"},
    TitleFailure{"GameServerRefuses", TitleFailure::Service::gameRefusing, "Не удалось подключиться к игровому серверу",
                 "Can't connect", "Could not connect to the game server"}};

std::string titleFailureName(const ::testing::TestParamInfo<TitleFailure>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(FailureTexts, TitleFailureTexts, ::testing::ValuesIn(kTitleFailures), titleFailureName);
INSTANTIATE_TEST_SUITE_P(FailureTexts, TitleFailureTextsWithoutKeys, ::testing::ValuesIn(kTitleFailures),
                         titleFailureName);

class QuitFailureText : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
    void expectToldInRussian();
    WirePeer peer;
};

// "Акк" while the server closes the connection on the quit: the notice of
// the failed quit is drawn in Russian.
void QuitFailureText::expectToldInRussian() {
    peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
    peer.setReply("QR", PeerReply::of(PeerReply::Kind::Close));
    const std::string shown = "Сервер не ответил на запрос";
    auto drawn = std::make_shared<std::vector<std::string>>();
    std::vector<std::string> notices;
    bool done = false;
    const int status = runAppScript(
        {[&](KivaApplication& app) {
             if (!app.mapImagesReady) return false;
             setOnlineReconnectMax(3);
             signInAsHero(app, peer.port());
             return true;
         },
         [](KivaApplication& app) { return app.inGame && isConnected(app.connection) && worldPollQuiet(app); },
         [&](KivaApplication& app) {
             // Every surface draws its texts each frame from now on.
             setUiSurfaceDrawCache(false);
             setDrawnTextObserver([drawn](std::string_view text, const sf::FloatRect&) { drawn->emplace_back(text); });
             const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_account");
             pressAt(app, at.x, at.y);
             return true;
         },
         [&](KivaApplication& app) {
             for (const KivaStatusFeedLine& line : app.statusFeed.lines) notices.push_back(line.text);
             return std::find(drawn->begin(), drawn->end(), shown) != drawn->end();
         }},
        1500, &done);
    setDrawnTextObserver({});
    setUiSurfaceDrawCache(true);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done) << ::testing::PrintToString(notices);
    EXPECT_NE(std::find(notices.begin(), notices.end(), shown), notices.end()) << ::testing::PrintToString(notices);
    const auto english = std::count_if(drawn->begin(), drawn->end(), [](const std::string& text) {
        return text.find("Empty response") != std::string::npos;
    });
    EXPECT_EQ(english, 0);
    EXPECT_GE(peer.connections(), 1);
}

TEST_F(QuitFailureText, AQuitAnsweredByAClosedConnectionIsToldInRussian) { expectToldInRussian(); }

TEST_F(QuitFailureText, WithoutItsKeyInTheLanguageFilesItIsStillToldInRussian) {
    const FailureKeysLeftOut leftOut(root->path());
    expectToldInRussian();
}

// How the server refuses the player's step or turn, and what the Russian
// interface says of it.
struct RefusedMove {
    const char* name;
    const char* code;   // the refused request: "D" (a step) or "TR" (a turn)
    const char* reply;  // the server's refusal
    const char* shown;
    const char* english;  // what the connection code reports
};

void PrintTo(const RefusedMove& c, std::ostream* out) { *out << c.name; }

class RefusedMoveText : public QuitFailureText, public ::testing::WithParamInterface<RefusedMove> {};

// A press on the ground far away, or Ctrl+Left for a turn, against a server
// that refuses it: the notice is drawn in Russian, never in English.
TEST_P(RefusedMoveText, TheNoticeIsDrawnInRussian) {
    const RefusedMove c = GetParam();
    const std::string code = c.code;
    reloadLanguages(root->path());  // this root's language files, whatever a test before read
    peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
    peer.setReply(code, PeerReply::ofText(std::string(c.reply) + "\r\n"));
    auto drawn = std::make_shared<std::vector<std::string>>();
    bool done = false;
    const int status = runAppScript(
        {signInWithViewStep(peer.port()),
         [](KivaApplication& app) { return app.inGame && isConnected(app.connection) && worldPollQuiet(app); },
         [&](KivaApplication& app) {
             setUiSurfaceDrawCache(false);  // every surface draws its texts each frame
             setDrawnTextObserver([drawn](std::string_view text, const sf::FloatRect&) { drawn->emplace_back(text); });
             if (code == "TR") {
                 pressKey(app, sf::Keyboard::Left, true);
             } else {
                 const std::optional<sf::Vector2i> at = pixelOfCell(app, 90, 63);
                 EXPECT_TRUE(at.has_value());
                 if (at) pressAt(app, at->x, at->y);
             }
             return true;
         },
         [&](KivaApplication&) { return std::find(drawn->begin(), drawn->end(), c.shown) != drawn->end(); }},
        1500, &done);
    setDrawnTextObserver({});
    setUiSurfaceDrawCache(true);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    const auto english = std::count_if(drawn->begin(), drawn->end(), [&c](const std::string& text) {
        return text.find(c.english) != std::string::npos;
    });
    EXPECT_EQ(english, 0);
    const std::vector<std::string> lines = peer.lines();
    EXPECT_TRUE(
        std::any_of(lines.begin(), lines.end(), [&code](const std::string& l) { return l.rfind(code, 0) == 0; }));
}

INSTANTIATE_TEST_SUITE_P(
    FailureTexts, RefusedMoveText,
    ::testing::Values(RefusedMove{"CellBlocked", "D", "-ERR2", "Туда не пройти", "Cannot move there"},
                      RefusedMove{"TooHeavy", "D", "-ERR1", "Слишком тяжело, чтобы идти", "Too heavy to move"},
                      RefusedMove{"Paralyzed", "D", "-ERR3", "Вы парализованы", "Paralyzed"},
                      RefusedMove{"StepRejected", "D", "-ERR", "Шаг отклонён", "Move rejected"},
                      RefusedMove{"TurnRejected", "TR", "-ERR", "Поворот отклонён", "Turn rejected"}),
    [](const ::testing::TestParamInfo<RefusedMove>& info) { return info.param.name; });

}  // namespace
