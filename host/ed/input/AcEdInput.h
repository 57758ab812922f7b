// The editor's prompts: points, distances, angles, numbers, strings, keywords and entity
// picks, each answered from the host's one input queue (input/InputQueue.h), with the
// platform's result codes and the acedInitGet control bits.
#pragma once
#include <cstddef>

#include "base/AcDbResbuf.h"

// Result codes beside RTNORM 5100, RTNONE 5000, RTERROR -5001 and RTCAN -5002.
constexpr int RTREJ = -5003;    // the request itself was refused (a prompt while one waits)
constexpr int RTKWORD = -5005;  // a keyword or arbitrary text was entered: read it with acedGetInput

// acedInitGet control bits (they apply to the next prompt only).
constexpr int RSG_NONULL = 1;      // Enter is not accepted: the prompt asks again
constexpr int RSG_NOZERO = 2;      // zero is not accepted
constexpr int RSG_NONEG = 4;       // negative values are not accepted
constexpr int RSG_NOLIM = 8;       // limits are not checked (the host has none)
constexpr int RSG_GETZ = 16;       // a 3-D point is asked for
constexpr int RSG_DASH = 32;       // rubber band drawn dashed (display only)
constexpr int RSG_2D = 64;         // distances ignore Z
constexpr int RSG_OTHER = 128;     // any text is accepted and answered as RTKWORD
constexpr int RSG_DDISTFIRST = 256;
constexpr int RSG_TRACKUCS = 512;
constexpr int RSG_NOORTHOZ = 1024;
constexpr int RSG_NOOSNAP = 2048;
constexpr int RSG_NODDIST = 4096;

// The length acedGetInput, acedGetKword and the unsized acedGetString write at most,
// terminator included (the platform's documented buffer size).
constexpr size_t kAcedInputBufferSize = 132;

// Control bits and keywords ("Local1 Local2 _ Global1 Global2", or one list used for both)
// for the next prompt. RTNORM.
int acedInitGet(int controlBits, const ACHAR* keywords);

// A point: RTNORM with the point, RTNONE (Enter), RTCAN (Esc or no input left), RTKWORD (a
// keyword, or any text under RSG_OTHER). With a base point "@dx,dy" is relative to it,
// otherwise to the last point entered. An entity pick answers its pick point.
int acedGetPoint(const ads_point base, const ACHAR* prompt, ads_point result);
int acedGetCorner(const ads_point base, const ACHAR* prompt, ads_point result);
// A distance: a number, or a point (from the base point, else from a first point asked for).
int acedGetDist(const ads_point base, const ACHAR* prompt, double* result);
// An angle in radians: a number in degrees, or a point (direction from the base point, else
// from a first point asked for), counter-clockwise from the X axis.
int acedGetAngle(const ads_point base, const ACHAR* prompt, double* result);
int acedGetOrient(const ads_point base, const ACHAR* prompt, double* result);
// Whole numbers and reals; other text asks again ("Requires an integer value.").
int acedGetInt(const ACHAR* prompt, int* result);
int acedGetReal(const ACHAR* prompt, double* result);
// Text. With cronly 0 the text ends at its first space. Enter answers "" with RTNORM.
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufferSize);
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result);
// One of the acedInitGet keywords, answered by its global name; Enter answers RTNONE.
int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufferSize);
int acedGetKword(const ACHAR* prompt, ACHAR* result);
// The text of the last RTKWORD answer (global keyword, or the arbitrary text): RTNORM;
// RTERROR when there is none.
int acedGetInput(ACHAR* result, size_t bufferSize);
int acedGetInput(ACHAR* result);
// An entity pick: RTNORM with its name and the pick point. A point is a pick at that point.
// RTERROR with ERRNO 7 when nothing is there, with ERRNO 52 for Enter; RTCAN; RTKWORD.
int acedEntSel(const ACHAR* prompt, ads_name entity, ads_point pickPoint);

// Redraws the drawing (the host counts the calls): RTNORM.
int acedRedraw(const ads_name entity, int mode);
