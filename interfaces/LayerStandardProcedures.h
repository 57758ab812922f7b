// The procedures of the layer-standard module MoRcLayerManager.arx as the system binds them
// by name. The standard sorts layers into kinds (7 position number, 8 bubble and leader, 11
// text after the number, 12 bar-row dimension, 14 section mark, 17 labels); each kind has a
// group colour and keywords, each keyword stands for a layer name; users are named variants
// of the standard.
#pragma once
#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"
#include "win/WinApi.h"

class AcDbDatabase;
class AcDbEntity;

namespace layer_procedures {

// Every out buffer of a name that these procedures fill holds this many characters
// (terminator included); a longer name is cut to fit.
constexpr int kNameCapacity = 100;

// Called once per name, in order.
using NameCallback = void(const wchar_t* name);

using DeleteConcreteLayer = Adesk::Boolean(const wchar_t* keyword, Adesk::Int16 kind);
using DeleteDataUser = Adesk::Boolean(const wchar_t* user);
using AppendDataUser = Adesk::Boolean(const wchar_t* user);
using ArrayUsers = Adesk::Boolean(NameCallback* callback);
using DeleteArrayUser = void();
using DeleteUser = Adesk::Boolean(const wchar_t* user);
using SetActualUser = Adesk::Boolean(const wchar_t* user);
using SelectLayer = Adesk::Boolean(HWND owner, Adesk::Int16 kind, wchar_t* out);
using SavePrevBDT = Adesk::Boolean();
using FreePrevBDT = void();
using SaveParamsKeyWord = Adesk::Boolean(Adesk::Int16 kind, const wchar_t* keyword, Adesk::Int16 colour);
using OpenBDTFile = Adesk::Boolean(const wchar_t* path);
using SaveBDTFile = Adesk::Boolean(const wchar_t* path);
using ParamsGroup = Adesk::Boolean(HWND owner, Adesk::Int16 kind);
// Makes a kind current for MakeConcreteLayer with kind 0; false for a kind the standard lacks.
using SetActKeyWord = Adesk::Boolean(Adesk::Int16 kind);
// The layer of the kind (0: the current kind) for a keyword or layer name (null or empty: the
// kind's first keyword), found or made in the working database; the null id when none.
using MakeConcreteLayer = AcDbObjectId(const wchar_t* name, Adesk::Int16 kind, Adesk::Int16 flag, void* extra);
// Calls the callback with each layer name of the kind; false for an unknown kind.
using GetKeyWordLayers = Adesk::Boolean(NameCallback* callback, Adesk::Int16 kind);
using SetConcreteLayer = Adesk::Boolean(AcDbEntity* entity, const wchar_t* name, Adesk::Int16 kind);
// what 0: the colour number of the kind's group into *out.
using GetParamsGroup = Adesk::Boolean(Adesk::Int16 kind, Adesk::Int16 what, Adesk::Int32* out, void* reserved);
using DeleteLtp = Adesk::Boolean(const wchar_t* linetype);
using GetMEASUREMENT = Adesk::Int32();
using ArrayLtp = Adesk::Boolean(NameCallback* callback);
using DeleteArrayLtp = void();
using LoadLtype = Adesk::Boolean(const wchar_t* linetype);
using FindGroupKeyWord = Adesk::Int16(const wchar_t* keyword);
using ActGroup = Adesk::Int16();
using FindLtpNameUser = Adesk::Boolean(const wchar_t* name, Adesk::Int16 kind, wchar_t* out);
// The colour number the standard gives a layer name of a kind (the user argument may be null).
using FindColorUser = Adesk::Int32(const wchar_t* user, const wchar_t* name, Adesk::Int16 kind);
using GetUser = Adesk::Boolean(wchar_t* out);
using GetPosKeyWord = Adesk::Int32(const wchar_t* keyword, Adesk::Int16 kind);
using TestDuplGroup = Adesk::Boolean(const wchar_t* name);
using ReadLayerTable = Adesk::Boolean(AcDbDatabase* database);
using DeleteConvUser = Adesk::Boolean(const wchar_t* user);
using GetItemCNV = Adesk::Boolean(Adesk::Int32 index, wchar_t* out);
using CreateBLAYALT = Adesk::Boolean();
using ModifyUserData = Adesk::Boolean(const wchar_t* user, const wchar_t* newName);
using RenameUserLayer = Adesk::Boolean(const wchar_t* oldName, const wchar_t* newName, Adesk::Int16 kind);
using SaveParamToActUser = Adesk::Boolean();
using FindNatPromptKeyWord = Adesk::Boolean(const wchar_t* prompt, Adesk::Int16 kind, wchar_t* out);
// mode 1: unlocks a locked layer and writes into *state (an Int32) what restores it; mode 0:
// restores the lock the state records. A null id does nothing.
using CheckLockLayer = Adesk::Boolean(AcDbDatabase* database, const AcDbObjectId* layerId, Adesk::Int16 mode,
                                      void* state);
using CheckNameLayer = Adesk::Boolean(const wchar_t* name);
using GetGroupLayerName = Adesk::Boolean(Adesk::Int16 kind, wchar_t* out);
// True when the layer name belongs to a keyword of the kind; the keyword goes to `out`.
using GetKeyWordUser = Adesk::Boolean(const wchar_t* name, Adesk::Int16 kind, wchar_t* out);
using ReadUserLayer = Adesk::Boolean(const wchar_t* user);

}  // namespace layer_procedures
