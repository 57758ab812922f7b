// The log of what the settings module was asked, one text entry per call such as
// "RozmerProNacteni(2.5,null,-1,0)", and the test-only exports that read, clear and reset it.
// The log keeps the latest calls only (at most kKeptCalls, the older half dropped when it is
// full), so that a long session, which asks the module at every label it lays out, does not
// grow it without end.
#include <array>
#include <cstdarg>
#include <cwchar>
#include <deque>
#include <string>

#include "StandInState.h"

namespace settings_stand_in {
namespace {

constexpr std::size_t kKeptCalls = 10000;
// An entry is cut short to this many characters.
constexpr std::size_t kEntryLength = 511;

// One call: its format and the values it was given, written out as text when the log is read.
// The module is asked at every label laid out, and the log is read by tests only: writing
// each entry out as it comes would cost more than the conversions themselves.
class Entry {
 public:
  // The values of a format whose conversions are %d, %u, %g and %ls only, at most kMostValues
  // of them; any other format is written out at once.
  Entry(const wchar_t* format, va_list arguments) {
    if (!keepsValuesOf(format)) {
      wchar_t entry[kEntryLength + 1];
      const int written = std::vswprintf(entry, kEntryLength + 1, format, arguments);
      // An entry too long for the buffer is kept cut short rather than lost.
      if (written < 0) entry[kEntryLength] = L'\0';
      text_ = entry;
      written_ = true;
      return;
    }
    format_ = format;
    std::size_t count = 0;
    for (const wchar_t* at = std::wcschr(format, L'%'); at != nullptr; at = std::wcschr(at + 1, L'%')) {
      const std::size_t index = count++;
      switch (*++at) {
        case L'd': integers_[index] = va_arg(arguments, int); break;
        case L'u': integers_[index] = va_arg(arguments, unsigned); break;
        case L'g': reals_[index] = va_arg(arguments, double); break;
        default: {  // %ls, kept with its NUL
          ++at;
          const wchar_t* text = va_arg(arguments, const wchar_t*);
          texts_.append(text != nullptr ? text : L"(null)");
          texts_.push_back(L'\0');
          break;
        }
      }
    }
  }

  // The entry as swprintf writes it from the format and the values.
  const std::wstring& text() const {
    if (written_) return text_;
    std::size_t count = 0;
    const wchar_t* text = texts_.c_str();
    for (const wchar_t* at = format_; *at != L'\0'; ++at) {
      if (*at != L'%') {
        text_ += *at;
        continue;
      }
      const std::size_t index = count++;
      switch (*++at) {
        case L'd':
        case L'u': text_ += std::to_wstring(integers_[index]); break;
        case L'g': {
          wchar_t number[64];
          std::swprintf(number, 64, L"%g", reals_[index]);
          text_ += number;
          break;
        }
        default:
          ++at;
          text_ += text;
          text += std::wcslen(text) + 1;
          break;
      }
    }
    if (text_.size() > kEntryLength) text_.resize(kEntryLength);
    written_ = true;
    return text_;
  }

 private:
  static constexpr std::size_t kMostValues = 4;
  static bool keepsValuesOf(const wchar_t* format) {
    std::size_t count = 0;
    for (const wchar_t* at = std::wcschr(format, L'%'); at != nullptr; at = std::wcschr(at + 1, L'%')) {
      if (++count > kMostValues) return false;
      if (at[1] == L'd' || at[1] == L'u' || at[1] == L'g') {
        ++at;
      } else if (at[1] == L'l' && at[2] == L's') {
        at += 2;
      } else {
        return false;
      }
    }
    return true;
  }

  const wchar_t* format_ = nullptr;  // a text of the module, there while it is loaded
  std::array<long long, kMostValues> integers_{};  // of %d and %u, by place in the format
  std::array<double, kMostValues> reals_{};       // of %g
  std::wstring texts_;                            // of %ls in turn, each ended by a NUL
  mutable std::wstring text_;
  mutable bool written_ = false;
};

// (A deque: dropping the older half moves none of the rest.)
std::deque<Entry>& calls() {
  static std::deque<Entry> log;
  return log;
}

}  // namespace

void recordCall(const wchar_t* format, ...) {
  std::deque<Entry>& log = calls();
  if (log.size() >= kKeptCalls) log.erase(log.begin(), log.begin() + kKeptCalls / 2);
  va_list arguments;
  va_start(arguments, format);
  log.emplace_back(format, arguments);
  va_end(arguments);
}

}  // namespace settings_stand_in

using namespace settings_stand_in;

SETTINGS_EXPORT int StandInCallCount() { return static_cast<int>(calls().size()); }

// The entry at `index`, or null outside the log; valid until the log changes.
SETTINGS_EXPORT const wchar_t* StandInCall(int index) {
  if (index < 0 || index >= static_cast<int>(calls().size())) return nullptr;
  return calls()[static_cast<size_t>(index)].text().c_str();
}

SETTINGS_EXPORT void StandInClearCalls() { calls().clear(); }

// Every setting back to its default and the log emptied.
SETTINGS_EXPORT void StandInReset() {
  resetUnits();
  resetConcrete();
  resetFormwork();
  calls().clear();
}
