// The automatic description command: an area around part of a cut view, the dialog of the
// categories and options (which adds, removes and shows cuts through the callbacks), the
// layers, and the layout of the descriptions around the area, all in one undo group.
#pragma once
#include "win/WinApi.h"

struct AutoDescParams;

// The command (exported as AutoDesc). Nothing happens when model space holds no cut (message
// 5625); otherwise it runs with command echo off inside one undo group, which also erases the
// area's outline, so that one undo takes the whole command back.
void AutomaticDescription();

// Binds AutoDescDialog of the dialog library and runs it with the host's main window, the block
// and the five layer-name buffers (bubble, leader, number, text, row dimension): its answer.
// False after message 5068 when the library is missing, after the error box "Cannot get proc
// address" when the export is.
bool RunAutoDescDialog(AutoDescParams* params, wchar_t* bubbleLayer, wchar_t* leaderLayer, wchar_t* numberLayer,
                       wchar_t* textLayer, wchar_t* rowDimensionLayer);
