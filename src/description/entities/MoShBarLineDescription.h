// MoShBarLineDescription: the description of one run of bars of a bar-row dimension, with a
// small dimension of its own: a line parallel to the run with an end mark at each end, two
// extension lines from the run's ends to the line, the row dimension's distance text on the
// line, and the bubble placed relative to the line. Its rows, masks, leaders, links and settings
// are the bar description's.
//
// Geometry: the insertion point P is the first end of the run (the foot of the first extension
// line). With U the offset direction, d the line distance and D the line vector, the dimension
// line runs from S = P + U*d to E = S + D; the bubble centre is P + the bubble offset L, moved
// by D/2 when the dimension's row style is 6 or 7 (the description stands for the whole run).
// The dimension that owns the run is the main object; the run is the pair of bar indices in the
// description's xrecord. Its own fields are filed in DWG only.
#pragma once
#include <cstddef>

#include "common/filing/RecordAccess.h"
#include "description/entities/MoShBarDescription.h"

class AcGiWorldDraw;

class MoShBarLineDescription : public MoShBarDescription {
 public:
  ACRX_DECLARE_MEMBERS(MoShBarLineDescription);
  // Registers the class (maintenance version 3); called when the application loads.
  static void rxInit();
  static AcRxObject* pseudoConstructor() { return new MoShBarLineDescription(); }

  // The class version of the DWG block (1 to 3 are read; a newer one is kept as a proxy).
  static constexpr Adesk::Int16 kClassVersion = 3;
  // The end marks: 0 none, 1 one barb, 2 open arrow, 3 filled arrow, 4 circle, 5 dot, 6 tick
  // across the line; another kind draws nothing.
  static constexpr Adesk::Int32 kLastEndMark = 6;
  // The characters of the distance text, the closing NUL included.
  static constexpr std::size_t kDistanceTextCapacity = 60;

  // The bar description's default construction, zero vectors, no line distance, no distance
  // text, a null line layer and colours 256 (by layer); then the current settings.
  MoShBarLineDescription();
  // The run starting at `insertion` (z kept) with the line vector D, the unit offset direction
  // U, the line distance d, the bubble offset L and whether the distance text is shown; then
  // the current settings. A zero L places the bubble after a layout one radius beyond the line
  // and one radius along it from its start: L = unit(D)*r + U*(r + d).
  MoShBarLineDescription(const AcGePoint3d& insertion, const AcGeVector3d& lineVector,
                         const AcGeVector3d& offsetDirection, double lineDistance, const AcGeVector3d& bubbleOffset,
                         bool showDistance);
  ~MoShBarLineDescription() override;

  // Not among the labels a cut lists for its erase notices.
  Kind annotationKind() const override { return Kind::kOther; }
  Kind labelFamily() const override { return Kind::kBarDescription; }

  // ---- the platform's protocol ----
  // The bar description's record, then Int16 23, Int16 3, the line vector, the offset
  // direction, the line distance, the bubble offset, the text offset, the overshoot, the
  // show-distance flag, the line layer and the four colours. Versions 1 and 2 hold an older
  // line block, converted when read; version 1 has no line layer and colours. The DXF record
  // holds the same block in the same order under its own subclass marker; a DXF record of the
  // bar description's data alone keeps the block's values.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // ---- the bar description's operations ----
  // The bar description's settings; then, with the current bar drawing settings, the end mark
  // kind, the mark size and the extension overshoot of the dimensioning settings.
  void applyCurrentSettings() override;
  // The bar description's layout about the bubble centre.
  void layout(StoreGeomAndText& store, bool final) override;
  using MoShBarDescription::layout;
  // The bubble about the bubble centre, under the next marker.
  void drawBubble(AcGiWorldDraw* draw, int& marker) override;
  // The bar description's resize, a circle's radius measured from the bubble centre (not from
  // the insertion point, which is the run's start).
  Acad::ErrorStatus moveBubbleGrip(Adesk::Int32 grip, const AcGeVector3d& offset) override;
  // The dimension picture instead of the leaders: the line, an end mark at each end and the two
  // extension lines, each under the next marker, in their own colours and layers.
  void drawLeaders(AcGiWorldDraw* draw, int& marker) override;
  // The bar description's rows, then the distance text on the line (unless it is not shown or
  // the description stands for the whole run).
  void drawStrings(AcGiWorldDraw* draw, int& marker) override;
  // 0 to 3 the bubble size grips, 4 the bubble centre, 5 the distance text, 6 to 8 the line's
  // start, middle and end; with label rows their common centre and each row's centre.
  void gripPoints(AcGePoint3dArray& points) const override;

  // ---- own operations, in slot order ----
  virtual AcGeVector3d lineDirection() const;
  // The four layers of the bar description, then the line layer.
  virtual void layersWithLineLayer(AcDbObjectId& bubble, AcDbObjectId& leader, AcDbObjectId& maskText,
                                   AcDbObjectId& labelText, AcDbObjectId& line) const;
  // The given layers (null: left as they are); a given line layer is also the entity's own
  // layer, in place of the bubble layer.
  virtual void setLayersWithLineLayer(const AcDbObjectId* bubble, const AcDbObjectId* leader,
                                      const AcDbObjectId* maskText, const AcDbObjectId* labelText,
                                      const AcDbObjectId* line);
  // The colours of the distance text, the line, the end marks and the extension lines.
  virtual void setLineStyle(Adesk::Int32 textColor, Adesk::Int32 lineColor, Adesk::Int32 markColor,
                            Adesk::Int32 extensionColor);
  // One end mark with its tip at `tip`, pointing along `direction`, of the kind and size.
  virtual void drawEndMark(AcGiWorldDraw* draw, const AcGePoint3d& tip, const AcGeVector3d& direction,
                           Adesk::Int32 kind, double size);

  // ---- not virtual ----
  AcGeVector3d bubbleOffset() const;
  double lineDistance() const;
  // Moves the dimension line through the point's distance from the run along the offset
  // direction (negative on the other side); the bubble keeps its place relative to the line.
  // True.
  bool placeLine(const AcGePoint3d& point);
  // The row dimension's distance text of the run into `text` (kDistanceTextCapacity
  // characters), with the text style and layer to draw it in and, in `height`, the dimension's
  // text offset: how far the text stands off the line (defaults: the label text style, the
  // label text layer, 0, empty). False without a main object (shown in the
  // assertion box each time), when the dimension does not open or when it has no text.
  bool distanceText(wchar_t* text, AcGiTextStyle& textStyle, AcDbObjectId& layer, double& height) const;
  // Where the distance text stands: the middle of the line, `height` (the dimension's text
  // offset) beneath it (against the offset direction), centred on the middle; with `forGrip`
  // half the text's height lower instead of centred.
  AcGePoint3d distanceTextAnchor(const wchar_t* text, const AcGiTextStyle& textStyle, double height,
                                 bool forGrip) const;

  // The row style of the dimension behind the main object (read, else notify); -1 without one.
  Adesk::Int32 rowStyle() const;
  // The bubble centre: P + L, plus D/2 for the row styles 6 and 7.
  AcGePoint3d bubbleCentre() const;
  // The dimension line's ends.
  AcGePoint3d lineStart() const { return position() + offsetDirection_ * lineDistance_; }
  AcGePoint3d lineEnd() const { return lineStart() + lineVector_; }

  const AcGeVector3d& offsetDirection() const { return offsetDirection_; }
  const AcGeVector3d& textOffset() const { return textOffset_; }
  double extensionOvershoot() const { return extensionOvershoot_; }
  bool showsDistance() const { return showDistance_; }
  AcDbObjectId lineLayerId() const { return lineLayerId_; }
  Adesk::Int32 textColor() const { return textColor_; }
  Adesk::Int32 lineColor() const { return lineColor_; }
  Adesk::Int32 markColor() const { return markColor_; }
  Adesk::Int32 extensionColor() const { return extensionColor_; }

 protected:
  // The bar description's snaps, the centre snap at P + L (without the row-style shift); an
  // exception inside answers the status reached.
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  // 0 to 3 resize the bubble; 4 moves it unless the row style holds it (4, 6 and 7, unless the
  // description is selected alone; nothing for row styles up to 0); 5 moves the distance text;
  // 6 to 8 move the line along the offset direction (the bubble with it); 9 moves all label
  // rows, 10 and on one each. The offset's z is dropped.
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // The bar description's transform; when it succeeds the line vector, the bubble offset, the
  // text offset and the offset direction follow the matrix (the direction kept of unit length,
  // its stretch taken into the line distance).
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;

 private:
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;
  // Versions 1 and 2: the old line block converted.
  Acad::ErrorStatus dwgInOldLineBlock(AcDbDwgFiler* filer);

  AcGeVector3d offsetDirection_;
  double lineDistance_ = 0.0;
  double extensionOvershoot_ = 0.0;
  bool showDistance_ = false;
  AcGeVector3d textOffset_;
  AcGeVector3d lineVector_;
  AcGeVector3d bubbleOffset_;
  AcDbObjectId lineLayerId_;
  Adesk::Int32 textColor_ = 256;
  Adesk::Int32 lineColor_ = 256;
  Adesk::Int32 markColor_ = 256;
  Adesk::Int32 extensionColor_ = 256;
};
