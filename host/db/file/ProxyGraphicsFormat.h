// Proxy graphics: what an entity draws when the drawing is saved (regen type
// kAcGiSaveWorldDrawForProxy), kept as a byte block with its record so that a proxy standing
// in for the entity, when its class is not loaded, can show it, here and in other programs.
// ProxyGraphicsRecorder makes a block, playProxyGraphics replays one into any world draw. The
// numbers below reach files: they are never renumbered.
//
// Two forms of the block:
// - The host's own block ("CHPG", below): what the recorder makes and what the pictures saves
//   keep hold. It keeps every call of a world draw as it was made (layers by name, 64-bit
//   markers, elliptical arcs, lightweight polylines, clips), so that a replay draws exactly
//   what the entity drew. Files of earlier builds carry it in both forms.
// - The DXF form (at the end of this header): the proxy-graphics format DXF readers decode.
//   Every save writes it, in DXF groups 92/310 and in the binary form's block beside a record
//   alike (DxfProxyGraphics.h translates a host block; bytes already in the DXF form, read
//   from a file, are written as they are), so that graphics pass from one form to the other
//   unchanged.
// The player tells the two apart by their first bytes and plays either; a DXF-form block a
// kept picture takes is played into the recorder, which keeps it as a host block.
//
// The host block, little-endian throughout:
//   "CHPG"                     the mark (4 bytes)
//   UInt16 version             1
//   UInt32 count               the commands that follow
//   count times: UInt16 kind, UInt32 length, the command's body (length bytes)
// Nothing follows the last command. A block is played only when the whole of it decodes: the
// mark and version, every kind known, every count and length within the bytes that hold it,
// every body read exactly to its end, every real finite, every shell face index within its
// vertices, no pop without its push. A block that does not is refused: nothing is drawn.
//
// Values: Int8/UInt8, Int16/UInt16, Int32/UInt32, Int64 as their bytes; Double IEEE 754
// binary64; Point and Vector three Doubles (x, y, z); Point2 two Doubles; Text UInt32 byte
// count then UTF-8; Matrix 16 Doubles, row by row.
//
// Kinds and their bodies:
//   traits (the sub-entity traits in force for what follows)
//     1 colour             UInt16 index (0 by block, 256 by layer, 1..255)
//     2 true colour        UInt8 method, UInt16 index, UInt8 red, green, blue
//     3 layer              Text name of the layer record; empty: the entity's own
//     4 linetype           Text name of the linetype record; empty: the entity's own
//     5 selection marker   Int64 (-1 none)
//     6 fill               UInt8 (1 always, 2 never)
//     7 line weight        Int16 (hundredths of a millimetre, -1 by layer, -2 by block, -3 default)
//     8 linetype scale     Double
//     9 thickness          Double
//   curves
//    20 circle             Point centre, Double radius, Vector normal
//    21 circle 3 points    Point ×3
//    22 arc                Point centre, Double radius, Vector normal, Vector start, Double sweep,
//                          UInt8 arc type (0 simple, 1 sector, 2 chord)
//    23 arc 3 points       Point start, Point on the arc, Point end, UInt8 arc type
//    24 elliptical arc     Point centre, Vector normal, Double major, minor, start, end, tilt,
//                          UInt8 arc type
//   lines and areas
//    30 polyline           UInt32 n, Point ×n, UInt8 has normal, [Vector normal], Int64 base marker
//    31 polygon            UInt32 n, Point ×n
//    32 xline              Point ×2
//    33 ray                Point ×2
//    34 lightweight pline  UInt32 n, n × (Point2, Double bulge, start width, end width), UInt8 closed,
//                          Vector normal, Double elevation, Double thickness, UInt8 plinegen,
//                          UInt32 first segment, UInt32 segment count
//    35 mesh               UInt32 rows, UInt32 columns, Point ×(rows × columns), shape data
//    36 shell              UInt32 n, Point ×n, UInt32 face list size, Int32 ×size, shape data
//       shape data: UInt8 flags (1 edge data, 2 face data, 4 vertex data, 8 normals generated),
//       then per flag set: edge data: UInt8 parts (1 colours, 2 visibility), Int16 per edge,
//       UInt8 per edge; face data: UInt8 parts (1 colours, 2 visibility, 4 normals), Int16 per
//       face, UInt8 per face, Vector per face; vertex data: UInt8 parts (1 normals), Int8
//       orientation, Vector per vertex. A mesh has rows × (columns - 1) + (rows - 1) × columns
//       edges and (rows - 1) × (columns - 1) faces; a shell one edge per index of its face list
//       and one face per loop with a positive count (a negative count is a hole of the face
//       before it).
//   text
//    40 text               Point position, Vector normal, Vector direction, Double height,
//                          width, oblique, Text string
//    41 styled text        Point position, Vector normal, Vector direction, Text string,
//                          Int32 length (-1: to its end), UInt8 raw, then the style: Text font,
//                          Text big font, Text style name, Double size, x scale, oblique angle,
//                          tracking, UInt8 flags (1 backward, 2 upside down, 4 vertical,
//                          8 underlined, 16 overlined)
//   stacks
//    50 push transform     Matrix (the model transform composed with the one in force)
//    51 pop transform      (empty)
//    52 push clip          Vector normal, Point point, UInt32 n, Point2 ×n, Matrix to clip space,
//                          Matrix inverse block transform, UInt8 flags (1 clip front, 2 clip back,
//                          4 draw boundary), Double front z, Double back z
//    53 pop clip           (empty)
// A nested drawable (draw()) is recorded as what it draws, in place.
//
// The DXF form, little-endian, every command's size a multiple of 4 (strings padded):
//   UInt32 size                the whole block's bytes
//   UInt32 count               the commands that follow
//   count times: UInt32 size (the command's bytes, these 8 with them), UInt32 type, the data
// Values: RL UInt32 (Int32 where signed), RD Double, 3RD three Doubles; PUS a UTF-16LE string
// ended by two zero bytes and padded to 4. Types (DxfGraphicsType) and their data:
//    1 extents            3RD min, 3RD max (read, not drawn)
//    2 circle             3RD centre, RD radius, 3RD normal
//    3 circle 3 points    3RD ×3 (read only: a save writes a circle by its centre)
//    4 arc                3RD centre, RD radius, 3RD normal, 3RD start, RD sweep, RL arc type
//    5 arc 3 points       3RD ×3, RL arc type (read only)
//    6 polyline           RL n, 3RD ×n
//    7 polygon            RL n, 3RD ×n
//    8 mesh               RL rows, RL columns, 3RD ×(rows × columns), traits
//    9 shell              RL n, 3RD ×n, RL face list size, RL ×size, traits
//       traits: RL edge flags, then per flag an RL per edge: colours (1), layers (2), linetypes
//       (4), markers (0x20), visibilities (0x40); RL face flags, then per face: colours (1),
//       layers (2), markers (0x20), normals (0x80, 3RD), visibilities (0x40); RL vertex flags,
//       then normals (0x80, 3RD per vertex) and orientation (0x400, RL).
//   10 text               3RD position, 3RD normal, 3RD direction, RD height, width, oblique,
//                         a string ended by a zero byte, padded (read only)
//   11 styled text        (read only) 3RD ×3, string, RL length, RL raw, RD height, width,
//                         oblique, tracking, RL ×5 (backward, upside down, vertical, underlined,
//                         overlined), string font, string big font
//   12 xline, 13 ray      3RD ×2
//   14 colour             RL index
//   16 layer              RL index of the layer among the layer table's records in file order
//   18 linetype           RL index of the linetype among the linetype table's, the same
//   19 marker             RL (Int32)
//   20 fill               RL (1 on, 0 off)
//   22 true colour        RL method << 24 | value (0xC0 by layer, 0xC1 by block, 0xC2 RGB,
//                         0xC3 index, 0xC8 none)
//   23 line weight        RL (Int32: -1 by layer, -2 by block, -3 default)
//   24 linetype scale     RD
//   25 thickness          RD
//   29 push transform     RD ×16, row by row: the whole model transform in force after it
//   31 pop transform      (no data)
//   32 polyline, normal   RL n, 3RD ×n, 3RD normal
//   36 text               as 10 with a PUS string
//   38 styled text        3RD ×3, PUS string, RL length, RL raw, RD ×4, RL ×5 as 11, RL bold,
//                         italic, character set, pitch, PUS typeface, PUS font, PUS big font
// Other types (plot style, clip, lightweight polyline, material, elliptical arc...) are passed
// over by their size: a save does not write them (a lightweight polyline goes as polylines and
// arcs, an elliptical arc as a polyline, a clip is left out). A block is played only when the
// whole of it decodes: its size that of the bytes, every command's size within them and at
// least 8, the data of a type read within its command, every real finite, every shell face
// index within its vertices, no pop without its push.
#pragma once
#include <cstdint>

namespace cadhost::db::file {

inline constexpr char kProxyGraphicsMark[4] = {'C', 'H', 'P', 'G'};
inline constexpr std::uint16_t kProxyGraphicsVersion = 1;

enum class GraphicsCommand : std::uint16_t {
  kColor = 1,
  kTrueColor = 2,
  kLayer = 3,
  kLinetype = 4,
  kSelectionMarker = 5,
  kFill = 6,
  kLineWeight = 7,
  kLinetypeScale = 8,
  kThickness = 9,
  kCircle = 20,
  kCircleThreePoints = 21,
  kArc = 22,
  kArcThreePoints = 23,
  kEllipticalArc = 24,
  kPolyline = 30,
  kPolygon = 31,
  kXline = 32,
  kRay = 33,
  kPline = 34,
  kMesh = 35,
  kShell = 36,
  kText = 40,
  kStyledText = 41,
  kPushTransform = 50,
  kPopTransform = 51,
  kPushClip = 52,
  kPopClip = 53,
};

// The DXF form's command types.
enum class DxfGraphicsType : std::uint32_t {
  kExtents = 1,
  kCircle = 2,
  kCircleThreePoints = 3,
  kArc = 4,
  kArcThreePoints = 5,
  kPolyline = 6,
  kPolygon = 7,
  kMesh = 8,
  kShell = 9,
  kText = 10,
  kStyledText = 11,
  kXline = 12,
  kRay = 13,
  kColor = 14,
  kLayer = 16,
  kLinetype = 18,
  kMarker = 19,
  kFill = 20,
  kTrueColor = 22,
  kLineWeight = 23,
  kLinetypeScale = 24,
  kThickness = 25,
  kPushTransform = 29,
  kPopTransform = 31,
  kPolylineWithNormal = 32,
  kUnicodeText = 36,
  kUnicodeStyledText = 38,
};

}  // namespace cadhost::db::file
