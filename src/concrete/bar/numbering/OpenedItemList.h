// A list object of position numbers opened for one operation and closed when the operation
// ends, on every path. Opened with the class MoRcBarItemsDef, which the yard list satisfies.
#pragma once
#include "concrete/bar/numbering/MoRcBarItemsDef.h"
#include "db/AcDbObject.h"

class OpenedItemList {
 public:
  OpenedItemList(AcDbObjectId id, AcDb::OpenMode mode) : status_(acdbOpenObject(list_, id, mode)) {}
  ~OpenedItemList() {
    if (list_ != nullptr) list_->close();
  }
  OpenedItemList(const OpenedItemList&) = delete;
  OpenedItemList& operator=(const OpenedItemList&) = delete;

  explicit operator bool() const { return list_ != nullptr; }
  // The open's status (0 when open).
  int status() const { return status_; }
  MoRcBarItemsDef* operator->() const { return list_; }

 private:
  MoRcBarItemsDef* list_ = nullptr;
  Acad::ErrorStatus status_;
};
