// Counts every heap allocation of a benchmark program, so a benchmark can show "allocs/op".
// Linking bench_support replaces the global operator new of the program that uses this header.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace Quillfen::Bench {

std::uint64_t AllocationCount();   // allocations since the program started

// Counts the allocations made between construction and Report, per iteration.
class AllocationCounter {
public:
    AllocationCounter() : _start(AllocationCount()) {}
    void Report(benchmark::State& state) const {
        const auto made = AllocationCount() - _start;
        state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    }

private:
    std::uint64_t _start;
};

} // namespace Quillfen::Bench
