// Linked into every test executable that needs a display: one X connection
// held from the first test to the last. SFML closes its display whenever its
// last GL object goes and opens it again for the next one; a virtual server
// started without -noreset resets as its last client leaves and drops a
// connection that comes in during the reset.
#include <SFML/Window/Context.hpp>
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

[[maybe_unused]] ::testing::Environment* const kDisplayHold = ::testing::AddGlobalTestEnvironment(new DisplayHold);

}  // namespace
