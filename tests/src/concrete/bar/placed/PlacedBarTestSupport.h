// Small helpers of the placed-bar tests: value lists in and out of a bar.
#pragma once
#include <vector>

#include "concrete/bar/placed/MoRcBarReference.h"

namespace concrete_test {

inline AcGeDoubleArray Values(const std::vector<double>& values) {
  AcGeDoubleArray out;
  for (const double value : values) out.append(value);
  return out;
}

// Every value of the bar's list, read through segmentValueAt.
inline std::vector<double> ValuesOf(const MoRcBarReference& bar) {
  std::vector<double> out;
  for (int i = 0; i < bar.segmentValueCount(); ++i) out.push_back(bar.segmentValueAt(static_cast<Adesk::UInt16>(i)));
  return out;
}

}  // namespace concrete_test
