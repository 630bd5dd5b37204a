// The demo root's catalogue of client commands that the interface editor
// offers for windows and click bindings: the demo profile's own commands.
#include "demo/demo_registry.hpp"
#include "demo/demo_util.hpp"

namespace {

struct CommandEntry {
    const char* id;
    const char* title;
    const char* direction;
};

constexpr CommandEntry kCommands[] = {
    {"game:use_item", "Use item", "client"},
    {"game:drop_item", "Drop item", "client"},
    {"game:unequip_item", "Take off item", "client"},
    {"game:get_item", "Take item from depot", "client"},
    {"game:restore_player", "Rise after death", "client"},
    {"game:item_stack_split_confirm", "Split stack: confirm", "interface"},
    {"game:item_stack_split_cancel", "Split stack: cancel", "interface"},
};

}  // namespace

TAVRI_DEMO_WRITER(client_commands) {
    std::string text = "# Client commands offered by the interface editor\n";
    for (const CommandEntry& c : kCommands)
        text += std::string("\n@command ") + c.id + "\nid=" + c.id + "\ntitle=" + c.title +
                "\ndirection=" + c.direction + "\n";
    return tavri::demo::writeDemoFile(root / "command_user.cfg", text, error);
}
