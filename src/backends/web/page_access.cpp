/*
 * Passes text to the page's script and brings the browser's reduced-motion setting back to the
 * engine. FollowReducedMotion hands the engine's address to JavaScript, which calls
 * quorvane_reduced_motion_changed with it once on registration and again at each change. Without
 * matchMedia nothing is reported.
 */
#include "backends/web/page_access.h"

#include <emscripten.h>

#include "platform/engine.h"

namespace {
EM_JS(void, quorvane_page_announce, (const char* text), { window.quorvanePage.announce(UTF8ToString(text)); });
EM_JS(void, quorvane_page_describe, (const char* text), { window.quorvanePage.describe(UTF8ToString(text)); });
// The engine's address comes back with every change, so nothing here is global.
EM_JS(void, quorvane_page_follow_reduced_motion, (void* engine), {
    if (!window.matchMedia) return;
    var query = window.matchMedia("(prefers-reduced-motion: reduce)");
    var tell = function() { Module["_quorvane_reduced_motion_changed"](engine, query.matches ? 1 : 0); };
    if (query.addEventListener)
        query.addEventListener("change", tell);
    else if (query.addListener)
        query.addListener(tell);
    tell();
});
}  // namespace

// The script looks this up in Module by its plain name, hence the C linkage; no C++ code calls it,
// so without the keep-alive mark the linker could drop it.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvane_reduced_motion_changed(void* engine, int reduce) {
    if (engine) static_cast<Engine*>(engine)->SetSystemReducedMotion(reduce != 0);
}

void LiveRegionAnnouncements::Announce(const std::string& text) { quorvane_page_announce(text.c_str()); }

namespace page_access {

void Describe(const std::string& text) { quorvane_page_describe(text.c_str()); }

void FollowReducedMotion(Engine& engine) { quorvane_page_follow_reduced_motion(&engine); }

}  // namespace page_access
