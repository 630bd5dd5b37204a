#pragma once
// The renderer's slots: the status feed lines the network_status and
// system_messages zones draw.

struct KivaStatusFeed;
struct KivaUiFontSet;
struct KivaUiGameDrawHooks;
struct KivaTreeWind;

// The feed, the fonts and the trees must outlive the hooks; the map art's
// log lines go to the trees' tree_wind.log.
void installRender(KivaUiGameDrawHooks& drawHooks, const KivaStatusFeed& feed, const KivaUiFontSet& fonts,
                   KivaTreeWind& trees);
