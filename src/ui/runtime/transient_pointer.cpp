/*
 * Passes the four mouse event kinds to handleTransientEvent with an empty refresh, so the list is
 * used as it stands; other kinds return false.
 */
#include "ui/runtime/transient_pointer.hpp"

bool handleTransientPointer(const KivaInputEvent& event, KivaUiTransientList& list) {
    if (list.empty()) return false;
    switch (event.kind) {
        case KivaInputKind::MouseMoved:
        case KivaInputKind::MouseButtonPressed:
        case KivaInputKind::MouseButtonReleased:
        case KivaInputKind::MouseWheel:
            return handleTransientEvent(event, {}, list);
        default:
            return false;
    }
}
