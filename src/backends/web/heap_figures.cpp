/*
 * Pairs Emscripten's current heap size with the bytes malloc counts as allocated.
 */
#include "backends/web/heap_figures.h"

#include <emscripten/heap.h>
#include <malloc.h>

HeapFigures ReadHeapFigures() {
    const struct mallinfo info = mallinfo();
    return {emscripten_get_heap_size(), static_cast<size_t>(info.uordblks)};
}
