#pragma once
// AppLifecycle: what the system tells the program about being seen and ending. A backend
// reports a window minimised or hidden, a browser tab put in the background, a page being
// left and the program quitting; the game listens (it keeps the game in progress at these
// moments) and the frame loop stops game time while nothing can be seen.

#include <functional>
#include <vector>

enum class AppEvent {
    Hidden,    // the game can no longer be seen; the program may be ended without warning
    Shown,     // seen again after Hidden
    Quitting,  // the program ends after this frame
};

class AppLifecycle {
public:
    using Listener = std::function<void(AppEvent)>;
    class Listening;

    // Returns the id that StopListening takes.
    int Listen(Listener listener);
    void StopListening(int id);

    // The backend's reports. A change of visibility is told once; so is quitting.
    void SetVisible(bool visible);
    void Quit();

    bool Visible() const { return visible_; }
    bool IsQuitting() const { return quitting_; }

private:
    void Tell(AppEvent event);

    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    bool visible_ = true;
    bool quitting_ = false;
};

// One listener for as long as it lives (or until Stop): a component keeps one while it
// is enabled. The lifecycle must outlive it, as the engine outlives its scene.
class AppLifecycle::Listening {
public:
    Listening() = default;
    ~Listening() { Stop(); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

    void Start(AppLifecycle& lifecycle, Listener listener);
    void Stop();

private:
    AppLifecycle* lifecycle_ = nullptr;
    int id_ = 0;
};
