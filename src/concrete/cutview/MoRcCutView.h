// MoRcCutView: the section view of one formwork, placed in model space; it keeps the ids of
// the bar cuts it shows. Registered by the companion MoRcCutView.arx.
#pragma once
#include <vector>

#include "base/AcArray.h"
#include "common/base/EntityProtocolDefaults.h"
#include "common/base/MoRcEntity.h"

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

  // The view's reactions to a changed formwork cut, a new cut of its formwork, a placed bar
  // that tells it about itself and erased or unerased images belong to the view's own work;
  // until then the view records every notice it receives (notices()), in order, and does
  // nothing else. A placed bar's notice comes from its bar definition with two context
  // elements, the bar's formwork cut and a pointer to the bar's id: the view records that id
  // and whether the bar opened for read, as the view's update of the bar cut will need.
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  // The formwork the view shows (setFormworkId); not filed yet.
  Acad::ErrorStatus formworkId(AcDbObjectId* out) override;
  void setFormworkId(AcDbObjectId formwork) { formworkId_ = formwork; }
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
  // Appends a bar-cut id; asserts write.
  void addBarCutId(AcDbObjectId barCutId);

  // The formwork cut the view is processing at this moment (open, the caller's), else null.
  // Transient: never filed, not copied.
  MoRcFormworkCut* currentFormworkCut() const { return currentFormworkCut_; }
  void setCurrentFormworkCut(MoRcFormworkCut* formworkCut) { currentFormworkCut_ = formworkCut; }
  bool drawFilterFlag() const { return drawFilter_; }

 protected:
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 private:
  AcDbObjectIdArray barCutIds_;
  AcDbObjectId formworkId_;
  std::vector<Notice> notices_;
  MoRcFormworkCut* currentFormworkCut_ = nullptr;
  bool drawFilter_ = false;
};
