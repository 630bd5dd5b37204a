#pragma once
// The chat window's links to the rest of the client: combat mode and the
// administrator's actions of its context menu.

struct KivaApplication;

void installChatWiring(KivaApplication& app);
