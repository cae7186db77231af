// Frame statistics: the summary line's numbers from known frames (mean, the
// largest draw-call count, the nearest-rank 95th percentile of CPU time), and
// the line a headless `fishgame --stats` run prints at exit: its shape, the
// frame count asked for, a draw-call count a drawn title can have, and a
// positive CPU time and resident size.
#include "host/desktop/tools/FrameStats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

struct Frame {
  unsigned drawCalls;
  double cpuMs;
};

struct SummaryCase {
  const char* what;
  std::vector<Frame> frames;
  double peakRss;
  const char* line;
};

TEST(FrameStats, TheSummaryLineHoldsTheFramesMeansMaximumAndPercentile) {
  std::vector<Frame> twenty;
  for (int i = 1; i <= 20; ++i) twenty.push_back({static_cast<unsigned>(i), static_cast<double>(i)});
  const SummaryCase cases[] = {
      {"no frames", {}, 0.0, "frames 0 draw_calls_mean 0.00 draw_calls_max 0 cpu_ms_mean 0.000 cpu_ms_p95 0.000 "
                             "peak_rss_mb 0.0"},
      {"one frame", {{7, 2.5}}, 12.34,
       "frames 1 draw_calls_mean 7.00 draw_calls_max 7 cpu_ms_mean 2.500 cpu_ms_p95 2.500 peak_rss_mb 12.3"},
      // Rank ceil(0.95 * 20) = 19: the 19th smallest of 1..20 ms.
      {"twenty frames", twenty, 100.0,
       "frames 20 draw_calls_mean 10.50 draw_calls_max 20 cpu_ms_mean 10.500 cpu_ms_p95 19.000 peak_rss_mb 100.0"},
      // Of four frames the percentile is the slowest (rank ceil(3.8) = 4).
      {"a slow frame among four", {{3, 40.0}, {5, 1.0}, {4, 2.0}, {5, 3.0}}, 64.0,
       "frames 4 draw_calls_mean 4.25 draw_calls_max 5 cpu_ms_mean 11.500 cpu_ms_p95 40.000 peak_rss_mb 64.0"},
  };
  for (const SummaryCase& c : cases) {
    host::FrameStats stats;
    for (const Frame& f : c.frames) stats.addFrame(f.drawCalls, f.cpuMs);
    EXPECT_EQ(stats.frames(), static_cast<int>(c.frames.size())) << c.what;
    EXPECT_EQ(stats.summary(c.peakRss), c.line) << c.what;
  }
}

TEST(FrameStats, ThisProcessHasUsedCpuAndMemory) {
  EXPECT_GT(host::FrameStats::peakRssMb(), 0.0);
  EXPECT_GE(host::FrameStats::threadCpuMs(), 0.0);
}

/// Everything a command wrote to its standard output.
std::string outputOf(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    ::pclose(pipe);
  }
  return out;
}

TEST(FrameStats, AHeadlessTitleRunEndsWithASaneStatisticsLine) {
  TempDir dir;
  const std::string out = outputOf("XDG_DATA_HOME='" + dir.path("home") + "' \"" + GAME_PROGRAM +
                                   "\" --headless --frames 40 --stats 2>/dev/null");
  EXPECT_NE(out.find("first frame drawn\n"), std::string::npos) << out;
  const std::regex shape(
      R"(frames (\d+) draw_calls_mean (\d+\.\d\d) draw_calls_max (\d+) cpu_ms_mean (\d+\.\d{3}) )"
      R"(cpu_ms_p95 (\d+\.\d{3}) peak_rss_mb (\d+\.\d)\n)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, shape)) << "no statistics line in:\n" << out;
  EXPECT_EQ(std::stoi(m[1]), 40) << "one entry per frame run";
  const double drawMean = std::stod(m[2]);
  const int drawMax = std::stoi(m[3]);
  // The title is the water and a few dozen sprites and labels over a sheet
  // or two: a batch or more, never none, and far fewer than one per element drawn.
  EXPECT_GE(drawMean, 1.0) << out;
  EXPECT_LE(drawMax, 200) << out;
  EXPECT_LE(drawMean, drawMax) << out;
  EXPECT_GT(std::stod(m[4]), 0.0) << out;
  EXPECT_GT(std::stod(m[5]), 0.0) << out;
  EXPECT_LT(std::stod(m[4]), 1000.0) << "a second of CPU per title frame is no sane figure:\n" << out;
  const double rss = std::stod(m[6]);
  EXPECT_GT(rss, 1.0) << out;
  EXPECT_LT(rss, 4096.0) << out;
}

}  // namespace
