// Micro-benchmark of the decimal fields that every atom record is made of.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "text/fields.h"

namespace {

void BM_DecimalField(benchmark::State& state) {
  const int decimals = static_cast<int>(state.range(0));
  std::vector<float> values;
  std::uint32_t x = 12345;
  for (int i = 0; i < 1024; ++i) {
    x = x * 1664525u + 1013904223u;
    values.push_back(static_cast<float>(x >> 8) / 16777216.0f * 2.0f - 1.0f);  // coordinates and U values
  }
  for (auto _ : state) {
    for (const float v : values) benchmark::DoNotOptimize(text::decimal_field(v, 10, decimals));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}
BENCHMARK(BM_DecimalField)->Arg(5)->Arg(12);

}  // namespace
