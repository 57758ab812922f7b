// MoRcCutViewMark: the section mark, the line in a plan (or in another cut view's drawing) that
// shows where a cut view cuts the model: a cut line (whole, or two end pieces), view-direction
// arrows and the view's letter at both ends. It keeps the view direction of the section (its
// length is the view's depth), the view it defines (cutViewId) and the view in whose drawing it
// lies (hostViewId). Registered by the companion MoRcCutView.arx. It draws nothing yet.
#pragma once
#include <string>

#include "common/base/EntityProtocolDefaults.h"
#include "common/base/MoRcEntity.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxClass.h"

struct CutViewParams;

class MoRcCutViewMark : public EntityProtocolDefaults<MoRcEntity> {
 public:
  ACRX_DECLARE_MEMBERS(MoRcCutViewMark);

  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 1;
  static constexpr int kProxyFlags = 125;
  static constexpr Adesk::UInt32 kClassVersion = 1;
  static constexpr const ACHAR* kDxfSubclass = L"MoRcCutViewMark";
  // The layer kind of the layer standard the mark's layer is made of.
  static constexpr Adesk::Int16 kLayerKind = 14;
  // The longest of the three texts (linetype name, text, text style name); a longer one, from a
  // record or a caller, is cut to it.
  static constexpr std::size_t kMaxTextLength = 999;

  // Registers the class (parent "MoRcEntity", DWG version 23, maintenance version 1, proxy flags
  // 125, DXF name "MORCCUTVIEWMARK", application name "MoRcCutViewMark"), with the application's
  // name-change callback when one is given; rxUninit deletes it.
  static void rxInit(AppNameChangeFuncPtr appNameChange = nullptr);
  static void rxUninit();
  static AcRxObject* createObject();

  // Version 1, null ids, points at the origin, zero vectors, numbers and flags 0 (nothing
  // shown), empty texts, linetype scale 1, no pending transform.
  MoRcCutViewMark();
  // A mark from start to end (z set to 0; a line running leftwards, its direction's angle
  // strictly between a quarter and three quarters of a turn, has its ends swapped so that it
  // runs to the right), on the layer of kind 14 of that name, lying in the drawing of
  // `hostView`; null texts leave theirs empty. The display flags are off; the linetypes are
  // resolved and the texts placed.
  struct Settings {
    AcGePoint3d startPoint;
    AcGePoint3d endPoint;
    double endPieceLength = 0.0;
    double lineWidth = 0.0;
    bool wholeLine = false;
    AcGeVector3d viewDirection;
    const ACHAR* linetypeName = nullptr;
    Adesk::Int32 arrowKind = 0;
    double arrowSize = 0.0;
    const ACHAR* text = nullptr;
    const ACHAR* textStyleName = nullptr;
    double textHeight = 0.0;
    double textWidthFactor = 0.0;
    Adesk::Int32 textOrientation = 0;
    const ACHAR* layerName = nullptr;
    AcDbObjectId hostViewId;
  };
  explicit MoRcCutViewMark(const Settings& settings);
  ~MoRcCutViewMark() override;

  int queryFlag1(int unused) override;  // 1
  int queryFlag2(int unused) override;  // 1

  // DWG: MoRcEntity's part; 23 and the class version (a version above 1 asks for a proxy), the
  // ids, flags, points, values and texts; the linetype scale from version 1 on. Written as
  // version 1. After a read from a file the linetype ids are resolved again from the names.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // DXF: the subclass marker, then the record's items in order (ReadDxfItemsInOrder), the
  // linetype ids resolved after them.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // ---- property setters: write access asserted (recording undo) before the platform's ----
  Acad::ErrorStatus setColor(const AcCmEntityColor& color, bool doSubents = true) override;
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, bool doSubents = true) override;
  // By id: the id kept in linetypeId (the name stays). By name: the name kept in linetypeName
  // and the linetypes resolved again.
  Acad::ErrorStatus setLinetype(AcDbObjectId linetype, bool doSubents = true) override;
  Acad::ErrorStatus setLinetype(const ACHAR* linetypeName, bool doSubents = true) override;
  Acad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true) override;
  // Straight to the platform.
  Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, bool doSubents = true) override;

  // The mark's own virtual operations, in their slot order.
  // Moves the mark's points, text positions and directions by the matrix (write access
  // asserted); while skipNextTransform is set it is only cleared. With `markForRecut`, a mark
  // in a drawing re-cuts the view it defines when it is closed. Answers 0.
  virtual Acad::ErrorStatus transformMark(const AcGeMatrix3d& transform, bool markForRecut);
  virtual Acad::ErrorStatus setPropertiesFromChecked(const AcDbEntity* source, bool doSubents = true);
  virtual Acad::ErrorStatus setLayerId(AcDbObjectId layer, bool doSubents = true);
  virtual Acad::ErrorStatus setLayerName(const ACHAR* layerName, bool doSubents = true);
  // The layer the layer standard makes or finds for kind 14 and that name becomes the mark's.
  virtual Acad::ErrorStatus setConcreteLayer(const ACHAR* layerName, bool doSubents = true);

  // ---- data ----
  Adesk::UInt32 classVersion() const { return classVersion_; }
  AcDbObjectId hostViewId() const { return hostViewId_; }
  AcDbObjectId cutViewId() const { return cutViewId_; }
  // The view the mark defines; write access asserted.
  void setCutViewId(AcDbObjectId view);
  void getPoints(AcGePoint3d& start, AcGePoint3d& end) const;
  const AcGePoint3d& startTextPosition() const { return startTextPosition_; }
  const AcGePoint3d& endTextPosition() const { return endTextPosition_; }
  const AcGeVector3d& lineDirection() const { return lineDirection_; }
  const AcGeVector3d& textDirection() const { return textDirection_; }
  const AcGeVector3d& viewDirection() const { return viewDirection_; }
  double lineWidth() const { return lineWidth_; }
  double endPieceLength() const { return endPieceLength_; }
  double arrowSize() const { return arrowSize_; }
  double textHeight() const { return textHeight_; }
  double textWidthFactor() const { return textWidthFactor_; }
  double markLinetypeScale() const { return linetypeScale_; }
  Adesk::Int32 arrowKind() const { return arrowKind_; }
  Adesk::Int32 textOrientation() const { return textOrientation_; }
  bool wholeLine() const { return wholeLine_ != 0; }
  const std::wstring& text() const { return text_; }
  const std::wstring& textStyleName() const { return textStyleName_; }
  const std::wstring& linetypeName() const { return linetypeName_; }
  AcDbObjectId markLinetypeId() const { return linetypeId_; }
  AcDbObjectId continuousLinetypeId() const { return continuousLinetypeId_; }

  // The three display flags, set without a write check; displayFlags answers `shown` and
  // writes the other two where asked.
  void setDisplayFlags(bool shown, bool showArrows, bool showTexts);
  bool displayFlags(bool* showArrows = nullptr, bool* showTexts = nullptr) const;

  // The look of the mark from a parameter block (write access asserted): the display flags,
  // whole line, linetype, layer (by name), line width, end-piece length, arrow size, text
  // orientation, style, height and width factor; the arrow kind from the option block
  // (CutViewOptionParams; kept without one). The text, the points and the view direction stay.
  // The linetypes are resolved again and the texts placed.
  void applyParameters(const CutViewParams& params);

  // The text at both ends (cut to 999 characters), then the directions recomputed; the texts
  // keep their places.
  void setText(const ACHAR* text);
  // Looks "CONTINUOUS" and the linetype name up in the linetype table of the mark's database
  // (the working database when it has none), unless the table's ids are in flux. A name the
  // table lacks leaves its id as it was and answers 137; a table that does not open answers
  // the open's status.
  Acad::ErrorStatus resolveLinetypes();
  // lineDirection and textDirection from the points; with `placeTexts` the text positions too.
  void computeGeometry(bool placeTexts);
  // textDirection: the X axis for orientation 0, the Y axis for 1, the reading direction of the
  // cut line for any other.
  void computeTextDirection();

  // While set, the next transform of the mark only clears it (for the companion application).
  bool skipNextTransform() const { return skipNextTransform_; }
  void setSkipNextTransform(bool skip) { skipNextTransform_ = skip; }
  // Above 0 while a cut view erases the mark.
  Adesk::Int32 eraseByViewCount() const { return eraseByViewCount_; }
  void raiseEraseByViewCount() { ++eraseByViewCount_; }
  void lowerEraseByViewCount() { --eraseByViewCount_; }

 protected:
  // The platform's until the mark's behaviour is given to it.
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 private:
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);

  Adesk::UInt32 classVersion_ = kClassVersion;
  AcDbObjectId hostViewId_;
  AcDbObjectId cutViewId_;
  Adesk::Int32 shown_ = 0;
  AcGePoint3d startPoint_;
  AcGePoint3d endPoint_;
  double lineWidth_ = 0.0;
  AcGeVector3d lineDirection_;
  double endPieceLength_ = 0.0;
  std::wstring linetypeName_;
  AcDbObjectId linetypeId_;
  AcDbObjectId continuousLinetypeId_;  // not filed
  Adesk::Int32 wholeLine_ = 0;
  Adesk::Int32 arrowKind_ = 0;
  double arrowSize_ = 0.0;
  Adesk::Int32 showArrows_ = 0;
  std::wstring text_;
  std::wstring textStyleName_;
  AcGeVector3d textDirection_;
  double textHeight_ = 0.0;
  double textWidthFactor_ = 0.0;
  Adesk::Int32 textOrientation_ = 0;
  Adesk::Int32 showTexts_ = 0;
  AcGePoint3d startTextPosition_;
  AcGePoint3d endTextPosition_;
  AcGeVector3d viewDirection_;
  double linetypeScale_ = 1.0;
  // Not filed: what happened since the last close, for the mark's behaviour.
  bool recutPending_ = false;
  AcGeMatrix3d pendingTransform_;
  AcGeVector3d pendingDirectionChange_;
  bool skipNextTransform_ = false;
  Adesk::Int32 eraseByViewCount_ = 0;
};
