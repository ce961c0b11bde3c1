/*
 * Records pointer events as short words with positions, so that a test can compare a whole gesture
 * with one string. Each handler passes its word to Note(), which appends to `heard`, and
 * Sequence() joins the words with single spaces, giving an empty string when nothing was heard.
 */
#pragma once
// A pointer receiver that covers the whole table and writes down what it hears, with the
// pointer's screen position at each event.

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scene_component.h"
#include "platform/scene_node.h"

class PointerRecorder : public SceneComponent, public PointerReceiver {
public:
    struct Heard {
        std::string what;
        Vec3 at;
    };
    std::vector<Heard> heard;

    PointerReceiver* AsPointerReceiver() override { return this; }
    bool HitTest(const Vec3&) const override { return true; }
    void HandlePointerDown() override { Note("down"); }
    void HandleBeginDrag() override { Note("begin"); }
    void HandleDrag() override { Note("drag"); }
    void HandleEndDrag() override { Note("end"); }
    void HandleClick() override { Note("click"); }

    std::string Sequence() const {
        std::string s;
        for (const Heard& h : heard) s += (s.empty() ? "" : " ") + h.what;
        return s;
    }

    static PointerRecorder* Create() { return SceneNode::Create("pointer target")->AddComponent<PointerRecorder>(); }

private:
    // The position is read from the current engine's input at the moment of delivery, so an Engine
    // must exist.
    void Note(const char* what) { heard.push_back({what, Engine::Get().Input().PointerScreenPosition()}); }
};
