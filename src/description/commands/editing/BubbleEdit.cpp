// The bar descriptions' edit in the edit module: the shared masks, without-leaders states,
// position numbers and layers gathered into BubbleEditParams, the itemising settings they share,
// and the accepted block written back.
#include <algorithm>
#include <cwchar>
#include <string>

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/settings/ViewClass.h"
#include "common/status/MessageNumbers.h"
#include "common/units/SettingsAccess.h"
#include "common/wrappers/FQConcreteLayer.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/AcDbLayerTable.h"
#include "description/commands/editing/EditModule.h"
#include "description/commands/manual/BubbleCreator.h"
#include "description/commands/manual/PickedCuts.h"
#include "description/commands/utilities/DescriptionLayers.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "ge/AcGeMatrix3d.h"
#include "interfaces/FormworkProcedures.h"
#include "interfaces/settings/FQDataConcrete.h"
#include "win/WinApi.h"

namespace {

using Class = rebar::settings::ViewClass;
constexpr const wchar_t* kSourcePath =
    L"..\\..\\..\\..\\Shared module\\Description\\Description_ARX\\EditBarDescription";

void ErrorBox(const wchar_t* message) { FQ_ASSERTION_BOX(message, kSourcePath, kSourcePath); }

// Copies the text into a fixed field, cut to fit and terminated.
template <std::size_t N>
void CopyField(wchar_t (&field)[N], const wchar_t* text) {
  // wcsncpy adds no terminator when the text fills the N - 1 places, so the last element is set
  // separately. A null text empties the field.
  std::wcsncpy(field, text != nullptr ? text : L"", N - 1);
  field[N - 1] = L'\0';
}

// Null for a class outside 1 to 5. ApplyBubbleEditParams relies on that to recognise a description
// without a mask field, so a new class needs a case here as well as a slot in the arrays of
// kViewClassCount.
wchar_t* MaskField(BubbleEditParams& params, int viewClass) {
  switch (viewClass) {
    case 1: return params.mask1;
    case 2: return params.mask2;
    case 3: return params.mask3;
    case 4: return params.mask4;
    case 5: return params.mask5;
    default: return nullptr;
  }
}
const wchar_t* MaskField(const BubbleEditParams& params, int viewClass) {
  // The cast lets both overloads share one switch. The field comes back as a pointer to const, so
  // nothing is written through it.
  return MaskField(const_cast<BubbleEditParams&>(params), viewClass);
}

bool IsRowClass(int viewClass) { return viewClass == 4 || viewClass == 5; }

// One of the four layers of a description: its field and its layer-standard kind.
struct LayerSlot {
  // A pointer to member lets the layer loops address the four fields by index. The order of
  // kLayerSlots must stay that of the ids in the layers and setLayers calls, bubble, leader,
  // number, text, or names would land on the wrong part.
  wchar_t (BubbleEditParams::*field)[description_edit::kEditLayerCapacity];
  short kind;
};
constexpr LayerSlot kLayerSlots[4] = {
    {&BubbleEditParams::bubbleLayer, description_layer_kind::kBubbleAndLeader},
    {&BubbleEditParams::leaderLayer, description_layer_kind::kBubbleAndLeader},
    {&BubbleEditParams::numberLayer, description_layer_kind::kNumber},
    {&BubbleEditParams::textLayer, description_layer_kind::kText},
};

// The view class a bar cut of a bar-row dimension's row gives: 5 when its bar lies along the
// view, else 4; none for a row cut without a cut position.
int RowDimensionCutClass(MoRcBarCut* cut) {
  AcGeMatrix3d transform = cut->totalTransform();
  if (auto* row = MoRcBarRowCut::cast(cut)) {
    AcArray<AcGeMatrix3d*> systems;
    row->positionSystems(systems);
    const AcGeMatrix3d* first = nullptr;
    // A row cut has several position systems and the first one that is not null stands for all of
    // them. Its axes are carried into the view by the view transform, which replaces the cut's
    // total transform taken above.
    for (const AcGeMatrix3d* system : systems) {
      if (system != nullptr) {
        first = system;
        break;
      }
    }
    if (first == nullptr) return 0;
    transform = row->viewTransform() * *first;
  }
  // Only the direction counts: the translation part of a matrix does not act on a vector, and
  // isParallelTo also accepts the opposite direction.
  const AcGeVector3d z = transform * AcGeVector3d::kZAxis;
  return static_cast<int>(z.isParallelTo(AcGeVector3d::kZAxis) ? Class::RowParallel : Class::RowPerpendicular);
}

// The class comes from the resolved cuts of the whole description. Cuts that cannot be opened or
// give no class are passed over, the last one that gives a class decides, and 0 means that none
// did.
int RowDimensionClass(MoShBarDescription* description) {
  AcDbObjectIdArray resolved;
  description->describedObjectIds(resolved, /*resolve=*/true);
  int found = 0;
  for (const AcDbObjectId& id : resolved) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    if (!cut) continue;
    if (const int viewClass = RowDimensionCutClass(cut.get()); viewClass != 0) found = viewClass;
  }
  return found;
}

// Makes the layers of the fields that are set through the formwork module's layer tool; the
// ids of the others stay null. Without the module or its procedure no layer is made.
void MakeEditedLayers(const BubbleEditParams& accepted, AcDbObjectId (&ids)[4]) {
  // The module is held only for this call: every path after a successful load reaches the
  // FreeLibrary at the end, also the one without the procedure.
  HMODULE formwork = LoadLibraryW(formwork_procedures::kFormworkFileName);
  if (formwork == nullptr) {
    ShowError(message::kModuleMissing);
    return;
  }
  auto make = reinterpret_cast<formwork_procedures::MakeLayerUniversalProc>(
      GetProcAddress(formwork, formwork_procedures::kMakeLayerUniversalName));
  if (make == nullptr) {
    ErrorBox(L"Cannot obtain a proc address");
  } else {
    for (int i = 0; i < 4; ++i) {
      const wchar_t* name = accepted.*(kLayerSlots[i].field);
      // An empty name means that the layer is not to be changed. Its id stays null, and
      // ApplyBubbleEditParams turns that into a null pointer for setLayers.
      if (name[0] != L'\0') ids[i] = make(kLayerSlots[i].kind, name, 0);
    }
  }
  FreeLibrary(formwork);
}

}  // namespace

bool LayerNameOfId(AcDbObjectId layer, wchar_t* name, int capacity) {
  // The capacity is tested first because capacity - 1 is converted to an unsigned size below,
  // where a negative value would become huge.
  if (layer.isNull() || name == nullptr || capacity <= 0) return false;
  OpenedObject<AcDbObject> object(layer, AcDb::kForRead);
  if (!object) {
    ErrorBox(L"Cannot open an object");
    return false;
  }
  auto* record = AcDbLayerTableRecord::cast(object.get());
  if (record == nullptr) {
    ErrorBox(L"Bad object type");
    return false;
  }
  std::wstring text;
  if (record->getName(text) != Acad::eOk) return false;
  // A name too long is cut without notice: with a capacity of 32, a name of 40 characters leaves
  // 31 and the terminator at index 31.
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
  std::wmemcpy(name, text.data(), length);
  name[length] = L'\0';
  return true;
}

// Replaces the name in place by the keyword found for it and its kind. When the lookup finds none
// the name stays as it is, so the field then still shows the full layer name. The capacity must be
// at least 1.
void LayerKeyword(wchar_t* name, int capacity, short kind) {
  const FQConcreteLayer layers;
  // The keyword goes into a buffer of its own, because name is the input of the lookup and may be
  // smaller than kNameCapacity.
  std::wstring keyword(static_cast<std::size_t>(FQConcreteLayer::kNameCapacity), L'\0');
  if (!layers.getKeyWordUser(name, kind, keyword.data(), FQConcreteLayer::kNameCapacity)) return;
  const std::size_t length = std::min(std::wcslen(keyword.c_str()), static_cast<std::size_t>(capacity - 1));
  std::wmemcpy(name, keyword.data(), length);
  name[length] = L'\0';
}

// Reduces the described objects to one class. Objects without a class are ignored, equal classes
// give that class, and a mixture or no class at all gives General: classes 4 and 4 give 4, but 4
// and 5 give General.
int DescriptionViewClass(MoShBarDescription* description) {
  AcDbObjectIdArray described;
  description->describedObjectIds(described, /*resolve=*/false);
  int found = 0;
  for (const AcDbObjectId& id : described) {
    OpenedObject<AcDbEntity> object(id, AcDb::kForRead);
    if (!object) continue;
    int viewClass = 0;
    if (MoRcBarCut::cast(object.get()) != nullptr) {
      ViewClass(&viewClass, object.get());
    } else if (MoShBarRowDimension::cast(object.get()) != nullptr) {
      // The dimension is closed before RowDimensionClass resolves the description and opens the
      // cuts behind it, so it is not held open meanwhile. The variable object must not be used
      // after this.
      object.close();
      viewClass = RowDimensionClass(description);
    } else {
      ErrorBox(L"Unexpected object type");
    }
    if (viewClass == 0) continue;
    if (found == 0) {
      found = viewClass;
    } else if (viewClass != found) {
      // The first difference settles the answer, so the remaining objects are not opened.
      return static_cast<int>(Class::General);
    }
  }
  return found != 0 ? found : static_cast<int>(Class::General);
}

// Walks the descriptions once, keeping for each class and each layer whether a value was seen and
// whether it differs. Only after the walk are differing values blanked and layer names turned into
// keywords. The two arrays filled here are what ApplyBubbleEditParams later works through.
void CollectBubbleEditParams(BubbleEditParams& params, const AcDbObjectIdArray& descriptions,
                             AcDbObjectIdArray& read, AcArray<int>& viewClasses) {
  bool classSeen[description_edit::kViewClassCount] = {};
  bool numberDiffers[description_edit::kViewClassCount] = {};
  bool layerDiffers[4] = {};
  bool layerSeen[4] = {};
  for (const AcDbObjectId& id : descriptions) {
    OpenedObject<MoShBarDescription> description(id, AcDb::kForRead);
    if (!description) continue;
    wchar_t mask[description_edit::kEditMaskCapacity] = {};
    // A mask that cannot be read counts as empty and does not exclude the description.
    if (description->labelMask(mask, description_edit::kEditMaskCapacity) != Acad::eOk) mask[0] = L'\0';
    AcDbObjectId layers[4];
    description->layers(layers[0], layers[1], layers[2], layers[3]);
    const int viewClass = DescriptionViewClass(description.get());
    // Both arrays grow together and before the class is checked, so that read[i] and
    // viewClasses[i] belong to the same description. Appending to one of them alone would pair
    // later descriptions with the wrong class.
    read.append(id);
    viewClasses.append(viewClass);
    const std::int32_t withoutLeaders = description->isBubbleOnly() ? 1 : 0;
    // Both fields are overwritten for each description, so they end with the state of the last one
    // that could be opened.
    params.withoutLeaders123 = withoutLeaders;
    params.withoutLeaders45 = withoutLeaders;
    // A class outside the range has no slot in the arrays, so its description adds neither mask,
    // number nor layers, though it stays in the list to be written back.
    if (viewClass < 1 || viewClass > description_edit::kViewClassCount) continue;
    const int slot = viewClass - 1;
    Adesk::Int32 number = 0;
    const bool numberRead = description->positionNumber(number) == Acad::eOk;
    if (!classSeen[slot]) {
      // The first description of a class supplies its mask; the masks of later ones are not
      // compared with it.
      std::wmemcpy(MaskField(params, viewClass), mask, description_edit::kEditMaskCapacity);
      // A number that cannot be read marks the class as differing for good. Numbers 7, 7 and 9
      // also end as differing, and the field is then set to 0 after the walk.
      if (numberRead) params.positionNumbers[slot] = number; else numberDiffers[slot] = true;
    } else if (!numberRead || number != params.positionNumbers[slot]) {
      numberDiffers[slot] = true;
    }
    classSeen[slot] = true;
    for (int i = 0; i < 4; ++i) {
      if (layerDiffers[i]) continue;
      wchar_t name[description_edit::kEditLayerCapacity] = {};
      // A layer whose name cannot be read is treated like a differing one, so its field ends up
      // empty and the layer is left alone on writing back.
      if (!LayerNameOfId(layers[i], name, description_edit::kEditLayerCapacity)) {
        layerDiffers[i] = true;
      } else if (!layerSeen[i]) {
        CopyField(params.*(kLayerSlots[i].field), name);
        layerSeen[i] = true;
      } else if (std::wcscmp(name, params.*(kLayerSlots[i].field)) != 0) {
        layerDiffers[i] = true;
      }
    }
  }
  for (int slot = 0; slot < description_edit::kViewClassCount; ++slot) {
    // One bit for each class, class 1 in the lowest. Starting from zero, descriptions of classes 1
    // and 4 alone set the bits of 2, 3 and 5: 2 + 4 + 16 = 22.
    if (!classSeen[slot]) params.absentClasses |= 1 << slot;
    if (numberDiffers[slot]) params.positionNumbers[slot] = 0;
  }
  for (int i = 0; i < 4; ++i) {
    wchar_t* field = params.*(kLayerSlots[i].field);
    if (layerDiffers[i] || !layerSeen[i]) {
      field[0] = L'\0';
    } else {
      // Names are turned into keywords only now, because the walk compares each full layer name
      // with the field. A keyword stored earlier would make equal layers look different.
      LayerKeyword(field, description_edit::kEditLayerCapacity, kLayerSlots[i].kind);
    }
  }
}

// Fills both blocks from the concrete settings, then overwrites in the bar block those of six
// values on which all opened descriptions agree. The net block keeps the settings' values.
void CollectItemingSettings(const AcDbObjectIdArray& descriptions, FQDataItemingBar& bar, FQDataItemingNet& net) {
  FQDataConcrete settings;
  LoadConcreteSettings(&settings);  // a missing settings module leaves the defaults
  CopyData(&bar, &settings.itemingBar);
  CopyData(&net, &settings.itemingNet);
  FQDataItemingBar reference;
  bool first = true;
  bool same[6] = {true, true, true, true, true, true};
  for (const AcDbObjectId& id : descriptions) {
    OpenedObject<MoShBarDescription> description(id, AcDb::kForRead);
    if (!description) continue;
    if (first) {
      // The first description that opens becomes the reference. The others are compared with it
      // alone, which is enough to tell whether all are equal.
      description->writeSettings(reference, 0);
      first = false;
      continue;
    }
    FQDataItemingBar other;
    description->writeSettings(other, 0);
    const auto sameText = [](const wchar_t* a, const wchar_t* b) {
      // A null style name and an empty one count as equal; the null check also keeps wcscmp from
      // receiving a null pointer.
      return std::wcscmp(a != nullptr ? a : L"", b != nullptr ? b : L"") == 0;
    };
    same[0] = same[0] && sameText(reference.numberTextStyle(), other.numberTextStyle());
    same[1] = same[1] && sameText(reference.textStyle(), other.textStyle());
    same[2] = same[2] && reference.labelGap == other.labelGap;
    same[3] = same[3] && reference.bubbleSizeMode == other.bubbleSizeMode;
    // Each value is judged by itself and without a tolerance. Diameters 8, 8 and 10 leave the
    // diameter of the settings in place, while a label gap common to all three is still taken
    // over.
    same[4] = same[4] && reference.bubbleDiameter == other.bubbleDiameter;
    same[5] = same[5] && reference.bubbleFactor == other.bubbleFactor;
  }
  // No description could be opened, so reference holds nothing read from the drawing and the
  // settings stand.
  if (first) return;
  if (same[0]) bar.setNumberTextStyle(reference.numberTextStyle());
  if (same[1]) bar.setTextStyle(reference.textStyle());
  if (same[2]) bar.labelGap = reference.labelGap;
  if (same[3]) bar.bubbleSizeMode = reference.bubbleSizeMode;
  if (same[4]) bar.bubbleDiameter = reference.bubbleDiameter;
  if (same[5]) bar.bubbleFactor = reference.bubbleFactor;
}

void SetLabelRowsFromMask(MoShBarDescription* description, const wchar_t* mask) {
  if (description == nullptr) return;
  const MaskRows rows = SplitMask(mask);
  // The pointers passed point into rows, which therefore has to live until the call is over.
  description->setLabelRows(rows.first.c_str(), rows.secondOrNull());
}

// Writes the accepted block to each description in turn. The layers are made once beforehand, and
// sent is needed to tell a mask the user emptied from one that was empty all along.
void ApplyBubbleEditParams(const BubbleEditParams& accepted, const BubbleEditParams& sent,
                           const AcDbObjectIdArray& read, const AcArray<int>& viewClasses,
                           const FQDataItemingBar& bar, const FQDataItemingNet& net) {
  AcDbObjectId layers[4];
  MakeEditedLayers(accepted, layers);
  // The id is taken by reference because its address is returned: it must point into the layers
  // array, not at a copy that ends with the call.
  const auto given = [](const AcDbObjectId& layer) { return layer.isNull() ? nullptr : &layer; };
  for (int i = 0; i < read.length(); ++i) {
    OpenedObject<MoShBarDescription> description(read[i], AcDb::kForWrite);
    if (!description) continue;
    description->setLayers(given(layers[0]), given(layers[1]), given(layers[2]), given(layers[3]));
    if (accepted.applyItemingSettings) description->applyItemingSettings(&bar, &net);
    const int viewClass = i < viewClasses.length() ? viewClasses[i] : 0;
    const wchar_t* acceptedMask = MaskField(accepted, viewClass);
    const wchar_t* sentMask = MaskField(sent, viewClass);
    // Without a mask field only the layers and the itemising settings, already set above, are
    // written. The label rows and the leader state stay as they were.
    if (acceptedMask == nullptr) continue;
    // When both masks are empty the label rows are left untouched. An empty accepted mask is
    // written only if a mask had been sent, which means that the user cleared it.
    if (acceptedMask[0] != L'\0' || sentMask[0] != L'\0') SetLabelRowsFromMask(description.get(), acceptedMask);
    // Classes 4 and 5 take their leader state from one field and classes 1 to 3 from the other, so
    // the dialog can set them apart.
    const std::int32_t withoutLeaders = IsRowClass(viewClass) ? accepted.withoutLeaders45 : accepted.withoutLeaders123;
    description->setBubbleOnly(withoutLeaders != 0);
  }
}

void EditBarDescriptions(const AcDbObjectIdArray* descriptions) {
  if (descriptions == nullptr) return;
  HMODULE module = LoadLibraryW(description_edit::kEditModuleFileName);
  if (module == nullptr) {
    ErrorBox(L"Cannot load MoRcEdit.dll");
    return;
  }
  auto dialog = reinterpret_cast<description_edit::BubbleDialogProc>(
      GetProcAddress(module, description_edit::kBubbleDialogName));
  if (dialog == nullptr) {
    ErrorBox(L"Cannot obtain a proc address");
    FreeLibrary(module);
    return;
  }
  BubbleEditParams params;
  AcDbObjectIdArray read;
  AcArray<int> viewClasses;
  CollectBubbleEditParams(params, *descriptions, read, viewClasses);
  // The dialog writes into params, so the copy has to be taken before it runs.
  const BubbleEditParams sent = params;
  FQDataItemingBar bar;
  FQDataItemingNet net;
  // Only descriptions that could be opened are in read, so the settings are compared over the same
  // set that is later written.
  CollectItemingSettings(read, bar, net);
  // Only the answer 1 writes anything to the descriptions; any other one drops the block. The
  // module is released after the dialog has returned.
  if (dialog(&params, &bar, &net, 1) == 1) ApplyBubbleEditParams(params, sent, read, viewClasses, bar, net);
  FreeLibrary(module);
}
