// MoShRefLine: one leader of a description. It runs from the description to a bar of what it
// describes (a bar cut, a bar row cut or a bar-row dimension): its points are the polyline
// without its start, the first point being the end on the bar; `index` says which bar of the
// described object, `offset` ties the end to that bar while `relative` says it is valid.
// `attached` lives in memory only: true once setObjectId named the leader's object.
#pragma once
#include <cstdint>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "common/filing/RecordAccess.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcGiWorldDraw;

class MoShRefLine {
 public:
  static constexpr const wchar_t* kDxfSubclass = L"MoShRefLine";
  // The DWG record's mark before its class level and version; a record without it is older
  // and ends with the index.
  static constexpr Adesk::Int32 kRecordMark = -26;
  static constexpr Adesk::Int16 kVersion = 1;

  // No points, a null object, index 0, a zero offset, neither relative nor attached.
  MoShRefLine() = default;
  // Copies every member, `attached` and `relative` included.
  MoShRefLine(const MoShRefLine&) = default;
  MoShRefLine& operator=(const MoShRefLine&) = default;
  virtual ~MoShRefLine() = default;

  // eInvalidInput, nothing appended, for a point that is not finite.
  Acad::ErrorStatus appendPoint(const AcGePoint3d& point);
  int pointCount() const { return points_.length(); }
  // Point i; i must be below pointCount().
  const AcGePoint3d& pointAt(int i) const { return points_.at(i); }
  // False, nothing changed, when i is not below pointCount() or the point is not finite.
  bool setPointAt(int i, const AcGePoint3d& point);

  AcDbObjectId objectId() const { return objectId_; }
  // Names the described object and marks the leader attached.
  void setObjectId(AcDbObjectId id);
  bool isAttached() const { return attached_; }
  Adesk::Int32 index() const { return index_; }
  void setIndex(Adesk::Int32 index) { index_ = index; }

  const AcGeVector3d& offset() const { return offset_; }
  bool isRelative() const { return relative_; }
  // Ties the end to its bar by `offset` (from the bar point to the end) and marks it valid;
  // eInvalidInput, nothing changed, for a vector that is not finite.
  Acad::ErrorStatus setRelativeOffset(const AcGeVector3d& offset);
  // Transforms the offset (a mirrored description turns its leaders' offsets with it).
  void transformOffset(const AcGeMatrix3d& matrix);

  // Transforms the points when `forced` or when the running command's selection holds the
  // leader's object; the offset is left alone. Answers eOk.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix, bool forced);

  // ---- drawing and snapping (LeaderDrawing.cpp, LeaderSnapping.cpp) ----
  // Draws the polyline from `start` through the points and the end mark at its end: the
  // attached kind when the leader is attached, else the free kind (0 none, 1 tick, 2 open
  // arrow, 3 filled arrow, 4 circle, 5 dot; another value none), `markSize` long. A leader that
  // is not relative snaps its offset first. With fewer than two points to draw nothing is drawn
  // and `marker` stays; else `marker` goes up by one and line and mark are drawn under it.
  virtual void draw(AcGiWorldDraw* draw, Adesk::Int32 attachedKind, Adesk::Int32 freeKind, double markSize,
                    const AcGePoint3d& start, int& marker);
  // Where the leader ends for the bar point of its bar: the bar point plus the offset when
  // relative, else the first point.
  AcGePoint3d endPoint(const AcGePoint3d& barPoint) const;
  // Ties the end to its bar: the offset becomes the first point less the bar point of bar
  // `index` of the described bar cut (the origin when the cut has no such bar), and the leader
  // becomes relative. Nothing for a leader without points, or whose object does not open or is
  // no bar cut (a bar-row dimension).
  void snapToCut();
  // Moves the end to where the line from the end to `start` first meets the bar (bar `index` of
  // a row), when that crossing lies strictly nearer to `start` than the end. The offset stays.
  void snapEndToBar(const AcGePoint3d& start);

  // The leader record. Reading starts from an empty leader (attached and relative false, a
  // zero offset): a point that is not finite is dropped; a DWG record without the mark is the
  // older one that ends with the index. The DWG reader answers the filer's status. The DXF
  // record carries neither offset nor relative; its reader needs the marker "MoShRefLine"
  // (else eBadDxfSequence) and reads in order, a group of another code refused with the
  // expected code printed (eBadDxfSequence), eOk when the filer has failed.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);

 private:
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;
  void startReading();
  Acad::ErrorStatus dwgOutPoints(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInPoints(AcDbDwgFiler* filer, std::int64_t count);
  Acad::ErrorStatus dxfOutPoints(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus dxfInPoints(AcDbDxfFiler* filer, std::int64_t count);

  AcArray<AcGePoint3d> points_;
  bool attached_ = false;
  AcDbObjectId objectId_;
  Adesk::Int32 index_ = 0;
  AcGeVector3d offset_;
  bool relative_ = false;
};
