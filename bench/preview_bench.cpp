// The window's preview of a 1,000,000-entity generated drawing, painted into a
// 1600 × 1000 picture: the whole drawing, a 10× zoom, a step of a drag, and the
// repaint once the drag ends. Each step changes the view, so no repaint can
// be answered by the picture of the step before.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "document/document.h"
#include "drawing_generator.h"
#include "render/display_list.h"
#include "ui/preview_probe.h"

namespace plandock {
namespace {

constexpr int kEntities = 1'000'000, kWidth = 1600, kHeight = 1000;
const double kTenTimes = std::log(10.0) / std::log(1.25);  // wheel notches

std::shared_ptr<const render::DisplayList> LargeList() {
  static const std::shared_ptr<const render::DisplayList> list = [] {
    TJwwData doc;
    MakeLargeDrawing(doc, kEntities, 20240601);
    return std::make_shared<const render::DisplayList>(render::BuildDisplayList(doc));
  }();
  return list;
}

void Count(benchmark::State& state) {
  state.counters["primitives"] = static_cast<double>(LargeList()->primitives.size());
}

// Out and back in by a wheel notch: the whole drawing each time.
void BM_PreviewFullView(benchmark::State& state) {
  ui::PreviewProbe probe(LargeList(), kWidth, kHeight);
  double notch = -1;
  for (auto _ : state) {
    probe.Wheel(notch);
    probe.Repaint();
    notch = -notch;
  }
  Count(state);
}

// At ten times the fitted scale, a notch in and back out.
void BM_PreviewZoom10(benchmark::State& state) {
  ui::PreviewProbe probe(LargeList(), kWidth, kHeight);
  probe.Wheel(kTenTimes);
  double notch = 1;
  for (auto _ : state) {
    probe.Wheel(notch);
    probe.Repaint();
    notch = -notch;
  }
  Count(state);
}

// One mouse move of a held drag at ten times, to and fro.
void BM_PreviewPanStep(benchmark::State& state) {
  ui::PreviewProbe probe(LargeList(), kWidth, kHeight);
  probe.Wheel(kTenTimes);
  probe.Repaint();  // the picture a drag starts from
  probe.Press();
  int step = 24;
  for (auto _ : state) {
    probe.DragBy(step, step / 2);
    probe.Repaint();
    step = -step;
  }
  probe.Release();
  Count(state);
}

// A short drag let go at ten times: the picture of the new view.
void BM_PreviewPanRelease(benchmark::State& state) {
  ui::PreviewProbe probe(LargeList(), kWidth, kHeight);
  probe.Wheel(kTenTimes);
  int step = 24;
  for (auto _ : state) {
    probe.Press();
    probe.DragBy(step, step / 2);
    probe.Release();
    probe.Repaint();
    step = -step;
  }
  Count(state);
}

void Settings(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_PreviewFullView)->Apply(Settings);
BENCHMARK(BM_PreviewZoom10)->Apply(Settings);
BENCHMARK(BM_PreviewPanStep)->Apply(Settings);
BENCHMARK(BM_PreviewPanRelease)->Apply(Settings);

}  // namespace
}  // namespace plandock

BENCHMARK_MAIN();
