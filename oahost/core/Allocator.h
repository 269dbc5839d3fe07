// How the host process has the C library's allocator keep its memory: set once where the
// process starts, before any module is loaded. Process-wide, so the host's to decide.
#pragma once

namespace oahost {

// Memory freed by a large result (a list of 100 000 ballots) stays with the process for the
// next one instead of going back to the system and faulting in again.
void keepFreedMemory();

}  // namespace oahost
