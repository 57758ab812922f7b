// The growth exponent of benchmarks (see GrowthExponent.h).
#include "GrowthExponent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace rebar::bench {

namespace {

// Collects the time of each sized run in seconds, by benchmark and size, and fits one growth
// exponent per benchmark at the end. The adjusted times come in the unit the benchmark chose, so
// they are converted here before runs are compared. ReportRuns fills the wall and CPU tables side
// by side; Finalize reduces each size to its median and hands the points to growthExponent.
double seconds(const benchmark::BenchmarkReporter::Run& run, bool cpu) {
  const double perIteration = cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
  switch (run.time_unit) {
    case benchmark::kNanosecond: return perIteration * 1e-9;
    case benchmark::kMicrosecond: return perIteration * 1e-6;
    case benchmark::kMillisecond: return perIteration * 1e-3;
    case benchmark::kSecond: return perIteration;
  }
  return perIteration;
}

// Needs at least one value. The vector is a copy, so sorting leaves the kept times in order; {4,
// 1} gives 2.5.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

std::string formatTime(double secondsValue) {
  char text[32];
  if (secondsValue >= 1.0) std::snprintf(text, sizeof text, "%.3g s", secondsValue);
  else if (secondsValue >= 1e-3) std::snprintf(text, sizeof text, "%.3g ms", secondsValue * 1e3);
  else std::snprintf(text, sizeof text, "%.3g us", secondsValue * 1e6);
  return text;
}

}  // namespace

// In log space a power law is a straight line whose slope is the power: times 1 and 100 at sizes
// 10 and 100 give 2.
std::optional<double> growthExponent(const std::vector<std::pair<double, double>>& sizeAndTime) {
  double sumX = 0.0, sumY = 0.0;
  for (const auto& [size, time] : sizeAndTime) {
    // Written as negations so that NaN is turned away too; log needs positive values.
    if (!(size > 0.0) || !(time > 0.0)) return std::nullopt;
    sumX += std::log(size);
    sumY += std::log(time);
  }
  const double count = static_cast<double>(sizeAndTime.size());
  if (count < 2.0) return std::nullopt;
  const double meanX = sumX / count, meanY = sumY / count;
  double sxx = 0.0, sxy = 0.0;
  for (const auto& [size, time] : sizeAndTime) {
    const double dx = std::log(size) - meanX;
    sxx += dx * dx;
    sxy += dx * (std::log(time) - meanY);
  }
  // Without spread in the sizes, as when one size is repeated, there is no slope to divide out.
  if (sxx <= 0.0) return std::nullopt;
  return sxy / sxx;
}

GrowthReporter::GrowthReporter(std::unique_ptr<benchmark::BenchmarkReporter> inner, std::ostream& out)
    : inner_(std::move(inner)), out_(out) {}

bool GrowthReporter::ReportContext(const Context& context) { return inner_->ReportContext(context); }

void GrowthReporter::ReportRuns(const std::vector<Run>& reports) {
  inner_->ReportRuns(reports);
  for (const Run& run : reports) {
    // Aggregate rows such as means, failed runs and runs without a size would distort the medians
    // or the fit.
    if (run.run_type != Run::RT_Iteration || run.error_occurred || run.complexity_n <= 0) continue;
    const std::string& name = run.run_name.function_name;
    // Must come before the insertion below, which would make each name look already known.
    if (times_.find(name) == times_.end()) order_.push_back(name);
    times_[name][run.complexity_n].push_back(seconds(run, false));
    cpuTimes_[name][run.complexity_n].push_back(seconds(run, true));
  }
}

void GrowthReporter::Finalize() {
  inner_->Finalize();
  for (const std::string& name : order_) {
    // A name enters order_ together with its first time, so there is at least one size here and
    // begin() and rbegin() are valid. The map sorts by size, so they are the smallest and the
    // largest.
    const auto& bySize = times_[name];
    std::vector<std::pair<double, double>> points, cpuPoints;
    std::string table;
    for (const auto& [size, times] : bySize) {
      const double time = median(times);
      points.emplace_back(static_cast<double>(size), time);
      cpuPoints.emplace_back(static_cast<double>(size), median(cpuTimes_[name][size]));
      table += (table.empty() ? "" : ", ") + std::to_string(size) + ": " + formatTime(time);
    }
    const std::optional<double> exponent = growthExponent(points);
    const std::optional<double> cpuExponent = growthExponent(cpuPoints);
    const auto format = [](const std::optional<double>& value) {
      // "-" stays when no exponent could be fitted, for example with a single size.
      char text[16] = "-";
      if (value) std::snprintf(text, sizeof text, "%.2f", *value);
      return std::string(text);
    };
    const std::string line = "exponent " + format(exponent) + " (cpu time " + format(cpuExponent) + ")";
    out_ << "growth " << name << ": " << line << " over N = " << bySize.begin()->first << " .. "
         << bySize.rbegin()->first << " (" << bySize.size() << " sizes; " << table << ")\n";
  }
  out_.flush();
}

}  // namespace rebar::bench
