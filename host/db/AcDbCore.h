// Statuses, open modes, filer kinds and DXF group codes of the drawing database.
// The numbers that callers compare are fixed; never renumber them.
#pragma once
#include "rx/AdeskTypes.h"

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
  eLockViolation = 134,  // the host's number: the document could not be locked
  ePointNotOnEntity = 155,  // a point that lies on no curve, or has no tangent or corner there
  eInvalidOwnerObject = 221,
  eWrongSubentityType = 230,
  eMakeMeProxy = 301,
};
}  // namespace Acad

// The status's text, as shown in error boxes and listings (never null).
const ACHAR* acadErrorStatusText(Acad::ErrorStatus status);

namespace AcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };

// Kinds of DWG and DXF filers. 0, 1 and 4 are fixed by callers; the rest are the host's.
enum FilerType {
  kFileFiler = 0,
  kCopyFiler = 1,
  kUndoFiler = 2,
  kBagFiler = 3,
  kIdXlateFiler = 4,
  kPageFiler = 5,
  kDeepCloneFiler = 6,
  kIdFiler = 7,
  kPurgeFiler = 8,
  kWblockCloneFiler = 9,
};

enum SaveType { kR12Save = 0, kR13Save = 1 };

enum DwgVersion { kDHL_CURRENT = 29 };
enum MaintenanceReleaseVersion { kMReleaseCurrent = 6 };

// DXF group codes used by name; any other code is passed as a cast integer.
enum DxfCode : int {
  kDxfInvalid = -9999,
  kDxfStart = 0,
  kDxfText = 1,
  kDxfXCoord = 10,
  kDxfReal = 40,
  kDxfAngle = 50,
  kDxfInt16 = 70,
  kDxfInt32 = 90,
  kDxfSubclass = 100,
  kDxfEmbeddedObjectStart = 101,
  kDxfNormalX = 210,
  kDxfInt8 = 280,
  kDxfBool = 290,
  kDxfXTextString = 300,
  kDxfBinaryChunk = 310,
  kDxfSoftPointerId = 330,
  kDxfHardPointerId = 340,
  kDxfSoftOwnershipId = 350,
  kDxfHardOwnershipId = 360,
  kDxfXdAsciiString = 1000,
  kDxfRegAppName = 1001,
  kDxfXdControlString = 1002,
  kDxfXdLayerName = 1003,
  kDxfXdBinaryChunk = 1004,
  kDxfXdHandle = 1005,
  kDxfXdXCoord = 1010,
  kDxfXdWorldXCoord = 1011,
  kDxfXdWorldXDisp = 1012,
  kDxfXdWorldXDir = 1013,
  kDxfXdReal = 1040,
  kDxfXdDist = 1041,
  kDxfXdScale = 1042,
  kDxfXdInteger16 = 1070,
  kDxfXdInteger32 = 1071,
};
}  // namespace AcDb
