// MoRcCutViewScale: the scale label of a cut view, a text whose own string is a prefix (the word
// for scale) and which shows itself as the prefix, a blank, "1:" and the ratio of the drawing
// scale to the view's scale. The ratio is computed whenever the label is drawn, so a changed
// drawing scale shows at the next regeneration without touching the label. Registered by the
// companion MoRcCutView.arx.
#pragma once
#include <string>

#include "common/filing/RecordAccess.h"
#include "db/entities/AcDbText.h"
#include "gi/AcGiTextStyle.h"
#include "rx/AcRxClass.h"

class AcGiGeometry;

class MoRcCutViewScale : public AcDbText {
 public:
  ACRX_DECLARE_MEMBERS(MoRcCutViewScale);

  static constexpr int kDwgVersion = 23;
  static constexpr int kMaintenanceVersion = 0;
  static constexpr int kProxyFlags = 125;
  static constexpr Adesk::UInt32 kClassVersion = 0;
  static constexpr const ACHAR* kDxfSubclass = L"MoRcCutViewScale";
  // The label's characters at most (its buffer of 100 less the terminator): a prefix too long
  // for it is cut.
  static constexpr std::size_t kLabelCapacity = 99;

  // Registers the class (parent "AcDbText", DWG version 23, maintenance version 0, proxy flags
  // 125, DXF name "MORCCUTVIEWSCALE", application name "MoRcCutViewScale"), with the
  // application's name-change callback when one is given; rxUninit deletes it.
  static void rxInit(AppNameChangeFuncPtr appNameChange = nullptr);
  static void rxUninit();
  static AcRxObject* createObject();

  // An empty text of view scale 1.
  MoRcCutViewScale();
  // The text at the position with the prefix, style, height and rotation, of that view scale.
  MoRcCutViewScale(const AcGePoint3d& position, const ACHAR* prefix, double viewScale, AcDbObjectId textStyle,
                   double height, double rotation);
  ~MoRcCutViewScale() override;

  // The cut view's scale; read and write access asserted.
  double viewScale() const;
  void setViewScale(double scale);

  // The text shown for a drawing scale: the prefix, " 1:" and the ratio rounded to two
  // decimals without trailing zeros ("1:50", "1:12.5", "1:33.33"). A view scale of 0, or a
  // ratio that is not finite, shows the prefix alone. At most kLabelCapacity characters.
  std::wstring labelText(double drawingScale) const;
  // The label with the drawing scale of the current units record.
  std::wstring labelText() const;
  // The style the label draws with: the text's, or the working database's current one when
  // the text has none (the id then stays null), sized by the text's height and width factor.
  void refreshStyle() const;
  AcDbObjectId drawStyleId() const { return textStyleId_; }
  const AcGiTextStyle& drawStyle() const { return textStyle_; }
  // The label drawn as text at the position, with the normal, along the X axis turned by the
  // rotation about the normal, in the label's style (the alignment point is not used).
  void drawLabel(AcGiGeometry& geometry) const;

  // DWG: the text's part, then UInt32 23, UInt32 version (any but 0 asks for a proxy), Double
  // view scale. DXF: the text's part, then 100 "MoRcCutViewScale", 70 23, 70 version, 40 view
  // scale, read in order (ReadDxfItemsInOrder).
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // The label drawn into the proxy graphics.
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;

 protected:
  // Drawn by both: the world draw answers false, so the viewport draw follows.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  // A plain text of the label's string, with its colour, layer, linetype and linetype scale.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  // Whatever grip is dragged, the whole label moves by the offset.
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

 private:
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;

  Adesk::UInt32 classVersion_ = kClassVersion;
  double viewScale_ = 1.0;
  // The style used for drawing, refreshed from the text before each draw; not filed.
  mutable AcDbObjectId textStyleId_;
  mutable AcGiTextStyle textStyle_;
};
