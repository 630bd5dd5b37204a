#include "widgets/modal_prompt.hpp"

namespace {

// The refresh of a prompt whose owner set none: OK always, Clear with input,
// and the clashes the request's own lookup names.
void builtInRefresh(KivaModalPrompt& p) {
    p.okEnabled = true;
    p.clearEnabled = !p.input.empty();
    if (p.request.conflictsFor && !p.input.empty())
        p.conflicts = p.request.conflictsFor(p.input);
    else
        p.conflicts.clear();
}

}  // namespace

void setModalPromptRefresh(KivaModalPrompt& prompt, std::function<void(KivaModalPrompt&)> refresh) {
    prompt.refresh = std::move(refresh);
}

void refreshModalPrompt(KivaModalPrompt& p) {
    if (p.refresh)
        p.refresh(p);
    else
        builtInRefresh(p);
}

void openModalPrompt(KivaModalPrompt& p, const KivaModalPromptRequest& request) {
    p.request = request;
    p.input = request.initialText;
    p.accepted = false;
    p.cleared = false;
    refreshModalPrompt(p);
    p.open = true;
}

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
