// Writing large drawings as DXF, in memory and to a file, against a plain
// copy of the same bytes measured in the same run. Arguments are top-level
// entity counts; the rates show that the time grows linearly with the size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "document/document.h"
#include "drawing_generator.h"
#include "dxf/dxf_writer.h"

namespace plandock {
namespace {

constexpr uint32_t kSeed = 20240601;

const TJwwData& Drawing(int entities) {
  static TJwwData doc;
  static int made = -1;
  if (made != entities) {
    MakeLargeDrawing(doc, entities, kSeed, 700);
    made = entities;
  }
  return doc;
}

void SetRates(benchmark::State& state, size_t bytes, int entities) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
  state.counters["entities/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * entities, benchmark::Counter::kIsRate);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_RawCopyOfDxf(benchmark::State& state) {
  const int entities = static_cast<int>(state.range(0));
  const std::string bytes = dxf::WriteDxfToString(Drawing(entities), dxf::kDefaultDxfVersion);
  std::string copy(bytes.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  SetRates(state, bytes.size(), entities);
}

void BM_WriteDxfInMemory(benchmark::State& state) {
  const int entities = static_cast<int>(state.range(0));
  const TJwwData& doc = Drawing(entities);
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = dxf::WriteDxfToString(doc, dxf::kDefaultDxfVersion);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  SetRates(state, bytes, entities);
}

// Through the replacing file, on the system's temporary folder.
void BM_WriteDxfFile(benchmark::State& state) {
  const int entities = static_cast<int>(state.range(0));
  const TJwwData& doc = Drawing(entities);
  BenchFolder folder("plandock-dxf-write-bench");
  const std::u16string path = folder.Path("large.dxf");
  for (auto _ : state) {
    if (!dxf::WriteDxf(doc, path, dxf::kDefaultDxfVersion)) {
      state.SkipWithError("the DXF file could not be written");
      return;
    }
  }
  SetRates(state, dxf::WriteDxfToString(doc, dxf::kDefaultDxfVersion).size(), entities);
}

BENCHMARK(BM_RawCopyOfDxf)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDxfInMemory)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDxfFile)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plandock

BENCHMARK_MAIN();
