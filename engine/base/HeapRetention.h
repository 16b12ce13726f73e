#pragma once

namespace engine {

// The GL driver frees and takes again blocks of some hundred kilobytes for every frame, and a
// read-back takes a frame-sized buffer each time. This keeps such memory with the process: blocks
// under 16 MB come from the heap rather than from mappings of their own (unmapping one makes the
// system flush the address caches of every processor that runs one of the process's threads), and
// freed memory at the top of the heap is kept up to 32 MB rather than handed back and faulted in
// afresh. The C library's own default drifts towards such limits after the first large block is
// freed; this sets them from the start. Takes effect for what the driver sets up after the call,
// so hosts make it before they make a GL context. Does nothing where the C library has no such
// settings.
void keepFrameMemoryOnTheHeap();

// Hands the system back the whole free pages inside the heap, not only its free top: a screen's
// decoded pictures, a frame read back and its encoding leave free holes there that stay resident
// and add to the peak when the next large block must go above them. Costs a walk of the free
// blocks and a page fault for each page used again; for the odd moment, not every frame.
void releaseFreeHeapPages();

} // namespace engine
