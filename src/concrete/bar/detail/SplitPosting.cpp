// Posting the pieces of a split and freeing those that were not posted.
#include "concrete/bar/detail/SplitPosting.h"

#include <string>

namespace bar_detail {

// PostPiece asks this twice: once before it keeps a piece, and again after freeing one to choose
// the status it reports.
bool CountsAsPosted(Acad::ErrorStatus status) {
  return status == Acad::eOk || status == status::kEqualShapeOtherText || status == status::kTooLong ||
         status == status::kSegmentShort || status == status::kRingWarning;
}

void DiscardPiece(MoRcBarDefinition* piece) {
  if (piece == nullptr) return;
  // A null id means no database owns the piece, so it can be deleted directly. Once it has an id,
  // the database owns the memory, and the piece must be erased and closed instead.
  if (piece->objectId().isNull()) {
    delete piece;
    return;
  }
  piece->erase();
  piece->close();
}

Acad::ErrorStatus PostPiece(MoRcBarDefinition* piece, bool yardPosting, AcGeMatrix3d* transformOut,
                            AcDbObjectId* idOut) {
  std::wstring key;
  AcDbObjectId found;
  AcGeMatrix3d transform;
  // In a yard posting, found and transform are not passed, so they keep their null id and identity
  // defaults.
  const Acad::ErrorStatus status =
      yardPosting ? piece->postToDictionary(&key, nullptr, nullptr, nullptr, /*checkTaken=*/Adesk::kTrue)
                  : piece->postToDictionary(nullptr, &found, &transform, nullptr, /*checkTaken=*/Adesk::kTrue);
  // The status alone is not enough: a piece without an id is not in the database, so it falls
  // through and is freed.
  if (CountsAsPosted(status) && !piece->objectId().isNull()) {
    if (idOut != nullptr) *idOut = piece->objectId();
    piece->close();
    return status;
  }
  if (status == status::kEqualDefinitionFound) {
    if (idOut != nullptr) *idOut = found;
    if (transformOut != nullptr) *transformOut = transform;
  }
  DiscardPiece(piece);
  // A freed piece must not be reported with a status that counts as posted, so such a status
  // becomes eNotInDatabase here.
  return CountsAsPosted(status) ? Acad::eNotInDatabase : status;
}

}  // namespace bar_detail
