// DescString: one text row of a description (or of a bar-row dimension): a mask text such as
// "&N&P&S&D1 á &A1 mm", expanded anew at every layout, with its kind, its offset from the place
// the layout gives it and its angle. A plain class filed inside its owner's records.
#pragma once
#include <optional>
#include <string>

#include "base/AcArray.h"
#include "common/filing/RecordAccess.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "ge/AcGeVector3d.h"

struct MaskItem;

class DescString {
 public:
  // The DXF subclass marker of the row record.
  static constexpr const wchar_t* kDxfSubclass = L"DescString";
  // The version the row record is written in (from 2 the DWG record holds the angle).
  static constexpr Adesk::Int32 kVersion = 2;

  // No text, kind 0, a zero offset, angle 0.
  DescString() = default;
  DescString(const DescString&) = default;
  DescString& operator=(const DescString&) = default;
  // A copy of `text` (none for null) with `kind`.
  DescString(const wchar_t* text, Adesk::Int32 kind);
  virtual ~DescString() = default;

  // Text (when the other has one), kind, offset and angle of `other`.
  void copyFrom(const DescString& other);

  // The text, null when the row has none.
  const wchar_t* text() const { return text_ ? text_->c_str() : nullptr; }
  // Stores a copy of `text`; null leaves the row without text.
  void setText(const wchar_t* text);
  void setTextAndKind(const wchar_t* text, Adesk::Int32 kind);
  Adesk::Int32 kind() const { return kind_; }
  void setKind(Adesk::Int32 kind) { kind_ = kind; }
  // The text, and the kind in `kind`.
  const wchar_t* textAndKind(Adesk::Int32& kind) const;

  // The text becomes the mask rebuilt with the overridden items put in place of their codes
  // (ApplyMaskItems, MaskItem.h); a row without text stays without.
  void applyMaskItems(const AcArray<MaskItem>& items);

  // The displacement of the row from its laid-out place (the zero vector when not moved).
  const AcGeVector3d& offset() const { return offset_; }
  // eInvalidInput, nothing stored, for a vector that is not finite.
  Acad::ErrorStatus setOffset(const AcGeVector3d& offset);
  // Radians about Z; descriptions leave it 0, the bar-row dimension turns its texts with it.
  double angle() const { return angle_; }
  // eInvalidInput, nothing stored, for an angle that is not finite.
  Acad::ErrorStatus setAngle(double angle);

  // The row record. The DWG reader answers the filer's status. The DXF reader needs the marker
  // "DescString" (else eBadDxfSequence, nothing read), then reads its groups in order: a group
  // of another code is refused with the expected code printed (eBadDxfSequence); when the filer
  // has failed it answers eOk and leaves the answer to the filer's status.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);

 private:
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;
  // A reader starts without a text: a record of none leaves none.
  void emptyText();

  std::optional<std::wstring> text_;
  Adesk::Int32 kind_ = 0;
  AcGeVector3d offset_;
  double angle_ = 0.0;
};
