// MoRcBarBaseDefinition: the common definition of a set of bars whose length varies along the
// set. It has no shape of its own; it carries the set's position number (filed in
// "MORC_BAR_DICT"), diameter, texts and name, a length factor, and the ids of the set's
// members (MoRcBarYardDefinition, in "MORC_YARD_DICT") with the number of bars that use each.
// Its answers: the length of the whole set over the formworks of model space, the question
// whether an equal set may be reused, and a diameter change carried to every member.
#pragma once
#include <vector>

#include "concrete/bar/definition/MoRcBarDefinition.h"

// One member of a set as getYards lists it.
struct YardEntry {
  Adesk::Int32 count = 0;
  AcDbObjectId id;
};

class MoRcBarBaseDefinition : public MoRcBarDefinition {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarBaseDefinition);

  // The base's own record version, written after the number 23.
  static constexpr Adesk::Int16 kBaseClassVersion = 0;
  static constexpr int kMaintenanceVersion = 0;
  static constexpr int kProxyFlags = 0;
  // A factor is applied to the set's length when it is above 1 or this close to 1.
  static constexpr double kFactorTolerance = 0.001;

  // Registers the class below "MoRcBarDefinition" (DWG version 23, maintenance version 0,
  // proxy flags 0, DXF name "MORCBARBASEDEFINITION", application name = class name).
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // Default: no members, factor 1.0.
  MoRcBarBaseDefinition();
  // The two full forms keep only the position number, the diameter, the steel text (split at
  // its first comma) and the name; the shape arguments are ignored.
  MoRcBarBaseDefinition(const MoRcBarVertexArray* vertices, const AcGeMatrix3d& coordSystem,
                        const AcGePoint3d& referencePoint, const AcGeVector3d& firstDirection,
                        const AcGeVector3d& secondDirection, const BarEnd* firstEnd, const BarEnd* secondEnd,
                        double firstDirectionValue, double secondDirectionValue, double diameter,
                        const wchar_t* steelText, double totalLengthStep, double endLengthStep,
                        double segmentLengthStep, const wchar_t* itemKey, Adesk::Int32 shapeNumber,
                        AcDbObjectId linkedId, Adesk::Int32 shapeCode, Adesk::Boolean shapeFlag,
                        Adesk::Int32 segmentRounding, Adesk::Int32 surplusMode, const wchar_t* name,
                        double minBendFactorThin, double minBendFactorThick);
  MoRcBarBaseDefinition(const MoRcBarVertexArray* vertices, const AcGeMatrix3d& coordSystem,
                        const AcGePoint3d& referencePoint, const AcGeVector3d& firstDirection,
                        const AcGeVector3d& secondDirection, const BarEnd* firstEnd, const BarEnd* secondEnd,
                        double firstDirectionValue, double secondDirectionValue, double diameter,
                        const wchar_t* steelText, const wchar_t* itemKey, Adesk::Int32 shapeNumber,
                        AcDbObjectId linkedId, Adesk::Int32 shapeCode, const wchar_t* name,
                        const FQDataBar& settings);
  // From a definition: previous key "-1", the given key (null: the next free number of
  // "MORC_BAR_DICT"), the source's diameter, steel text parts and name.
  MoRcBarBaseDefinition(const MoRcBarDefinition& source, const wchar_t* itemKey);
  // The same under the next free number.
  explicit MoRcBarBaseDefinition(const MoRcBarDefinition& source);
  // From a definition id: the given key or the next free number, the factor (setFactor), the
  // diameter of the named definition. A base definition's id is kept as it is; any other
  // definition is copied as a new member, which is posted, and its id is kept. `definitionId`
  // receives the kept id; both lists hold it with `count`. Throws MoRcException 15007 when
  // the id does not open as a bar definition.
  MoRcBarBaseDefinition(const wchar_t* itemKey, AcDbObjectId& definitionId, Adesk::Int32 count, double factor,
                        AcGeMatrix3d* transform);

  // ---- overrides, in slot order ----
  ~MoRcBarBaseDefinition() override;
  // The plain record without vertices, then Int16 23, Int16 version, the factor, the member
  // ids (UInt32 count, soft pointers) and the counts (UInt32 count, UInt32 each). A version
  // above 0 answers 301.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // The plain groups with vertices, then 100 "MoRcBarBaseDefinition", 70 23, 70 version, 40
  // factor, 90 member count and a 330 per member, 70 count of counts and a 70 per count.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  // The plain erase; an erased base erases its members (an unerased one leaves them to their
  // own undo records).
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 public:
  // Identity in `out` when given; true when the diameters and the set lengths agree within
  // 1e-10 and the grades (first text parts, absent as empty) are equal.
  Adesk::Boolean getMatchTransform(const MoRcBarDefinition* other, AcGeMatrix3d* out) const override;
  // The set's length over every formwork of model space (see totalLength).
  double length(Adesk::Boolean rounded, Adesk::Boolean withEnds, Adesk::Boolean oneVariant,
                int variantIndex) const override;
  // Code 8: the set's length written "%f"; other codes as the plain definition.
  int getPropertyText(int code, wchar_t** text) override;
  // Tries the diameter on a copy of each member and applies it; a refused trial or an
  // unforced duplicate warning stops (earlier members stay changed). Then the base's own
  // diameter. Answers the last member's status, 20092 without members.
  Acad::ErrorStatus setDiameter(double diameter, Adesk::Boolean apply, std::wstring* keyOut, AcDbObjectId* idOut,
                                AcGeMatrix3d* transformOut) override;
  // A base has no shape: nothing to follow, refresh, validate or orient.
  void onBaseChanged(int unused) override;
  Acad::ErrorStatus refreshGeometry(Adesk::Boolean checkLength, Adesk::Boolean keepEnds) override;
  Acad::ErrorStatus validate(int* segmentOut, int* vertexOut) override;
  // Looks for an equal numbered, fixed-length set in "MORC_BAR_DICT" and asks the user
  // (BmWarningDlg of MoRcBar.dll): 1 reuses it (26, its key and id written, this set's
  // members offered to it), 2 registers this one (0), another answer cancels (123).
  Acad::ErrorStatus findEqualInDictionary(std::wstring* keyOut, AcDbObjectId* idOut,
                                          AcGeMatrix3d* transformOut) override;
  void normalizeOrientation(AcGeVector3d* shiftOut) override;

  // ---- own virtual operations, after the plain definition's last slot ----
  /* 107 */ virtual double factor() const;
  // A value above 0 is stored, anything else stores 1.0.
  /* 108 */ virtual void setFactor(double value);
  // (count, id) per member in list order while both lists hold the same, positive number of
  // entries; otherwise empty.
  /* 109 */ virtual std::vector<YardEntry> getYards() const;
  // Adds a posted member copy of the named definition with `count`; `definitionId` receives
  // the recorded id. 20092 for no bar definition, 3 for another diameter, 26 (nothing
  // recorded) for a base definition; else the posting's status.
  /* 110 */ virtual Acad::ErrorStatus addYardById(AcDbObjectId& definitionId, Adesk::Int32 count,
                                                  AcGeMatrix3d* transform);
  // Adds the member with `count` (to its count when listed) and links it to this base; 20092
  // for an object that is not a member.
  /* 111 */ virtual Acad::ErrorStatus addYard(MoRcBarDefinition* yard, Adesk::Int32 count);
  // The same by id; the open status when it does not open.
  /* 112 */ virtual Acad::ErrorStatus addYardId(AcDbObjectId yardId, Adesk::Int32 count);
  // Drops the member and its count; false without a member list.
  /* 113 */ virtual Adesk::Boolean removeYard(AcDbObjectId yardId);
  // The set's length over the given formworks: per member its length times its bars in each
  // formwork times the formwork's multiplier, summed; the factor applied when it is above 1
  // or within 0.001 of 1. The member list and counts are rebuilt from the drawing first.
  /* 114 */ virtual double totalLength(AcDbObjectIdArray formworks, Adesk::Boolean rounded, Adesk::Boolean withEnds);
  // `count` bars of the member went: a member whose count reaches exactly that is dropped and
  // erased, otherwise the count falls. 20092 when the member is not listed.
  /* 115 */ virtual Acad::ErrorStatus yardChanged(AcDbObjectId yardId, Adesk::Int32 count);
  // Code 8: totalLength over the formworks written "%f"; other codes as the plain definition.
  /* 116 */ virtual int getPropertyTextList(AcDbObjectIdArray formworks, int code, wchar_t** text);

  // ---- the member lists ----
  const AcDbObjectIdArray* yardIds() const { return yardIds_.get(); }
  const AcArray<Adesk::Int32>* yardCounts() const { return yardCounts_.get(); }
  Adesk::Int16 baseClassVersion() const { return baseClassVersion_; }
  // Adds every member that a placed bar of the formworks uses to the member list.
  void collectYards(const AcDbObjectIdArray& formworks);
  // Rebuilds the counts from the members' placed bars over all their owners (both lists
  // needed).
  void refreshCounts();

 protected:
  // Lists the member with `count` (added to its count when listed); creates both lists.
  void recordYard(AcDbObjectId yardId, Adesk::Int32 count);
  // The count of member `index`; 0 where the count list is shorter.
  Adesk::Int32 countAt(int index) const;
  // The end lengths as a record reader takes them from the ends' given lengths and the
  // diameter: a base keeps the plain ends (lengths not given), so its lengths follow its
  // diameter, and the record it writes reads back into the same values. Nothing with a
  // diameter of 0 (no reader takes such a record).
  void takeEndLengthsFromGiven();

  Adesk::Int16 baseClassVersion_ = kBaseClassVersion;
  double factor_ = 1.0;
  std::unique_ptr<AcDbObjectIdArray> yardIds_;
  std::unique_ptr<AcArray<Adesk::Int32>> yardCounts_;
};

// The bars of member `yardId` among the placed bars of the formwork (a bar row counts its
// bars); only bars on the listed layers when `layers` is not empty. 0 when the formwork does
// not open.
Adesk::Int32 CountYardBarsInFormwork(AcDbObjectId formworkId, const AcDbObjectIdArray& layers, AcDbObjectId yardId);
