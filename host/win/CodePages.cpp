// Code-page conversion between wide text and bytes through the host's codec
// (base/TextCodec.h): the host's system code page (what CP_ACP stands for) is a setting,
// 1250 by default, so that "á" stays one byte and "α" does not fit.
#include <cstring>
#include <cwchar>
#include <string>

#include "base/TextCodec.h"
#include "win/WinApi.h"
#include "win/WinHost.h"
#include "win/detail/ResetState.h"

namespace cadhost::win {
namespace {

UINT resolved(UINT codePage) { return codePage == CP_ACP ? base::systemCodePage() : codePage; }

}  // namespace

// The setting itself lives with the codec, where the database's readers find it too.
void setSystemCodePage(UINT codePage) { base::setSystemCodePage(codePage); }
void resetCodePageSetting() { base::setSystemCodePage(base::kDefaultSystemCodePage); }

}  // namespace cadhost::win

using namespace cadhost::win;
namespace base = cadhost::base;

UINT GetACP() { return base::systemCodePage(); }

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int textLength, LPSTR out,
                        int outSize, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  codePage = resolved(codePage);
  if (text == nullptr || textLength == 0 || textLength < -1 || outSize < 0 || !base::isKnownCodePage(codePage) ||
      (outSize > 0 && out == nullptr)) {
    return 0;
  }
  const std::size_t count = textLength == -1 ? std::wcslen(text) + 1 : static_cast<std::size_t>(textLength);
  const std::wstring_view input(text, count);
  base::CodecOptions options;
  options.failOnInvalid = codePage == CP_UTF8 && (flags & WC_ERR_INVALID_CHARS) != 0;
  options.bestFit = (flags & WC_NO_BEST_FIT_CHARS) == 0;
  options.defaultChar = defaultChar != nullptr ? defaultChar[0] : '?';
  std::string bytes;
  const base::EncodeResult result = base::encode(input, codePage, bytes, options);
  if (usedDefaultChar != nullptr) *usedDefaultChar = result.usedDefaultChar ? TRUE : FALSE;
  if (!result.ok) return 0;
  if (outSize == 0) return static_cast<int>(bytes.size());
  if (bytes.size() > static_cast<std::size_t>(outSize)) return 0;
  std::memcpy(out, bytes.data(), bytes.size());
  return static_cast<int>(bytes.size());
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR bytes, int byteLength, LPWSTR out,
                        int outSize) {
  codePage = resolved(codePage);
  if (bytes == nullptr || byteLength == 0 || byteLength < -1 || outSize < 0 || !base::isKnownCodePage(codePage) ||
      (outSize > 0 && out == nullptr)) {
    return 0;
  }
  const std::size_t count = byteLength == -1 ? std::strlen(bytes) + 1 : static_cast<std::size_t>(byteLength);
  const std::string_view input(bytes, count);
  base::CodecOptions options;
  options.failOnInvalid = (flags & MB_ERR_INVALID_CHARS) != 0;
  std::wstring text;
  if (!base::decode(input, codePage, text, options)) return 0;
  if (outSize == 0) return static_cast<int>(text.size());
  if (text.size() > static_cast<std::size_t>(outSize)) return 0;
  std::wmemcpy(out, text.data(), text.size());
  return static_cast<int>(text.size());
}
