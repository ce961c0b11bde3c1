/*
 * Gives the lifecycle tests an ordered text log. Recorders append their tag and the step's name,
 * such as "a.Awake", and a test compares the whole list or counts one line.
 */
#pragma once
// A component that writes each lifecycle step it receives into a shared journal.

#include <string>
#include <vector>

#include "platform/scene_component.h"
#include "platform/scene_node.h"

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    // Only whole lines match: each comparison adds 1 or 0, so asking for "a.Start" does not count
    // "aa.Start".
    int Count(const std::string& s) const {
        int n = 0;
        for (auto& l : lines) n += l == s;
        return n;
    }
};

class Recorder : public SceneComponent {
public:
    Recorder(Journal& j, std::string tag) : journal(j), name(std::move(tag)) {}
    // Held by reference, so the journal must outlive the component, whose OnDestroy still writes
    // into it.
    Journal& journal;
    std::string name;
    void Awake() override { journal.Add(name + ".Awake"); }
    void OnEnable() override { journal.Add(name + ".OnEnable"); }
    void Start() override { journal.Add(name + ".Start"); }
    void OnDisable() override { journal.Add(name + ".OnDisable"); }
    void OnDestroy() override { journal.Add(name + ".OnDestroy"); }
};

class FrameRecorder : public Recorder {
public:
    FrameRecorder(Journal& j, std::string tag) : Recorder(j, std::move(tag)) { ReceiveFrameCalls(); }
    void Update() override { journal.Add(name + ".Update"); }
    void LateUpdate() override { journal.Add(name + ".LateUpdate"); }
};
