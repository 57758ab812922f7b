// MoFqObject: root of every custom database object of the product line that is not an
// entity. No data of its own; it adds the link protocol and files the DWG class header 23/0
// after the platform object. It also offers the id-list filing as members.
#pragma once
#include "common/filing/IdArrayFiling.h"
#include "db/AcDbObject.h"

class MoFqObject : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(MoFqObject);
  // Registers the abstract class (parent "AcDbObject"); called by its companion application.
  static void rxInit();
  static void rxUninit();

  static constexpr Adesk::UInt32 kClassVersion = 0;

  MoFqObject();
  ~MoFqObject() override;

  // In: write access; the platform part; two UInt32 (not checked).
  // Out: read access; the platform part; UInt32 23, UInt32 0.
  // A non-zero status of the platform part is answered at once.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override = 0;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override = 0;
  // DXF: the platform part only.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override = 0;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override = 0;

  // Link protocol, in slot order, as MoFqEntity's (no property texts).
  virtual int queryFlag1(int unused) = 0;
  virtual int queryFlag2(int unused) = 0;
  virtual Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) = 0;
  virtual Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) = 0;
  virtual int queryFlag3(int unused);

  // The id-list filing of IdArrayFiling.h; the object itself is not used.
  Acad::ErrorStatus dwgOutIdArray(const AcDbObjectIdArray* ids, AcDbDwgFiler* filer,
                                  IdArrayKind kind) const;
  Acad::ErrorStatus dxfOutIdArray(const AcDbObjectIdArray* ids, AcDbDxfFiler* filer,
                                  IdArrayKind kind) const;
  Acad::ErrorStatus dwgInIdArray(AcDbObjectIdArray*& ids, AcDbDwgFiler* filer, IdArrayKind kind) const;
  Acad::ErrorStatus dxfInIdArray(AcDbObjectIdArray*& ids, AcDbDxfFiler* filer, IdArrayKind kind) const;
};
