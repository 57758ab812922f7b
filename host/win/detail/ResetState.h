// Each part of the Windows subset returns its scripts and records to the start state;
// cadhost::win::resetScriptsAndRecords calls them all.
#pragma once

namespace cadhost::win {
void resetMessageBoxes();
void resetCodePageSetting();
void resetStandInAnswers();
}  // namespace cadhost::win
