/*
 * Narrows a render target's view to a rectangle for the lifetime of a scope object. The
 * constructor saves the current view, cuts the rectangle against the enclosing scope and sets the
 * clip view; the destructor puts the saved view back. Scopes find each other through one file-wide
 * pointer, so they must end in the reverse order of their creation.
 */
#include "platform/clip.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>

namespace {
// The innermost open scope (scopes nest strictly, on the main thread).
KivaClipScope* gInnermost = nullptr;

sf::FloatRect intersect(const sf::FloatRect& a, const sf::FloatRect& b) {
    float l = std::max(a.left, b.left);
    float t = std::max(a.top, b.top);
    float r = std::min(a.left + a.width, b.left + b.width);
    float bo = std::min(a.top + a.height, b.top + b.height);
    if (r <= l || bo <= t) return {l, t, 0.f, 0.f};
    return {l, t, r - l, bo - t};
}
}  // namespace

bool makeClipView(const sf::FloatRect& clip, sf::Vector2u logicalSize, sf::View& view) {
    if (logicalSize.x == 0 || logicalSize.y == 0) return false;
    const float lw = static_cast<float>(logicalSize.x);
    const float lh = static_cast<float>(logicalSize.y);
    sf::FloatRect r = intersect(clip, {0.f, 0.f, lw, lh});
    // Negated comparisons, so that a NaN size is refused too.
    if (!(r.width > 0.f) || !(r.height > 0.f)) return false;
    view.reset(r);
    // On a logical 800x600, a clip at (200, 150) of 400x300 gets the viewport (0.25, 0.25, 0.5,
    // 0.5): one world unit stays one logical pixel.
    view.setViewport({r.left / lw, r.top / lh, r.width / lw, r.height / lh});
    return true;
}

KivaClipScope::KivaClipScope(sf::RenderTarget& target, const sf::FloatRect& clip, sf::Vector2u logicalSize)
    : target_(target), previous_(target.getView()), rect_(clip), outer_(gInnermost) {
    // An enclosing scope on another target does not narrow this one. Under an invisible one the
    // size is forced to zero, which makeClipView then refuses.
    if (outer_ && &outer_->target_ == &target) {
        rect_ = outer_->visible_ ? intersect(clip, outer_->rect_) : sf::FloatRect(clip.left, clip.top, 0.f, 0.f);
    }
    sf::View v;
    visible_ = makeClipView(rect_, logicalSize, v);
    // With nothing visible the old view stays set, so the user of the scope must ask visible()
    // before drawing.
    if (visible_) target_.setView(v);
    gInnermost = this;
}

KivaClipScope::~KivaClipScope() {
    target_.setView(previous_);
    gInnermost = outer_;
}
