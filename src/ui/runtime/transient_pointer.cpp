#include "ui/runtime/transient_pointer.hpp"

bool handleTransientPointer(const tavri::platform::KivaInputEvent& event, KivaUiTransientList& list) {
    using tavri::platform::KivaInputKind;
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
