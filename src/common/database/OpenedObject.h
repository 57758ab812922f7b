// OpenedObject: an object of the drawing opened for one piece of work (or taken over from the
// call that opened it) and closed when the guard goes out of scope, on every path. Opened with
// the class filter of T, so an object of another kind answers the host's not-that-kind-of-class
// status.
#pragma once
#include "db/AcDbObject.h"

template <class T>
class OpenedObject {
 public:
  OpenedObject() = default;
  OpenedObject(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) { open(id, mode, openErased); }
  ~OpenedObject() { close(); }
  OpenedObject(const OpenedObject&) = delete;
  OpenedObject& operator=(const OpenedObject&) = delete;

  // Opens the id as a T, closing what the guard held before; answers the open's status.
  Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
    close();
    status_ = acdbOpenObject(object_, id, mode, openErased);
    return status_;
  }
  // Takes over an object that another call opened; it is closed with this guard.
  void adopt(T* object) {
    close();
    object_ = object;
    status_ = Acad::eOk;
  }
  // Closes the object now (nothing when it is not open).
  void close() {
    if (object_ != nullptr) object_->close();
    object_ = nullptr;
  }

  explicit operator bool() const { return object_ != nullptr; }
  // The open's status (eOk when open, eNullObjectId before any open).
  Acad::ErrorStatus status() const { return status_; }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }

 private:
  T* object_ = nullptr;
  Acad::ErrorStatus status_ = Acad::eNullObjectId;
};
