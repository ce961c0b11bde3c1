// quorvane: the program. For now it runs the headless engine for a few frames and says
// what it built; the desktop window comes with the SDL backend.
#include <cstdio>
#include <cstring>

#include "platform/engine.h"
#include "platform/scene_node.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quorvane %s\n", QUORVANE_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: quorvane [--help] [--version]\n");
            return 0;
        }
    }
    Engine engine;
    SceneNode::Create("Table");
    for (int frame = 0; frame < 60; ++frame) engine.Step(1.0f / 60.0f);
    std::printf("quorvane %s: engine ran %llu frames with %zu nodes\n", QUORVANE_VERSION,
                static_cast<unsigned long long>(engine.Time().frameCount), engine.LiveNodeCount());
    return 0;
}
