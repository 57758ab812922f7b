// The %% control codes and the length limit of drawn and measured text.
#include "gi/TextCodes.h"

#include <cwchar>

namespace cadhost::gi {

// The characters a string stands for, after the length limit and, unless raw, the %%
// control codes: %%d (degree), %%p (plus/minus), %%c (diameter), %%% (percent) and %%nnn
// become one character; %%u and %%o (underline and overline toggles) none.
std::wstring interpretTextCodes(const ACHAR* text, int len, bool raw) {
  std::wstring source;
  if (text != nullptr) {
    size_t count = std::wcslen(text);
    if (len >= 0 && static_cast<size_t>(len) < count) count = static_cast<size_t>(len);
    source.assign(text, count);
  }
  if (raw) return source;
  std::wstring result;
  for (size_t i = 0; i < source.size(); ++i) {
    if (source[i] == L'%' && i + 2 < source.size() && source[i + 1] == L'%') {
      const wchar_t code = source[i + 2];
      switch (code) {
        case L'd': case L'D': result += L'\u00B0'; i += 2; continue;
        case L'p': case L'P': result += L'\u00B1'; i += 2; continue;
        case L'c': case L'C': result += L'\u2205'; i += 2; continue;
        case L'%': result += L'%'; i += 2; continue;
        case L'u': case L'U': case L'o': case L'O': i += 2; continue;
        default:
          if (code >= L'0' && code <= L'9') {  // %%nnn: a character by its code
            size_t digits = 0;
            int value = 0;
            while (digits < 3 && i + 2 + digits < source.size() && source[i + 2 + digits] >= L'0' &&
                   source[i + 2 + digits] <= L'9') {
              value = value * 10 + (source[i + 2 + digits] - L'0');
              ++digits;
            }
            result += static_cast<wchar_t>(value);
            i += 1 + digits;
            continue;
          }
          break;
      }
    }
    result += source[i];
  }
  return result;
}

}  // namespace cadhost::gi
