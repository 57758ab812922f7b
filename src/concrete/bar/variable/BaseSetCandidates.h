// The base definitions that a new variable-length set may join instead of starting its own:
// those of the source's diameter and grade, shown to the user through the bar module's
// "SelectQDPosNum", and the rule under which a set takes the caller's length factor.
#pragma once
#include <memory>

#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"
#include "interfaces/QDItemsList.h"

class MoRcBarDefinition;

// A set takes the caller's factor only when it is at least 1: above 1, or within 0.001 of 1.
bool FactorRuleApplies(double factor);

// Texts of the candidate rows are cut to this many characters with their NUL.
inline constexpr int kCandidateTextCapacity = 100;

// The candidate search for a set under `requested`.
struct BaseSetCandidates {
  std::unique_ptr<QDItemsList> rows;  // null when there is no candidate
  bool requestedIsCandidate = false;
};

// Walks every number in use (the list rebuilt first) and lists each base definition filed
// under it whose diameter equals the source's exactly and whose grade equals the source's
// (case-sensitive; a missing grade is the empty text): number, diameter, set length (length
// with 1, 1, 0, 0), grade and the formworks where the set is placed. Definitions that do not
// open, and definitions of other classes, are passed over.
BaseSetCandidates FindBaseSetCandidates(const MoRcBarDefinition& source, Adesk::Int32 requested);

// The names of the formworks that own placed bars of the set's first yard definition: the
// first name, followed by ", ..." when another name exists; empty when there is none.
void SetElementsText(AcDbObjectId base, wchar_t (&text)[kCandidateTextCapacity]);

// Asks "SelectQDPosNum" of "MoRcBar.dll" (loaded for the call and freed) with the host's main
// window and the rows: the chosen number, 0 or below for none. A missing library or procedure
// chooses none, without a message.
Adesk::Int32 AskForBaseSet(QDItemsList& rows);
