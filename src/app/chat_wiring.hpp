#pragma once
// The chat window's links to the rest of the client: the administrator's
// actions of its context menu.

struct KivaApplication;

void installChatWiring(KivaApplication& app);
