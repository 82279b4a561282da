#pragma once

#include <benchmark/benchmark.h>
#include <cstdint>

// Counts heap allocations for benchmarks whose goal is "no allocation". The bench binary replaces
// malloc, calloc, realloc, the aligned allocators and the global operator new (AllocationCounter.cpp),
// so every heap allocation, by the system, the framework or a library, is counted for the thread
// that makes it.
namespace VorelBench
{
    // Allocations made so far by the calling thread.
    std::int64_t getThreadAllocationCount() noexcept;

    // Put in front of a benchmark's loop: when it goes out of scope it reports the allocations of
    // the loop as the counter "allocs/iter" (allocations per iteration, on the benchmark's thread).
    class AllocationCounter
    {
    public:
        explicit AllocationCounter (benchmark::State& state) noexcept;
        ~AllocationCounter();

        AllocationCounter (const AllocationCounter&) = delete;
        AllocationCounter& operator= (const AllocationCounter&) = delete;

        // Allocations since construction.
        std::int64_t getCount() const noexcept;

    private:
        benchmark::State& state;
        std::int64_t start;
    };
}
