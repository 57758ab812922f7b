// The layout of a bar definition's record as data: the items in filing order with their DXF
// group code and the first class version that carries them, and the groups of one vertex and
// one bar end. The DWG and DXF workers (MoRcBarDefinitionFiling.cpp) walk these tables; the
// numbers are stored in drawings and are never renumbered.
//
// The DWG and DXF record as a table of items (DXF group code and the first version that carries it) walked by the
// four filing workers. Each variant is filed with its own count of vectors and read back to exactly that count, then
// padded or trimmed to the vertex count; a failing filer stops the read. In DXF one group out of place in a record
// is passed over (a stray group, or one in place of an item's, which keeps its value); a second refuses the record.
// RecordChecks.h: the checks beside the list, each refusing the record (DXF with its reason): a negative vertex
// count, end lengths computed at reading that are not finite (they would be filed as values no reader takes back),
// and a DXF record without the definition's own part (its marker of another name: read as it stood, a definition of
// diameter 0; a marker left out or under another code is put in by the drawing reader).
#pragma once
#include "base/AdeskTypes.h"

// One item of the record after the base part. A block item stands for several values (their
// groups are the sub-tables below, or written by the worker).
enum class BarRecordItem {
  ClassMark,        // the number 23
  Version,          // the class version of the record's layout
  ItemKey,
  FirstText,
  SecondText,
  Name,
  Diameter,
  Vertices,         // block: count n, then n vertices; only with the vertex flag
  Ends,             // block: the first end, then the second
  ShapeCode,
  AuxShapeCode,
  TotalLengthStep,
  EndLengthStep,
  SegmentLengthStep,
  Isolines,
  FirstDirection,
  SecondDirection,
  ShapeFlag,
  SurplusMode,
  FirstDirectionValue,
  SecondDirectionValue,
  SegmentRounding,
  MinBendFactorThin,
  MinBendFactorThick,
  ThirdText,
  FourthText,
  ExtraPoint,
  Variable,
  Variants,         // block: only when Variable is set
  ShapeNumber,
  LinkedId,
  OwnerIds,         // block: id list of soft pointers
  SummaryIds,       // block: id list of soft pointers
  CoordSystem,      // block: origin, X, Y and Z axis
  ReferencePoint,
  FlagByte,
  SecondFlag,
};

struct BarRecordGroup {
  BarRecordItem item;
  int dxfCode;                // for a block, the code of its first group
  Adesk::Int16 firstVersion;  // the item is filed from this class version on
};

// The subclass marker (group 100) comes before these items in DXF; DWG has no marker.
inline constexpr BarRecordGroup kBarRecordGroups[] = {
    {BarRecordItem::ClassMark, 70, 0},             // DWG Int16
    {BarRecordItem::Version, 70, 0},               // DWG Int16
    {BarRecordItem::ItemKey, 300, 0},
    {BarRecordItem::FirstText, 300, 0},
    {BarRecordItem::SecondText, 300, 0},
    {BarRecordItem::Name, 1, 0},
    {BarRecordItem::Diameter, 40, 0},
    {BarRecordItem::Vertices, 70, 0},              // count: DWG UInt32, DXF 70
    {BarRecordItem::Ends, 70, 0},
    {BarRecordItem::ShapeCode, 70, 0},             // DWG Int16
    {BarRecordItem::AuxShapeCode, 71, 0},          // DWG Int16
    {BarRecordItem::TotalLengthStep, 40, 0},
    {BarRecordItem::EndLengthStep, 40, 0},
    {BarRecordItem::SegmentLengthStep, 40, 0},
    {BarRecordItem::Isolines, 90, 0},              // DWG Int16, DXF Int32
    {BarRecordItem::FirstDirection, 10, 0},
    {BarRecordItem::SecondDirection, 11, 0},
    {BarRecordItem::ShapeFlag, 280, 0},            // DWG Boolean
    {BarRecordItem::SurplusMode, 70, 0},           // DWG Int16
    {BarRecordItem::FirstDirectionValue, 40, 0},
    {BarRecordItem::SecondDirectionValue, 40, 0},
    {BarRecordItem::SegmentRounding, 70, 0},       // DWG Int16
    {BarRecordItem::MinBendFactorThin, 40, 0},
    {BarRecordItem::MinBendFactorThick, 40, 0},
    {BarRecordItem::ThirdText, 300, 0},
    {BarRecordItem::FourthText, 300, 0},
    {BarRecordItem::ExtraPoint, 10, 0},
    {BarRecordItem::Variable, 280, 0},             // DWG Boolean
    {BarRecordItem::Variants, 70, 0},
    {BarRecordItem::ShapeNumber, 70, 0},           // DWG Int16
    {BarRecordItem::LinkedId, 330, 0},             // DWG soft pointer
    {BarRecordItem::OwnerIds, 90, 0},
    {BarRecordItem::SummaryIds, 90, 0},
    {BarRecordItem::CoordSystem, 10, 1},
    {BarRecordItem::ReferencePoint, 10, 2},
    {BarRecordItem::FlagByte, 280, 3},             // DWG Int8
    {BarRecordItem::SecondFlag, 280, 5},           // DWG Int8
};

// The groups of one vertex in DXF, in order. (DWG files point, lengthValue, direction,
// arcStart, secondFlag, halfBend, angleValue.)
enum class BarVertexItem { Point, Direction, ArcStart, SecondFlag, HalfBend, LengthValue, AngleValue };
struct BarVertexGroup {
  BarVertexItem item;
  int dxfCode;
};
inline constexpr BarVertexGroup kBarVertexGroups[] = {
    {BarVertexItem::Point, 10},      {BarVertexItem::Direction, 11},   {BarVertexItem::ArcStart, 280},
    {BarVertexItem::SecondFlag, 281}, {BarVertexItem::HalfBend, 40},   {BarVertexItem::LengthValue, 41},
    {BarVertexItem::AngleValue, 50},
};

// The groups of one bar end in DXF, in order. (DWG files type, bendFactor, angle, direction,
// length, lengthInDiameters, then from version 4 the two given lengths.)
enum class BarEndItem { Type, Angle, BendFactor, Length, LengthInDiameters, GivenLength, GivenLengthInDiameters, Direction };
struct BarEndGroup {
  BarEndItem item;
  int dxfCode;
  Adesk::Int16 firstVersion;
};
inline constexpr BarEndGroup kBarEndGroups[] = {
    {BarEndItem::Type, 70, 0},
    {BarEndItem::Angle, 50, 0},
    {BarEndItem::BendFactor, 40, 0},
    {BarEndItem::Length, 41, 0},
    {BarEndItem::LengthInDiameters, 42, 0},
    {BarEndItem::GivenLength, 43, 4},
    {BarEndItem::GivenLengthInDiameters, 44, 4},
    {BarEndItem::Direction, 10, 0},
};

// The record layout from which an end's given lengths are filed; older records read them as
// givenLength 0.05 and givenLengthInDiameters -1.0, which stored drawings rely on.
inline constexpr Adesk::Int16 kBarRecordGivenLengthsVersion = 4;
inline constexpr double kBarRecordOldGivenLength = 0.05;
inline constexpr double kBarRecordOldGivenLengthInDiameters = -1.0;
// Variant groups in DXF: 70 variantCount, 70 labelStyle, 90 m; per variant 90 k, k × 10, 90 value.
inline constexpr int kBarRecordVariantVectorCode = 10;
inline constexpr int kBarRecordVariantCountCode = 90;
// The coordinate system in DXF: 10 origin, 11 X axis, 12 Y axis, 13 Z axis.
inline constexpr int kBarRecordCoordSystemCodes[4] = {10, 11, 12, 13};
