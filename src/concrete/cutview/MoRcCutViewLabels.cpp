// MoRcCutView: the exchange with the parameter block of the cut-view commands, and the view's
// three labels (title, scale label, element-name label) made, updated or erased from it. The
// labels hang one below the other from the top left of the view's extents, each 1.5 of the
// previous label's height lower, turned with the title.
//
// ApplyParameters (nothing without an option block, whose switches it obeys: a new scale scales the images about the
// view's origin; the title, scale label and element-name label made, updated or erased, the other two only with the
// title, hung 1.5 heights apart from the top left of the view's extents and turned with the title, on the layer of
// the key of kind 17, else 11, else the current layer; the xdata, the name, the mark's look, the display options;
// the cuts placed again unless kept) and fillParameters (the keys read back through the layer standard,
// "GetKeyWordUser"). MoRcCutViewMarkParams.cpp: the mark's look from a block, its arrow kind from the option block.
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "common/units/UnitsAndInputs.h"
#include "common/wrappers/FQConcreteLayer.h"
#include "concrete/cutview/CutViewParams.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/cutview/MoRcCutViewScale.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbRegAppTable.h"
#include "db/AcDbTextStyleTable.h"
#include "db/entities/AcDbText.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeTol.h"

namespace {

constexpr const wchar_t* kModelSpace = L"*Model_Space";
constexpr const wchar_t* kStandardTextStyle = L"STANDARD";
// Layer kinds of the layer standard: the view's labels, and texts as their fallback.
constexpr Adesk::Int16 kLabelLayerKind = 17;
constexpr Adesk::Int16 kTextLayerKind = 11;
// A label lies this many of the previous label's heights below it.
constexpr double kLabelSpacing = 1.5;

// "%s %s" of the two texts.
std::wstring TwoParts(const std::wstring& first, const std::wstring& second) { return first + L" " + second; }

// What every label of one application takes, and where the next one goes.
struct LabelLook {
  AcDbObjectId layer;
  AcDbObjectId textStyle;
  double height = 0.0;
  double widthFactor = 0.0;
  std::optional<Adesk::UInt16> colour;  // the existing title's
  double rotation = 0.0;                // the existing title's
  AcGePoint3d next;                     // the next label's position

  void give(AcDbText& label) const {
    label.setLayer(layer);
    if (!textStyle.isNull()) label.setTextStyle(textStyle);
    label.setHeight(height);
    label.setWidthFactor(widthFactor);
  }
  // The next label goes 1.5 of this label's heights below it, turned by its rotation.
  void moveBelow(const AcDbText& label) {
    next = label.position() +
           AcGeVector3d(0.0, -kLabelSpacing * label.height(), 0.0).rotateBy(label.rotation(), label.normal());
  }
  // A new label at the next position with the title's colour and rotation.
  void place(AcDbText& label) const {
    label.setPosition(next);
    label.setRotation(rotation);
    if (colour) label.setColorIndex(*colour);
  }
};

// Writes into `key` the keyword the layer standard gives the layer name for the first kind,
// else for the second; `key` keeps what it held when neither knows the name.
void FindLayerKey(const std::wstring& layerName, Adesk::Int16 firstKind, std::optional<Adesk::Int16> secondKind,
                  CutViewParams::Text& key) {
  const FQConcreteLayer layers;
  constexpr int kCapacity = static_cast<int>(CutViewParams::kTextCapacity);
  if (layers.getKeyWordUser(layerName.c_str(), firstKind, key, kCapacity)) return;
  if (secondKind) layers.getKeyWordUser(layerName.c_str(), *secondKind, key, kCapacity);
}

// The name of a symbol record (a layer, a text style); empty when it does not open.
template <class Record>
std::wstring RecordName(AcDbObjectId id) {
  OpenedObject<Record> record(id, AcDb::kForRead);
  if (!record) return std::wstring();
  const ACHAR* name = nullptr;
  if (record->getName(name) != Acad::eOk || name == nullptr) return std::wstring();
  return name;
}

// Opens an existing label for write; a label that does not open counts as missing (null).
template <class Label>
void OpenLabel(OpenedObject<Label>& label, AcDbObjectId id) {
  if (!id.isNull()) label.open(id, AcDb::kForWrite);
}

// Appends a new label to model space of the database; its id, null when that fails (the label
// is then deleted).
AcDbObjectId AppendLabel(AcDbDatabase* database, AcDbText* label) {
  AcDbObjectId id;
  if (AppendToBlock(database, kModelSpace, label, id, /*ownEntity=*/true) != Acad::eOk) return AcDbObjectId::kNull;
  return id;
}

}  // namespace

AcDbObjectId CutViewLabelLayer(const std::wstring& key) {
  const FQConcreteLayer layers;
  const AcDbObjectId labels = layers.makeConcreteLayer(key.c_str(), kLabelLayerKind);
  if (!labels.isNull()) return labels;
  return layers.makeConcreteLayer(key.c_str(), kTextLayerKind);
}

void MoRcCutView::applyParameters(const CutViewParams* params, bool keepCuts) {
  const CutViewParams* options = CutViewOptionParams();
  if (options == nullptr || params == nullptr) return;
  assertWriteEnabled();
  AcDbDatabase* db = database() != nullptr ? database() : acdbHostApplicationServices()->workingDatabase();

  // A new scale scales the formwork-cut images about the view's origin.
  if (std::abs(params->scale - scale_) > AcGeContext::gTol.equalPoint()) {
    const double factor = params->scale / scale_;
    if (std::isfinite(factor)) {
      const AcGeMatrix3d scaling = AcGeMatrix3d::scaling(factor, viewOrigin_);
      for (const AcDbObjectId& id : *imageIds_) {
        MoRcFormworkCut2d* image = nullptr;
        if (OpenFormworkCutImage(image, id, AcDb::kForWrite) != Acad::eOk) continue;
        image->transformBy(scaling);
        image->close();
      }
    }
  }
  setScale(params->scale);
  setLabelFlag(params->labelFlag);

  const bool makeTitle = options->makeTitle != 0;
  LabelLook look;
  look.layer = db != nullptr ? db->clayer() : AcDbObjectId::kNull;
  if (TextStyleIdByName(look.textStyle, kStandardTextStyle, db) != Acad::eOk && db != nullptr) {
    look.textStyle = db->textstyle();
  }
  AcDbExtents extents;
  subGetGeomExtents(extents);
  look.next = AcGePoint3d(extents.minPoint().x, extents.maxPoint().y, 0.0);

  // The title.
  {
    OpenedObject<AcDbText> title;
    OpenLabel(title, titleTextId_);
    if (makeTitle) {
      const std::wstring prefix = ParamsText(params->titlePrefix);
      const std::wstring text = ParamsText(params->titleText);
      const std::wstring key = ParamsText(params->layerKey);
      setTitleParts(prefix.c_str(), text.c_str());
      setLayerKey(key.c_str());
      const std::wstring shown = TwoParts(prefix, text);
      std::unique_ptr<AcDbText> made;
      AcDbText* label = title.get();
      if (label == nullptr) {
        made = std::make_unique<AcDbText>(look.next, shown.c_str());
        label = made.get();
      } else {
        look.colour = label->colorIndex();
        look.rotation = label->rotation();
        label->setTextString(shown.c_str());
      }
      if (const AcDbObjectId layer = CutViewLabelLayer(key); !layer.isNull()) look.layer = layer;
      const std::wstring style = ParamsText(params->textStyleName);
      AcDbObjectId named;
      if (TextStyleIdByName(named, style.c_str(), db) == Acad::eOk) look.textStyle = named;
      look.height = params->textHeight;
      look.widthFactor = params->textWidthFactor;
      look.give(*label);
      look.moveBelow(*label);
      if (made) titleTextId_ = AppendLabel(db, made.release());
    } else {
      if (title) title->erase();
      titleTextId_ = AcDbObjectId::kNull;
    }
  }

  // The scale label.
  {
    OpenedObject<MoRcCutViewScale> scaleLabel;
    OpenLabel(scaleLabel, scaleTextId_);
    if (makeTitle && options->makeScaleLabel != 0) {
      std::unique_ptr<MoRcCutViewScale> made;
      MoRcCutViewScale* label = scaleLabel.get();
      if (label == nullptr) {
        made = std::make_unique<MoRcCutViewScale>();
        label = made.get();
        look.place(*label);
      }
      const std::wstring prefix = ParamsText(params->scaleText);
      label->setTextString(prefix.c_str());
      look.give(*label);
      label->setViewScale(scale_);  // the block's, unless it was refused as not finite
      look.moveBelow(*label);
      if (made) scaleTextId_ = AppendLabel(db, made.release());
    } else {
      if (scaleLabel) scaleLabel->erase();
      scaleTextId_ = AcDbObjectId::kNull;
    }
  }

  // The element-name label, named by the view's xdata.
  AcDbObjectId elementLabelId;
  readElementXData(nullptr, 0, &elementLabelId);
  const std::wstring elementName = ParamsText(params->elementName);
  {
    OpenedObject<AcDbText> elementLabel;
    OpenLabel(elementLabel, elementLabelId);
    if (makeTitle && options->makeElementLabel != 0) {
      const std::wstring shown = TwoParts(elementName, ParamsText(params->formworkValueText));
      std::unique_ptr<AcDbText> made;
      AcDbText* label = elementLabel.get();
      if (label == nullptr) {
        made = std::make_unique<AcDbText>();
        label = made.get();
        look.place(*label);
      }
      label->setTextString(shown.c_str());
      look.give(*label);
      if (made) elementLabelId = AppendLabel(db, made.release());
    } else {
      if (elementLabel) elementLabel->erase();
      elementLabelId = AcDbObjectId::kNull;
    }
  }
  acdbRegApp(kElementXDataApp);
  writeElementXData(elementLabelId.isNull() ? nullptr : elementName.c_str(), elementLabelId);

  const std::wstring name = ParamsText(params->name);
  setName(name.c_str());

  if (!markId_.isNull()) {
    MoRcCutViewMark* mark = nullptr;
    if (OpenCutViewMark(mark, markId_, AcDb::kForWrite) == Acad::eOk) {
      mark->applyParameters(*params);
      mark->close();
    }
  }

  setDisplayOptions4(params->option1, params->option2, params->option3, params->option4);
  drawFilterFlag_ = params->noDrawFilter == 0 ? 1 : 0;
  showVertices_ = params->hideVertices == 0 ? 1 : 0;

  // The cuts follow the new scale and options; a reference formwork cut that does not open
  // leaves them as they were, unreported.
  if (!keepCuts) placeBarCuts();
}

void MoRcCutView::fillParameters(CutViewParams* params) const {
  if (params == nullptr) return;
  assertReadEnabled();
  params->scale = scale_;
  params->labelFlag = static_cast<Adesk::UInt8>(labelFlag_);
  params->noDrawFilter = drawFilterFlag_ != 0 ? 0 : 1;

  params->makeScaleLabel = hasScaleText() ? 1 : 0;
  if (OpenedObject<MoRcCutViewScale> label(scaleTextId_, AcDb::kForRead); label) {
    SetParamsText(params->scaleText, label->textStringConst());
  }

  SetParamsText(params->name, name() != nullptr ? name() : L"");
  params->makeTitle = hasTitleText() ? 1 : 0;
  if (titlePrefix_) SetParamsText(params->titlePrefix, titlePrefix_->c_str());
  if (titleText_) SetParamsText(params->titleText, titleText_->c_str());
  if (layerKey_) SetParamsText(params->layerKey, layerKey_->c_str());
  if (OpenedObject<AcDbText> title(titleTextId_, AcDb::kForRead); title) {
    if (titlePrefix_) SetParamsText(params->titlePrefix, titlePrefix_->c_str());
    if (titleText_) SetParamsText(params->titleText, titleText_->c_str());
    const std::wstring layerName = RecordName<AcDbLayerTableRecord>(title->layerId());
    FindLayerKey(layerName, kLabelLayerKind, kTextLayerKind, params->layerKey);
    params->textHeight = title->height();
    params->textWidthFactor = title->widthFactor();
    SetParamsText(params->textStyleName, RecordName<AcDbTextStyleTableRecord>(title->textStyle()).c_str());
  }

  if (OpenedObject<MoRcCutViewMark> mark(markId_, AcDb::kForRead); mark) {
    bool showArrows = false;
    bool showTexts = false;
    params->markShown = mark->displayFlags(&showArrows, &showTexts) ? 1 : 0;
    params->markShowArrows = showArrows ? 1 : 0;
    params->markShowTexts = showTexts ? 1 : 0;
    params->markWholeLine = mark->wholeLine() ? 1 : 0;
    SetParamsText(params->markLinetype, mark->linetypeName().c_str());
    const std::wstring layerName = RecordName<AcDbLayerTableRecord>(mark->layerId());
    FindLayerKey(layerName, MoRcCutViewMark::kLayerKind, std::nullopt, params->markLayer);
    params->markLineWidth = mark->lineWidth();
    params->markEndPieceLength = mark->endPieceLength();
    params->markArrowKind = mark->arrowKind();
    params->markArrowSize = mark->arrowSize();
    params->markTextOrientation = mark->textOrientation();
    SetParamsText(params->markTextStyleName, mark->textStyleName().c_str());
    params->markTextHeight = mark->textHeight();
    params->markTextWidthFactor = mark->textWidthFactor();
  }

  params->hideVertices = showVertices_ != 0 ? 0 : 1;
  params->option1 = option1_;
  params->option2 = option2_;
  params->option3 = option3_;
  params->option4 = option4_;

  params->makeElementLabel = 0;
  SetParamsText(params->elementName, L"");
  CutViewParams::Text elementName = {};
  if (readElementXData(elementName, CutViewParams::kTextCapacity, nullptr) == Acad::eOk && elementName[0] != L'\0') {
    SetParamsText(params->elementName, elementName);
    params->makeElementLabel = 1;
  }

  double value = 0.0;
  if (OpenedObject<MoRcFormwork> formwork(formworkId_, AcDb::kForRead); formwork) value = formwork->value41();
  CutViewParams::Text valueText = {};
  UnitsAndInputs units;
  units.lengthText(&value, valueText, -4, -1, CutViewParams::kTextCapacity);
  SetParamsText(params->formworkValueText, valueText);
}
