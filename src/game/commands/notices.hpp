#pragma once
// Timed on-screen notices: every command handler reports through pushNotice,
// which queues the line in the application's status feed.

#include <string_view>

struct KivaStatusFeed;

// The feed notices go to; start-up binds the application's feed and the way
// out unbinds it. Without a feed notices are dropped.
void bindNoticeFeed(KivaStatusFeed* feed);
// Queues a notice; an empty text is ignored.
void pushNotice(std::string_view text);
