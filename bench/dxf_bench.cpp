// Reading a large generated DXF file into the drawing model, and writing the
// drawing back as DXF: linear in the number of entities, reported in bytes
// per second.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <string>

#include "bench_support.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_writer.h"
#include "dxf_generator.h"

namespace plandock {
namespace {

// The file of `entities` entities, written once per run.
const std::filesystem::path& BenchFile(int entities) {
  static BenchFolder folder("plandock-dxf-bench");
  static std::map<int, std::filesystem::path> files;
  auto [it, added] = files.try_emplace(entities);
  if (added) {
    it->second = folder.Path("bench_" + std::to_string(entities) + ".dxf");
    std::ofstream(it->second, std::ios::binary) << MakeBenchDxf(entities);
  }
  return it->second;
}

void BM_ReadDxf(benchmark::State& state) {
  const int entities = static_cast<int>(state.range(0));
  const std::filesystem::path& file = BenchFile(entities);
  const auto bytes = static_cast<int64_t>(std::filesystem::file_size(file));
  for (auto _ : state) {
    TJwwData doc;
    dxf::DxfReadReport report;
    const dxf::DxfReadResult result = dxf::ReadDxf(file.u16string(), doc, report);
    if (!result.ok()) state.SkipWithError(result.message.c_str());
    benchmark::DoNotOptimize(doc.EntNo.data());
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetItemsProcessed(state.iterations() * entities);
  state.SetComplexityN(entities);
}
BENCHMARK(BM_ReadDxf)
    ->Arg(250000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The drawing read from BenchFile(entities), read once per run.
const TJwwData& BenchDrawing(int entities) {
  static std::map<int, TJwwData> drawings;
  auto [it, added] = drawings.try_emplace(entities);
  if (added) {
    dxf::DxfReadReport report;
    (void)dxf::ReadDxf(BenchFile(entities).u16string(), it->second, report);
  }
  return it->second;
}

// Writing the same drawing back as DXF through the replacing file: the
// writer's own work and the file's, in bytes written per second.
void BM_WriteDxf(benchmark::State& state) {
  const int entities = static_cast<int>(state.range(0));
  const TJwwData& doc = BenchDrawing(entities);
  static BenchFolder folder("plandock-dxf-write-bench");
  const std::u16string path = folder.Path("written.dxf");
  for (auto _ : state) {
    if (!dxf::WriteDxf(doc, path, dxf::kDefaultDxfVersion)) {
      state.SkipWithError("the DXF file could not be written");
      return;
    }
  }
  const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetItemsProcessed(state.iterations() * entities);
  state.SetComplexityN(entities);
}
BENCHMARK(BM_WriteDxf)
    ->Arg(250000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace plandock

BENCHMARK_MAIN();
