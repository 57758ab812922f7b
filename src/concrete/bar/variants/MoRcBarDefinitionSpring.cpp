// MoRcBarDefinitionSpring: registration, construction, the two lists of the parts, the helix
// and its length, the construction points and the grip edit of radius and height.
#include "concrete/bar/variants/MoRcBarDefinitionSpring.h"

#include <cmath>
#include <new>

#include "common/base/ClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoRcBarDefinitionSpring);

namespace {

constexpr int kClassDwgVersion = 23;
constexpr double kNoPart = 1e-10;
constexpr double kSamePoint = 1e-10;
constexpr double kSameValue = 1e-10;
constexpr double kFullTurn = 2.0 * 3.14159265358979323846;
constexpr Acad::ErrorStatus kNothingToChange = static_cast<Acad::ErrorStatus>(25);

AcGeDoubleArray FiniteCopy(const AcGeDoubleArray* values) {
  AcGeDoubleArray copy;
  if (values == nullptr) return copy;
  for (int i = 0; i < values->length(); ++i) {
    if (std::isfinite(values->at(i))) copy.append(values->at(i));
  }
  return copy;
}

bool InList(const AcGeDoubleArray& list, int index) { return index >= 0 && index < list.length(); }

Acad::ErrorStatus EntryOf(const AcGeDoubleArray& list, int index, double* out) {
  if (!InList(list, index)) return bar_status::kRefused;
  if (out != nullptr) *out = list.at(index);
  return Acad::eOk;
}

Adesk::Int32 ReplaceEntry(AcGeDoubleArray& list, int index, double value) {
  if (!InList(list, index) || !std::isfinite(value)) return -1;
  list.at(index) = value;
  return index;
}

Adesk::Int32 PutEntry(AcGeDoubleArray& list, int index, double value) {
  if (list.isEmpty() || !std::isfinite(value)) return -1;
  if (InList(list, index)) {
    list.at(index) = value;
    return index;
  }
  list.append(value);
  return list.length() - 1;
}

bool EqualLists(const AcGeDoubleArray& a, const AcGeDoubleArray& b) {
  if (a.length() != b.length()) return false;
  for (int i = 0; i < a.length(); ++i) {
    if (std::fabs(a.at(i) - b.at(i)) > kSameValue) return false;
  }
  return true;
}

}  // namespace

void MoRcBarDefinitionSpring::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarDefinitionSpring", [] {
    return newAcRxClass(L"MoRcBarDefinitionSpring", L"MoRcBarDefinitionRing", kClassDwgVersion, kMaintenanceVersion,
                        kProxyFlags, &MoRcBarDefinitionSpring::createObject, L"MORCBARDEFINITIONSPRING",
                        L"MoRcBarDefinitionSpring");
  });
}

void MoRcBarDefinitionSpring::rxUninit() { UnregisterClass<MoRcBarDefinitionSpring>(); }

AcRxObject* MoRcBarDefinitionSpring::createObject() { return new (std::nothrow) MoRcBarDefinitionSpring(); }

// ---- constructors ----

MoRcBarDefinitionSpring::MoRcBarDefinitionSpring() = default;

MoRcBarDefinitionSpring::MoRcBarDefinitionSpring(
    const AcGeDoubleArray* pitches, const AcGeDoubleArray* partLengths, const AcGeMatrix3d& coordSystem,
    double springDiameter, Adesk::Int32 fitDiameter, const AcGeVector3d& firstDirection,
    const AcGeVector3d& secondDirection, double ringValue1, const BarEnd* firstEnd, const BarEnd* secondEnd,
    double firstDirectionValue, double secondDirectionValue, double diameter, const wchar_t* steelText,
    double totalLengthStep, double endLengthStep, double segmentLengthStep, const wchar_t* itemKey,
    Adesk::Int32 shapeNumber, AcDbObjectId linkedId, Adesk::Int32 shapeCode, Adesk::Boolean shapeFlag,
    Adesk::Int32 segmentRounding, Adesk::Int32 surplusMode, const wchar_t* name, double minBendFactorThin,
    double minBendFactorThick)
    : MoRcBarDefinitionRing(springDiameter, coordSystem, /*rotationAngle=*/0.0, /*sweepAngle=*/0.0, /*ringFlag=*/0,
                            fitDiameter, firstEnd, secondEnd, /*ringValue2=*/0.0, ringValue1, firstDirection,
                            secondDirection, firstDirectionValue, secondDirectionValue, diameter, steelText,
                            totalLengthStep, endLengthStep, segmentLengthStep, itemKey, shapeNumber, linkedId,
                            shapeCode, shapeFlag, segmentRounding, surplusMode, name, minBendFactorThin,
                            minBendFactorThick),
      pitches_(FiniteCopy(pitches)),
      partLengths_(FiniteCopy(partLengths)) {}

MoRcBarDefinitionSpring::MoRcBarDefinitionSpring(
    const AcGeDoubleArray* pitches, const AcGeDoubleArray* partLengths, const AcGeMatrix3d& coordSystem,
    double springDiameter, Adesk::Int32 fitDiameter, const AcGeVector3d& firstDirection,
    const AcGeVector3d& secondDirection, double ringValue1, const BarEnd* firstEnd, const BarEnd* secondEnd,
    double firstDirectionValue, double secondDirectionValue, double diameter, const wchar_t* steelText,
    const wchar_t* itemKey, Adesk::Int32 shapeNumber, AcDbObjectId linkedId, Adesk::Int32 shapeCode,
    const wchar_t* name, const FQDataBar& settings)
    : MoRcBarDefinitionRing(springDiameter, coordSystem, /*rotationAngle=*/0.0, /*sweepAngle=*/0.0, /*ringFlag=*/0,
                            fitDiameter, firstEnd, secondEnd, /*ringValue2=*/0.0, ringValue1, firstDirection,
                            secondDirection, firstDirectionValue, secondDirectionValue, diameter, steelText, itemKey,
                            shapeNumber, linkedId, shapeCode, name, settings),
      pitches_(FiniteCopy(pitches)),
      partLengths_(FiniteCopy(partLengths)) {}

MoRcBarDefinitionSpring::MoRcBarDefinitionSpring(const MoRcBarDefinitionSpring& source, const wchar_t* itemKey)
    : MoRcBarDefinitionRing(source, itemKey), pitches_(source.pitches_), partLengths_(source.partLengths_) {}

MoRcBarDefinitionSpring::~MoRcBarDefinitionSpring() = default;

// ---- the parts ----

Acad::ErrorStatus MoRcBarDefinitionSpring::getPitch(int index, double* out) const {
  return EntryOf(pitches_, index, out);
}
Acad::ErrorStatus MoRcBarDefinitionSpring::getPartLength(int index, double* out) const {
  return EntryOf(partLengths_, index, out);
}
Adesk::Int32 MoRcBarDefinitionSpring::setPitch(int index, double value) { return ReplaceEntry(pitches_, index, value); }
Adesk::Int32 MoRcBarDefinitionSpring::setPartLength(int index, double value) {
  return ReplaceEntry(partLengths_, index, value);
}
Adesk::Int32 MoRcBarDefinitionSpring::putPitch(int index, double value) { return PutEntry(pitches_, index, value); }
Adesk::Int32 MoRcBarDefinitionSpring::putPartLength(int index, double value) {
  return PutEntry(partLengths_, index, value);
}

double MoRcBarDefinitionSpring::totalHeight() const {
  double sum = 0.0;
  for (int i = 0; i < partLengths_.length(); ++i) sum += partLengths_.at(i);
  return sum;
}

int MoRcBarDefinitionSpring::scalePartLengths(double height) {
  const double sum = totalHeight();
  AcGeDoubleArray scaled;
  for (int i = 0; i < partLengths_.length(); ++i) scaled.append(partLengths_.at(i) / sum * height);
  if (FiniteCopy(&scaled).length() == scaled.length()) partLengths_ = scaled;
  return partLengths_.length();
}

Adesk::Boolean MoRcBarDefinitionSpring::isEqualSpring(const MoRcBarDefinitionSpring& other) const {
  return isEqualRing(other) && EqualLists(pitches_, other.pitches_) && EqualLists(partLengths_, other.partLengths_);
}

void MoRcBarDefinitionSpring::setCoordSystem(const AcGeMatrix3d& coordSystem) { coordSystem_ = coordSystem; }

// ---- geometry ----

double MoRcBarDefinitionSpring::length(Adesk::Boolean rounded, Adesk::Boolean withEnds, Adesk::Boolean, int) const {
  if (pitches_.isEmpty() || partLengths_.isEmpty() || pitches_.length() != partLengths_.length()) return 0.0;
  const double radius = ringDiameter_ / 2.0;
  double total = 0.0;
  for (int i = 0; i < pitches_.length(); ++i) {
    const double p = pitches_.at(i);
    const double h = partLengths_.at(i);
    if (p > kNoPart && h / p > 0.0) {
      total += h / p * kFullTurn * std::sqrt(radius * radius + std::pow(p / kFullTurn, 2));
    }
  }
  if (withEnds) {
    for (const BarEnd& end : ends_) {
      if (end.type > 0) total += rounded ? end.roundedLength : end.length;
    }
  }
  return total;
}

Acad::ErrorStatus MoRcBarDefinitionSpring::refreshGeometry(Adesk::Boolean checkLength, Adesk::Boolean keepEnds) {
  return refreshWith(checkLength, keepEnds, [this](MoRcBarVertexArray& vertices) { return generateHelix(vertices); });
}

bool MoRcBarDefinitionSpring::generateHelix(MoRcBarVertexArray& vertices) const {
  using ring_limits::kVertexStep;
  // The count is known before anything is generated: 36 vertices per turn and part, and one
  // more for each part's clamped end.
  double expected = 0.0;
  for (int i = 0; i < pitches_.length(); ++i) {
    const double p = pitches_.at(i);
    const double h = i < partLengths_.length() ? partLengths_.at(i) : 0.0;
    if (!std::isfinite(p) || !std::isfinite(h)) return false;
    if (p * h < kNoPart) continue;
    expected += std::floor(h / p * (kFullTurn / kVertexStep)) + 2.0;
  }
  if (!std::isfinite(ringDiameter_) || !(expected <= ring_limits::kMaxGeneratedVertices)) return false;

  const double radius = ringDiameter_ / 2.0;
  double start = 0.0;
  double base = 0.0;
  bool first = true;
  AcGePoint3d last;
  for (int i = 0; i < pitches_.length() && i < partLengths_.length(); ++i) {
    const double p = pitches_.at(i);
    const double h = partLengths_.at(i);
    if (p * h < kNoPart) continue;
    double a = 0.0;
    bool clamped = false;
    for (;;) {
      const double t = a / kFullTurn * p;
      if (!clamped && t > h) {
        a = h * kFullTurn / p;
        clamped = true;
        continue;
      }
      const AcGePoint3d q(radius * std::cos(start + a), radius * std::sin(start + a), base + t);
      if (first || q.distanceTo(last) > kSamePoint) {
        vertices.append(ConstructionVertex(q));
        first = false;
        last = q;
      }
      if (clamped) break;
      a += kVertexStep;
    }
    start += a;
    base += h;
  }
  return true;
}

void MoRcBarDefinitionSpring::makeDiameterVertices() {
  diameterVertices_ = std::make_unique<MoRcBarVertexArray>();
  diameterVertices_->append(ConstructionVertex(AcGePoint3d(ringDiameter_ / 2.0, 0.0, 0.0)));
  diameterVertices_->append(ConstructionVertex(AcGePoint3d::kOrigin));
  diameterVertices_->append(ConstructionVertex(AcGePoint3d(0.0, 0.0, totalHeight())));
}

Acad::ErrorStatus MoRcBarDefinitionSpring::validate(int* segmentOut, int* vertexOut) {
  if (segmentOut != nullptr) *segmentOut = -1;
  if (vertexOut != nullptr) *vertexOut = -1;
  shapeCode_ = -2;
  return Acad::eOk;
}

// ---- grip edit ----

Acad::ErrorStatus MoRcBarDefinitionSpring::reshapeVerticesWorker(const AcGePoint3dArray& points, AcDbObjectId,
                                                                 int mode, AcDbObjectId* idOut,
                                                                 AcGeMatrix3d* transformOut) {
  if (points.isEmpty()) return Acad::eInvalidInput;
  bool unchanged = true;
  for (int i = 0; i < points.length() && i < diameterVertices_->length(); ++i) {
    unchanged = unchanged && points[i].isEqualTo(diameterVertices_->at(i)->point);
  }
  if (unchanged) return kNothingToChange;
  if (points.length() < 3) return Acad::eInvalidInput;
  return changeDiameter(mode, idOut, points[0].distanceTo(points[1]), points[1].distanceTo(points[2]), transformOut);
}

Acad::ErrorStatus MoRcBarDefinitionSpring::reshapeTransformWorker(const MoRcBarVertexArray& newVertices,
                                                                  AcDbObjectId, int mode, AcDbObjectId* idOut,
                                                                  AcGeMatrix3d* transformOut) {
  if (newVertices.length() < 3) return Acad::eInvalidInput;
  if (newVertices.isSameShape(*diameterVertices_)) return kNothingToChange;
  auto distance = [](const MoRcBarVertexArray& list, int from, int to) {
    return list.length() > to ? list.at(from)->point.distanceTo(list.at(to)->point) : -1.0;
  };
  const double radius = distance(newVertices, 0, 1);
  const double height = distance(newVertices, 1, 2);
  if (std::fabs(radius - distance(*diameterVertices_, 0, 1)) < kSameValue &&
      std::fabs(height - distance(*diameterVertices_, 1, 2)) < kSameValue) {
    return kNothingToChange;
  }
  return changeDiameter(mode, idOut, radius, height, transformOut);
}

Acad::ErrorStatus MoRcBarDefinitionSpring::changeDiameter(int mode, AcDbObjectId* idOut, double radius,
                                                          double totalHeight, AcGeMatrix3d* transformOut) {
  if (!std::isfinite(radius) || !std::isfinite(totalHeight)) return Acad::eInvalidInput;
  // Scaling divides by the sum of the part lengths: without one the height cannot change.
  if (this->totalHeight() == 0.0) return Acad::eInvalidInput;
  const double oldDiameter = ringDiameter_;
  const AcGeDoubleArray oldLengths = partLengths_;
  return runChange(
      mode, idOut, transformOut,
      [radius, totalHeight](MoRcBarDefinitionRing& ring) {
        auto& spring = static_cast<MoRcBarDefinitionSpring&>(ring);
        spring.setRingDiameter(2.0 * radius);
        spring.scalePartLengths(totalHeight);
      },
      [oldDiameter, oldLengths](MoRcBarDefinitionRing& ring) {
        auto& spring = static_cast<MoRcBarDefinitionSpring&>(ring);
        spring.ringDiameter_ = oldDiameter;
        spring.partLengths_ = oldLengths;
      },
      [this](const wchar_t* key) { return new MoRcBarDefinitionSpring(*this, key); });
}
