// Linked into every test executable that needs a display: one X connection
// held from the first test to the last. SFML closes its display whenever its
// last GL object goes and opens it again for the next one; a virtual server
// started without -noreset resets as its last client leaves and drops a
// connection that comes in during the reset.
//
// Each test also starts with the display's pointer where a fresh display has
// it, in the middle of the screen: a test then sees the same pointer whether
// it runs alone or after one that moved it.
#include <SFML/Window/Context.hpp>
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace {

class DisplayHold : public ::testing::Environment {
public:
    void SetUp() override {
        context_ = std::make_unique<sf::Context>();
        // Held, not current: the tests find the thread without a context, as before.
        context_->setActive(false);
    }
    void TearDown() override { context_.reset(); }

private:
    std::unique_ptr<sf::Context> context_;
};

class PointerAtRest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
        sf::Mouse::setPosition({static_cast<int>(desktop.width / 2), static_cast<int>(desktop.height / 2)});
    }
};

[[maybe_unused]] const bool kPointerAtRest = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PointerAtRest);
    return true;
}();

[[maybe_unused]] ::testing::Environment* const kDisplayHold = ::testing::AddGlobalTestEnvironment(new DisplayHold);

}  // namespace
