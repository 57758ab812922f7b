// System variables read and written through result buffers (acedGetVar/acedSetVar), and the
// AutoLISP symbols the host keeps (acedGetSym/acedPutSym).
#pragma once
#include "base/AcDbResbuf.h"

// Reads the variable (name without case) into result: restype and value; rbnext is left
// alone. A text value is a new[] string that the caller frees (acutDelString, or acutRelRb
// when result is a heap buffer). RTERROR for an unknown name or a null argument.
//   CMDNAMES RTSTR, read-only: the running commands, nested ones after an apostrophe
//   CMDACTIVE RTSHORT, read-only: bit 1 a command runs, bit 2 a transparent one
//   CMDECHO, ORTHOMODE RTSHORT 0..1; OSMODE RTSHORT 0..32767 (16384 = running snaps off)
//   CVPORT RTSHORT >= 1 (1 = the paper-space viewport); PICKBOX RTSHORT 0..50; ERRNO RTSHORT
//   TILEMODE RTSHORT 0..1 and ISOLINES RTSHORT 0..2047: the working database's
//   VIEWSIZE RTREAL (the view height) and SCREENSIZE RTPOINT (pixels), read-only
int acedGetVar(const ACHAR* name, resbuf* result);
// Sets the variable from a buffer of its type (RTSHORT, RTREAL, RTPOINT, RTSTR as above).
// RTERROR for an unknown or read-only name, another type, a value out of range, or a
// database variable without a working database. Setting TILEMODE makes CVPORT 2 (model
// space) or 1 (paper space), as switching spaces does.
int acedSetVar(const ACHAR* name, const resbuf* value);

// Frees a text that the host gave out (new[]) and nulls the pointer.
void acutDelString(ACHAR*& text);

// The symbol's value as a new chain the caller frees with acutRelRb: RTNORM. A symbol never
// set (or set to nil) reads as one RTNIL buffer. RTERROR for a null name or value pointer.
int acedGetSym(const ACHAR* name, resbuf** value);
// Binds the symbol (name without case) to a copy of the chain; null or RTNIL unbinds it.
int acedPutSym(const ACHAR* name, resbuf* value);
