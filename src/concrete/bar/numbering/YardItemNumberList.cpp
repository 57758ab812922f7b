// YardItemNumberList: the handle on the variable-length family's list, which also makes sure
// the plain family's list exists in the working database.
#include "common/errors/MoFqException.h"
#include "concrete/bar/numbering/ItemNumberList.h"

namespace {
constexpr int kYardListNotMade = 15000;   // "ITEMSYARD" could not be made
constexpr int kYardEntryNotAdded = 15001;  // "MORC_YARD_DICT" could not be added
}  // namespace

YardItemNumberList::YardItemNumberList(AcDbDatabase* database) : ItemNumberList(Unbound{}, database) {
  const ItemNumberList plainList(nullptr);
  switch (bind(kYardFamily)) {
    case BindResult::kEntryNotAdded:
      throw MoRcException(kYardEntryNotAdded);
    case BindResult::kListNotMade:
      throw MoRcException(kYardListNotMade);
    case BindResult::kBound:
      break;
  }
}

YardItemNumberList::~YardItemNumberList() = default;
