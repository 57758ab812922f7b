// Whole-number roundings. CeilUnlessWhole decides "whole" on the value written with nine
// decimals, so values a rounding error away from a whole number count as whole.
#include "concrete/bar/shapes/WholeNumbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

double RoundToInteger(double x) { return std::fabs(std::round(x)); }

double CeilUnlessWhole(double x) {
  const int size = std::snprintf(nullptr, 0, "%.9f", x);
  if (size <= 0) return std::ceil(x);
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.9f", x);
  text.resize(static_cast<std::size_t>(size));
  const std::size_t point = text.find('.');
  if (point != std::string::npos && text.find_first_not_of('0', point + 1) != std::string::npos) {
    return std::ceil(x);
  }
  return std::fabs(std::strtod(text.substr(0, point).c_str(), nullptr));
}
