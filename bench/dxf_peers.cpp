// Reads one 200,000-entity R2000 file (lines, circles, arcs, texts) with this
// reader, with Debian's libdxflib (a parser that only calls back per entity)
// and with ezdxf's readfile under /usr/bin/python3, in one run, and prints
// the times and ratios. libdxflib is linked into this program only.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "dxf/dxf_file.h"
#include "dxf_generator.h"
#include "dxflib/dl_creationadapter.h"
#include "dxflib/dl_dxf.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts what dxflib hands over, so nothing is optimised away.
struct Counter : DL_CreationAdapter {
  long n = 0;
  void addLine(const DL_LineData&) override { ++n; }
  void addCircle(const DL_CircleData&) override { ++n; }
  void addArc(const DL_ArcData&) override { ++n; }
  void addText(const DL_TextData&) override { ++n; }
};

template <class F>
double BestOf(int runs, F f) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = Clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
  }
  return best;
}

}  // namespace

int main() {
  plandock::BenchFolder folder("plandock-dxf-peers");
  const std::filesystem::path file = folder.Path("peers_200k.dxf");
  std::ofstream(file, std::ios::binary) << plandock::MakeBenchDxf(200000);
  const double mb = static_cast<double>(std::filesystem::file_size(file)) / 1e6;

  long ours_count = 0;
  const double ours = BestOf(3, [&] {
    plandock::TJwwData doc;
    plandock::dxf::DxfReadReport report;
    if (!plandock::dxf::ReadDxf(file.u16string(), doc, report).ok()) std::exit(1);
    ours_count = static_cast<long>(doc.EntNo.size());
  });
  long dxflib_count = 0;
  const double dxflib = BestOf(3, [&] {
    Counter c;
    DL_Dxf dxf;
    if (!dxf.in(file.string(), &c)) std::exit(1);
    dxflib_count = c.n;
  });
  const std::string command =
      "/usr/bin/python3 -c \"import sys, time, ezdxf; t = time.perf_counter(); "
      "ezdxf.readfile(sys.argv[1]); print(time.perf_counter() - t)\" \"" +
      file.string() + "\"";
  double ezdxf = 0;
  if (std::FILE* p = popen(command.c_str(), "r")) {
    if (std::fscanf(p, "%lf", &ezdxf) != 1) ezdxf = 0;
    pclose(p);
  }
  std::printf("file: 200000 entities, %.1f MB\n", mb);
  std::printf("plandock: %.3f s (%.0f MB/s, %ld entities in the drawing)\n", ours, mb / ours,
              ours_count);
  std::printf("libdxflib: %.3f s (%.0f MB/s, %ld entities called back): plandock %.1fx faster\n",
              dxflib, mb / dxflib, dxflib_count, dxflib / ours);
  if (ezdxf > 0) {
    std::printf("ezdxf readfile: %.3f s (%.1f MB/s): plandock %.1fx faster\n", ezdxf, mb / ezdxf,
                ezdxf / ours);
  } else {
    std::printf("ezdxf readfile: not measured (no ezdxf under /usr/bin/python3)\n");
  }
  return 0;
}
