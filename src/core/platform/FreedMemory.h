#pragma once

namespace mw::platform {

// Gives the heap's free pages back to the system. After a worker thread has built and dropped a
// large structure (the parse of an 11 MB document), glibc keeps the freed memory in that thread's
// arena, so the process would go on holding the peak of the last check. No-op where the C library
// has no such call.
void releaseFreedMemory();

} // namespace mw::platform
