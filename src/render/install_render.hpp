#pragma once
// The renderer's slots: whether the status feed has lines for a
// network_status or system_messages zone, and the lines it draws.

struct KivaStatusFeed;
struct KivaUiFontSet;
struct KivaUiGameDrawHooks;
struct KivaTreeWind;

// The feed, the fonts and the trees must outlive the hooks; the map art's
// log lines go to the trees' tree_wind.log.
void installRender(KivaUiGameDrawHooks& drawHooks, const KivaStatusFeed& feed, const KivaUiFontSet& fonts,
                   KivaTreeWind& trees);
