// What the manual, semi-automatic and item-less descriptions share: the filter of cuts of one
// position number, the snapping of a pick onto a cut's bar, the gathering of descriptions to
// edit when a description is picked, and the masks remembered per view group.
#pragma once
#include <string>

#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"
#include "ge/AcGePoint3d.h"

class AcDbEntity;

// The selection filter: true when the entity's position number is the int `itemNumber` points
// to. A null pointer, or an entity without a positive number, shows the error box.
bool SameItemNumber(AcDbEntity* entity, void* itemNumber);

// The nearest point of the cut's bar (or, for a row cut, of its bars, with the index of that
// bar) to `from`; `from` and `to` may be one variable. Always eOk.
Acad::ErrorStatus SnapToBarCut(AcDbObjectId cut, const AcGePoint3d* from, AcGePoint3d* to);
Acad::ErrorStatus SnapToRowCut(AcDbObjectId cut, const AcGePoint3d* from, AcGePoint3d* to, int* position);

// When the picked object is a bar description: gathers further descriptions (a window
// selection, or picks with prompt 5580) of the same kind (item-less or not) and edits them;
// true. False when it is no bar description (nor opens).
bool GatherDescriptionsForEdit(const AcDbObjectId* picked, bool windowSelect, bool itemLess);

// The masks of a command remembered per view group: perpendicular (view classes 1 and 4),
// parallel (2 and 5) and general (3), each set once a dialog closed.
struct RememberedMasks {
  struct Group {
    std::wstring mask;
    bool set = false;
  };
  Group perpendicular;
  Group parallel;
  Group general;
};
// The remembered mask of the view class's group into `mask` (a block's mask of 300
// characters), an unset group taking the default mask of the view class first. Another view
// class leaves `mask` as it is.
void RememberedMask(int viewClass, wchar_t* mask, RememberedMasks& masks);
// The mask becomes the remembered mask of every group.
void RememberMaskForAll(const wchar_t* mask, RememberedMasks& masks);
