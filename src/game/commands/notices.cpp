#include "game/commands/notices.hpp"

#include "render/status_feed.hpp"

namespace {
KivaStatusFeed* gNoticeFeed = nullptr;  // main thread only
}

void bindNoticeFeed(KivaStatusFeed* feed) { gNoticeFeed = feed; }

void pushNotice(std::string_view text) {
    if (!gNoticeFeed || text.empty()) return;
    appendStatusFeedLine(*gNoticeFeed, text);
}
