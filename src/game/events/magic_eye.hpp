#pragma once
// The magic-eye view: sightings the server reports, drawn on the maps.

struct KivaMagicEyeView;
struct KivaServerEvent;
struct KivaServerEventSinks;

// Event 20: the sightings of the event's body.
void onMagicEyeEvent(KivaServerEventSinks& context, const KivaServerEvent& event);
