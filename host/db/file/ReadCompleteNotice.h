// A drawing file read whole. While its record is read from a drawing file (either form), an
// object whose state needs objects the file may bring after it (a cut needs the definition of
// its bar, which the OBJECTS section brings after the entities) asks to be told when the whole
// file is read and every handle it names resolved, the tables' lists mended and the drawing
// completed (a record a name finds then is the one it finds in the drawing read again from a
// save). The reader then opens each object that
// asked for write, calls its `finish` with it (once per object and function, in the order they
// asked) and closes it, before the drawing is handed over, with the drawing being read as the
// working database meanwhile (what the objects do then is done in their own drawing); only an
// object of the class that asked is told (a record that fails after asking leaves a proxy under
// its id, never told).
// `pictures` are the stored pictures (proxy graphics) the object's record came with, as the
// file held them: what the object drew when it was saved; empty when it came with none. Asked
// outside a drawing file's read (another filer, an object in no database), nothing happens.
#pragma once
#include <cstdint>
#include <vector>

class AcDbObject;

using AcDbReadCompleteFinish = void (*)(AcDbObject* object, const std::vector<std::uint8_t>& pictures);

void acdbRequestReadCompleteNotice(const AcDbObject* object, AcDbReadCompleteFinish finish);
