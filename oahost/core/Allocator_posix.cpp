#include <malloc.h>

#include "oahost/core/Allocator.h"

namespace oahost {

void keepFreedMemory() {
#if defined(__GLIBC__)
  // Blocks up to 64 MiB come from the heap rather than a mapping of their own, and the heap is
  // given back only above 512 MiB of free top: an opening's stored result and row storage are
  // then reused by the next opening instead of being unmapped and faulted in again.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
}

}  // namespace oahost
