#pragma once
// Presses on list zones that a kind's row may take as its press entry.

struct KivaUiZonePress;

// A plain list scrolls by its bar under a left press: with text_scroll, or
// always when `alwaysScrolled`.
bool pressPlainList(KivaUiZonePress& p, bool alwaysScrolled);
