// Dialog snapshots: the dialog drawn as SVG (frame, caption, controls by kind and state, and
// what owner-drawn controls painted, drawn again from their recordings) and converted to PNG
// by the system's SVG converter (rsvg-convert, installed by scripts/install-deps.sh). The
// painted content is also given as display-list text, one recorded call a line.
#pragma once
#include <filesystem>
#include <string>

#include "ui/WinUser.h"

namespace cadhost::ui {

// Paints the dialog's owner-drawn controls and controls that paint themselves (WM_DRAWITEM,
// WM_PAINT) and keeps their recordings.
void paintDialog(HWND dialog);
// The recordings as text: per control "[id]" and then one line per call.
std::wstring paintedContent(HWND dialog);
// The dialog as SVG (UTF-8), painting it first.
std::string dialogSvg(HWND dialog);

// Where a script's snapshots go ("::snapshot D name"); empty: the working folder.
void setSnapshotFolder(std::filesystem::path folder);
// Writes <folder>/<name>.svg and <folder>/<name>.png; false with the reason when the dialog is
// not shown, a file cannot be written or the converter fails (the SVG is written anyway).
bool writeSnapshot(HWND dialog, const std::string& name, std::string& error);

}  // namespace cadhost::ui
