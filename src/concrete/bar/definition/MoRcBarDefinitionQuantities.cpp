// MoRcBarDefinition: how many bars of the definition the drawing holds, counted through the
// owner formwork cuts and their placed bars, or through the counts the formworks of model
// space store (both asked of the definition's users, BarDefinitionUsers.h); the value of the
// description-mask codes 5, 10 and 11.
//
// How many bars of a definition the drawing holds, by its owners or by the formworks' stored counts, times the
// formwork multiplier; the text form refuses a buffer too small for the whole number.
#include <cwchar>

#include "concrete/bar/definition/BarDefinitionUsers.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"

Acad::ErrorStatus MoRcBarDefinition::placedQuantity(int kind, double* quantity, const AcDbObjectIdArray* filter) {
  return secondFlag_ != 0 ? sumOverFormworks(kind, quantity, filter) : sumOverOwners(kind, quantity, filter);
}

Acad::ErrorStatus MoRcBarDefinition::placedQuantityText(int kind, wchar_t* text, const AcDbObjectIdArray* filter,
                                                        std::size_t capacity) {
  double quantity = 0.0;
  const Acad::ErrorStatus status = placedQuantity(kind, &quantity, filter);
  if (status != Acad::eOk) return status;
  wchar_t formatted[kQuantityTextCapacity];
  const int length = std::swprintf(formatted, kQuantityTextCapacity, L"%f", quantity);
  // A text that does not fit is refused whole rather than cut into a wrong number.
  if (text == nullptr || length < 0 || static_cast<std::size_t>(length) + 1 > capacity) return Acad::eInvalidInput;
  std::wmemcpy(text, formatted, static_cast<std::size_t>(length) + 1);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinition::sumOverOwners(int kind, double* quantity, const AcDbObjectIdArray* filter) {
  if (ownerIds_ == nullptr || ownerIds_->isEmpty()) return Acad::eInvalidInput;
  // A copy: counting opens other objects, which must not see the list change under the walk.
  const AcDbObjectIdArray owners = *ownerIds_;
  double sum = 0.0;
  for (int i = 0; i < owners.length(); ++i) {
    double ownerSum = 0.0;
    if (ownerQuantityById(kind, owners.at(i), &ownerSum, filter) == Acad::eOk) sum += ownerSum;
  }
  if (quantity != nullptr) *quantity = sum;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinition::sumOverFormworks(int kind, double* quantity, const AcDbObjectIdArray* filter) {
  return BarDefinitionUsersOf().sumOverFormworks(*this, kind, quantity, filter);
}

Acad::ErrorStatus MoRcBarDefinition::ownerQuantityById(int kind, AcDbObjectId owner, double* quantity,
                                                       const AcDbObjectIdArray* filter) {
  return BarDefinitionUsersOf().ownerQuantityById(*this, kind, owner, quantity, filter);
}

Acad::ErrorStatus MoRcBarDefinition::ownerQuantity(int kind, MoRcFormworkCut* owner, double* quantity,
                                                   const AcDbObjectIdArray* filter) {
  return BarDefinitionUsersOf().ownerQuantity(*this, kind, owner, quantity, filter);
}
