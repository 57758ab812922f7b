// Status names as the platform spells them, for error boxes and listings.
#include "base/AcadErrorStatus.h"

// Maps a status to the spelling of its enumerator through one switch. The results are string
// literals, so they stay valid for the whole run and must not be freed.
const ACHAR* acadErrorStatusText(Acad::ErrorStatus status) {
  switch (status) {
// The macro builds the label and the text from one word: STATUS_TEXT(eOk) becomes the case
// Acad::eOk returning L"eOk", so the two cannot drift apart.
#define STATUS_TEXT(NAME) \
  case Acad::NAME:        \
    return L## #NAME;
    // A new enumerator needs its own line here. Without a default label, compilers can warn about
    // one left out.
    STATUS_TEXT(eOk)
    STATUS_TEXT(eNotImplementedYet)
    STATUS_TEXT(eNotApplicable)
    STATUS_TEXT(eInvalidInput)
    STATUS_TEXT(eOutOfMemory)
    STATUS_TEXT(eNullObjectPointer)
    STATUS_TEXT(eNullObjectId)
    STATUS_TEXT(eKeyNotFound)
    STATUS_TEXT(eAlreadyInDb)
    STATUS_TEXT(eNotInDatabase)
    STATUS_TEXT(eDuplicateKey)
    STATUS_TEXT(eInvalidExtents)
    STATUS_TEXT(eDuplicateRecordName)
    STATUS_TEXT(eInvalidKey)
    STATUS_TEXT(eEndOfFile)
    STATUS_TEXT(eFilerError)
    STATUS_TEXT(eNotOpenForRead)
    STATUS_TEXT(eNotOpenForWrite)
    STATUS_TEXT(eNotThatKindOfClass)
    STATUS_TEXT(eMissingEmbeddedObject)
    STATUS_TEXT(eBadDxfNumberList)
    STATUS_TEXT(eInvalidDxfCode)
    STATUS_TEXT(eBadDxfSequence)
    STATUS_TEXT(eWasErased)
    STATUS_TEXT(ePermanentlyErased)
    STATUS_TEXT(eWasOpenForRead)
    STATUS_TEXT(eWasOpenForWrite)
    STATUS_TEXT(eWasOpenForUndo)
    STATUS_TEXT(eWasNotifying)
    STATUS_TEXT(eWasOpenForModify)
    STATUS_TEXT(eOnLockedLayer)
    STATUS_TEXT(eMaxReaders)
    STATUS_TEXT(eRegappIdNotFound)
    STATUS_TEXT(eInvalidIndex)
    STATUS_TEXT(eDegenerateGeometry)
    STATUS_TEXT(eNoDatabase)
    STATUS_TEXT(eNoActiveTransactions)
    STATUS_TEXT(eLockViolation)
    STATUS_TEXT(ePointNotOnEntity)
    STATUS_TEXT(eFixedAllErrors)
    STATUS_TEXT(eLeftErrorsUnfixed)
    STATUS_TEXT(eInvalidOwnerObject)
    STATUS_TEXT(eWrongSubentityType)
    STATUS_TEXT(eMakeMeProxy)
#undef STATUS_TEXT
  }
  // Reached for a number cast to the enum that has no case, such as 4.
  return L"Unknown status";
}
