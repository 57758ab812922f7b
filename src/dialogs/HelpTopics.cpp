// The path of a help topic.
#include "dialogs/HelpTopics.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "base/TextCodec.h"
#include "ui/WinUser.h"
#include "win/ResourceLibraryFormat.h"

namespace {

// Composes the address of a help topic from a folder named in the environment and a topic name
// found in a resource library, then hands it to the HTML Help viewer. HelpTopicPath goes from
// folder to library bytes to topic name and stops at the first step that fails, so the path ends
// up empty, naming the help file alone, or complete. Nothing is cached: each call reads the
// environment and the file again.
constexpr const char* kHelpFolderVariable = "FQRCHLP";
constexpr const wchar_t* kHelpFileName = L"VELKOR-TNP.chm";
// A help library is small: a larger file is not read.
constexpr std::uintmax_t kMostHelpLibraryBytes = 1u << 20;

// The folder named by FQRCHLP, decoded from the environment's UTF-8; nothing when unset or too
// long.
std::optional<std::wstring> helpFolder() {
  const char* value = std::getenv(kHelpFolderVariable);
  if (value == nullptr) return std::nullopt;
  std::wstring folder = cadhost::base::fromUtf8(value, cadhost::base::Utf8Form::kStandard);
  // The limit counts decoded wide characters, not the bytes of the variable.
  if (folder.size() > kMostHelpFolderCharacters) return std::nullopt;
  return folder;
}

// The bytes of the regular file "MoRcHelpRes.fqr" in the canonical form of the folder.
std::optional<std::vector<std::uint8_t>> helpLibraryBytes(const std::wstring& folder) {
  std::error_code error;
  const std::filesystem::path given(cadhost::base::toUtf8(folder, cadhost::base::Utf8Form::kStandard));
  // Canonicalising fails for a folder that does not exist, which ends the read here.
  const std::filesystem::path canonical = std::filesystem::canonical(given, error);
  if (error || !std::filesystem::is_directory(canonical, error)) return std::nullopt;
  const std::filesystem::path file = canonical / "MoRcHelpRes.fqr";
  // symlink_status does not follow links, so a link bearing this name is refused, as is a missing
  // file.
  if (std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::regular) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kMostHelpLibraryBytes) return std::nullopt;
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  return bytes;
}

}  // namespace

bool HelpTopicPath(int topicId, std::wstring& path) {
  path.clear();
  const std::optional<std::wstring> folder = helpFolder();
  if (!folder) return false;
  const std::optional<std::vector<std::uint8_t>> library = helpLibraryBytes(*folder);
  if (!library) return false;

  std::wstring folderText = *folder;
  if (folderText.empty() || (folderText.back() != L'\\' && folderText.back() != L'/')) folderText += L'\\';
  // Set before the topic lookup so that a missing topic still leaves the help file to open. A
  // folder "C:\Help" and a topic "a.htm" end as "C:\Help\VELKOR-TNP.chm::/a.htm".
  path = folderText + kHelpFileName;
  // A negative id is stopped before the cast, which would turn -1 into 4294967295.
  std::optional<std::wstring> topic =
      topicId >= 0 ? cadhost::win::findResourceString(*library, static_cast<std::uint32_t>(topicId)) : std::nullopt;
  if (!topic || topic->empty()) return false;
  if (topic->size() > kMostHelpTopicCharacters) topic->resize(kMostHelpTopicCharacters);
  path += L"::/" + *topic;
  return true;
}

bool ShowHelpTopic(HWND owner, int topicId) {
  std::wstring path;
  HelpTopicPath(topicId, path);
  HtmlHelpW(owner, path.c_str(), HH_DISPLAY_TOPIC, 0);
  return true;
}
