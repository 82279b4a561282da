/*
 * Counts heap requests per thread by standing in for the C allocator functions and the global
 * operator new, then forwarding to the C library's own entry points. The C++ operators do no
 * counting themselves: they go through malloc or posix_memalign, so one new adds one to the
 * thread's counter. Nothing here resets that counter, so AllocationCounter notes its value at
 * construction and reports the difference when destroyed. free is not replaced, which works
 * because the blocks handed out come from the C library's heap.
 */
#include "AllocationCounter.h"
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <new>

// The C library's own allocator entry points, which the replacements below forward to.
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
}

namespace
{
    // A plain zero-initialised thread-local of the executable: reading it never allocates.
    thread_local std::int64_t threadAllocations = 0;

    // malloc (0) may return null, which would look like a failure here, so an empty request asks
    // for one byte instead.
    void* allocate (std::size_t size)
    {
        // Counted in malloc.
        if (void* p = std::malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        // posix_memalign refuses alignments smaller than a pointer: with 8-byte pointers a request
        // for 4 is raised to 8, while 64 stays 64.
        const auto align = std::max (static_cast<std::size_t> (alignment), sizeof (void*));
        void* p = nullptr;

        // Counted in posix_memalign.
        if (posix_memalign (&p, align, size == 0 ? 1 : size) == 0)
            return p;

        throw std::bad_alloc();
    }
}

// The framework takes its heap blocks (arrays, MIDI buffers, memory blocks, MIDI message data)
// from malloc, calloc and realloc directly, so these are replaced for the whole bench binary too
// and count for the calling thread; operator new counts through them.
extern "C"
{
    void* malloc (std::size_t size)
    {
        // Counted before forwarding, so a request that fails counts as well. Calling malloc
        // instead of __libc_malloc here would recurse.
        ++threadAllocations;
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        ++threadAllocations;
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, std::size_t size)
    {
        // One call is one count, whether the block grows in place, moves or shrinks.
        ++threadAllocations;
        return __libc_realloc (p, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size)
    {
        // A power of two shares no bit with the number below it: 16 & 15 is 0, but 24 & 23 is 16,
        // so 24 is refused. Zero already fails the size test. Refused calls return before the
        // count.
        if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
            return EINVAL;

        ++threadAllocations;

        if (void* p = __libc_memalign (alignment, size))
        {
            *result = p;
            return 0;
        }

        return ENOMEM;
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        ++threadAllocations;
        return __libc_memalign (alignment, size);
    }

    void* memalign (std::size_t alignment, std::size_t size)
    {
        ++threadAllocations;
        return __libc_memalign (alignment, size);
    }
}

// Replacements of the global allocation functions for the whole bench binary.
void* operator new (std::size_t size)                                       { return allocate (size); }
void* operator new[] (std::size_t size)                                     { return allocate (size); }
// An exception leaving a noexcept function would end the program, so the catch turns it into the
// null that nothrow callers test for.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept       { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept     { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new (std::size_t size, std::align_val_t a)                   { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a)                 { return allocateAligned (size, a); }
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept    { try { return allocateAligned (size, a); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept  { try { return allocateAligned (size, a); } catch (...) { return nullptr; } }

// The delete forms can all end in free, because blocks from malloc and from posix_memalign are
// both released that way. Size and alignment are not needed, and null does nothing.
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
        // kAvgIterations divides by the iteration count: 300 allocations over 100 iterations show
        // as 3.
        state.counters["allocs/iter"] = benchmark::Counter (count, benchmark::Counter::kAvgIterations);
    }

    std::int64_t AllocationCounter::getCount() const noexcept
    {
        // Valid only on the constructing thread, as start was read from that thread's counter.
        // With start at 40 and the counter now at 52, the result is 12.
        return threadAllocations - start;
    }
}
