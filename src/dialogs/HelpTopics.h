// The help of the dialogs: the path of one topic in the product line's help file, from the
// help folder named by the environment variable FQRCHLP and the topic names of the help
// resource library "MoRcHelpRes.fqr" in that folder. The path is a growable string (a folder of
// 259 and a topic of 255 characters are kept whole), and FQRCHLP is read as data only: a
// canonical folder, a regular "MoRcHelpRes.fqr" of at most 1 MiB, never loaded.
#pragma once
#include <string>

#include "win/WinApi.h"

// Topic ids of the dialogs.
inline constexpr int kHelpManualDescription = 71;
inline constexpr int kHelpManualDescriptionShape = 72;
inline constexpr int kHelpAutomaticDescription = 73;
inline constexpr int kHelpItemlessDescription = 74;
inline constexpr int kHelpRowDescription = 75;
// The layer dialogs of the manual and the semi-automatic description, and the one-layer dialog.
inline constexpr int kHelpManualLayers = 76;
inline constexpr int kHelpSemiAutomaticLayers = 77;
inline constexpr int kHelpAutomaticDescriptionLayers = 78;
inline constexpr int kHelpItemlessLayers = 79;
inline constexpr int kHelpDescriptionContent = 81;

// Characters an FQRCHLP value may have: a longer one counts as unset.
inline constexpr std::size_t kMostHelpFolderCharacters = 259;
// Characters of a topic name read from the help library; a longer one is cut.
inline constexpr std::size_t kMostHelpTopicCharacters = 255;

// Builds the help path into `path` (emptied first): the folder of FQRCHLP, a '\' when it ends
// in neither '\' nor '/', "VELKOR-TNP.chm", and, when the topic's name is found, "::/" and the
// name (true). False with an empty path when FQRCHLP is unset or too long or the help library
// cannot be read; false with the path of the help file alone when the topic is missing.
// The help library is read only as data: the folder is canonicalised and only a regular file
// named "MoRcHelpRes.fqr" in it is read, never loaded as code; it is not kept open.
bool HelpTopicPath(int topicId, std::wstring& path);

// Shows one help topic: the help viewer (HtmlHelpW, HH_DISPLAY_TOPIC) gets the whole path that
// HelpTopicPath builds, also the shorter or empty one when the folder, the library or the
// topic is missing. Always true.
bool ShowHelpTopic(HWND owner, int topicId);
