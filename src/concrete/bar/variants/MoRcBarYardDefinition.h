// MoRcBarYardDefinition: one length of a bar set whose length varies along the set. It is a
// bar definition filed in "MORC_YARD_DICT" and numbered in "ITEMSYARD", linked to the base
// definition of its set (MoRcBarBaseDefinition), which counts the bars that use each member.
// A member keeps its base informed: a modified placed bar adds one, an erased placed bar or a
// reshape subtracts one, its own erase leaves the set; its length text (mask code 8), its list
// entry and its diameter changes go through the base.
#pragma once
#include "concrete/bar/definition/MoRcBarDefinition.h"

class MoRcBarYardDefinition : public MoRcBarDefinition {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarYardDefinition);

  // The member's own record version, written after the number 23.
  static constexpr Adesk::Int16 kYardClassVersion = 0;
  static constexpr int kMaintenanceVersion = 0;
  static constexpr int kProxyFlags = 0;

  // Registers the class below "MoRcBarDefinition" (DWG version 23, maintenance version 0,
  // proxy flags 0, DXF name "MORCBARYARDDEFINITION", application name = class name).
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // The plain definition's forms (full, settings, copy, new item, variant); each leaves the
  // member without a base link.
  using MoRcBarDefinition::MoRcBarDefinition;
  MoRcBarYardDefinition() = default;

  // ---- overrides, in slot order ----
  ~MoRcBarYardDefinition() override;
  // The plain record with its vertex list, then Int16 23, Int16 version and the base link as
  // a soft pointer. A version above 0 answers 301 before the link is read.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // The plain groups, then 100 "MoRcBarYardDefinition", 70 23, 70 version, 330 base link. A
  // group of another code is consumed and skipped; the filer's errors there are ignored.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // Placed bars: the owner list follows the bar's formwork cut; an erased bar (outside UNDO,
  // U, REDO and EXPLODE) takes one from the base's count. Bar summaries: the summary list.
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;

 protected:
  // The plain erase, then on erase and on unerase alike the member leaves its base's set.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 public:
  // The list entry of the base definition ("Slant Bar"); nothing when the base does not open.
  void list() const override;
  // Outside UNDO, U, REDO and EXPLODE a modified placed bar adds one to the base's count.
  void placedBarModified(AcDbObject* placedBar) override;
  // Code 8 (length): the length of the whole set from the base; otherwise the plain texts.
  int getPropertyText(int code, wchar_t** text) override;
  // With renumbering the new number is the next yard number (first gap, else last + 1, else
  // 1); the plain split runs, then the base takes one from this member's count.
  Adesk::Int32 splitAtPoint(AcGePoint3d point, Adesk::Int32 numberOne, Adesk::Int32 numberTwo,
                            AcGeMatrix3d* transformOne, AcGeMatrix3d* transformTwo, AcDbObjectId* idOne,
                            AcDbObjectId* idTwo, Adesk::Boolean yardPieces, Adesk::Int32 startVertex) override;
  // Through the base definition, which sets the diameter on every member of the set and on
  // itself; the base's open status on failure. This member is closed meanwhile and opened
  // for write again.
  Acad::ErrorStatus setDiameter(double diameter, Adesk::Boolean apply, std::wstring* keyOut, AcDbObjectId* idOut,
                                AcGeMatrix3d* transformOut) override;
  // A member is never redirected to an equal definition: always 0.
  Acad::ErrorStatus findEqualInDictionary(std::wstring* keyOut, AcDbObjectId* idOut,
                                          AcGeMatrix3d* transformOut) override;

  // ---- own virtual operations, after the plain definition's last slot ----
  /* 107 */ virtual void setBaseDefinitionId(AcDbObjectId baseId);
  /* 108 */ virtual AcDbObjectId baseDefinitionId() const;
  // The plain split at two points (with a zero closing offset of its own); unless its flags
  // are 0, bit 2 without bit 1 or bit 8 without bit 4, or the split was refused (-1), the base
  // takes one from this member's count. Answers the split's flags.
  /* 109 */ virtual Adesk::Int32 splitAtTwoPointsWithBase(AcGePoint3d firstPoint, AcGePoint3d secondPoint,
                                                          Adesk::Int32 numberOne, Adesk::Int32 numberTwo,
                                                          AcGeMatrix3d* transformOne, AcGeMatrix3d* transformTwo,
                                                          AcDbObjectId* idOne, AcDbObjectId* idTwo,
                                                          Adesk::Boolean unused, Adesk::Boolean closedPieces,
                                                          Adesk::Int32 firstStartVertex,
                                                          Adesk::Int32 secondStartVertex, AcGeVector3d* offset);

  // The base definition's item key as a number; this member's own when the base does not open.
  Adesk::Int32 baseItemNumber() const;
  Adesk::Int16 yardClassVersion() const { return yardClassVersion_; }

 protected:
  // Tells the base (opened for write for the call only) that `count` bars of this member
  // went; nothing when the base does not open.
  void tellBaseYardChanged(Adesk::Int32 count) const;
  // tellBaseYardChanged, then, when the base dropped this member because its count ran out
  // but could not erase it (the running operation holds it open), the member erases itself.
  void reportBarsGone(Adesk::Int32 count);

  AcDbObjectId baseId_;
  Adesk::Int16 yardClassVersion_ = kYardClassVersion;
};
