/*
 * Asks glibc to return free heap pages; elsewhere it does nothing.
 */
#include "platform/memory_release.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void ReleaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
