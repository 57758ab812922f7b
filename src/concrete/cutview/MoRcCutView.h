// MoRcCutView: the section view of one formwork, placed in model space; it keeps the ids of
// the bar cuts it shows. Registered by the companion MoRcCutView.arx.
#pragma once
#include <vector>

#include "base/AcArray.h"
#include "common/base/EntityProtocolDefaults.h"
#include "common/base/MoRcEntity.h"
#include "concrete/cutview/BarCutIndex.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class MoRcBarReference;
class MoRcFormworkCut;

class MoRcCutView : public EntityProtocolDefaults<MoRcEntity> {
 public:
  ACRX_DECLARE_MEMBERS(MoRcCutView);

  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 5;
  static constexpr int kProxyFlags = 125;

  // Registers the class (parent "MoRcEntity", DWG version 23, maintenance version 5, proxy
  // flags 125, DXF name "MORCCUTVIEW", application name "MoRcCutView"); rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  MoRcCutView();
  ~MoRcCutView() override;

  int queryFlag1(int unused) override;  // 1
  int queryFlag2(int unused) override;  // 1

  // The view's reactions to a changed formwork cut, a new cut of its formwork and erased or
  // unerased images belong to the view's own work; the view records every notice it receives
  // (notices()), in order. A placed bar's notice comes from its bar definition with two context
  // elements, the bar's formwork cut and a pointer to the bar's id: the view records that id
  // and whether the bar opened for read, and, unless "MORCCOPYALL" runs, passes the notice on
  // to its bar cut of that bar (with the bar opened for read as sender; not while the cut's
  // edit mark is 2 or 3), or, when it has none and the bar crosses its planes, makes one (see
  // CutViewBarCuts.cpp). The view closes itself meanwhile and opens itself again as it was.
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  // The formwork the view shows (setFormworkId); not filed yet, so a view read from a drawing
  // takes the formwork in model space that lists it.
  Acad::ErrorStatus formworkId(AcDbObjectId* out) override;
  void setFormworkId(AcDbObjectId formwork) { formworkId_ = formwork; }
  // Records the notice; a bar cut's erase drops its id from the list, its unerase lists it
  // again (once).
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;

  struct Notice {
    enum Kind { kModified = 0, kErased = 1 };
    Kind kind = kModified;
    AcDbObjectId sender;
    bool erasing = false;                // erasedNotify's flag
    bool withContext = false;            // modifiedNotify was given a context list
    std::vector<AcDbObjectId> contextIds;  // the context's entries that are objects (null for none)
    AcDbObjectId placedBar;                // a placed bar's notice: the bar's id
    bool placedBarReadable = false;        // and whether the bar opened for read then
  };
  const std::vector<Notice>& notices() const { return notices_; }
  void clearNotices() { notices_.clear(); }

  // Replaces `out` by a copy of the view's bar-cut ids; asserts read access.
  void barCutIds(AcDbObjectIdArray& out) const;
  // Empties the bar-cut list; asserts write.
  void clearBarCutIds();
  // Appends a bar-cut id; asserts write. A null id is ignored.
  void addBarCutId(AcDbObjectId barCutId);

  // The five display options handed to new bar cuts: wideLines, lineMode, endMode, endOption,
  // lineOption; a new view has true, 1, 1, 0, 0 (the bar drawing settings' defaults).
  void getDisplayOptions(bool& wideLines, Adesk::Int32& lineMode, Adesk::Int32& endMode, Adesk::Int32& endOption,
                         Adesk::Int32& lineOption) const;
  void setDisplayOptions(bool wideLines, Adesk::Int32 lineMode, Adesk::Int32 endMode, Adesk::Int32 endOption,
                         Adesk::Int32 lineOption);
  // The view's origin and axes, and the scale its cuts are drawn at (world and 1 when new).
  void getViewSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis, AcGeVector3d& zAxis) const;
  void setViewSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                     const AcGeVector3d& zAxis);
  double viewScale() const { return viewScale_; }
  void setViewScale(double scale) { viewScale_ = scale; }
  // The cut plane, the depth plane and the view direction in the model.
  const AcGePlane& cutPlane() const { return cutPlane_; }
  const AcGePlane& depthPlane() const { return depthPlane_; }
  const AcGeVector3d& viewDirection() const { return viewDirection_; }
  // A view whose planes were never set crosses no bar.
  void setPlanes(const AcGePlane& cutPlane, const AcGePlane& depthPlane, const AcGeVector3d& viewDirection);
  // Whether a placed bar (or a definition) placed by the inverse of `toDefinition` meets the
  // band of the planes: the planes and the direction are copied and mapped by the matrix and
  // the definition's own band test answers (0 when it does not open). `parallel` tells
  // whether the definition's shape plane is parallel to the mapped cut plane.
  int crossesPlanesCopy(const AcGeMatrix3d& toDefinition, const AcDbObject* barOrDefinition, bool& parallel) const;
  // The limits follow the view's extents with the view's own work; until then the calls are
  // counted (resetLimitsCalls).
  void resetLimits();
  int resetLimitsCalls() const { return resetLimitsCalls_; }

  // The formwork cut the view is processing at this moment (open, the caller's), else null.
  // Transient: never filed, not copied.
  MoRcFormworkCut* currentFormworkCut() const { return currentFormworkCut_; }
  void setCurrentFormworkCut(MoRcFormworkCut* formworkCut) { currentFormworkCut_ = formworkCut; }
  // While it is on, the view's bar cuts whose oblique flag is set are not drawn.
  bool drawFilterFlag() const { return drawFilter_; }

 protected:
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 private:
  // The placed bar's notice passed on to its bar cut, or a cut made for it (CutViewBarCuts.cpp).
  void updateCutOfBar(AcDbObjectId placedBar, MoRcFormworkCut* formworkCut, AcDbVoidPtrArray* context);
  // The id of the view's bar cut of that placed bar: the listed one, else the one of the bar's
  // own cut list that lies in this view (listed again when the view is open for write); null
  // when there is none.
  AcDbObjectId cutOfBar(const MoRcBarReference& bar);
  // The first listed cut of that bar that opens (the candidates of cutsByBar_ only), or null.
  AcDbObjectId listedCutOfBar(const MoRcBarReference& bar);
  // Appends a bar cut to the list, with the bar it cuts when known (else null); asserts write.
  void listBarCut(AcDbObjectId barCut, AcDbObjectId bar);
  // A new bar cut of the placed bar (open for read) when it crosses the planes, appended to
  // the drawing and listed by the view; null otherwise.
  AcDbObjectId makeCutOfBar(const MoRcBarReference& bar);

  AcDbObjectIdArray barCutIds_;
  // Transient: the listed cuts by the bar they cut, kept with barCutIds_ (never filed).
  cut_view::BarCutIndex cutsByBar_;
  AcDbObjectId formworkId_;
  std::vector<Notice> notices_;
  MoRcFormworkCut* currentFormworkCut_ = nullptr;
  bool drawFilter_ = false;
  bool wideLines_ = true;
  Adesk::Int32 lineMode_ = 1;
  Adesk::Int32 endMode_ = 1;
  Adesk::Int32 endOption_ = 0;
  Adesk::Int32 lineOption_ = 0;
  AcGePoint3d viewOrigin_;
  AcGeVector3d viewX_ = AcGeVector3d::kXAxis;
  AcGeVector3d viewY_ = AcGeVector3d::kYAxis;
  AcGeVector3d viewZ_ = AcGeVector3d::kZAxis;
  double viewScale_ = 1.0;
  AcGePlane cutPlane_;
  AcGePlane depthPlane_;
  AcGeVector3d viewDirection_ = AcGeVector3d::kZAxis;
  bool hasPlanes_ = false;
  int resetLimitsCalls_ = 0;
};
