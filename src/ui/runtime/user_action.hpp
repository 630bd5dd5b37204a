/*
 * Wraps the optional game hooks for user actions, giving each missing hook a fixed result: no
 * depth change, not a user action, switch allowed, nothing recorded.
 */
#pragma once
// The user-action recorder's view of window changes made by the user.

#include <string>

#include "ui/runtime/runtime.hpp"

// Raises the user-action depth for its lifetime.
class KivaUiUserAction {
public:
    explicit KivaUiUserAction(KivaUiRuntime& rt) : rt_(rt) {
        if (rt_.gameHooks.beginUserUiAction) rt_.gameHooks.beginUserUiAction();
    }
    ~KivaUiUserAction() {
        if (rt_.gameHooks.endUserUiAction) rt_.gameHooks.endUserUiAction();
    }
    // A copy would call the end hook a second time for one begin, so copying is ruled out.
    KivaUiUserAction(const KivaUiUserAction&) = delete;
    KivaUiUserAction& operator=(const KivaUiUserAction&) = delete;

private:
    KivaUiRuntime& rt_;
};

inline bool isUserAction(const KivaUiRuntime& rt) {
    return rt.gameHooks.isUserUiAction && rt.gameHooks.isUserUiAction();
}
// Without the hook every switch is allowed, whereas isUserAction answers false without its hook.
inline bool userActionAllowsSwitch(const KivaUiRuntime& rt, const std::string& name) {
    return !rt.gameHooks.allowUserWindowSwitch || rt.gameHooks.allowUserWindowSwitch(name);
}
inline void recordUserWindowStep(const KivaUiRuntime& rt, const std::string& name, bool open) {
    if (rt.gameHooks.recordUserWindowChange) rt.gameHooks.recordUserWindowChange(name, open);
}
