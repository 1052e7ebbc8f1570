/*
 * Replaces the program's global new and delete to track how many heap bytes are held and the
 * highest amount reached. Every form goes through Allocate or Release, which update two atomic
 * counters that AllocationMeter reads. Call ResetPeak before the work to be measured and Peak
 * after it; memory taken directly with malloc is not counted.
 */
#include "AllocationMeter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

void Took(void* p) {
    // The block's usable size is counted, not the requested one, because Release can ask for the
    // same figure again.
    const std::size_t now = held.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t seen = peak.load();
    // A failed exchange reloads seen, so the loop ends once another thread has stored a higher
    // peak.
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
}

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    // malloc(0) may return null, which would be mistaken for running out of memory.
    if (size == 0) size = 1;
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    Took(p);
    return p;
}

void Release(void* p) noexcept {
    if (!p) return;
    // The size must be read before the block is freed.
    held.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

}  // namespace

namespace reader_mutation {

std::size_t AllocationMeter::Current() {
    return held.load();
}
void AllocationMeter::ResetPeak() {
    // The peak restarts from what is held now, not from 0.
    peak.store(held.load());
}
std::size_t AllocationMeter::Peak() {
    return peak.load();
}

}  // namespace reader_mutation

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
