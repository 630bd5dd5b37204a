#pragma once
// The renderer's slots: the status feed lines the network_status and
// system_messages zones draw.

struct KivaStatusFeed;
struct KivaUiFontSet;
struct KivaUiGameDrawHooks;

// The feed and the fonts must outlive the hooks.
void installRender(KivaUiGameDrawHooks& drawHooks, const KivaStatusFeed& feed, const KivaUiFontSet& fonts);
