// Stand-in of the layer-standard module MoRcLayerManager.arx: the 44 procedures the system
// binds by name, over the built-in standard of LayerStandard.h, and a record of every call for
// tests (StandInCallCount, StandInCall, StandInClearCalls; kept while the module stays loaded).
// Out buffers of names hold layer_procedures::kNameCapacity characters; longer names are cut.
// Dialog procedures answer as if the user confirmed what is shown; files are not offered.
#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "LayerStandard.h"
#include "db/AcDbEntity.h"
#include "interfaces/LayerStandardProcedures.h"
#include "rx/AcRx.h"
#include "rx/TextNoCase.h"

// Answers the layer-standard procedures from the shared standard in memory and reaches the drawing
// only through makeLayer, checkLock and setLayer. Each bound procedure first records its name and
// arguments, before it checks them, so refused calls appear in the record too. It then looks up
// the kind or user and answers a boolean, a number or a name copied into the caller's buffer.
// Edits to kinds, keywords and users last until StandInResetStandard, while the record of calls is
// cleared separately. The StandIn functions leave no entry in the record.
#define LAYERS_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace layer_standard;
using cadhost::rx::equalsNoCase;
using Boolean = Adesk::Boolean;
using Int16 = Adesk::Int16;
using Int32 = Adesk::Int32;

constexpr const wchar_t* kLinetype = L"CONTINUOUS";

// A function-local static is built on first use, so the list exists however early the first call
// arrives.
std::vector<std::wstring>& calls() {
  static std::vector<std::wstring> instance;
  return instance;
}

// A null pointer must not reach the std::wstring constructor, so it is written out as a visible
// mark instead.
std::wstring text(const wchar_t* value) { return value != nullptr ? value : L"(null)"; }
std::wstring number(long long value) { return std::to_wstring(value); }
void record(const std::wstring& call) { calls().push_back(call); }
Boolean answer(bool value) { return value ? Adesk::kTrue : Adesk::kFalse; }

// A null user matches no entry and gives end(), so callers can pass their argument on unchecked
// and need only test for end().
std::vector<std::wstring>::iterator findUser(const wchar_t* user) {
  auto& users = standard().users;
  return std::find_if(users.begin(), users.end(),
                      [&](const std::wstring& u) { return user != nullptr && equalsNoCase(u, user); });
}

bool removeUser(const wchar_t* user) {
  const auto it = findUser(user);
  // The actual user cannot be removed, so actualUser does not lose its entry in the list this way.
  // With the built-in standard, removing "velkor" answers false.
  if (it == standard().users.end() || equalsNoCase(*it, standard().actualUser)) return false;
  standard().users.erase(it);
  return true;
}

// A copy of the standard kept by SavePrevBDT until FreePrevBDT.
std::vector<Standard>& savedStandards() {
  static std::vector<Standard> instance;
  return instance;
}

}  // namespace

LAYERS_EXPORT Boolean DeleteConcreteLayer(const wchar_t* keyword, Int16 kind) {
  record(L"DeleteConcreteLayer(" + text(keyword) + L", " + number(kind) + L")");
  LayerKind* layerKind = findKind(kind);
  if (layerKind == nullptr || keyword == nullptr) return Adesk::kFalse;
  auto& keywords = layerKind->keywords;
  // Only the keyword is compared, not the layer name: for kind 11 "text" is removed but "RC_TEXT"
  // is not found. The layer in the drawing stays.
  const auto it = std::find_if(keywords.begin(), keywords.end(),
                               [&](const Keyword& k) { return equalsNoCase(k.keyword, keyword); });
  if (it == keywords.end()) return Adesk::kFalse;
  keywords.erase(it);
  return Adesk::kTrue;
}

LAYERS_EXPORT Boolean DeleteDataUser(const wchar_t* user) {
  record(L"DeleteDataUser(" + text(user) + L")");
  return answer(removeUser(user));
}

LAYERS_EXPORT Boolean AppendDataUser(const wchar_t* user) {
  record(L"AppendDataUser(" + text(user) + L")");
  // The comparison ignores case, so "velkor" counts as a duplicate of "VELKOR". The null and empty
  // tests come first because the pointer is read for the empty test.
  if (user == nullptr || *user == L'\0' || findUser(user) != standard().users.end()) return Adesk::kFalse;
  standard().users.emplace_back(user);
  return Adesk::kTrue;
}

LAYERS_EXPORT Boolean ArrayUsers(layer_procedures::NameCallback* callback) {
  record(L"ArrayUsers()");
  if (callback == nullptr) return Adesk::kFalse;
  // The loop walks the live list, so the callback must not add or remove users, and a pointer it
  // wants to keep has to be copied.
  for (const std::wstring& user : standard().users) callback(user.c_str());
  return Adesk::kTrue;
}

LAYERS_EXPORT void DeleteArrayUser() { record(L"DeleteArrayUser()"); }

LAYERS_EXPORT Boolean DeleteUser(const wchar_t* user) {
  record(L"DeleteUser(" + text(user) + L")");
  // Shares removeUser with DeleteDataUser, so both refuse an unknown user and the actual one.
  return answer(removeUser(user));
}

LAYERS_EXPORT Boolean SetActualUser(const wchar_t* user) {
  record(L"SetActualUser(" + text(user) + L")");
  const auto it = findUser(user);
  if (it == standard().users.end()) return Adesk::kFalse;
  // The spelling from the list is stored, not the caller's: "velkor" makes "VELKOR" the actual
  // user.
  standard().actualUser = *it;
  return Adesk::kTrue;
}

LAYERS_EXPORT Boolean SelectLayer(HWND, Int16 kind, wchar_t* out) {
  record(L"SelectLayer(" + number(kind) + L")");
  const LayerKind* layerKind = findKind(kind);
  if (layerKind == nullptr || layerKind->keywords.empty() || out == nullptr) return Adesk::kFalse;
  // The first keyword stands in for the user's choice, and its layer name is returned, not the
  // keyword: kind 11 gives "RC_TEXT".
  copyName(layerKind->keywords.front().layerName, out);
  return Adesk::kTrue;
}

LAYERS_EXPORT Boolean SavePrevBDT() {
  record(L"SavePrevBDT()");
  // A full copy is stored, so later edits of the live standard do not reach it. Repeated calls
  // pile up copies, and one FreePrevBDT drops them all.
  savedStandards().push_back(standard());
  return Adesk::kTrue;
}

LAYERS_EXPORT void FreePrevBDT() {
  record(L"FreePrevBDT()");
  savedStandards().clear();
}

LAYERS_EXPORT Boolean SaveParamsKeyWord(Int16 kind, const wchar_t* keyword, Int16 colour) {
  record(L"SaveParamsKeyWord(" + number(kind) + L", " + text(keyword) + L", " + number(colour) + L")");
  LayerKind* layerKind = findKind(kind);
  // A new keyword also serves as a layer name below, so it has to pass the layer name check, which
  // refuses an empty one as well.
  if (layerKind == nullptr || keyword == nullptr || !isValidLayerName(keyword)) return Adesk::kFalse;
  for (Keyword& k : layerKind->keywords) {
    if (equalsNoCase(k.keyword, keyword)) {
      k.colour = colour;
      return Adesk::kTrue;
    }
  }
  // With no earlier name to go by, the keyword becomes its own layer name: kind 11 with "NOTE" and
  // 5 adds keyword NOTE, layer NOTE, colour 5.
  layerKind->keywords.push_back({keyword, keyword, colour});
  return Adesk::kTrue;
}

LAYERS_EXPORT Boolean OpenBDTFile(const wchar_t* path) {
  record(L"OpenBDTFile(" + text(path) + L")");
  return Adesk::kFalse;
}

LAYERS_EXPORT Boolean SaveBDTFile(const wchar_t* path) {
  record(L"SaveBDTFile(" + text(path) + L")");
  return Adesk::kFalse;
}

LAYERS_EXPORT Boolean ParamsGroup(HWND, Int16 kind) {
  record(L"ParamsGroup(" + number(kind) + L")");
  return answer(findKind(kind) != nullptr);
}

LAYERS_EXPORT Boolean SetActKeyWord(Int16 kind) {
  record(L"SetActKeyWord(" + number(kind) + L")");
  // An unknown kind leaves the current choice standing. Since the standard has no kind 0, this
  // call cannot return to "no active kind"; only a reset does.
  if (findKind(kind) == nullptr) return Adesk::kFalse;
  standard().activeKind = kind;
  return Adesk::kTrue;
}

// Returns an id with C linkage (clang reports it): bound by name from C++ only, through the
// same declaration; the id is one pointer, copied as bytes, so it comes back in a register.
static_assert(std::is_trivially_copyable_v<AcDbObjectId> && sizeof(AcDbObjectId) == sizeof(void*));
// Kind 0 makes makeLayer use the kind chosen by SetActKeyWord; before any choice that is 0 too, no
// kind matches, and the null id comes back. The flag shows up only in the record.
LAYERS_EXPORT AcDbObjectId MakeConcreteLayer(const wchar_t* name, Int16 kind, Int16 flag, void*) {
  record(L"MakeConcreteLayer(" + text(name) + L", " + number(kind) + L", " + number(flag) + L")");
  return makeLayer(name, kind);
}

LAYERS_EXPORT Boolean GetKeyWordLayers(layer_procedures::NameCallback* callback, Int16 kind) {
  record(L"GetKeyWordLayers(" + number(kind) + L")");
  const LayerKind* layerKind = findKind(kind);
  if (layerKind == nullptr || callback == nullptr) return Adesk::kFalse;
  // The layer names are handed out, in stored order, not the keywords. The callback must not
  // change this kind's keywords while the loop runs.
  for (const Keyword& keyword : layerKind->keywords) callback(keyword.layerName.c_str());
  return Adesk::kTrue;
}

LAYERS_EXPORT Boolean SetConcreteLayer(AcDbEntity* entity, const wchar_t* name, Int16 kind) {
  record(L"SetConcreteLayer(" + text(name) + L", " + number(kind) + L")");
  const AcDbObjectId layer = makeLayer(name, kind);
  // The order of the tests matters: setLayer runs only with an entity and a real layer id. A
  // failed lookup or a refused setLayer both answer false.
  return answer(entity != nullptr && !layer.isNull() && entity->setLayer(layer) == Acad::eOk);
}

LAYERS_EXPORT Boolean GetParamsGroup(Int16 kind, Int16 what, Int32* out, void*) {
  record(L"GetParamsGroup(" + number(kind) + L", " + number(what) + L")");
  const LayerKind* layerKind = findKind(kind);
  // Only the query 0, the group's colour, is served: kind 14 gives 6. Other queries leave *out
  // untouched.
  if (layerKind == nullptr || what != 0 || out == nullptr) return Adesk::kFalse;
  *out = layerKind->colour;
  return Adesk::kTrue;
}

LAYERS_EXPORT Boolean DeleteLtp(const wchar_t* linetype) {
  record(L"DeleteLtp(" + text(linetype) + L")");
  return Adesk::kFalse;
}

// Metric drawings only.
LAYERS_EXPORT Int32 GetMEASUREMENT() {
  record(L"GetMEASUREMENT()");
  return 1;
}

LAYERS_EXPORT Boolean ArrayLtp(layer_procedures::NameCallback* callback) {
  record(L"ArrayLtp()");
  if (callback == nullptr) return Adesk::kFalse;
  // The same single name is what LoadLtype accepts and FindLtpNameUser returns, so the three agree
  // through kLinetype.
  callback(kLinetype);
  return Adesk::kTrue;
}

LAYERS_EXPORT void DeleteArrayLtp() { record(L"DeleteArrayLtp()"); }

LAYERS_EXPORT Boolean LoadLtype(const wchar_t* linetype) {
  record(L"LoadLtype(" + text(linetype) + L")");
  // Nothing is loaded; the answer says whether the name is the one linetype offered, ignoring
  // case.
  return answer(linetype != nullptr && equalsNoCase(linetype, kLinetype));
}

LAYERS_EXPORT Int16 FindGroupKeyWord(const wchar_t* keyword) {
  record(L"FindGroupKeyWord(" + text(keyword) + L")");
  if (keyword == nullptr) return 0;
  // Kinds are searched in stored order and the first match wins, by keyword or layer name:
  // "rc_odkaz_sit" gives 8. The answer 0 means not found, which is free because no kind has that
  // number.
  for (const LayerKind& kind : standard().kinds) {
    if (findKeyword(kind, keyword) != nullptr) return kind.kind;
  }
  return 0;
}

LAYERS_EXPORT Int16 ActGroup() {
  record(L"ActGroup()");
  // Stays 0 until SetActKeyWord succeeds, and goes back to 0 with StandInResetStandard.
  return standard().activeKind;
}

LAYERS_EXPORT Boolean FindLtpNameUser(const wchar_t* name, Int16 kind, wchar_t* out) {
  record(L"FindLtpNameUser(" + text(name) + L", " + number(kind) + L")");
  // The kind must exist, but the linetype is the same for all kinds, and the name does not affect
  // the answer.
  if (findKind(kind) == nullptr || out == nullptr) return Adesk::kFalse;
  copyName(kLinetype, out);
  return Adesk::kTrue;
}

// The keyword's colour, the group's colour for another name of a known kind, 7 otherwise.
LAYERS_EXPORT Int32 FindColorUser(const wchar_t* user, const wchar_t* name, Int16 kind) {
  record(L"FindColorUser(" + text(user) + L", " + text(name) + L", " + number(kind) + L")");
  const LayerKind* layerKind = findKind(kind);
  if (layerKind == nullptr) return 7;
  // A null name is treated like an unknown one and falls to the group's colour. For kind 7,
  // "RC_POZICE_SIT" gives 42 and "ABC" gives 2.
  const Keyword* keyword = name != nullptr ? findKeyword(*layerKind, name) : nullptr;
  return keyword != nullptr ? keyword->colour : layerKind->colour;
}

LAYERS_EXPORT Boolean GetUser(wchar_t* out) {
  record(L"GetUser()");
  if (out == nullptr) return Adesk::kFalse;
  copyName(standard().actualUser, out);
  return Adesk::kTrue;
}

LAYERS_EXPORT Int32 GetPosKeyWord(const wchar_t* keyword, Int16 kind) {
  record(L"GetPosKeyWord(" + text(keyword) + L", " + number(kind) + L")");
  const LayerKind* layerKind = findKind(kind);
  if (layerKind == nullptr || keyword == nullptr) return -1;
  // Positions count from 0 and only keywords are compared: in kind 7 "POZICE_SIT" is at 1, while
  // its layer name "RC_POZICE_SIT" gives -1. Deleting a keyword shifts those after it down by one.
  for (std::size_t i = 0; i < layerKind->keywords.size(); ++i) {
    if (equalsNoCase(layerKind->keywords[i].keyword, keyword)) return static_cast<Int32>(i);
  }
  return -1;
}

LAYERS_EXPORT Boolean TestDuplGroup(const wchar_t* name) {
  record(L"TestDuplGroup(" + text(name) + L")");
  if (name == nullptr) return Adesk::kFalse;
  const auto& kinds = standard().kinds;
  // Compares with the groups' display names, such as "Odkazy", not with keywords or layer names.
  return answer(std::any_of(kinds.begin(), kinds.end(), [&](const LayerKind& k) { return equalsNoCase(k.group, name); }));
}

LAYERS_EXPORT Boolean ReadLayerTable(AcDbDatabase* database) {
  record(L"ReadLayerTable()");
  // No table is read or cached here; makeLayer opens the layer table itself on each call, so
  // nothing depends on this having run.
  return answer(database != nullptr);
}

LAYERS_EXPORT Boolean DeleteConvUser(const wchar_t* user) {
  record(L"DeleteConvUser(" + text(user) + L")");
  return Adesk::kFalse;
}

LAYERS_EXPORT Boolean GetItemCNV(Int32 index, wchar_t*) {
  record(L"GetItemCNV(" + number(index) + L")");
  return Adesk::kFalse;
}

LAYERS_EXPORT Boolean CreateBLAYALT() {
  record(L"CreateBLAYALT()");
  return Adesk::kTrue;
}

LAYERS_EXPORT Boolean ModifyUserData(const wchar_t* user, const wchar_t* newName) {
  record(L"ModifyUserData(" + text(user) + L", " + text(newName) + L")");
  const auto it = findUser(user);
  if (it == standard().users.end() || newName == nullptr || *newName == L'\0') return Adesk::kFalse;
  // This comparison needs the old name, so it must come before *it is overwritten. Otherwise
  // renaming the actual user would leave actualUser on a name no longer in the list.
  if (equalsNoCase(*it, standard().actualUser)) standard().actualUser = newName;
  *it = newName;
  return Adesk::kTrue;
}

LAYERS_EXPORT Boolean RenameUserLayer(const wchar_t* oldName, const wchar_t* newName, Int16 kind) {
  record(L"RenameUserLayer(" + text(oldName) + L", " + text(newName) + L", " + number(kind) + L")");
  LayerKind* layerKind = findKind(kind);
  if (layerKind == nullptr || oldName == nullptr || newName == nullptr || !isValidLayerName(newName)) {
    return Adesk::kFalse;
  }
  for (Keyword& k : layerKind->keywords) {
    // Matches by layer name and keeps the keyword, so the keyword then leads to the new layer.
    // Only the standard changes: a layer already in the drawing keeps its old name, and makeLayer
    // will look for the new one.
    if (equalsNoCase(k.layerName, oldName)) {
      k.layerName = newName;
      return Adesk::kTrue;
    }
  }
  return Adesk::kFalse;
}

LAYERS_EXPORT Boolean SaveParamToActUser() {
  record(L"SaveParamToActUser()");
  return Adesk::kTrue;
}

LAYERS_EXPORT Boolean FindNatPromptKeyWord(const wchar_t* prompt, Int16 kind, wchar_t* out) {
  record(L"FindNatPromptKeyWord(" + text(prompt) + L", " + number(kind) + L")");
  const LayerKind* layerKind = findKind(kind);
  // The prompt is looked up like any keyword or layer name, so "RC_TEXT" in kind 11 gives "TEXT".
  const Keyword* keyword = layerKind != nullptr && prompt != nullptr ? findKeyword(*layerKind, prompt) : nullptr;
  if (keyword == nullptr || out == nullptr) return Adesk::kFalse;
  copyName(keyword->keyword, out);
  return Adesk::kTrue;
}

LAYERS_EXPORT Boolean CheckLockLayer(AcDbDatabase* database, const AcDbObjectId* layerId, Int16 mode, void* state) {
  record(L"CheckLockLayer(" + number(mode) + L")");
  if (layerId == nullptr) return Adesk::kFalse;
  // The state pointer must lead to an Int32, which checkLock reads in mode 0 and writes in mode 1.
  // A null state is refused there.
  return answer(checkLock(database, *layerId, mode, static_cast<Int32*>(state)));
}

LAYERS_EXPORT Boolean CheckNameLayer(const wchar_t* name) {
  record(L"CheckNameLayer(" + text(name) + L")");
  // The null test guards the conversion to std::wstring that the call makes.
  return answer(name != nullptr && isValidLayerName(name));
}

LAYERS_EXPORT Boolean GetGroupLayerName(Int16 kind, wchar_t* out) {
  record(L"GetGroupLayerName(" + number(kind) + L")");
  const LayerKind* layerKind = findKind(kind);
  if (layerKind == nullptr || out == nullptr) return Adesk::kFalse;
  copyName(layerKind->group, out);
  return Adesk::kTrue;
}

LAYERS_EXPORT Boolean GetKeyWordUser(const wchar_t* name, Int16 kind, wchar_t* out) {
  record(L"GetKeyWordUser(" + text(name) + L", " + number(kind) + L")");
  const LayerKind* layerKind = findKind(kind);
  // An unknown kind or a null name ends as a null keyword, so the one test below covers every
  // failed lookup and leaves the buffer alone.
  const Keyword* keyword = layerKind != nullptr && name != nullptr ? findKeyword(*layerKind, name) : nullptr;
  if (keyword == nullptr || out == nullptr) return Adesk::kFalse;
  copyName(keyword->keyword, out);
  return Adesk::kTrue;
}

LAYERS_EXPORT Boolean ReadUserLayer(const wchar_t* user) {
  record(L"ReadUserLayer(" + text(user) + L")");
  // Tells only whether the user is listed; the actual user does not change.
  return answer(findUser(user) != standard().users.end());
}

// --- Loaded as an application too ---

LAYERS_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId) {
  // ObjectARX expects this registration while the application initialises; without it the
  // application counts as unable to work with several open documents. Other messages are accepted
  // without action.
  if (message == AcRx::kInitAppMsg) acrxRegisterAppMDIAware(appId);
  return AcRx::kRetOK;
}

// --- The record of calls and the standard, for tests ---

LAYERS_EXPORT int StandInCallCount() { return static_cast<int>(calls().size()); }

// The call at `index` as text ("MakeConcreteLayer(RC_TEXT, 11, 0)"); null out of range.
LAYERS_EXPORT const wchar_t* StandInCall(int index) {
  if (index < 0 || index >= StandInCallCount()) return nullptr;
  // The pointer leads into the record itself, so the next recorded call or StandInClearCalls can
  // make it invalid. Copy the text if it must last.
  return calls()[static_cast<std::size_t>(index)].c_str();
}

LAYERS_EXPORT void StandInClearCalls() { calls().clear(); }

// Back to the built-in standard (no current kind, one user).
LAYERS_EXPORT void StandInResetStandard() {
  // Copies kept by SavePrevBDT go as well, while the record of calls stays.
  resetStandard();
  savedStandards().clear();
}

// Removes a kind from the standard (StandInResetStandard brings it back), so that a caller's
// fallback to another kind can be seen.
LAYERS_EXPORT void StandInRemoveKind(Int16 kind) {
  auto& kinds = standard().kinds;
  // The other kinds keep their order. If the removed kind was active, activeKind keeps its number,
  // and makeLayer with kind 0 then gives the null id.
  kinds.erase(std::remove_if(kinds.begin(), kinds.end(), [&](const LayerKind& k) { return k.kind == kind; }),
              kinds.end());
}

// Keeps a kind in the standard without any layer name (StandInResetStandard brings them back),
// so that a caller that takes a kind's first layer can be seen with none.
LAYERS_EXPORT void StandInClearKindLayers(Int16 kind) {
  // With no keyword left, makeLayer with an empty name has no layer name to use and gives the null
  // id, and SelectLayer answers false.
  if (LayerKind* layerKind = findKind(kind)) layerKind->keywords.clear();
}

// Appends a layer name to a kind as it stands, unchecked (StandInResetStandard takes it away), so
// that a caller can be seen with names the platform's own checks would refuse, such as one too long.
LAYERS_EXPORT void StandInAppendKindLayer(Int16 kind, const wchar_t* name) {
  if (LayerKind* layerKind = findKind(kind); layerKind != nullptr && name != nullptr) {
    // The layer takes the group's colour. An overlong name is then cut by copyName in the
    // procedures that return names, and refused by makeLayer.
    layerKind->keywords.push_back({name, name, layerKind->colour});
  }
}

// Each export has the type the system binds it with.
#define LAYERS_CHECK_TYPE(name) static_assert(std::is_same_v<decltype(name), layer_procedures::name>, #name);
// Names with C linkage carry no parameter types, so a signature that drifts from the interface
// would still bind and then be called wrongly. These checks turn that into a compile error; a new
// bound procedure needs its own line.
LAYERS_CHECK_TYPE(DeleteConcreteLayer)
LAYERS_CHECK_TYPE(DeleteDataUser)
LAYERS_CHECK_TYPE(AppendDataUser)
LAYERS_CHECK_TYPE(ArrayUsers)
LAYERS_CHECK_TYPE(DeleteArrayUser)
LAYERS_CHECK_TYPE(DeleteUser)
LAYERS_CHECK_TYPE(SetActualUser)
LAYERS_CHECK_TYPE(SelectLayer)
LAYERS_CHECK_TYPE(SavePrevBDT)
LAYERS_CHECK_TYPE(FreePrevBDT)
LAYERS_CHECK_TYPE(SaveParamsKeyWord)
LAYERS_CHECK_TYPE(OpenBDTFile)
LAYERS_CHECK_TYPE(SaveBDTFile)
LAYERS_CHECK_TYPE(ParamsGroup)
LAYERS_CHECK_TYPE(SetActKeyWord)
LAYERS_CHECK_TYPE(MakeConcreteLayer)
LAYERS_CHECK_TYPE(GetKeyWordLayers)
LAYERS_CHECK_TYPE(SetConcreteLayer)
LAYERS_CHECK_TYPE(GetParamsGroup)
LAYERS_CHECK_TYPE(DeleteLtp)
LAYERS_CHECK_TYPE(GetMEASUREMENT)
LAYERS_CHECK_TYPE(ArrayLtp)
LAYERS_CHECK_TYPE(DeleteArrayLtp)
LAYERS_CHECK_TYPE(LoadLtype)
LAYERS_CHECK_TYPE(FindGroupKeyWord)
LAYERS_CHECK_TYPE(ActGroup)
LAYERS_CHECK_TYPE(FindLtpNameUser)
LAYERS_CHECK_TYPE(FindColorUser)
LAYERS_CHECK_TYPE(GetUser)
LAYERS_CHECK_TYPE(GetPosKeyWord)
LAYERS_CHECK_TYPE(TestDuplGroup)
LAYERS_CHECK_TYPE(ReadLayerTable)
LAYERS_CHECK_TYPE(DeleteConvUser)
LAYERS_CHECK_TYPE(GetItemCNV)
LAYERS_CHECK_TYPE(CreateBLAYALT)
LAYERS_CHECK_TYPE(ModifyUserData)
LAYERS_CHECK_TYPE(RenameUserLayer)
LAYERS_CHECK_TYPE(SaveParamToActUser)
LAYERS_CHECK_TYPE(FindNatPromptKeyWord)
LAYERS_CHECK_TYPE(CheckLockLayer)
LAYERS_CHECK_TYPE(CheckNameLayer)
LAYERS_CHECK_TYPE(GetGroupLayerName)
LAYERS_CHECK_TYPE(GetKeyWordUser)
LAYERS_CHECK_TYPE(ReadUserLayer)
