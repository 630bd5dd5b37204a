#include "widgets/modal_prompt.hpp"

namespace {

std::function<void(KivaModalPrompt&)>& refreshHook() {
    static std::function<void(KivaModalPrompt&)> hook;
    return hook;
}

// Minimal until spells and controls are built: no key is reserved.
void builtInRefresh(KivaModalPrompt& p) {
    p.okEnabled = true;
    p.clearEnabled = !p.input.empty();
    if (p.request.conflictsFor && !p.input.empty())
        p.conflicts = p.request.conflictsFor(p.input);
    else
        p.conflicts.clear();
}

}  // namespace

void setModalPromptRefresh(std::function<void(KivaModalPrompt&)> refresh) { refreshHook() = std::move(refresh); }

void refreshModalPrompt(KivaModalPrompt& p) {
    if (refreshHook())
        refreshHook()(p);
    else
        builtInRefresh(p);
}

void openModalPrompt(KivaModalPrompt& p, const KivaModalPromptRequest& request) {
    p.request = request;
    p.input = request.initialText;
    p.accepted = false;
    refreshModalPrompt(p);
    p.open = true;
}

KivaModalPrompt& sharedModalPrompt() {
    static KivaModalPrompt prompt;
    return prompt;
}

bool isModalPromptOpen() { return sharedModalPrompt().open; }

void closeModalPrompt(KivaModalPrompt& p) {
    p.open = false;
    p.request = KivaModalPromptRequest{};
    p.input.clear();
    p.conflicts.clear();
    p.okEnabled = false;
    p.clearEnabled = false;
    p.accepted = false;
    p.cleared = false;
}
