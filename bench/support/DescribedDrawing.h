// What the growth benchmarks of the description commands share: the description applications
// loaded (MoShDescription.arx and the command module that registers MORCMUC, MORCSUC, MORCRDC
// and MORCAUC); drawings whose cut view shows its section in the drawing's plane: placed bars
// whose cuts all follow the bars in model space (each bar told to the view only once every bar
// is placed, so a walk over model space meets every bar before the first cut), one row, a wall;
// the cut of a bar, points as the script types them, the view zoomed in on what a command
// picks, the entities a command added and what the last description made describes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "support/ConcreteDrawing.h"

namespace rebar::bench {

// Loads MoShDescription.arx and the description command module when not loaded yet.
void loadDescriptionCommands();

// The drawing of newConcreteDrawing with `count` placed bars (the three shapes in turn, so bar
// i and bar i + 3 share a position number) and, after all of them, their cuts in the view. The
// view shows the section in the drawing's plane: the cut of bar i at (100 i, 0).
// With `shapes` 1 every bar is straight and of one definition.
std::unique_ptr<ConcreteDrawing> newBarsThenCuts(int count, int shapes = 3);

// The drawing of newConcreteDrawing with one row of `bars` straight bars (placeRow) and its row
// cut, the section laid into the drawing's plane as for newBarsThenCuts.
std::unique_ptr<ConcreteDrawing> newRowDrawing(int bars);

// A wall seen in section: `inside` bars along X in two faces (cuts at (100 k, 0) and
// (100 k, 250), k = 0, 1, ...; the three shapes in turn) and `outside` more bars of the same
// faces beyond them, starting 1 000 past the last inside bar. Each bar is told to the view as it
// is placed, so each cut follows its bar in model space.
std::unique_ptr<ConcreteDrawing> newWallDrawing(int inside, int outside);

// The bar cuts the view lists, by bar: cutsByBar[i] cuts drawing.bars[i] (null when none does).
std::vector<AcDbObjectId> cutsByBar(const ConcreteDrawing& drawing);

// The point where the description commands put the leader of the cut (its label point), where a
// pick finds it.
AcGePoint3d labelPointOf(AcDbObjectId cut);

// "x,y" of the point, as a script line types it.
std::wstring scriptPoint(const AcGePoint3d& point);

// The current view centred on the point, `height` drawing units high: a user zoomed in on the
// part of the cut view he works in (the pick box, PICKBOX pixels, is then a few units wide).
void zoomTo(const AcGePoint3d& centre, double height);

// The entities of model space of the working database: how many, and those from index `from`
// on, in drawing order.
int modelSpaceCount();
std::vector<AcDbObjectId> modelSpaceFrom(int from);

// Runs the lines on the command line as CommandScript.h's runScript does.
bool runScriptLines(const std::vector<std::wstring>& lines);

// How many objects the last entity of model space describes when it is a bar description;
// -1 otherwise.
int describedByLastEntity();

}  // namespace rebar::bench
