// Proxy graphics: what an entity draws when the drawing is saved (regen type
// kAcGiSaveWorldDrawForProxy), kept as a byte block with its record so that a proxy standing
// in for the entity, when its class is not loaded, can show it. ProxyGraphicsRecorder makes a
// block, playProxyGraphics replays one into any world draw. The numbers below reach files:
// they are never renumbered.
//
// The block, little-endian throughout:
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

}  // namespace cadhost::db::file
