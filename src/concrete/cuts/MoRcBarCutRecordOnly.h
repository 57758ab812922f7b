// MoRcBarCut: the members only the binary record carries (a DXF record gives none of them), and
// the stand-in that writes the kept ones in a drawing file. Value-initialised they are those of
// a new cut, what a DXF record leaves.
#pragma once
#include <memory>

#include "concrete/cuts/MoRcBarCut.h"
#include "db/AcDbCore.h"

struct MoRcBarCut::RecordOnlyValues {
  std::unique_ptr<MoRcBarVertexArray> viewVertices = std::make_unique<MoRcBarVertexArray>();
  std::unique_ptr<MoRcBarVertexArray> modelVertices = std::make_unique<MoRcBarVertexArray>();
  BarEnd barEnds[2];
  double diameter = 0.0;
  double drawnWidth = 0.0;
  bool endPointsValid = false;
  AcGePoint3d endPoints[4];
  AcGePoint3dArray crossingPoints;
  bool endFlags[2] = {false, false};
  double unitFactor = 1.0;
  bool erasedByView = false;
  bool computed = false;
};

// While a drawing file is written, a cut that keeps its record-only values aside holds them, so
// that the record it writes is the one it was read from; its own come back when the write is done.
class MoRcBarCut::KeptRecordWritten {
 public:
  KeptRecordWritten(const MoRcBarCut& cut, AcDb::FilerType type);
  ~KeptRecordWritten();
  KeptRecordWritten(const KeptRecordWritten&) = delete;
  KeptRecordWritten& operator=(const KeptRecordWritten&) = delete;

 private:
  MoRcBarCut& cut_;
  bool active_ = false;
};
