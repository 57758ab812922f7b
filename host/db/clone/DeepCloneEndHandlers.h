// What an application hears of a deep clone within a drawing (COPY, ARRAY, EXPLODE, INSERT):
// once every object of the operation is cloned and before the copies' ids are translated, with
// the operation's map, so that it may clone and link what a copy needs beside it (the objects a
// copied entity refers to but does not own). A handler added twice is told once; the handlers
// are told in the order added.
#pragma once

class AcDbIdMapping;

namespace cadhost::db {

using DeepCloneEndHandler = void (*)(AcDbIdMapping& idMap);
void addDeepCloneEndHandler(DeepCloneEndHandler handler);
void removeDeepCloneEndHandler(DeepCloneEndHandler handler);

namespace detail {
// Tells each handler of the map's operation (deepCloneObjects calls it).
void tellDeepCloneEnded(AcDbIdMapping& idMap);
}  // namespace detail

}  // namespace cadhost::db
