// The interface editor's zone alignment icons: each glyph in light ink on a
// clear square, so the toolbar shows the same marks its fallback draws.
#include "demo/demo_draw.hpp"
#include "demo/demo_registry.hpp"
#include "tools/ui_editor/align_icons.hpp"

#include <SFML/Graphics/Image.hpp>

TAVRI_DEMO_WRITER(editor_icons) {
    const std::filesystem::path folder = root / kAlignIconFolder;
    for (int id = 1; id <= kAlignToolCount; ++id) {
        sf::Image icon;
        icon.create(kAlignIconSide, kAlignIconSide, sf::Color::Transparent);
        for (const sf::IntRect& b : alignToolGlyph(id))
            tavri::demo::fillRect(icon, b.left, b.top, b.width, b.height, sf::Color(236, 228, 200));
        if (!tavri::demo::saveDemoImage(icon, folder / alignToolIconFile(id), error)) return false;
    }
    return true;
}
