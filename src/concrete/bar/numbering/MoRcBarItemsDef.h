// MoRcBarItemsDef: the drawing's sorted list of used position numbers of the plain bar
// definitions, kept under "ITEMS" in "MORC_BAR_DICT". MoRcBarYardItemsDef is the same list
// for the variable-length definitions, under "ITEMSYARD" in "MORC_YARD_DICT".
#pragma once
#include "base/AcArray.h"
#include "common/base/MoRcObject.h"
#include "common/filing/RecordAccess.h"

class MoRcBarItemsDef : public MoRcObject {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarItemsDef);
  // Registers the class (parent "MoRcObject", maintenance version 1, proxy flags 0, DXF name
  // "MORCBARITEMSDEF"); called by the companion application that owns it.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* pseudoConstructor() { return new MoRcBarItemsDef(); }

  // The subclass marker of the DXF record of both list classes.
  static constexpr const ACHAR* kDxfSubclass = L"MoRcBarItemsDef";

  MoRcBarItemsDef();
  ~MoRcBarItemsDef() override;

  // The numbers in list order (ascending when written through ItemNumberList).
  const AcArray<Adesk::Int32>& numbers() const;
  // The list for changing; asserts write access.
  AcArray<Adesk::Int32>& numbersForWrite();

  // DWG: the MoRcObject part, Int32 byte count b = 4 x entries, then the entries as one
  // block of b bytes (little-endian), absent when b = 0.
  // DXF: the MoRcObject part, 100 "MoRcBarItemsDef", 90 count, one 91 per entry.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Link protocol: the flags answer 1, the notifications do nothing.
  int queryFlag1(int unused) override;
  int queryFlag2(int unused) override;
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;
  int queryFlag3(int unused) override;

 private:
  // The record's field list (MoRcBarItemsDefFiling.cpp); Self is const for the writers.
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;

  AcArray<Adesk::Int32> numbers_{0, 8};
};

// The yard family's list: no data or behaviour of its own; files the records of its base,
// subclass marker included.
class MoRcBarYardItemsDef : public MoRcBarItemsDef {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarYardItemsDef);
  // Registers the class (parent "MoRcBarItemsDef", maintenance version 1, proxy flags 0, DXF
  // name "MORCBARYARDITEMSDEF"); after MoRcBarItemsDef::rxInit.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* pseudoConstructor() { return new MoRcBarYardItemsDef(); }

  MoRcBarYardItemsDef();
  ~MoRcBarYardItemsDef() override;
};
