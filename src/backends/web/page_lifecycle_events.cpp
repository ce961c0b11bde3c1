// The page's "pagehide" and "pageshow" for PageLifecycle (html5.h has neither).

#include <emscripten.h>

#include <cstdint>

#include "backends/web/page_lifecycle.h"
#include "platform/engine.h"

namespace {

// kind: 0 shown, 1 hidden and kept to be shown again, 2 hidden for good. The callback is
// an entry of the wasm function table.
EM_JS(void, quorvane_page_lifecycle_listen, (int callback, void* data), {
    var tell = function(kind) { wasmTable.get(callback)(data, kind); };
    window.addEventListener("pagehide", function(e) { tell(e.persisted ? 1 : 2); });
    window.addEventListener("pageshow", function(e) { if (e.persisted) tell(0); });
});

void OnPageEvent(void* data, int kind) {
    auto* page = static_cast<PageLifecycle*>(data);
    Engine::Guard("page lifecycle", [&] {
        if (kind == 0)
            page->PageShown();
        else
            page->PageHidden(kind == 1);
    });
}

}  // namespace

void PageLifecycle::Listen() {
    quorvane_page_lifecycle_listen(static_cast<int>(reinterpret_cast<uintptr_t>(&OnPageEvent)), this);
}
