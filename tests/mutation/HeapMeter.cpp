/*
 * Replaces the program's global operator new and delete, so that blocks obtained through them pass
 * through Take and are returned through Give. The two keep one running total of held bytes, and
 * Take also raises a high-water mark. Reset copies the total into both the base and the mark, and
 * PeakSinceReset gives the distance between them, so a measurement is a Reset, the work, then a
 * read. The counters are shared by all threads.
 */
#include "tests/mutation/HeapMeter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> gHeld{0};
std::atomic<std::size_t> gPeak{0};
std::atomic<std::size_t> gBase{0};

// The allocator's own size of each block is what is counted, so no header is added and the sanitizers
// keep their exact bounds around every block.
void* Take(std::size_t size) {
    // malloc(0) may return null, which would look like a failed allocation, so an empty request
    // takes one byte.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) return nullptr;
    // fetch_add returns the total before the addition, so the block's size is added once more to
    // get the total with it.
    const std::size_t held =
        gHeld.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    std::size_t peak = gPeak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends when this total is stored or another thread
    // has recorded one at least as high.
    while (held > peak && !gPeak.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
    }
    return p;
}

void Give(void* p) {
    if (!p) return;
    // The size has to be read before free, since the block may not be queried afterwards.
    gHeld.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

void* TakeOrThrow(std::size_t size) {
    void* p = Take(size);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void HeapMeter::Reset() {
    const std::size_t held = gHeld.load(std::memory_order_relaxed);
    gBase.store(held, std::memory_order_relaxed);
    gPeak.store(held, std::memory_order_relaxed);
}

std::size_t HeapMeter::PeakSinceReset() {
    const std::size_t peak = gPeak.load(std::memory_order_relaxed);
    const std::size_t base = gBase.load(std::memory_order_relaxed);
    // Unsigned subtraction would wrap to a huge number if the mark were below the base.
    return peak > base ? peak - base : 0;
}

void* operator new(std::size_t size) {
    return TakeOrThrow(size);
}
void* operator new[](std::size_t size) {
    return TakeOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Take(size);
}
void operator delete(void* p) noexcept {
    Give(p);
}
void operator delete[](void* p) noexcept {
    Give(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Give(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Give(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Give(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Give(p);
}
