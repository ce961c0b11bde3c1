#pragma once
// The page's wasm heap: its size (it grows and never shrinks, so this is the most the page
// has needed, plus the allocator's slack) and the bytes in use now.

#include <cstddef>

struct HeapFigures {
    size_t heapBytes = 0;
    size_t inUseBytes = 0;
};

HeapFigures ReadHeapFigures();
