// MoShDescription: the abstract base of the description entities (bubble, text rows from
// masks, leaders to bar cuts). It holds what every description shares: the text rows, the label
// text style and geometry, the insertion point (the bubble centre), the leader nodes with their
// style, the base segments from the bubble to the nodes and the run-time layout store. It files
// that part in DWG and DXF, follows transforms by the rules of the running command, decides
// whether a description is copied with its bars, and maps leader ids after a deep clone.
// Registered in the abstract form under MoShEntity.
#pragma once
#include <memory>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "common/base/MoShEntity.h"
#include "common/filing/RecordAccess.h"
#include "description/parts/DescString.h"
#include "description/parts/DescStringArray.h"
#include "description/parts/LeaderOwner.h"
#include "description/parts/MoShRefLine.h"
#include "description/parts/MoShRefLineNode.h"
#include "description/parts/MoShRefLineNodeArray.h"
#include "description/parts/StoreGeomAndText.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiTextStyle.h"

class AcDbIdMapping;
class FQDataItemingBar;

class MoShDescription : public MoShEntity, public LeaderOwner {
 public:
  ACRX_DECLARE_MEMBERS(MoShDescription);
  // Registers the abstract class; called when the application loads.
  static void rxInit();

  // The class version of the DWG and DXF records; a newer DWG record is kept as a proxy.
  static constexpr Adesk::Int32 kClassVersion = 4;
  static constexpr const wchar_t* kDxfSubclass = L"MoShDescription";

  // Null ids, the zero point and vectors, no rows, nodes or layout; then setDefaults.
  MoShDescription();
  ~MoShDescription() override;
  MoShDescription(const MoShDescription&) = delete;
  MoShDescription& operator=(const MoShDescription&) = delete;

  // ---- the platform's protocol ----
  // The platform entity's audit.
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  // The common record, after the platform entity's fields (DWG) or part (DXF). DWG in: a class
  // version above 4 is kept as a proxy (eMakeMeProxy) once the rows are read; a text direction
  // that is not finite reads as (1, 0, 0); the vertical flag only from version 4. DXF in: the
  // groups in a fixed order, a group of another code refused with the expected code printed.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // ---- the link protocol ----
  // A description has no value of its own for a mask code: 1 for every code.
  int getPropertyText(int maskCode, wchar_t** text) override;

  // ---- own operations, in slot order ----
  // `ids` emptied, then the cut views of the first described object (opened for read, or for
  // notify when it is open elsewhere); one null id when it does not open or is no MoRcEntity.
  virtual void viewIdsOfFirstObject(AcDbObjectIdArray& ids) const;
  // Where text row i stands.
  virtual AcGePoint3d textRowPosition(int i) const = 0;
  // Where the line from `point` to the bubble centre meets the bubble outline.
  void bubbleIntersection(const AcGePoint3d& point, AcGePoint3d& out) const override = 0;
  // Stores the insertion point with z = 0.
  virtual void setPosition(const AcGePoint3d& point);
  // The text direction becomes the X axis turned by `angle` about Z, kept readable: an angle
  // below 1e-5 in size is 0; it is brought into [0, 2 pi] and turned by half a turn above
  // 120.5 degrees. An angle that is not finite changes nothing.
  virtual void setTextAngle(double angle);
  // Where the leaders of node `node` start, seen from `point`.
  virtual void leaderStartPoint(const AcGePoint3d& point, AcGePoint3d& out, Adesk::Int32 node) const = 0;
  // The label rows joined into `buffer` of `size` characters; this base has none (eNotApplicable).
  virtual Acad::ErrorStatus labelMask(wchar_t* buffer, Adesk::Int32 size) const;
  // Appends the described object ids; with `resolve` a single bar-row dimension stands for its
  // cuts (a description whose single object was erased erases itself).
  virtual void describedObjectIds(AcDbObjectIdArray& ids, bool resolve) = 0;
  // The bar index of every leader, node 0 first; answers `indices`.
  virtual AcArray<Adesk::Int32>& leaderBarIndices(AcArray<Adesk::Int32>& indices) const = 0;
  // After a deep clone: every leader whose object the map reports cloned points at the clone.
  virtual void remapIds(AcDbIdMapping& idMap);
  // The run-time label text style from textStyleId (the current style when null), widthFactor
  // and the length of textSizeVector.
  virtual void updateTextStyle();
  // Not a clone; text direction (1, 0, 0); a label height vector with X 1; the UCS X axis in
  // world coordinates, flattened ((1, 0, 0) when that leaves nothing).
  virtual void setDefaults();
  // The object of the first leader; the null id without nodes.
  virtual AcDbObjectId firstDescribedObjectId() const;

  // ---- fields ----
  const AcGePoint3d& position() const { return position_; }
  const AcGeVector3d& textDirection() const { return textDirection_; }
  const AcGeVector3d& textSizeVector() const { return textSizeVector_; }
  const AcGeVector3d& ucsXAxis() const { return ucsXAxis_; }
  AcDbObjectId textStyleId() const { return textStyleId_; }
  AcDbObjectId secondId() const { return secondId_; }
  double widthFactor() const { return widthFactor_; }
  double labelGap() const { return labelGap_; }
  bool baseLines() const { return baseLines_; }
  // The leaders start at the ends of the base segments (the base-lines flag).
  bool leadersFromBaseLines() const override { return baseLines_; }
  bool verticalBaseLines() const { return verticalBaseLines_; }
  double baseSegmentLength() const { return baseSegmentLength_; }
  const AcGiTextStyle& textStyle() const { return textStyle_; }
  // The run-time layout; its base segments are filed with the description.
  StoreGeomAndText& layout() { return layout_; }
  const StoreGeomAndText& layout() const { return layout_; }
  bool isClone() const { return isClone_; }
  void setIsClone(bool clone) { isClone_ = clone; }
  // The readable angle of the text direction about Z: in [0, 2 pi], half a turn added above
  // 120.5 degrees.
  double textAngle() const;

  // ---- text rows ----
  const DescStringArray& rows() const { return rows_; }
  int rowCount() const { return rows_.count(); }
  // Row i; i must be below rowCount().
  const DescString& rowAt(int i) const { return rows_.at(i); }
  // The offset of row i; the zero vector when i is not below rowCount().
  AcGeVector3d rowOffset(int i) const;
  void appendRow(const DescString& row) { rows_.append(row); }
  bool insertRowAt(int i, const DescString& row) { return rows_.insertAt(i, row); }
  bool setRowAt(int i, const DescString& row) { return rows_.setAt(i, row); }
  bool removeRowAt(int i) { return rows_.removeAt(i); }

  // ---- leader nodes ----
  const MoShRefLineNodeArray& leaderNodes() const { return leaderNodes_; }
  int nodeCount() const { return leaderNodes_.nodeCount(); }
  // Entry i, null when absent; i must be below nodeCount().
  MoShRefLineNode* nodeAt(int i) const { return leaderNodes_.nodeAt(i); }
  void appendNode(std::unique_ptr<MoShRefLineNode> node) { leaderNodes_.appendNode(std::move(node)); }
  bool setNodeAt(int i, std::unique_ptr<MoShRefLineNode> node) { return leaderNodes_.setNodeAt(i, std::move(node)); }
  bool insertNodeAt(int i, std::unique_ptr<MoShRefLineNode> node) {
    return leaderNodes_.insertNodeAt(i, std::move(node));
  }
  bool removeNodeAt(int i) { return leaderNodes_.removeNodeAt(i); }
  void removeAllNodes() { leaderNodes_.clear(); }
  bool addLeaderToNode(int i, std::unique_ptr<MoShRefLine>& leader) { return leaderNodes_.addLeaderToNode(i, leader); }
  // Leader j of node i; null out of range.
  MoShRefLine* leaderAt(int i, int j) const { return leaderNodes_.leaderAt(i, j); }
  bool separateMarks() const { return leaderNodes_.separateMarks(); }
  void setSeparateMarks(bool separate) { leaderNodes_.setSeparateMarks(separate); }
  Adesk::Int32 markKind() const { return leaderNodes_.markKind(); }
  Acad::ErrorStatus setMarkKind(Adesk::Int32 kind) { return leaderNodes_.setMarkKind(kind); }
  Adesk::Int32 freeMark() const { return leaderNodes_.freeMark(); }
  Acad::ErrorStatus setFreeMark(Adesk::Int32 kind) { return leaderNodes_.setFreeMark(kind); }
  Adesk::Int32 attachedMark() const { return leaderNodes_.attachedMark(); }
  Acad::ErrorStatus setAttachedMark(Adesk::Int32 kind) { return leaderNodes_.setAttachedMark(kind); }
  double markSize() const { return leaderNodes_.markSize(); }
  Acad::ErrorStatus setMarkSize(double size) { return leaderNodes_.setMarkSize(size); }

  // Takes the leader: into node 0 (made when there is no node; node 1 when entry 0 is absent
  // and a second node exists; a new node 0 when entry 0 is absent and there is no second).
  // True; a null leader adds nothing and answers false.
  bool addLeader(std::unique_ptr<MoShRefLine> leader);
  // The leaders over all nodes (an absent node counts 0).
  int leaderCount() const { return leaderNodes_.leaderCount(); }
  // Leader i counted over node 0 and then node 1, removed: true; false, nothing removed, when
  // there is no such leader.
  bool removeLeaderAt(int i);

  // ---- settings and queries ----
  // The label and leader part of the itemising record (base segments, text angle, label height
  // and width factor, leader marks, label gap, label text style), lengths converted for the
  // drawing. While the bar-row dimension's label-height override is in force the label height
  // vector keeps its direction and takes the override's height.
  void applyLabelSettings(const FQDataItemingBar& record);
  // A described bar cut lists a bar-row dimension whose linked descriptions hold this one.
  bool isRowDescription();

  // The label's vectors and lengths; values that are not finite are refused with
  // eInvalidInput, nothing stored.
  Acad::ErrorStatus setTextDirection(const AcGeVector3d& direction);
  Acad::ErrorStatus setTextSizeVector(const AcGeVector3d& size);
  Acad::ErrorStatus setWidthFactor(double factor);
  Acad::ErrorStatus setLabelGap(double gap);
  Acad::ErrorStatus setBaseSegmentLength(double length);
  void setBaseLines(bool on) { baseLines_ = on; }
  void setVerticalBaseLines(bool on) { verticalBaseLines_ = on; }
  void setTextStyleId(AcDbObjectId id) { textStyleId_ = id; }

 protected:
  DescStringArray& mutableRows() { return rows_; }
  MoShRefLineNodeArray& mutableLeaderNodes() { return leaderNodes_; }
  // The base's fields of `source` (ids, point, vectors, lengths and flags), for a copy.
  void copyBaseFieldsFrom(const MoShDescription& source);
  // Stores the insertion point as it is, z included (the variants placed at a given point);
  // a point that is not finite is refused, nothing stored.
  void setInsertionPoint(const AcGePoint3d& point);

  // Only the end-point snap: one point per laid-out string, that row's position.
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  // The transform rules of the running command (text direction, position, leaders, offsets).
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  // A selected row description whose bars are not selected is not copied; a copy made is
  // marked a clone.
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = Adesk::kTrue) const override;
  // The platform entity's listing.
  void subList() const override;

 private:
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;
  Acad::ErrorStatus dwgOutBaseSegments(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInBaseSegments(AcDbDwgFiler* filer, std::int64_t count);
  Acad::ErrorStatus dxfOutBaseSegments(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus dxfInBaseSegments(AcDbDxfFiler* filer, std::int64_t count);
  // Transforms the leaders, forced.
  void transformLeaders(const AcGeMatrix3d& transform);

  DescStringArray rows_;
  AcDbObjectId textStyleId_;
  AcDbObjectId secondId_;
  AcGePoint3d position_;
  AcGeVector3d ucsXAxis_;
  AcGeVector3d textDirection_;
  AcGeVector3d textSizeVector_;
  double widthFactor_ = 0.0;
  double labelGap_ = 0.0;
  MoShRefLineNodeArray leaderNodes_;
  AcGiTextStyle textStyle_;
  StoreGeomAndText layout_;
  bool baseLines_ = false;
  bool verticalBaseLines_ = false;
  double baseSegmentLength_ = 0.0;
  bool isClone_ = false;
};
