// rebar_bench's main: Google Benchmark's own, with the growth exponents of the benchmarks
// that give their size (GrowthExponent.h) printed after the runs. --benchmark_format picks
// the table as usual; with JSON the exponents go to standard error, with CSV they are left out.
// The drawings the benchmarks kept are destroyed before main returns (KeptUntilExit.h).
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "GrowthExponent.h"
#include "KeptUntilExit.h"

int main(int argc, char** argv) {
  std::string format = "console";
  for (int i = 1; i < argc; ++i) {
    constexpr const char* kFlag = "--benchmark_format=";
    if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) == 0) format = argv[i] + std::strlen(kFlag);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (format != "console" && format != "json") {
    benchmark::RunSpecifiedBenchmarks();
    rebar::bench::releaseKept();
    benchmark::Shutdown();
    return 0;
  }
  std::unique_ptr<benchmark::BenchmarkReporter> inner;
  if (format == "json") {
    inner = std::make_unique<benchmark::JSONReporter>();
  } else {
    inner = std::make_unique<benchmark::ConsoleReporter>(isatty(STDOUT_FILENO) != 0 ? benchmark::ConsoleReporter::OO_Color
                                                                                    : benchmark::ConsoleReporter::OO_None);
  }
  std::ostream& growth = format == "console" ? std::cout : std::cerr;
  rebar::bench::GrowthReporter reporter(std::move(inner), growth);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  rebar::bench::releaseKept();
  benchmark::Shutdown();
  return 0;
}
