// The platform's statuses and their names. The numbers that callers compare are fixed; never
// renumber them. Every host area and the system answer with these.
#pragma once
#include "base/AdeskTypes.h"

namespace Acad {
enum ErrorStatus : int {
  eOk = 0,
  eNotImplementedYet = 1,
  eNotApplicable = 2,
  eInvalidInput = 3,
  eOutOfMemory = 6,
  eInvalidIndex = 13,  // the host's number: an index past the end (vertex queries)
  eNullObjectPointer = 15,
  eNullObjectId = 16,
  eKeyNotFound = 22,
  eAlreadyInDb = 27,
  eNotInDatabase = 28,
  eDuplicateKey = 29,
  eInvalidExtents = 30,
  eDuplicateRecordName = 31,
  eInvalidKey = 33,
  eEndOfFile = 34,
  eFilerError = 35,
  eNotOpenForRead = 36,
  eNotOpenForWrite = 37,
  eNotThatKindOfClass = 46,
  eMissingEmbeddedObject = 48,
  eBadDxfNumberList = 50,
  eInvalidDxfCode = 51,
  eBadDxfSequence = 52,
  eWasErased = 80,
  ePermanentlyErased = 81,
  eWasOpenForRead = 82,
  eWasOpenForWrite = 83,
  eWasOpenForUndo = 84,
  eWasNotifying = 85,
  eDegenerateGeometry = 64,  // the host's number: geometry too small to act on (offsets, splits)
  eWasOpenForModify = 86,
  eOnLockedLayer = 87,
  eMaxReaders = 90,
  eRegappIdNotFound = 115,  // extended data names an application the drawing has not registered
  eNoDatabase = 117,     // the host's number: no working database to act on
  eNoActiveTransactions = 118,  // the host's number: a transaction call without a transaction
  eFixedAllErrors = 120,     // an audit found errors and fixed them all
  eLeftErrorsUnfixed = 122,  // an audit found errors and was not asked to fix them
  eLockViolation = 134,  // the host's number: the document could not be locked
  ePointNotOnEntity = 155,  // a point that lies on no curve, or has no tangent or corner there
  eInvalidOwnerObject = 221,
  eWrongSubentityType = 230,
  eMakeMeProxy = 301,
};
}  // namespace Acad

// The status's text, as shown in error boxes and listings (never null).
const ACHAR* acadErrorStatusText(Acad::ErrorStatus status);
