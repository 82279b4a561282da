#include "AllocationCounter.h"
#include <algorithm>
#include <cstdlib>
#include <new>

namespace
{
    thread_local std::int64_t threadAllocations = 0;

    void* allocate (std::size_t size)
    {
        ++threadAllocations;

        if (void* p = std::malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        ++threadAllocations;
        const auto align = std::max (static_cast<std::size_t> (alignment), sizeof (void*));
        void* p = nullptr;

        if (posix_memalign (&p, align, size == 0 ? 1 : size) == 0)
            return p;

        throw std::bad_alloc();
    }
}

// Replacements of the global allocation functions for the whole bench binary.
void* operator new (std::size_t size)                                       { return allocate (size); }
void* operator new[] (std::size_t size)                                     { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept       { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept     { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new (std::size_t size, std::align_val_t a)                   { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a)                 { return allocateAligned (size, a); }
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept    { try { return allocateAligned (size, a); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept  { try { return allocateAligned (size, a); } catch (...) { return nullptr; } }

void operator delete (void* p) noexcept                                     { std::free (p); }
void operator delete[] (void* p) noexcept                                   { std::free (p); }
void operator delete (void* p, std::size_t) noexcept                        { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept                      { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept              { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept            { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept                   { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept                 { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept      { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept    { std::free (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept    { std::free (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept  { std::free (p); }

namespace VorelBench
{
    std::int64_t getThreadAllocationCount() noexcept
    {
        return threadAllocations;
    }

    AllocationCounter::AllocationCounter (benchmark::State& s) noexcept
        : state (s), start (threadAllocations)
    {
    }

    AllocationCounter::~AllocationCounter()
    {
        // Read before the counter map allocates its entry.
        const auto count = (double) getCount();
        state.counters["allocs/iter"] = benchmark::Counter (count, benchmark::Counter::kAvgIterations);
    }

    std::int64_t AllocationCounter::getCount() const noexcept
    {
        return threadAllocations - start;
    }
}
