// Windows-style wide formatting on top of vswprintf: the conversions for text are rewritten
// to the C library's spelling, and the formatting runs under the "C" thread locale, so that
// a comma locale set by anyone never reaches the numbers.
#include "rx/detail/WideFormat.h"

#include <clocale>
#include <cwchar>
#include <locale.h>
#include <vector>

namespace cadhost::rx {
namespace {

bool isFlagOrWidth(wchar_t c) {
  return c == L'-' || c == L'+' || c == L' ' || c == L'#' || c == L'.' || c == L'*' || (c >= L'0' && c <= L'9');
}

// "%s" -> "%ls", "%hs" and "%S" -> "%s"; the same for "c"; everything else unchanged.
std::wstring toLibraryFormat(const wchar_t* format) {
  std::wstring out;
  for (const wchar_t* p = format; *p != L'\0';) {
    if (*p != L'%') {
      out.push_back(*p++);
      continue;
    }
    out.push_back(*p++);
    if (*p == L'%') {
      out.push_back(*p++);
      continue;
    }
    while (*p != L'\0' && isFlagOrWidth(*p)) out.push_back(*p++);
    std::wstring modifier;
    while (*p == L'h' || *p == L'l' || *p == L'L' || *p == L'z' || *p == L'j' || *p == L't' || *p == L'q') {
      modifier.push_back(*p++);
    }
    if (*p == L'\0') break;
    const wchar_t conversion = *p++;
    if (conversion == L's' || conversion == L'c') {
      out += modifier == L"h" ? L"" : L"l";
      out.push_back(conversion);
    } else if (conversion == L'S' || conversion == L'C') {
      out.push_back(conversion == L'S' ? L's' : L'c');
    } else {
      out += modifier;
      out.push_back(conversion);
    }
  }
  return out;
}

// Makes the calling thread use the "C" locale for the guard's lifetime; the thread's previous
// locale comes back afterwards. One locale object serves the whole process (made once: a
// locale built per call from the process locale leaks its composite name in the C library).
class CLocaleScope {
 public:
  CLocaleScope() {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (cLocale != nullptr) previous_ = uselocale(cLocale);
  }
  ~CLocaleScope() {
    if (previous_ != nullptr) uselocale(previous_);
  }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_ = nullptr;
};

}  // namespace

std::wstring formatWide(const wchar_t* format, va_list args) {
  if (format == nullptr) return {};
  const std::wstring libraryFormat = toLibraryFormat(format);
  const CLocaleScope cLocale;
  std::vector<wchar_t> buffer(256);
  for (;;) {
    va_list attempt;
    va_copy(attempt, args);
    const int written = std::vswprintf(buffer.data(), buffer.size(), libraryFormat.c_str(), attempt);
    va_end(attempt);
    if (written >= 0) return std::wstring(buffer.data(), static_cast<std::size_t>(written));
    if (buffer.size() >= (1u << 20)) {  // an encoding failure, or text past 1M characters
      return std::wstring(buffer.data(), wcsnlen(buffer.data(), buffer.size()));
    }
    buffer.resize(buffer.size() * 4);
  }
}

std::wstring formatWideList(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring text = formatWide(format, args);
  va_end(args);
  return text;
}

}  // namespace cadhost::rx
