// Inserting a bar definition under a position number, with the conversation that settles a
// number already taken: the dialogs of the bar module, renumbering through the item manager
// and the bar application, and the bar summaries following a renumbered position.
#pragma once
#include "base/AdeskTypes.h"

class AcGeMatrix3d;
class MoRcBarDefinition;

// Outcomes of InsertBarDefinition.
constexpr int kInsertionFailed = -1;      // the new definition was erased (or deleted)
constexpr int kInsertionDropped = 0;      // the new definition is not filed under the number
constexpr int kInsertionRegistered = 1;   // filed under the number
constexpr int kInsertionTakenAccepted = 2;  // the definition already filed under the number is used

// Inserts `definition` (open for write) under its item key, whose number is `number`.
// `numberOut`, when given, receives the number the definition ends under (`number` unless an
// equal definition answered). The three answer cells belong to the caller, one per shape
// warning of posting (20093, 20094, 20095): -1 not asked yet, 1 accepted, 0 declined; a null
// cell asks every time. `placementOut`, when given, receives the placement posting answered.
// `quiet` leaves out message 5324; `retryWithoutShapeCode` posts once more without the shape
// code when posting answers 292; `acceptTaken` answers 2 for a taken number without asking.
//
// On return the definition is closed (outcomes 0, 1, 2) or erased and closed (-1). A definition
// that is not in a database is never closed by the host: it stays the caller's for 0, 1 and
// 2, and is deleted for -1. Every call writes its placement and number into GlobalStruct.
int InsertBarDefinition(MoRcBarDefinition* definition, Adesk::Int32 number, Adesk::Int32* numberOut,
                        int* tooLongAnswer, int* segmentShortAnswer, int* ringAnswer, AcGeMatrix3d* placementOut,
                        bool quiet, bool retryWithoutShapeCode, bool acceptTaken);
