// FQStringArray: a database object keeping an ordered list of strings in the drawing (the
// formwork names under "FQ_FORMWORK_NAMES"). Repeats are kept; the list is absent until the
// first string arrives. Registered by the companion MoRcFormwork.arx.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/base/MoRcObject.h"
#include "common/filing/RecordAccess.h"

class FQStringArray : public MoRcObject {
 public:
  ACRX_DECLARE_MEMBERS(FQStringArray);

  static constexpr int kDwgVersion = 1;
  static constexpr int kMaintenanceVersion = 0;
  static constexpr int kProxyFlags = 125;
  static constexpr const ACHAR* kDxfSubclass = L"FQStringArray";

  // Registers the class (parent "MoRcObject", DXF name "FQSTRINGARRAY", application name
  // "M_STRINGARRAY_NAME"); rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  FQStringArray();
  ~FQStringArray() override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  int queryFlag1(int unused) override;  // 1
  int queryFlag2(int unused) override;  // 1
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;

  // Number of strings; 0 without a list.
  virtual Adesk::Int32 count() const;
  // The string at the index; null without a list or out of range.
  virtual const ACHAR* at(Adesk::Int32 index) const;
  // Appends a copy; false for a null or empty string.
  virtual bool add(const ACHAR* text);
  // Removes the first string that find matches; false when none does.
  virtual bool remove(const ACHAR* text, bool exact);
  // False when the index, taken as unsigned, is not below the count.
  virtual bool removeAt(Adesk::Int32 index);
  // The first equal string (case-sensitive when exact, else without regard to case).
  virtual bool find(const ACHAR* text, Adesk::Int32& index, bool exact) const;
  // The string itself (not a copy).
  virtual bool getAt(Adesk::Int32 index, const ACHAR*& text) const;
  // Frees every string and the list.
  virtual void clear();

  bool hasList() const { return strings_ != nullptr; }

 private:
  // The record's field list (FQStringArrayFiling.cpp); Self is const for the writers.
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;

  std::unique_ptr<std::vector<std::wstring>> strings_;
};
