/*
 * Forwards the game's notices to the page's script and fetches the address fragment and random
 * numbers from the browser, converting text and numbers on the way.
 */
#include "backends/web/page_shell.h"

#include <emscripten.h>

#include <cstdlib>

namespace {
EM_JS(void, quorvane_page_failed, (const char* reason), { window.quorvanePage.failed(UTF8ToString(reason)); });
EM_JS(void, quorvane_page_started, (double deal), { window.quorvanePage.started(deal); });
EM_JS(void, quorvane_page_drawn, (), { window.quorvanePage.drawn(); });
// The size counts the terminator, so "#deal=158" takes 9 + 1 = 10 bytes. The buffer is malloc'd on
// the wasm heap and belongs to the caller, which must free it.
EM_JS(char*, quorvane_page_fragment, (), {
    var text = window.location.hash || "";
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// Returned as a double because the value spans 0 to 4294967295: an int result would turn the upper
// half negative.
EM_JS(double, quorvane_page_random, (), {
    var a = new Uint32Array(1);
    window.crypto.getRandomValues(a);
    return a[0];
});
}  // namespace

namespace page_shell {

void Failed(const std::string& reason) { quorvane_page_failed(reason.c_str()); }
void Started(unsigned long deal) { quorvane_page_started(static_cast<double>(deal)); }
void Drawn() { quorvane_page_drawn(); }

std::string Fragment() {
    char* text = quorvane_page_fragment();
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

unsigned long RandomNumber() { return static_cast<unsigned long>(quorvane_page_random()); }

}  // namespace page_shell
