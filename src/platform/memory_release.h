#pragma once
// Hands memory freed in bulk back to the system. After a few megabytes of pictures were
// drawn on a worker thread and moved on, the allocator would otherwise keep the pages
// of that thread's arena resident for the life of the program.

void ReleaseFreedMemory();
