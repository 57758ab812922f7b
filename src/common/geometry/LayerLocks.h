// Unlocking the working database's layers for a while and locking exactly those again: the
// cut view unlocks every layer before it erases its parts and relocks the listed ones after.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "db/AcDbCore.h"

// With a layer id: opens that layer for write; when it is locked, unlocks it and appends its
// id to the list (when a list is given). Answers the status of the open (as is) or the close.
// With a null id: does that for every layer of the working database's layer table (a layer
// that cannot be opened is passed over) and answers the status of closing the table, or of
// opening it (Acad::eNoDatabase without a working database).
Acad::ErrorStatus UnlockLayers(AcDbObjectId layerId, AcDbObjectIdArray* unlockedLayers);

// Locks every listed layer of the working database again; ids that cannot be found or opened
// are passed over. Nothing happens for an absent or empty list, or when the layer table cannot
// be opened. Reports nothing.
void RelockLayers(const AcDbObjectIdArray* unlockedLayers);

// One layer: opens it for write and, when it is locked, unlocks it. True exactly when it was
// locked (false also when it cannot be opened); callers that get true lock it again with
// LockLayer when they are done.
bool UnlockLayer(AcDbObjectId layerId);
// Opens the layer for write and locks it; answers the status of the open.
Acad::ErrorStatus LockLayer(AcDbObjectId layerId);
// The layer of an entity, unlocked when it is locked: `unlockedLayer` is that layer then,
// else null. Answers eOk, or the status of the open that failed.
Acad::ErrorStatus UnlockEntityLayer(AcDbObjectId entityId, AcDbObjectId& unlockedLayer);
