// Shared set-up of the ring, spring, spatial and binder definition tests: a fresh working
// drawing with the companion applications loaded (they register the classes), builders of
// rings and springs through their full forms, and the record round trips.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "concrete/bar/variants/MoRcBarDefinitionBinder.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpring.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "ed/EdHost.h"
#include "src/concrete/bar/definition/core/BarDefinitionFixture.h"
#include "support/ConcreteDrawing.h"
#include "win/WinHost.h"

namespace variants_test {

inline constexpr double kPi = 3.14159265358979323846;
inline double Degrees(double degrees) { return degrees * kPi / 180.0; }

// The arguments of the ring's full form, with the defaults of a full ring of diameter 1000.
struct RingRecipe {
  double ringDiameter = 1000.0;
  double rotation = 0.0;
  double sweep = 2.0 * kPi;
  Adesk::Int32 fitDiameter = 0;
  AcGeVector3d firstDirection;
  AcGeVector3d secondDirection;
  BarEnd firstEnd;
  BarEnd secondEnd;
  double diameter = 10.0;
  double totalStep = 0.0;
  double endStep = 0.0;
  const wchar_t* itemKey = L"1";
  Adesk::Int32 shapeCode = -1;
  Adesk::Boolean shapeFlag = Adesk::kTrue;
  Adesk::Int32 rounding = -1;

  std::unique_ptr<MoRcBarDefinitionRing> make() const {
    return std::make_unique<MoRcBarDefinitionRing>(
        ringDiameter, AcGeMatrix3d::kIdentity, rotation, sweep, /*ringFlag=*/1, fitDiameter, &firstEnd, &secondEnd,
        /*ringValue2=*/2.5, /*ringValue1=*/1.5, firstDirection, secondDirection, 0.0, 0.0, diameter, L"10 505,S220",
        totalStep, endStep, /*segmentLengthStep=*/0.0, itemKey, /*shapeNumber=*/0, AcDbObjectId(), shapeCode,
        shapeFlag, rounding, /*surplusMode=*/0, L"R;1", /*minBendFactorThin=*/4.0, /*minBendFactorThick=*/7.0);
  }
};

// The pitches and heights of parts given as (pitch, height) pairs.
struct PartLists {
  AcGeDoubleArray pitches;
  AcGeDoubleArray heights;

  explicit PartLists(const std::vector<std::pair<double, double>>& parts) {
    for (const auto& [pitch, height] : parts) {
      pitches.append(pitch);
      heights.append(height);
    }
  }
};

// A spring of diameter 200 with the parts given as (pitch, height) pairs.
inline std::unique_ptr<MoRcBarDefinitionSpring> MakeSpring(const std::vector<std::pair<double, double>>& parts,
                                                           double springDiameter = 200.0,
                                                           const wchar_t* itemKey = L"1") {
  const PartLists lists(parts);
  return std::make_unique<MoRcBarDefinitionSpring>(
      &lists.pitches, &lists.heights, AcGeMatrix3d::kIdentity, springDiameter, /*fitDiameter=*/0, AcGeVector3d(), AcGeVector3d(),
      /*ringValue1=*/0.0, nullptr, nullptr, 0.0, 0.0, /*diameter=*/10.0, L"10 505,S220", 0.0, 0.0, 0.0, itemKey, 0,
      AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"S;1", 4.0, 7.0);
}

// The angle of a generated vertex about Z, in degrees from 0 to 360.
inline double AngleOf(const MoRcBarVertex& vertex) {
  double degrees = std::atan2(vertex.point.y, vertex.point.x) * 180.0 / kPi;
  if (degrees < -1e-9) degrees += 360.0;
  return degrees;
}

// The first of the value triple: the rounding step of the total length.
inline double TotalStep(const MoRcBarDefinition& definition) {
  double total = 0.0, end = 0.0, segment = 0.0;
  definition.getValueTriple(&total, &end, &segment);
  return total;
}

inline bool AllFinite(const MoRcBarVertexArray* vertices) {
  if (vertices == nullptr) return true;
  for (int i = 0; i < vertices->length(); ++i) {
    const AcGePoint3d& p = vertices->at(i)->point;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  }
  return true;
}

// Writes the object's DWG record and reads it into `into`; answers the reader's status.
inline Acad::ErrorStatus DwgRoundTrip(const AcDbObject& from, AcDbObject& into) {
  DwgMemoryFiler filer;
  if (from.dwgOutFields(&filer) != Acad::eOk) return Acad::eInvalidInput;
  filer.rewind();
  return into.dwgInFields(&filer);
}

inline Acad::ErrorStatus DxfRoundTrip(const AcDbObject& from, AcDbObject& into) {
  DxfMemoryFiler filer;
  if (from.dxfOutFields(&filer) != Acad::eOk) return Acad::eInvalidInput;
  filer.rewindFiler();
  return into.dxfInFields(&filer);
}

// The DWG record of the object with its last `count` doubles replaced by the values given.
inline DwgMemoryFiler DwgRecordEndingWith(const AcDbObject& from, const std::vector<double>& values) {
  DwgMemoryFiler written;
  from.dwgOutFields(&written);
  std::vector<std::uint8_t> bytes = written.bytes();
  std::size_t at = bytes.size() - values.size() * sizeof(double);
  for (double value : values) {
    std::memcpy(&bytes[at], &value, sizeof(double));
    at += sizeof(double);
  }
  DwgMemoryFiler damaged;
  damaged.assignBytes(bytes.data(), bytes.size());
  return damaged;
}

class VariantsTest : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    cadhost::win::resetScriptsAndRecords();
    cadhost::ed::clearPrintedText();
  }
  void TearDown() override {
    cadhost::win::resetScriptsAndRecords();
    ConcreteDrawing::TearDown();
  }
};

}  // namespace variants_test
