// Layer look-ups of the bar library: whether a layer exists, whether an entity's layer is
// locked, and the first free template layer "MoRcTemplate<n>" (n = 1, 2, 3, ...).
#pragma once
#include "base/AcDbObjectId.h"
#include "db/AcDbCore.h"

class AcDbDatabase;
class AcDbEntity;

// True when the database's layer table (opened for read) holds a live record of that name;
// false when the table cannot be opened or the name is unknown.
bool LayerExists(AcDbDatabase* database, const wchar_t* layerName);

// Adds a layer with default properties under the first "MoRcTemplate%d" name that
// LayerExists does not know, hands its id back and answers 0. When the layer table does not
// open for write, naming or adding fails, that status is answered and no layer is made.
Acad::ErrorStatus CreateFreeTemplateLayer(AcDbDatabase* database, AcDbObjectId& layerId);

// 1 when the layer the entity names is locked, or is not in the database's layer table, or
// that table cannot be opened; 0 when it is there and unlocked.
int IsEntityLayerLocked(AcDbDatabase* database, const AcDbEntity* entity);
