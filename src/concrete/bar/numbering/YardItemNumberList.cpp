// YardItemNumberList: the handle on the variable-length family's list, which also makes sure
// the plain family's list exists in the working database.
#include "common/errors/MoFqException.h"
#include "common/status/MessageNumbers.h"
#include "concrete/bar/numbering/ItemNumberList.h"

YardItemNumberList::YardItemNumberList(AcDbDatabase* database) : ItemNumberList(Unbound{}, database) {
  const ItemNumberList plainList(nullptr);
  switch (bind(kYardFamily)) {
    case BindResult::kEntryNotAdded:
      throw MoRcException(message::kNumberEntryNotMade);  // "MORC_YARD_DICT" could not be added
    case BindResult::kListNotMade:
      throw MoRcException(message::kNumberListNotMade);  // "ITEMSYARD" could not be made
    case BindResult::kBound:
      break;
  }
}

YardItemNumberList::~YardItemNumberList() = default;
