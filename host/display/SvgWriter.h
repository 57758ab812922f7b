// The host's screen: renders a display list as an SVG picture (plan view, world Y up).
// cadhost::gi::writeSvg(displayList, stream) writes a UTF-8 SVG document: a white background;
// <polyline>/<polygon> for straight polylines, <path> with A commands for arcs and bulged
// polylines, <circle>, <text> (monospace, textLength from the metric width, rotated, its width
// factor a scale along the text). The y axis is flipped (svg y = −world y); the viewBox is the
// extents plus 5% of the larger side (at least 1 unit) on each side; the picture is 800 pixels
// wide. Colours are the resolved RGB (ACI 1–9 the classic table: red, yellow, green, cyan, blue,
// magenta, white, grey 128, grey 192; 10–249 24 hues × 5 shades with a pale variant, 250–255
// greys), drawn as they read on the white sheet: white black, and a colour lighter than a luminance
// of 0.3 (less than 3:1 against white: yellow, green, cyan, light greys, pale shades) darkened with
// its hue kept until it reaches 0.3. What a plot leaves out (an item on a layer that is off, frozen
// or not plotted, such as the cut views' red frames) is left out, and the box is that of what is
// drawn. The same text drawn twice at one place (same string, size, angle, colour, layer and
// marker) is written once. Strokes are lineweight ÷ 25 pixels (at least 1, not scaled with the
// view), or the constant width of a pline in drawing units. Each element carries data-layer and
// data-marker. Numbers have at most 4 decimals, "." as decimal point, no trailing zeros: the same
// list gives the same bytes. A list holding an item it could only leave out (a number that is not
// finite) writes nothing: writeSvg(displayList, stream, &failure) answers false and names the
// item's entity ("LINE 2A draws a number that is not finite"). A drawing that reaches to the
// largest numbers is pictured: its box's margins are kept finite.
#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "display/DisplayList.h"

namespace cadhost::gi {

// Writes a complete SVG document (UTF-8). Lines, polylines and polygons become <polyline> /
// <polygon>, polylines with arcs and arcs become <path> with arc commands, circles <circle>,
// texts <text>. The y axis is flipped (svg y = -world y); the viewBox is the extents with a
// margin of 5% of the larger side (at least 1 unit). Colours are the resolved RGB values as they
// read on the white background (white black, light colours darkened); items a plot leaves out
// are left out, and a text drawn twice at one place is written once; strokes are lineweight / 25 pixels (at least
// 1), or a polyline's constant width in drawing units. Numbers use a fixed format: at most 4
// decimals, "." as the decimal point, no trailing zeros. The same list gives the same bytes.
// A list that cannot be pictured as drawn (unpicturableItem) writes nothing: the answer is
// false and `failure`, when given, names the item's entity.
bool writeSvg(const DisplayList& displayList, std::ostream& out, std::wstring* failure = nullptr);

// What keeps the list from being pictured as drawn, which the picture could only leave out: the
// first item holding a number that is not finite, named by its entity ("MORCBARCUT 5F draws a
// number that is not finite"); nullopt when every number is finite.
std::optional<std::wstring> unpicturableItem(const DisplayList& displayList);

}  // namespace cadhost::gi
