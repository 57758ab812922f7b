// MoRcBarDefinition: the shape of one bar position (diameter, vertices with their bends, two
// bar ends, position number, steel text, name, rounding steps and the variants of a bar of
// variable length), a database object kept in the drawing's dictionary by its position number.
// The virtual operations are declared in their slot order: the specialised definitions append
// theirs after the last one, and companion applications call them by slot.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "base/AcArray.h"
#include "common/base/MoRcObject.h"
#include "common/status/Status.h"
#include "concrete/bar/BarEnd.h"
#include "concrete/bar/BarVariant.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcGiWorldDraw;
class AcGiViewportDraw;
class AcGeCircArc3d;
class AcGeLineSeg3d;
class AcGePlane;
class DrawTarget;
class FQDataBar;
class MoRcFormworkCut;
struct ShapeAnalysisItem;

// What the answers of a reshape by vertices mean: 0 changed in place, status::kNothingToChange
// the shape did not change, status::kEqualDefinitionFound it went to an equal definition
// already in the drawing, status::kNewDefinitionMade it went to a new one.
namespace bar_status {
// The shape now lives in another definition, whose id the reshape handed back.
constexpr bool ReshapeMovedTheShape(Acad::ErrorStatus status) {
  return status == status::kEqualDefinitionFound || status == status::kNewDefinitionMade;
}
// The reshape took the points (0, 25, 26 or 110): the bars follow; any other answer refused them.
constexpr bool ReshapeTaken(Acad::ErrorStatus status) {
  return status == Acad::eOk || status == status::kNothingToChange || ReshapeMovedTheShape(status);
}
}  // namespace bar_status

// Bits of warningMask: each set bit lets one shape warning be raised.
constexpr Adesk::Int32 kWarnTooLong = 1;        // 20093
constexpr Adesk::Int32 kWarnSegmentShort = 2;   // 20094 and 20110
constexpr Adesk::Int32 kWarnRing = 4;           // 20095
constexpr Adesk::Int32 kAllWarnings = 7;

class MoRcBarDefinition : public MoRcObject {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarDefinition);

  static constexpr Adesk::Int16 kClassVersion = 6;
  static constexpr int kMaintenanceVersion = 6;
  static constexpr int kProxyFlags = 0;  // a database object
  static constexpr std::size_t kVariantLabelCapacity = 20;

  // Registers the class (parent "MoRcObject", DWG version 23, maintenance version 6, proxy
  // flags 0, DXF name "MORCBARDEFINITION", application name "MoRcBarDefinition") by the shared
  // registration rule; called by the companion application when it loads.
  static void rxInit();
  // Deletes the class from the class dictionary; called when the companion unloads.
  static void rxUninit();
  // The create callback: a default-constructed definition, null when allocation fails.
  static AcRxObject* createObject();

  // 1. Full constructor. Null vertices: an empty list; null ends: plain ends; null texts: none.
  MoRcBarDefinition(const MoRcBarVertexArray* vertices, const AcGeMatrix3d& coordSystem,
                    const AcGePoint3d& referencePoint, const AcGeVector3d& firstDirection,
                    const AcGeVector3d& secondDirection, const BarEnd* firstEnd, const BarEnd* secondEnd,
                    double firstDirectionValue, double secondDirectionValue, double diameter,
                    const wchar_t* steelText, double totalLengthStep, double endLengthStep,
                    double segmentLengthStep, const wchar_t* itemKey, Adesk::Int32 shapeNumber,
                    AcDbObjectId linkedId, Adesk::Int32 shapeCode, Adesk::Boolean shapeFlag,
                    Adesk::Int32 segmentRounding, Adesk::Int32 surplusMode, const wchar_t* name,
                    double minBendFactorThin, double minBendFactorThick);
  // 2. Settings constructor: steps, shape flag, rounding, surplus mode and the smallest bend
  // factors come from the bar settings record.
  MoRcBarDefinition(const MoRcBarVertexArray* vertices, const AcGeMatrix3d& coordSystem,
                    const AcGePoint3d& referencePoint, const AcGeVector3d& firstDirection,
                    const AcGeVector3d& secondDirection, const BarEnd* firstEnd, const BarEnd* secondEnd,
                    double firstDirectionValue, double secondDirectionValue, double diameter,
                    const wchar_t* steelText, const wchar_t* itemKey, Adesk::Int32 shapeNumber,
                    AcDbObjectId linkedId, Adesk::Int32 shapeCode, const wchar_t* name,
                    const FQDataBar& settings);
  // 3. Copy with overrides. Null itemKey: the next free position number. A point or length
  // list whose length differs from the vertex count throws MoRcException 15003.
  MoRcBarDefinition(const MoRcBarDefinition& source, const wchar_t* itemKey,
                    const AcGePoint3dArray* points = nullptr, const AcGeDoubleArray* lengthValues = nullptr,
                    const double* firstDirectionValue = nullptr, const double* secondDirectionValue = nullptr);
  // 4. Copy with a new item key and a copy of the given vertex list.
  MoRcBarDefinition(const MoRcBarDefinition& source, const wchar_t* itemKey, const MoRcBarVertexArray& vertices);
  // 5. Default constructor (the create callback's).
  MoRcBarDefinition();
  // 6. A plain definition of fixed length from variant `variantIndex` of a variable source.
  // Throws MoRcException 15005 (source not variable) or 15006 (no such variant).
  MoRcBarDefinition(const MoRcBarDefinition& source, Adesk::Int32 variantIndex);

  MoRcBarDefinition(const MoRcBarDefinition&) = delete;
  MoRcBarDefinition& operator=(const MoRcBarDefinition&) = delete;

  // ---- overrides of the host's and the base classes' operations, in slot order ----
  ~MoRcBarDefinition() override;
  // isA is declared by ACRX_DECLARE_MEMBERS.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  int queryFlag1(int unused) override;
  int queryFlag2(int unused) override;
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override;
  Acad::ErrorStatus erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) override;

 protected:
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 public:
  // ---- own virtual operations, in slot order (1 .. 106) ----
  /* 1 */ virtual Acad::ErrorStatus worldDrawAt(AcGiWorldDraw* draw, const AcGePoint3d& origin,
                                                const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                                const AcGeVector3d& zAxis, int* markerCounter, int variant,
                                                double scale);
  /* 2 */ virtual Acad::ErrorStatus viewportDrawAt(AcGiViewportDraw* draw, const AcGePoint3d& origin,
                                                   const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                                   const AcGeVector3d& zAxis, int* markerCounter, int variant,
                                                   double scale);
  /* 3 */ virtual Adesk::Boolean getMatchTransform(const MoRcBarDefinition* other, AcGeMatrix3d* out) const;
  /* 4 */ virtual Adesk::Boolean isSameShape(const MoRcBarDefinition* other, Adesk::Boolean compareEnds) const;
  /* 5 */ virtual Acad::ErrorStatus postToDictionary(std::wstring* keyOut, AcDbObjectId* idOut,
                                                     AcGeMatrix3d* transformOut, AcGeVector3d* shiftOut,
                                                     Adesk::Boolean checkTaken);
  /* 6 */ virtual int eraseIfUnused(Adesk::Boolean force);
  // `isolines` rounded up to a multiple of 4; 0 for none or fewer; at most kMaxTubeSides,
  // whatever a record holds.
  /* 7 */ virtual int tubeSideCount() const;
  /* 8 */ virtual void list() const;
  /* 9 */ virtual void getShapeCopy(MoRcBarVertexArray& verticesOut, AcGeVector3d* firstDirectionOut,
                                    AcGeVector3d* secondDirectionOut, double* firstValueOut,
                                    double* secondValueOut, int* shapeCodeOut);
  /* 10 */ virtual void getShape(MoRcBarVertexArray** verticesOut, AcGeVector3d* firstDirectionOut,
                                 AcGeVector3d* secondDirectionOut, double* firstValueOut, double* secondValueOut,
                                 int* shapeCodeOut);
  /* 11 */ virtual void getGeometryCopy(MoRcBarVertexArray& verticesOut, AcGeVector3d* firstDirectionOut,
                                        AcGeVector3d* secondDirectionOut, double* firstValueOut,
                                        double* secondValueOut, int* shapeCodeOut);
  /* 12 */ virtual void getGeometry(MoRcBarVertexArray** verticesOut, AcGeVector3d* firstDirectionOut,
                                    AcGeVector3d* secondDirectionOut, double* firstValueOut,
                                    double* secondValueOut, int* shapeCodeOut);
  /* 13 */ virtual Acad::ErrorStatus reshapeByVertices(const AcGePoint3dArray& points, AcDbObjectId editedEntity,
                                                       int mode, AcDbObjectId* idOut, AcGeMatrix3d* transformOut);
  /* 14 */ virtual Acad::ErrorStatus reshapeByTransform(const MoRcBarVertexArray& newVertices,
                                                        AcDbObjectId editedEntity, int mode, AcDbObjectId* idOut,
                                                        AcGeMatrix3d* transformOut);
  /* 15 */ virtual void placedBarModified(AcDbObject* placedBar);
  /* 16 */ virtual void addOwner(AcDbObjectId formworkCut);
  /* 17 */ virtual void removeOwner(AcDbObjectId formworkCut);
  /* 18 */ virtual Acad::ErrorStatus getOwners(AcDbObjectIdArray& out) const;
  /* 19 */ virtual Acad::ErrorStatus ownerAt(int index, AcDbObjectId* out);
  /* 20 */ virtual Acad::ErrorStatus setVertexDouble(int vertex, double value, std::wstring* keyOut,
                                                     AcDbObjectId* idOut, AcGeMatrix3d* transformOut);
  /* 21 */ virtual Acad::ErrorStatus setVertexFlags(const MoRcBarVertexArray& vertices);
  /* 22 */ virtual void setName(const wchar_t* text);
  /* 23 */ virtual Adesk::Int32 shapeCode() const;
  /* 24 */ virtual double vertexDouble(int vertex) const;
  /* 25 */ virtual double arcLength(AcGeCircArc3d arc) const;
  /* 26 */ virtual double segmentLength(int segment, Adesk::Boolean stored, int variant) const;
  /* 27 */ virtual int segmentCount() const;
  /* 28 */ virtual double length(Adesk::Boolean rounded, Adesk::Boolean withEnds, Adesk::Boolean oneVariant,
                                 int variantIndex) const;
  /* 29 */ virtual int countFlaggedVertices() const;
  /* 30 */ virtual Adesk::Boolean segmentMovesInVariants(Adesk::Int32 segment) const;
  /* 31 */ virtual const wchar_t* nameFirstPart();
  /* 32 */ virtual const wchar_t* nameSecondPart();
  /* 33 */ virtual Acad::ErrorStatus fitToSegments(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                                   const AcGeVector3d& yAxis, const AcGeVector3d& zAxis,
                                                   double scale, const AcArray<AcGeLineSeg3d*>& boundaries);
  /* 34 */ virtual Acad::ErrorStatus fitToPolylines(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                                    const AcGeVector3d& yAxis, const AcGeVector3d& zAxis,
                                                    double scale, const AcDbObjectIdArray& boundaries);
  /* 35 */ virtual const wchar_t* setThirdText(const wchar_t* text);
  /* 36 */ virtual const wchar_t* setFourthText(const wchar_t* text);
  /* 37 */ virtual int meetsPlaneBand(const AcGePlane& first, const AcGePlane& second,
                                      const AcGeVector3d& direction) const;
  /* 38 */ virtual void getDirections(AcGeVector3d* first, AcGeVector3d* second, double* firstValue,
                                      double* secondValue) const;
  /* 39 */ virtual Acad::ErrorStatus makeVariable(Adesk::Int32 variantCount, Adesk::Int32 labelStyle,
                                                  const wchar_t* newItemKey, AcDbObjectId* idOut,
                                                  Adesk::Boolean keepCopyVariable);
  /* 40 */ virtual Adesk::Boolean isVariable() const;
  /* 41 */ virtual void markVariable();
  /* 42 */ virtual void setVariable();
  /* 43 */ virtual void clearVariable();
  /* 44 */ virtual int getPropertyText(int code, wchar_t** text);
  /* 45 */ virtual Acad::ErrorStatus setItem(const wchar_t* key);
  /* 46 */ virtual Adesk::Boolean getPoints(AcGePoint3dArray& out, int variantIndex,
                                            Adesk::Boolean secondPoints) const;
  /* 47 */ virtual Acad::ErrorStatus renameItem(const wchar_t* key, Adesk::Boolean fromUnnumbered);
  /* 48 */ virtual Adesk::Int32 setWarningMask(Adesk::Int32 mask);
  /* 49 */ virtual Acad::ErrorStatus getSegmentPoints(int segment, AcGePoint3dArray& out) const;
  /* 50 */ virtual Acad::ErrorStatus addSummary(AcDbObjectId summary);
  /* 51 */ virtual Acad::ErrorStatus removeSummary(AcDbObjectId summary);
  /* 52 */ virtual AcDbObjectIdArray* summaries() const;
  /* 53 */ virtual Acad::ErrorStatus changeItemNumber(const wchar_t* oldKey, const wchar_t* newKey);
  /* 54 */ virtual void getValueTriple(double* total, double* end, double* segment) const;
  /* 55 */ virtual void getVertexBends(AcGeDoubleArray& out) const;
  /* 56 */ virtual void makeVariantsFromEntities(AcDbVoidPtrArray boundaries, AcArray<Adesk::Int32> sides,
                                                 const AcGeMatrix3d& placement, Adesk::Int32& variantIndex,
                                                 const AcGeMatrix3d* arcMatrix = nullptr);
  /* 57 */ virtual void makeVariantsFromPlanes(AcDbVoidPtrArray guides, AcArray<Adesk::Int32> second,
                                               const AcGeMatrix3d& placement, Adesk::Int32& variantIndex);
  /* 58 */ virtual Acad::ErrorStatus mergeVariants(AcArray<Adesk::Int32>& indices, AcArray<Adesk::Int32>& original,
                                                   std::wstring* keyOut, AcDbObjectId* idOut, AcGeMatrix3d* matrixOut,
                                                   AcGeVector3dArray* offsets = nullptr);
  /* 59 */ virtual void getPlacementTransform(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                              const AcGeVector3d& yAxis, const AcGeVector3d& zAxis, double scale,
                                              AcGeMatrix3d& out) const;
  /* 60 */ virtual Adesk::Int32 getVariableParams(Adesk::Int32* count, Adesk::Int32* style) const;
  /* 61 */ virtual Adesk::UInt32 variantValue(Adesk::Int32 n) const;
  /* 62 */ virtual Adesk::Int32 splitAtTwoPoints(AcGePoint3d firstPoint, AcGePoint3d secondPoint,
                                                  Adesk::Int32 numberOne, Adesk::Int32 numberTwo,
                                                  AcGeMatrix3d* transformOne, AcGeMatrix3d* transformTwo,
                                                  AcDbObjectId* idOne, AcDbObjectId* idTwo, Adesk::Boolean unused,
                                                  Adesk::Boolean closedPieces, Adesk::Int32 firstStartVertex,
                                                  Adesk::Int32 secondStartVertex, AcGeVector3d* offset,
                                                  AcGeVector3d* closingOffset);
  /* 63 */ virtual Adesk::Int32 splitAtPoint(AcGePoint3d point, Adesk::Int32 numberOne, Adesk::Int32 numberTwo,
                                              AcGeMatrix3d* transformOne, AcGeMatrix3d* transformTwo,
                                              AcDbObjectId* idOne, AcDbObjectId* idTwo, Adesk::Boolean yardPieces,
                                              Adesk::Int32 startVertex);
  /* 64 */ virtual Adesk::Int32 destroyTemporary(MoRcBarDefinition* definition);
  /* 65 */ virtual Acad::ErrorStatus setVertexBends(AcGeDoubleArray bends, Adesk::Boolean apply,
                                                    std::wstring* keyOut, AcDbObjectId* idOut,
                                                    AcGeMatrix3d* transformOut);
  /* 66 */ virtual Acad::ErrorStatus setShapeCode(int code, Adesk::Boolean apply, std::wstring* keyOut,
                                                  AcDbObjectId* idOut, AcGeMatrix3d* transformOut);
  /* 67 */ virtual Acad::ErrorStatus setEnds(const BarEnd ends[2], Adesk::Boolean apply, std::wstring* keyOut,
                                             AcDbObjectId* idOut, AcGeMatrix3d* transformOut);
  /* 68 */ virtual Acad::ErrorStatus setDirections(AcGeVector3d* first, AcGeVector3d* second, double* firstValue,
                                                   double* secondValue, Adesk::Boolean apply, std::wstring* keyOut,
                                                   AcDbObjectId* idOut, AcGeMatrix3d* transformOut);
  /* 69 */ virtual Acad::ErrorStatus setFirstText(const wchar_t* text, Adesk::Boolean apply, std::wstring* keyOut,
                                                  AcDbObjectId* idOut, AcGeMatrix3d* transformOut);
  /* 70 */ virtual Acad::ErrorStatus setSecondText(const wchar_t* text, Adesk::Boolean apply, std::wstring* keyOut,
                                                   AcDbObjectId* idOut, AcGeMatrix3d* transformOut);
  /* 71 */ virtual Acad::ErrorStatus setDiameter(double diameter, Adesk::Boolean apply, std::wstring* keyOut,
                                                 AcDbObjectId* idOut, AcGeMatrix3d* transformOut);
  /* 72 */ virtual Acad::ErrorStatus setShapeFlag(Adesk::UInt8 flag, Adesk::Boolean apply, std::wstring* keyOut,
                                                  AcDbObjectId* idOut, AcGeMatrix3d* transformOut);
  /* 73 */ virtual Acad::ErrorStatus setValueTriple(double* total, double* end, double* segment,
                                                    Adesk::Boolean apply, std::wstring* keyOut, AcDbObjectId* idOut,
                                                    AcGeMatrix3d* transformOut);
  /* 74 */ virtual Acad::ErrorStatus setShortPair(int segmentRounding, int surplusMode, std::wstring* keyOut,
                                                  AcDbObjectId* idOut, AcGeMatrix3d* transformOut);
  /* 75 */ virtual Adesk::Int32 getShortPair(Adesk::Int32* segmentRounding, Adesk::Int32* surplusMode) const;
  /* 76 */ virtual void setVariants(const BarVariantList* variants);
  /* 77 */ virtual void variantLabel(Adesk::Int32 n, wchar_t* text,
                                     std::size_t capacity = kVariantLabelCapacity) const;
  /* 78 */ virtual int setFlagByte(int value);
  /* 79 */ virtual void changeFlagByte(int visibility);
  /* 80 */ virtual Adesk::Boolean isFlagByteClear() const;
  /* 81 */ virtual Acad::ErrorStatus isSegmentConstant(int segment) const;
  /* 82 */ virtual void onBaseChanged(int unused);
  /* 83 */ virtual Acad::ErrorStatus getVariantSegmentTable(AcArray<Adesk::Int32>& out) const;
  /* 84 */ virtual int analyseShape(const AcGeVector3d& direction, Adesk::Boolean clearFirst,
                                    Adesk::Boolean clearLast, AcArray<ShapeAnalysisItem*>& items) const;
  /* 85 */ virtual Acad::ErrorStatus applyCoordSystem(AcGeVector3d* offset);
  /* 86 */ virtual AcGePoint3d& closestPoint(AcGePoint3d& out, Adesk::Int32 startVertex, const AcGePoint3d& query,
                                             Adesk::Int32* segmentOut) const;
  /* 87 */ virtual Adesk::UInt8 secondFlag() const;
  /* 88 */ virtual void setSecondFlag(int value);
  /* 89 */ virtual void clearVariants();
  /* 90 */ virtual void startDirection(AcGeVector3d& out, int variantIndex) const;
  /* 91 */ virtual void collectPlacedBars(AcDbObjectIdArray& out) const;
  /* 92 */ virtual void takeOverBarCounts(const AcDbObjectId* otherDefinition);
  /* 93 */ virtual Acad::ErrorStatus refreshGeometry(Adesk::Boolean checkLength, Adesk::Boolean keepEnds);
  /* 94 */ virtual Acad::ErrorStatus recalcBends(Adesk::Boolean keepEnds);
  /* 95 */ virtual Acad::ErrorStatus drawLines(DrawTarget& target, const AcGeMatrix3d& placement,
                                               AcGeVector3d viewDirection, Adesk::Boolean allSides,
                                               int* markerCounter);
  /* 96 */ virtual Acad::ErrorStatus drawTube(DrawTarget& target, const AcGeMatrix3d& placement);
  /* 97 */ virtual Acad::ErrorStatus validate(int* segmentOut, int* vertexOut);
  /* 98 */ virtual Acad::ErrorStatus reshapeVerticesWorker(const AcGePoint3dArray& points, AcDbObjectId editedEntity,
                                                           int mode, AcDbObjectId* idOut, AcGeMatrix3d* transformOut);
  /* 99 */ virtual Acad::ErrorStatus reshapeTransformWorker(const MoRcBarVertexArray& newVertices,
                                                            AcDbObjectId editedEntity, int mode, AcDbObjectId* idOut,
                                                            AcGeMatrix3d* transformOut);
  /* 100 */ virtual Acad::ErrorStatus findEqualInDictionary(std::wstring* keyOut, AcDbObjectId* idOut,
                                                            AcGeMatrix3d* transformOut);
  /* 101 */ virtual Acad::ErrorStatus findEqualVariable(std::wstring* keyOut, AcDbObjectId* idOut,
                                                        AcGeMatrix3d* transformOut, Adesk::Boolean* reversedOut);
  /* 102 */ virtual Acad::ErrorStatus update(std::wstring* keyOut, AcDbObjectId* idOut, AcGeMatrix3d* transformOut);
  /* 103 */ virtual Acad::ErrorStatus resolveWarning(Acad::ErrorStatus status, Adesk::Int32& askedMask);
  /* 104 */ virtual Acad::ErrorStatus setValues(int* shapeCode, BarEnd** ends, AcGeVector3d* firstDirection,
                                                AcGeVector3d* secondDirection, double* firstDirectionValue,
                                                double* secondDirectionValue, const wchar_t* firstText,
                                                const wchar_t* secondText, double* diameter, Adesk::UInt8* shapeFlag,
                                                double* totalStep, double* endStep, double* segmentStep,
                                                const AcGeDoubleArray* halfBends, std::wstring* keyOut,
                                                AcDbObjectId* idOut, AcGeMatrix3d* transformOut);
  /* 105 */ virtual void normalizeOrientation(AcGeVector3d* shiftOut);
  /* 106 */ virtual Adesk::Boolean getTransformTo(const MoRcBarDefinition* other, AcGeMatrix3d* out) const;

  // ---- non-virtual accessors and setters ----
  // A guarded setter asserts write access (with undo recording) before it changes the field.
  const wchar_t* itemKey() const { return itemKey_.c_str(); }
  // Copies the item key into the caller's buffer of `capacity` characters (with its NUL),
  // cutting it when it does not fit; answers false when it was cut or nothing fits.
  bool copyItemKey(wchar_t* buffer, std::size_t capacity) const;
  // The key before the last key change, "-1" when there was none.
  const wchar_t* previousItemKey() const { return previousItemKey_.c_str(); }
  // itemKey read as a decimal integer (leading blanks and a sign allowed, 0 without digits).
  void getItemNumber(int& out) const;
  double diameter() const { return diameter_; }
  const wchar_t* firstText() const { return firstText_ ? firstText_->c_str() : nullptr; }
  const wchar_t* secondText() const { return secondText_ ? secondText_->c_str() : nullptr; }
  const wchar_t* name() const { return name_ ? name_->c_str() : nullptr; }
  const wchar_t* thirdText() const { return thirdText_ ? thirdText_->c_str() : nullptr; }
  const wchar_t* fourthText() const { return fourthText_ ? fourthText_->c_str() : nullptr; }
  void getEnds(BarEnd& first, BarEnd& second) const;
  int vertexCount() const { return vertices_ ? vertices_->length() : 0; }
  AcGeMatrix3d coordSystem() const { return coordSystem_; }
  void reverseVariants();
  Adesk::Int32 shapeNumber() const { return shapeNumber_; }
  void setShapeNumber(Adesk::Int32 number);
  // Guarded only when the definition has an object id.
  void setShapeCodeDirect(Adesk::Int32 code);
  void setReferencePoint(const AcGePoint3d& point);
  void setFirstDirection(const AcGeVector3d& direction);
  void setSecondDirection(const AcGeVector3d& direction);
  double setFirstDirectionValue(double value);
  double setSecondDirectionValue(double value);
  void setFirstEnd(const BarEnd& end);
  void setSecondEnd(const BarEnd& end);

  // Read-only views of the data for the filing, comparison and variant code and for tests.
  const MoRcBarVertexArray* vertices() const { return vertices_.get(); }
  MoRcBarVertexArray* vertices() { return vertices_.get(); }
  const BarEnd& end(int index) const { return ends_[index]; }
  Adesk::Int32 auxShapeCode() const { return auxShapeCode_; }
  Adesk::Boolean shapeFlag() const { return shapeFlag_; }
  Adesk::Int32 segmentRounding() const { return segmentRounding_; }
  Adesk::Int32 surplusMode() const { return surplusMode_; }
  Adesk::Int32 isolines() const { return isolines_; }
  // The host's largest ISOLINES (2047) gives the most sides a ring has.
  static constexpr int kMaxTubeSides = 2048;
  // The most points the rings of one shape hold together.
  static constexpr int kMaxRingPoints = 1 << 18;
  // The sides the rings are built and drawn with: tubeSideCount(), lowered for a shape of so
  // many vertices that its rings would pass kMaxRingPoints to the largest multiple of 4 that
  // keeps them within it, never below 8 (the tube's own count). Bounds the work of refreshing
  // and drawing a record read from a file.
  int ringSideCount() const;
  Adesk::Int32 warningMask() const { return warningMask_; }
  const AcGeVector3d& firstDirection() const { return firstDirection_; }
  const AcGeVector3d& secondDirection() const { return secondDirection_; }
  double firstDirectionValue() const { return firstDirectionValue_; }
  double secondDirectionValue() const { return secondDirectionValue_; }
  double minBendFactorThin() const { return minBendFactorThin_; }
  double minBendFactorThick() const { return minBendFactorThick_; }
  double extraLengthStep() const { return extraLengthStep_; }
  void setExtraLengthStep(double step) { extraLengthStep_ = step; }
  const AcGeVector3d& maxOffset() const { return maxOffset_; }
  const AcGePoint3d& extraPoint() const { return extraPoint_; }
  const AcGePoint3d& referencePoint() const { return referencePoint_; }
  AcDbObjectId linkedId() const { return linkedId_; }
  Adesk::UInt8 flagByte() const { return flagByte_; }
  Adesk::Int16 version() const { return version_; }
  Adesk::Boolean variableFlag() const { return variable_; }
  Adesk::Boolean variableMarkFlag() const { return variableMark_; }
  const AcGeDoubleArray& segmentLengths() const { return segmentLengths_; }
  const BarVariantList* variants() const { return variants_.get(); }
  const AcDbObjectIdArray* ownerIds() const { return ownerIds_.get(); }

  // ---- bend geometry and lengths ----
  // Shares the rounding surplus of the total length between the ends and rounds them.
  void recalcEndLengths();
  // Sets auxShapeCode from shapeCode and refines it for n vertices.
  void refineClosure(int vertexCount);
  // Drops every vertex whose point equals the next one's (host tolerance).
  void removeDuplicateVertices();
  // Writes segmentLengths from the second points, without rounding.
  void storeSegmentLengths();
  // The spatial recompute's tail: every drawing point becomes its vertex and segmentLengths
  // is measured on the vertices, one per segment (an arc once), replacing what it held.
  void storeSpatialSegmentLengths();
  // True when the first and last points differ (host tolerance).
  Adesk::Boolean isOpenShape() const;
  // The end adjustment check: 0, 20094 or 20110.
  Acad::ErrorStatus checkSegmentLengths(Adesk::Boolean rounded, int* vertexOut, int* segmentOut) const;
  // The mean length of the bars of the rows that use a variable definition.
  double averageVariantLength() const;

  // ---- records (DWG and DXF); withVertices clear when a subclass generates its vertices ----
  Acad::ErrorStatus readDwgFields(AcDbDwgFiler* filer, Adesk::Boolean withVertices);
  Acad::ErrorStatus writeDwgFields(AcDbDwgFiler* filer, Adesk::Boolean withVertices) const;
  Acad::ErrorStatus readDxfFields(AcDbDxfFiler* filer, Adesk::Boolean withVertices);
  Acad::ErrorStatus writeDxfFields(AcDbDxfFiler* filer, Adesk::Boolean withVertices) const;

  // ---- variants ----
  void deleteVariants();
  void copyVariants(const BarVariantList* source);
  void applyVariantOffsets(const AcGeVector3dArray* offsets);

  // ---- item keys ----
  // Replaces the key without touching dictionary or lists; keys of any length are held.
  Acad::ErrorStatus setItemKeyDirect(const wchar_t* key);

  // ---- dictionary registration, item numbers, owners and summaries ----
  // The checks and dictionary work of posting: no key 22; the validation's and the geometry
  // refresh's refusals; 123 after a dictionary failure box; with checkTaken a key already
  // filed gives 23 (20100 when a variable definition of the same shape holds it); then, for a
  // numbered fixed-length definition, the equal-shape search (26, 39 or 123 replace the
  // status). Otherwise 0 or a shape warning (20093, 20094, 20095).
  Acad::ErrorStatus validateAndRegister(std::wstring* keyOut, AcDbObjectId* idOut, AcGeMatrix3d* transformOut,
                                        Adesk::Boolean checkTaken);
  // Enters the number of the key into the family's list of used numbers: 3 for a negative
  // number, else the list's status. The yard list's exceptions 15000/15001 pass through.
  Acad::ErrorStatus takeItemNumber(const wchar_t* key);
  // Takes the number of the key out of the family's list: 3 for a negative number; a number
  // not listed (or an empty list) counts as done; another failure shows the box and is
  // answered.
  Acad::ErrorStatus freeItemNumber(const wchar_t* key);
  // Empties the summary list (write access asserted when there is one).
  void clearSummaries();

  // ---- update, orientation and normalisation ----
  // Turns the direction of each bar end (type above 0) of `other` (open for write) over when
  // its end plane lies the other way round there: (0, -y, 0) of this definition's end.
  void flipEndDirections(MoRcBarDefinition* other) const;
  // True when the plane of the end at vertex `endVertex` (with its neighbour `nextVertex` and
  // the vertex beyond, or the reference point of a two-vertex shape) is turned over in
  // `other`; false for definitions of different vertex counts.
  Adesk::Boolean isEndPlaneFlipped(const MoRcBarDefinition* other, int endVertex, int nextVertex) const;

  // ---- property texts and verified setters ----
  // The buffer a description hands to getPropertyText holds this many characters with the
  // closing NUL; no property text is ever written past it (longer texts are cut).
  static constexpr std::size_t kPropertyTextCapacity = 500;
  // Asks the user about a shape warning (ConfirmShapeWarning: questions 5339, 5340, 5341) and
  // answers 1 accepted, 0 refused, -1 not a warning. On refusal the definition, when given and
  // eraseOnRefusal is set, is asked to erase itself unless it is used (eraseIfUnused without
  // force). Accepting 20093 clears bit 0 of the definition's warningMask, so that the length
  // warning is not raised again for it.
  static int confirmWarning(MoRcBarDefinition* definition, int status, Adesk::Boolean eraseOnRefusal);
  // The worker of setDiameter (also used by the base definition): stores the diameter, write
  // access asserted, and answers update(keyOut, idOut, transformOut).
  Acad::ErrorStatus applyDiameter(double diameter, std::wstring* keyOut, AcDbObjectId* idOut,
                                  AcGeMatrix3d* transformOut);

  // ---- placed-bar quantities ----
  // How many bars of this definition the drawing holds, for the mask code `kind` (5, 10 or
  // 11; kind 11 counts placed bars without the formwork multiplier). `filter`, when given,
  // lists the formworks that count. A placed bar counts once, a bar row its bars.
  // The capacity that holds any finite quantity written with "%f" (309 digits, sign, point,
  // six decimals and the NUL).
  static constexpr std::size_t kQuantityTextCapacity = 320;
  // sumOverFormworks when secondFlag is set, else sumOverOwners.
  Acad::ErrorStatus placedQuantity(int kind, double* quantity, const AcDbObjectIdArray* filter);
  // placedQuantity written with "%f" into the caller's buffer of `capacity` characters. A
  // failed count answers its status and leaves the buffer untouched; so does a null buffer or
  // one too small for the whole text (eInvalidInput), which is never cut.
  Acad::ErrorStatus placedQuantityText(int kind, wchar_t* text, const AcDbObjectIdArray* filter,
                                       std::size_t capacity = kQuantityTextCapacity);
  // The sum of ownerQuantityById over the owner list (failed owners passed over): 0, or 3
  // with nothing written when there is no owner list or it is empty.
  Acad::ErrorStatus sumOverOwners(int kind, double* quantity, const AcDbObjectIdArray* filter);
  // The stored counts of the formworks of model space (totalBarCount, multiplier applied for
  // every kind), then the owners whose formwork gave none that way; always 0.
  Acad::ErrorStatus sumOverFormworks(int kind, double* quantity, const AcDbObjectIdArray* filter);
  // ownerQuantity of the formwork cut `owner`, opened for read: its open status on failure.
  Acad::ErrorStatus ownerQuantityById(int kind, AcDbObjectId owner, double* quantity,
                                      const AcDbObjectIdArray* filter);
  // The bars of this definition among the placed bars of an open formwork cut, each counting
  // once (a row its barCount) times the formwork's multiplier (1 for kind 11). A formwork not
  // in the filter gives 0; a formwork that does not open answers its status, nothing written.
  Acad::ErrorStatus ownerQuantity(int kind, MoRcFormworkCut* owner, double* quantity,
                                  const AcDbObjectIdArray* filter);

  // ---- drawing of the bar shape ----
  // Draws the shape placed at origin on the axes (normalised here) with the scale: 20092 for
  // a shape without vertices. The rings are rebuilt first when ISOLINES of the working
  // database changed since the last drawing or they are missing.
  Acad::ErrorStatus drawAtPlacement(DrawTarget& target, AcGePoint3d origin, AcGeVector3d xAxis, AcGeVector3d yAxis,
                                    AcGeVector3d zAxis, int* markerCounter, int variant, double scale);
  // The tube in hide, shade and render regenerations, else the lines (all ring points unless
  // the view looks along an axis of the placement); a variable definition draws its variant.
  Acad::ErrorStatus drawWithMatrix(DrawTarget& target, int* markerCounter, const AcGeMatrix3d& placement,
                                   int variant);
  // One variant of a variable definition through a temporary plain copy: 20092 when the
  // variant does not exist or has fewer offsets than the shape has vertices.
  Acad::ErrorStatus drawVariant(DrawTarget& target, const AcGeMatrix3d& placement, const AcGeVector3d& viewDirection,
                                Adesk::Boolean allSides, int* markerCounter, int variant, int regenType);

  // ---- fitting, plane tests and variable conversion ----
  // True when the shape's own XY plane is parallel to the plane (host tolerance); false for an
  // empty or one-vertex shape and for a spatial definition.
  Adesk::Boolean isShapePlaneParallel(const AcGePlane& plane) const;
  // The second points turned onto the axes (origin (0,0,0)) and flattened into XY: the largest
  // distance between two of them (0 for one vertex, -1 for none) ...
  double planarExtent(const AcGeVector3d& xAxis, const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) const;
  // ... and the angle from +X of the first point to the second (0 for fewer than two).
  double firstSegmentAngle(const AcGeVector3d& xAxis, const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) const;

  // ---- shape analysis ----
  // The point of the first segment (line, or arc when vertex 0 starts one and a third vertex
  // exists) nearest to the point in XY, with the direction there, both with z 0: 0; 151
  // without two vertices, 3 when no nearest point is found (outputs then untouched).
  Acad::ErrorStatus closestPointOnFirstSegment(const AcGePoint3d& point, AcGePoint3d& pointOut,
                                               AcGeVector3d& directionOut) const;

  // ---- splitting and end adjustment ----
  // A new definition of `pieceClass` (a kind of bar definition; null or not registered: the
  // plain class) holding this definition's fields as the copy with a new key and vertex list
  // makes them: the key and a copy of the list given, secondFlag 0, warningMask 7. Not yet in
  // the database; the caller owns it.
  MoRcBarDefinition* makeCopyOfClass(const AcRxClass* pieceClass, const wchar_t* itemKey,
                                     const MoRcBarVertexArray& vertices) const;
  // Cuts the shape at the segment nearest to the line into two new definitions numbered above
  // the highest number in use, with plain ends and outward directions at the cut, and posts
  // them. Per piece: id (the posted piece, a null id when its post failed, or the equal
  // definition), status (1 new, 2 an equal definition exists) and reversed (1 when that equal
  // definition runs the other way). 0; 15 without a vertex list; 3 when no segment is found,
  // a piece would have fewer than two vertices, or a ring's second piece would be too short
  // (then the outputs are not written).
  Acad::ErrorStatus splitAtLine(const AcGePoint3d& linePoint, const AcGeVector3d& lineDirection,
                                AcDbObjectId& firstId, Adesk::Int32& firstStatus, Adesk::UInt8& firstReversed,
                                AcDbObjectId& secondId, Adesk::Int32& secondStatus, Adesk::UInt8& secondReversed);
  // The point and unit tangent at `fraction` (0 start, 1 end) of a segment, measured on the
  // second points or the points: 0; 24 when the segment does not exist or an arc gives no
  // derivative.
  Acad::ErrorStatus pointOnSegment(AcGePoint3d& pointOut, AcGeVector3d& directionOut, int segment, double fraction,
                                   Adesk::Boolean useSecondPoints) const;
  // Replaces the vertex list by a copy of the given one (write access asserted); no update.
  void replaceVertices(const MoRcBarVertexArray& vertices);
  // Moves the shape onto its first variant's shape with the first vertex at the origin; the
  // other variants become offsets from it and the first one zero. shiftOut receives the vector
  // that moved the first variant's start to the origin. Nothing without vertices or variants,
  // or when a variant's vector count differs from the vertex count.
  void rebaseOnFirstVariant(AcGeVector3d& shiftOut);
  // The directions from the end vertices' neighbours on: P2 - P1 and P(n-3) - P(n-2); for two
  // vertices towards referencePoint. False (nothing written) below two vertices.
  Adesk::Boolean endNeighbourDirections(AcGeVector3d& first, AcGeVector3d& second) const;

  // ---- reshaping ----
  // True when every placed bar of this definition that its owners hold is among the current
  // selection (directly or through a selected bar cut), the edited entity standing for an
  // empty selection; true also when the owners hold none.
  Adesk::Boolean isUsedOnlyBySelection(AcDbObjectId editedEntity) const;
  // The in-place outcome of a reshape: takes over `newVertices`, orients and refreshes the
  // shape, and keeps it unless an equal registered definition exists (26, 123) or a warning is
  // refused or a segment is too short for its bends (20092); then every geometric field is as
  // before. correctEnds turns the end directions where the new shape turned an end plane over.
  Acad::ErrorStatus reshapeInPlace(std::unique_ptr<MoRcBarVertexArray> newVertices, Adesk::Boolean correctEnds,
                                   int mode, AcDbObjectId* idOut, AcGeMatrix3d* transformOut);
  // The other outcome: a new definition of the matching class under the highest number + 1,
  // posted; 110 with its id, 26/123 with the equal definition, a refused warning's status (the
  // new definition erased, whatever its flags), or the posting's failure (nothing left behind).
  Acad::ErrorStatus reshapeAsNewDefinition(const MoRcBarVertexArray& newVertices, Adesk::Boolean takeSecondFlag,
                                           Adesk::Boolean correctEnds, AcDbObjectId* idOut,
                                           AcGeMatrix3d* transformOut);

 protected:
  // Splits a steel text at its first comma into firstText and secondText.
  void splitSteelText(const wchar_t* steelText);
  // The common tail of the copying constructors: every filed field of source and maxOffset.
  void copyFieldsFrom(const MoRcBarDefinition& source);
  // The record after the base part, listed once in record order for the filing walkers and
  // the copy (MoRcBarDefinitionFiling.cpp); `Definition` is const for the writers.
  template <class Walk, class Definition>
  static void fileDefinition(Walk& walk, Definition& definition, Adesk::Boolean withVertices);
  // The next free position number of the drawing as decimal text.
  static std::wstring nextFreeItemKey();

  // Fields, in the order of the class's data.
  double extraLengthStep_ = 0.0;
  std::unique_ptr<MoRcBarVertexArray> vertices_;
  double diameter_ = 0.0;
  std::optional<std::wstring> firstText_;
  std::optional<std::wstring> secondText_;
  BarEnd ends_[2];
  Adesk::Int32 shapeCode_ = -1;
  Adesk::Int32 auxShapeCode_ = -1;
  Adesk::Int32 shapeFlag_ = 1;
  double totalLengthStep_ = 0.0;
  double endLengthStep_ = 0.0;
  double segmentLengthStep_ = 0.0;
  std::wstring itemKey_;
  std::wstring previousItemKey_ = L"-1";
  std::optional<std::wstring> name_;
  std::optional<std::wstring> nameFirstPartBuffer_;
  AcGeVector3d firstDirection_;
  AcGeVector3d secondDirection_;
  double firstDirectionValue_ = 0.0;
  double secondDirectionValue_ = 0.0;
  Adesk::Int32 segmentRounding_ = -1;
  Adesk::Int32 surplusMode_ = 0;
  Adesk::Int32 isolines_ = 0;
  std::unique_ptr<AcDbObjectIdArray> ownerIds_;
  std::unique_ptr<AcDbObjectIdArray> summaryIds_;
  double minBendFactorThin_ = -1.0;
  double minBendFactorThick_ = -1.0;
  AcGeVector3d maxOffset_;
  std::optional<std::wstring> thirdText_;
  std::optional<std::wstring> fourthText_;
  AcGePoint3d extraPoint_;
  Adesk::Int32 variable_ = 0;
  Adesk::Int32 variableMark_ = 0;
  Adesk::Int32 variantCount_ = 0;
  Adesk::Int32 labelStyle_ = 0;
  Adesk::Int32 warningMask_ = kAllWarnings;
  AcDbObjectId linkedId_;
  Adesk::Int32 shapeNumber_ = 0;
  AcGeDoubleArray segmentLengths_;
  std::unique_ptr<BarVariantList> variants_;  // null: no variant was ever made
  AcGeMatrix3d coordSystem_;
  AcGePoint3d referencePoint_;
  Adesk::UInt8 flagByte_ = 1;
  Adesk::UInt8 secondFlag_ = 0;
  Adesk::Int16 version_ = kClassVersion;
};

// The item number of a definition's key, as MoRcBarDefinition::getItemNumber.
int ItemNumberOf(const MoRcBarDefinition* definition);

// True when x, written with three decimals (correctly rounded), has a non-zero decimal.
Adesk::Boolean HasFractionAt3Decimals(double x);
// A copy of values in which, for every i ascending, the first later j whose key equals key i
// within 1e-7 takes the current value at i; unchanged when the lists differ in length.
AcGeDoubleArray EqualiseRepeatedValues(const AcGeDoubleArray& keys, const AcGeDoubleArray& values);
// The minimal segment length of the current bar settings; -1.0 without a settings record.
double GetBarSettingsDouble();
