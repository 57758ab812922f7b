// How a benchmark's time grows with the size of what it works on: the slope of log(time)
// against log(N) fitted by least squares over its runs (1 linear, 2 quadratic, 0 constant).
// A benchmark opts in by calling state.SetComplexityN(n) with its size; the reporter of
// rebar_bench's main (BenchMain.cpp) then prints one line per benchmark after the table:
//   growth SelectAll: exponent 1.02 (cpu time 1.01) over N = 10000 .. 100000 (3 sizes; ...)
// The first exponent is of the wall time per iteration, the second of the CPU time (steadier
// on a busy machine).
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rebar::bench {

// The least-squares slope of log(time) over log(size); nullopt with fewer than two distinct
// sizes or a time that is not positive.
std::optional<double> growthExponent(const std::vector<std::pair<double, double>>& sizeAndTime);

// Passes every report on to the reporter it wraps and keeps the time per iteration of each
// run that set its complexity N (the median of the repetitions of one size); Finalize prints
// each benchmark's exponent to `out` (the wrapped reporter's stream for the console, else
// standard error, so that JSON output stays one document).
class GrowthReporter : public benchmark::BenchmarkReporter {
 public:
  GrowthReporter(std::unique_ptr<benchmark::BenchmarkReporter> inner, std::ostream& out);
  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& reports) override;
  void Finalize() override;

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> inner_;
  std::ostream& out_;
  // Benchmark name (without its arguments) -> size -> times per iteration, in seconds.
  std::map<std::string, std::map<std::int64_t, std::vector<double>>> times_, cpuTimes_;
  std::vector<std::string> order_;  // names in the order first run
};

}  // namespace rebar::bench
