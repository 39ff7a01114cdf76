// The whole almanac page (Sun, Moon, Venus, Mars, 58 stars, GHA Aries) at
// one instant, the instant moving by a second each iteration. Target: 1 ms.
#include <benchmark/benchmark.h>

#include "almanac/almanac.h"

namespace {

void WholePage(benchmark::State& state)
{
    almanac::UtcInstant instant = almanac::UtcInstant::Parse("2026-12-16T12:00:00Z");
    for (auto _ : state) {
        const almanac::Page page = almanac::ComputePage(instant, 0.0);
        benchmark::DoNotOptimize(page.bodies.data());
        instant.second = (instant.second + 1) % 60;
    }
}
BENCHMARK(WholePage)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
