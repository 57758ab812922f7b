// The system variables: a table of names with their result type, how each is read and,
// for the writable ones, how a new value is checked and stored. Names compare without case.
#include "ed/AcEdSystemVariables.h"

#include <cstring>
#include <string>

#include "db/AcDbDatabase.h"
#include "db/file/ProxyGraphicsKept.h"
#include "ed/detail/EditorState.h"
#include "rx/TextNoCase.h"

namespace {

using cadhost::ed::detail::EditorState;
using cadhost::ed::detail::editorState;

// Reads and writes system variables by two routes: shorts kept by the editor go through the
// kStoredShorts table, which names their field and range, and the rest through the name checks in
// getOtherVariable and setOtherVariable. Names are upper-cased on entry, so the table and the
// checks must spell them in upper case. The table also feeds appendVariables, which turns the
// values into bytes for the pictures a save keeps. Text is allocated with new[], which is what the
// delete[] in acutDelString matches.
ACHAR* newText(const std::wstring& text) {
  auto* copy = new ACHAR[text.size() + 1];
  std::wmemcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// Type and value are set together, because the type tells the reader which member of the value to
// use.
void putShort(resbuf& result, int value) {
  result.restype = RTSHORT;
  result.resval.rint = static_cast<short>(value);
}

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

// A short variable kept by the editor, with its accepted range.
struct StoredShort {
  const ACHAR* name;
  // A pointer to member rather than an address, so an entry names the field and is applied to the
  // state object at each use.
  Adesk::Int16 EditorState::*field;
  // Both bounds are themselves accepted: PICKBOX takes 0 and 50, while 51 is refused.
  int min;
  int max;
};

const StoredShort kStoredShorts[] = {
    {L"CMDECHO", &EditorState::cmdecho, 0, 1},
    {L"CVPORT", &EditorState::cvport, 1, 32767},
    {L"OSMODE", &EditorState::osmode, 0, 32767},
    {L"ORTHOMODE", &EditorState::orthomode, 0, 1},
    {L"PICKBOX", &EditorState::pickbox, 0, 50},
    {L"ERRNO", &EditorState::errorNumber, -32768, 32767},
};

const StoredShort* findStoredShort(const std::wstring& name) {
  for (const StoredShort& variable : kStoredShorts) {
    if (name == variable.name) return &variable;
  }
  return nullptr;
}

// The variables that are not plain stored shorts.
int getOtherVariable(const std::wstring& name, resbuf& result) {
  const EditorState& state = editorState();
  if (name == L"CMDNAMES") {
    result.restype = RTSTR;
    result.resval.rstring = newText(state.commandNames);
    return RTNORM;
  }
  if (name == L"CMDACTIVE") {
    putShort(result, state.commandActive);
    return RTNORM;
  }
  if (name == L"VIEWSIZE") {
    result.restype = RTREAL;
    result.resval.rreal = state.view.height;
    return RTNORM;
  }
  if (name == L"SCREENSIZE") {
    result.restype = RTPOINT;
    result.resval.rpoint[0] = state.screenSize.x;
    result.resval.rpoint[1] = state.screenSize.y;
    result.resval.rpoint[2] = 0.0;
    return RTNORM;
  }
  if (name == L"TILEMODE" || name == L"ISOLINES") {
    const AcDbDatabase* database = workingDatabase();
    // These two live in the drawing, so without a working database there is no value to answer.
    if (database == nullptr) return RTERROR;
    putShort(result, name == L"TILEMODE" ? (database->tilemode() ? 1 : 0) : database->isolines());
    return RTNORM;
  }
  return RTERROR;
}

// Appends the raw bytes of the value. It suits plain numbers; a type with pointers or padding
// would give bytes that do not follow from its value alone.
template <typename Value>
void appendBytes(std::string& state, const Value& value) {
  state.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The variables a drawing may read, as the pictures a save keeps compare them (TILEMODE and
// ISOLINES are the working drawing's; ERRNO, the last failure's code, is read by no drawing).
void appendVariables(std::string& state) {
  const EditorState& editor = editorState();
  for (const StoredShort& variable : kStoredShorts) {
    if (variable.field != &EditorState::errorNumber) appendBytes(state, editor.*(variable.field));
  }
  // The length goes before the characters, so that names of different lengths cannot blend with
  // the values that follow.
  appendBytes(state, editor.commandNames.size());
  state.append(reinterpret_cast<const char*>(editor.commandNames.data()), editor.commandNames.size() * sizeof(wchar_t));
  appendBytes(state, editor.commandActive);
  appendBytes(state, editor.view.height);
  appendBytes(state, editor.screenSize.x);
  appendBytes(state, editor.screenSize.y);
  if (const AcDbDatabase* database = workingDatabase()) appendBytes(state, database->tilemode());
}

// The comma expression registers appendVariables during static initialisation and then yields
// true; the constant exists only to make that call happen.
[[maybe_unused]] const bool kVariablesInPictures = (cadhost::db::file::addPictureInputs(appendVariables), true);

int setOtherVariable(const std::wstring& name, const resbuf& value) {
  if (name != L"TILEMODE" && name != L"ISOLINES") return RTERROR;  // unknown or read-only
  AcDbDatabase* database = workingDatabase();
  if (database == nullptr || value.restype != RTSHORT) return RTERROR;
  const short number = value.resval.rint;
  // The range of ISOLINES is left to the database, whose refusal becomes RTERROR; TILEMODE is
  // checked below to be 0 or 1.
  if (name == L"ISOLINES") return database->setIsolines(number) == Acad::eOk ? RTNORM : RTERROR;
  if (number != 0 && number != 1) return RTERROR;
  if (database->setTilemode(number == 1) != Acad::eOk) return RTERROR;
  // CVPORT follows the switch: TILEMODE 1 sets it to 2, TILEMODE 0 to 1. This comes after the
  // database has accepted the value, so a refused change leaves CVPORT as it was.
  editorState().cvport = number == 1 ? 2 : 1;
  return RTNORM;
}

}  // namespace

int acedGetVar(const ACHAR* name, resbuf* result) {
  if (name == nullptr || result == nullptr) return RTERROR;
  const std::wstring key = cadhost::rx::upperNoLocale(name);
  if (const StoredShort* variable = findStoredShort(key)) {
    putShort(*result, editorState().*(variable->field));
    return RTNORM;
  }
  return getOtherVariable(key, *result);
}

int acedSetVar(const ACHAR* name, const resbuf* value) {
  if (name == nullptr || value == nullptr) return RTERROR;
  const std::wstring key = cadhost::rx::upperNoLocale(name);
  if (const StoredShort* variable = findStoredShort(key)) {
    if (value->restype != RTSHORT) return RTERROR;
    const int number = value->resval.rint;
    // Checked before the store, so a refused value leaves the old one in place: CMDECHO 2 answers
    // RTERROR and CMDECHO keeps its setting. The check also makes the narrowing cast below
    // lossless.
    if (number < variable->min || number > variable->max) return RTERROR;
    editorState().*(variable->field) = static_cast<Adesk::Int16>(number);
    return RTNORM;
  }
  return setOtherVariable(key, *value);
}

// The pointer is taken by reference and set to null, so a second call with the same variable
// deletes null, which does nothing.
void acutDelString(ACHAR*& text) {
  delete[] text;
  text = nullptr;
}
