// The prompts: each takes items from the input queue until one answers it. Input a prompt
// cannot use is refused with the platform's message and the prompt asks again, as it does
// for a user; an answer read from a script line fails that line instead (the prompt cancels,
// detail::refuse). Esc and an empty queue cancel.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <numbers>

#include "db/AcDbObject.h"
#include "ed/AcEdOutput.h"
#include "ed/detail/EditorState.h"
#include "ed/input/AcEdInput.h"
#include "ed/input/detail/InputState.h"
#include "ed/input/detail/Keywords.h"
#include "ed/input/detail/PickGeometry.h"

using cadhost::ed::input::InputItem;
namespace detail = cadhost::ed::input::detail;

namespace {

using Kind = InputItem::Kind;

// Answers the editor's prompts by looping over items from the input queue until one fits. Each
// call builds a Prompt, which uses up the pending acedInitGet request, and then draws items
// through next, which turns a refused take, an empty queue and Esc into result codes. Points,
// measures and numbers have a shared loop each, and the public functions mostly choose the loop
// and its wording. Unusable input goes to detail::refuse, whose answer decides between RTCAN and
// another round. Accepted points update the last point, and keyword answers are left in lastInput
// for acedGetInput.
struct Prompt {
  explicit Prompt(const ACHAR* text)
      : text(text != nullptr ? text : L""), init(detail::consumeInitGet()), keywords(detail::parseKeywords(init.keywords)) {}
  bool has(int bit) const { return (init.bits & bit) != 0; }

  std::wstring text;
  // Has to stay declared before keywords: members are initialised in declaration order, and the
  // keyword list is parsed from init.
  detail::InitGet init;
  detail::KeywordList keywords;
};

// A taken item, or the code the prompt answers at once (RTREJ, RTCAN).
struct Next {
  int code = RTNORM;
  InputItem item;
};

// Callers go on only with RTNORM. RTREJ means another take is in progress and nothing was
// consumed; RTCAN covers both an empty queue and Esc.
Next next(const Prompt& prompt) {
  const detail::Taken taken = detail::takeItem(prompt.text);
  if (taken.status == detail::TakeStatus::kRefused) return {RTREJ, {}};
  if (taken.status == detail::TakeStatus::kExhausted) return {RTCAN, {}};
  if (taken.item.kind == Kind::kEscape) {
    acutPrintf(L"*Cancel*\n");
    return {RTCAN, taken.item};
  }
  return {RTNORM, taken.item};
}

// RTKWORD when the text names a keyword (or any text is accepted), 0 otherwise.
int keywordAnswer(const Prompt& prompt, const std::wstring& text) {
  // Keywords are tried before RSG_OTHER, so a match is stored under its global name even when
  // arbitrary text is allowed. Unmatched text under RSG_OTHER is stored as it was typed.
  const int index = detail::matchKeyword(prompt.keywords, text);
  if (index >= 0) {
    detail::inputState().lastInput = prompt.keywords.global[static_cast<size_t>(index)];
    return RTKWORD;
  }
  if (prompt.has(RSG_OTHER)) {
    detail::inputState().lastInput = text;
    return RTKWORD;
  }
  return 0;
}

void copyText(const std::wstring& text, ACHAR* result, size_t size) {
  if (size == 0) return;
  // One place is kept for the terminator, so longer text is cut: "LINE" into a buffer of 4 becomes
  // "LIN".
  const size_t n = std::min(text.size(), size - 1);
  std::wmemcpy(result, text.c_str(), n);
  result[n] = L'\0';
}

AcGePoint3d toPoint(const ads_point p) { return AcGePoint3d(p[0], p[1], p[2]); }
void fromPoint(const AcGePoint3d& p, ads_point out) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

// A point from a pick item: its pick point, else a point of the picked entity's drawing.
bool pickPoint(const InputItem& item, AcGePoint3d& point) {
  if (item.hasPoint) {
    point = item.point;
    return true;
  }
  // A pick without a point falls back on the geometry of the entity itself. When the entity cannot
  // be found or yields no point, false is returned and the caller refuses the item.
  const detail::PickGeometry geometry;
  if (const auto hit = geometry.firstPointOf(detail::pickedEntity(item))) {
    point = hit->point;
    return true;
  }
  return false;
}

int getPoint(const ads_point base, const Prompt& prompt, ads_point result) {
  // The Prompt argument has been built by now, so the acedInitGet request is spent even when
  // result is null.
  if (result == nullptr) return RTERROR;
  const AcGePoint3d basePoint = base != nullptr ? toPoint(base) : AcGePoint3d();
  for (;;) {
    const Next input = next(prompt);
    if (input.code != RTNORM) return input.code;
    const InputItem& item = input.item;
    AcGePoint3d point;
    switch (item.kind) {
      case Kind::kPoint:
        // Passing null rather than the zero basePoint matters: null makes "@dx,dy" start from the
        // last point, while a zero base would start it from the origin.
        point = detail::absolutePoint(item, base != nullptr ? &basePoint : nullptr);
        break;
      case Kind::kPick:
        if (!pickPoint(item, point)) {
          if (detail::refuse(item, L"Invalid point.")) return RTCAN;
          continue;
        }
        break;
      case Kind::kEnter:
        if (prompt.has(RSG_NONULL)) {
          if (detail::refuse(item, L"Point or option keyword required.")) return RTCAN;
          continue;
        }
        return RTNONE;
      case Kind::kText:
        // A nonzero answer is RTKWORD and leaves result untouched; the text waits in lastInput.
        if (const int answer = keywordAnswer(prompt, item.text)) return answer;
        if (detail::refuse(item, L"Invalid point.")) return RTCAN;
        continue;
      case Kind::kEscape:
        return RTCAN;
      case Kind::kUi:  // taken by the toolkit before a prompt; never handed out
        continue;
    }
    // Checked after the offset is applied, since a sum of finite values can overflow: "@1e308,0"
    // from (1e308,0,0) gives infinity.
    if (!detail::isFinitePoint(point)) {
      if (detail::refuse(item, L"Invalid point.")) return RTCAN;
      continue;
    }
    fromPoint(point, result);
    // Stored only for an accepted point, so a refused one never becomes the start of a later "@"
    // entry.
    detail::inputState().lastPoint = point;
    return RTNORM;
  }
}

enum class NumberRule { kDistance, kAngle };

const wchar_t* measureComplaint(NumberRule rule) {
  return rule == NumberRule::kAngle ? L"Requires valid numeric angle or second point."
                                    : L"Requires numeric distance or two points.";
}

// Distances and angles: a typed number, or points.
int getMeasure(const ads_point base, const Prompt& prompt, double* result, NumberRule rule) {
  // Numbers are tried before keywords, so a keyword that reads as a number cannot be chosen here.
  // A point is measured from base or, when base is null, becomes the first of two points.
  if (result == nullptr) return RTERROR;
  for (;;) {
    const Next input = next(prompt);
    if (input.code != RTNORM) return input.code;
    const InputItem& item = input.item;
    if (item.kind == Kind::kEnter) {
      if (!prompt.has(RSG_NONULL)) return RTNONE;
      if (detail::refuse(item, measureComplaint(rule))) return RTCAN;
      continue;
    }
    if (item.kind == Kind::kText) {
      if (const std::optional<double> value = detail::parseNumber(item.text)) {
        // Typed angles go through typedAngle and return before the zero and negative checks, which
        // apply to distances only.
        if (rule == NumberRule::kAngle) {
          const std::optional<double> radians = detail::typedAngle(*value);
          if (!radians) {
            if (detail::refuse(item, L"Invalid angle.")) return RTCAN;
            continue;
          }
          *result = *radians;
          return RTNORM;
        }
        // The two bits act separately. With RSG_NONEG alone, 0 passes and -5 is refused;
        // RSG_NOZERO alone refuses 0 and lets -5 through.
        if ((prompt.has(RSG_NOZERO) && *value == 0.0) || (prompt.has(RSG_NONEG) && *value < 0.0)) {
          if (detail::refuse(item, L"Value must be positive and nonzero.")) return RTCAN;
          continue;
        }
        *result = *value;
        return RTNORM;
      }
      if (const int answer = keywordAnswer(prompt, item.text)) return answer;
      if (detail::refuse(item, measureComplaint(rule))) return RTCAN;
      continue;
    }
    if (item.kind != Kind::kPoint && item.kind != Kind::kPick) continue;
    AcGePoint3d first = base != nullptr ? toPoint(base) : AcGePoint3d();
    AcGePoint3d second;
    if (item.kind == Kind::kPick && !pickPoint(item, second)) {
      if (detail::refuse(item, L"Invalid point.")) return RTCAN;
      continue;
    }
    if (item.kind == Kind::kPoint) second = detail::absolutePoint(item, base != nullptr ? &first : nullptr);
    if (!detail::isFinitePoint(second)) {
      if (detail::refuse(item, L"Invalid point.")) return RTCAN;
      continue;
    }
    if (base == nullptr) {
      // With no base, the item just taken was the first point. It is passed on as the base of the
      // second prompt, so "@3,4" there counts from it.
      first = second;
      ads_point firstPoint, secondPoint;
      fromPoint(first, firstPoint);
      detail::inputState().lastPoint = first;
      // The outer Prompt has already used the acedInitGet request, so its bits and keywords do not
      // carry over to the second point.
      const int code = getPoint(firstPoint, Prompt(L"\nSpecify second point: "), secondPoint);
      // Enter or a keyword at the second point leaves the measure incomplete and is reported as
      // RTERROR; the codes for a cancelled or refused prompt pass through unchanged.
      if (code != RTNORM) return code == RTNONE || code == RTKWORD ? RTERROR : code;
      second = toPoint(secondPoint);
    }
    const double dx = second.x - first.x, dy = second.y - first.y;
    // From (0,0,0) to (3,4,12) the distance is 13, or 5 under RSG_2D. Angles are measured in the
    // XY plane, so Z is dropped for them too.
    const double dz = prompt.has(RSG_2D) || rule == NumberRule::kAngle ? 0.0 : second.z - first.z;
    if (rule == NumberRule::kAngle) {
      double angle = std::atan2(dy, dx);
      // atan2 answers from -pi to pi; negative values are moved up a full turn. Straight down, dx
      // 0 and dy -1, becomes 3pi/2 instead of -pi/2.
      if (angle < 0.0) angle += 2.0 * std::numbers::pi;
      *result = angle;
    } else {
      *result = std::sqrt(dx * dx + dy * dy + dz * dz);
      // Two equal points give 0. The next round waits for a new item, and without a base that item
      // is again a first point.
      if (prompt.has(RSG_NOZERO) && *result == 0.0) {
        if (detail::refuse(item, L"Value must be positive and nonzero.")) return RTCAN;
        continue;
      }
    }
    // Points far apart on either side of the origin: their difference is no number.
    if (!std::isfinite(*result)) {
      // The squares overflow well before the differences do: points 1e200 apart along X already
      // give an infinite distance.
      if (detail::refuse(item, rule == NumberRule::kAngle ? L"Invalid angle." : L"Invalid distance.")) return RTCAN;
      continue;
    }
    detail::inputState().lastPoint = second;
    return RTNORM;
  }
}

// The parser returns an empty optional for text that is not a valid number, and that text then
// gets its chance as a keyword. Points, picks and an Enter barred by RSG_NONULL are refused with
// the caller's complaint.
template <class T, class Parse>
int getNumber(const Prompt& prompt, T* result, Parse parse, const ACHAR* complaint) {
  if (result == nullptr) return RTERROR;
  for (;;) {
    const Next input = next(prompt);
    if (input.code != RTNORM) return input.code;
    const InputItem& item = input.item;
    if (item.kind == Kind::kEnter && !prompt.has(RSG_NONULL)) return RTNONE;
    if (item.kind != Kind::kText) {
      if (detail::refuse(item, complaint)) return RTCAN;
      continue;
    }
    const auto value = parse(item.text);
    if (!value) {
      if (const int answer = keywordAnswer(prompt, item.text)) return answer;
      if (detail::refuse(item, complaint)) return RTCAN;
      continue;
    }
    // A value that parses but breaks a bit is refused at once, without being tried as a keyword.
    if ((prompt.has(RSG_NOZERO) && *value == 0) || (prompt.has(RSG_NONEG) && *value < 0)) {
      if (detail::refuse(item, L"Value must be positive and nonzero.")) return RTCAN;
      continue;
    }
    *result = *value;
    return RTNORM;
  }
}

}  // namespace

int acedInitGet(int controlBits, const ACHAR* keywords) {
  // Replaces any request still pending instead of adding to it; null keywords are stored as an
  // empty list.
  detail::inputState().initGet = {controlBits, keywords != nullptr ? keywords : L""};
  return RTNORM;
}

int acedGetPoint(const ads_point base, const ACHAR* prompt, ads_point result) {
  return getPoint(base, Prompt(prompt), result);
}

// Shares acedGetPoint's path: base serves only as the start for "@" entries, and the result is the
// corner itself, not an offset from it.
int acedGetCorner(const ads_point base, const ACHAR* prompt, ads_point result) {
  return getPoint(base, Prompt(prompt), result);
}

int acedGetDist(const ads_point base, const ACHAR* prompt, double* result) {
  return getMeasure(base, Prompt(prompt), result, NumberRule::kDistance);
}

int acedGetAngle(const ads_point base, const ACHAR* prompt, double* result) {
  return getMeasure(base, Prompt(prompt), result, NumberRule::kAngle);
}

// Gives the same result as acedGetAngle, with no separate base direction taken into account.
int acedGetOrient(const ads_point base, const ACHAR* prompt, double* result) {
  return getMeasure(base, Prompt(prompt), result, NumberRule::kAngle);
}

int acedGetInt(const ACHAR* prompt, int* result) {
  return getNumber(
      Prompt(prompt), result,
      [](const std::wstring& text) -> std::optional<int> {
        const std::optional<int> value = detail::parseInteger(text);
        // The result is an int, but only the 16-bit range is accepted. "40000" parses and is still
        // turned away, first to the keywords and then to the complaint.
        if (!value || *value < -32768 || *value > 32767) return std::nullopt;
        return value;
      },
      L"Requires an integer value.");
}

int acedGetReal(const ACHAR* prompt, double* result) {
  return getNumber(Prompt(prompt), result, [](const std::wstring& text) { return detail::parseNumber(text); },
                   L"Requires numeric value.");
}

int acedGetString(int cronly, const ACHAR* promptText, ACHAR* result, size_t bufferSize) {
  // Checked before the Prompt is built, so a call with a bad buffer leaves the acedInitGet request
  // pending for the next prompt.
  if (result == nullptr || bufferSize == 0) return RTERROR;
  const Prompt prompt(promptText);
  const Next input = next(prompt);
  if (input.code != RTNORM) return input.code;
  // Takes a single item and never asks again: a point or pick is answered as the text a script
  // would hold, and Enter as an empty string.
  std::wstring text = input.item.kind == Kind::kEnter ? std::wstring() : detail::describeItem(input.item);
  // "A-1 north" becomes "A-1"; the rest is dropped, not put back in the queue. Without a space,
  // find gives npos and the text stays whole.
  if (cronly == 0) text = text.substr(0, text.find(L' '));
  copyText(text, result, bufferSize);
  return RTNORM;
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result) {
  return acedGetString(cronly, prompt, result, kAcedInputBufferSize);
}

int acedGetKword(const ACHAR* promptText, ACHAR* result, size_t bufferSize) {
  if (result == nullptr || bufferSize == 0) return RTERROR;
  const Prompt prompt(promptText);
  for (;;) {
    const Next input = next(prompt);
    if (input.code != RTNORM) return input.code;
    const InputItem& item = input.item;
    if (item.kind == Kind::kEnter && !prompt.has(RSG_NONULL)) {
      copyText(L"", result, bufferSize);
      return RTNONE;
    }
    // Every kind of item is matched by its script text, so under RSG_OTHER a point such as "10,20"
    // is also accepted, as text.
    const std::wstring text = detail::describeItem(item);
    if (item.kind != Kind::kEnter && keywordAnswer(prompt, text) == RTKWORD) {
      // keywordAnswer has just set lastInput, so the copy is the global name, or the raw text
      // under RSG_OTHER. Unlike the other prompts, this one reports it as RTNORM.
      copyText(*detail::inputState().lastInput, result, bufferSize);
      return RTNORM;
    }
    // An Enter barred by RSG_NONULL also ends up here. When refuse returns false, the loop takes
    // the next item.
    if (detail::refuse(item, L"Invalid option keyword.")) return RTCAN;
  }
}

int acedGetKword(const ACHAR* prompt, ACHAR* result) { return acedGetKword(prompt, result, kAcedInputBufferSize); }

int acedGetInput(ACHAR* result, size_t bufferSize) {
  if (result == nullptr || bufferSize == 0) return RTERROR;
  // No prompt here clears lastInput, so the text stays readable after later answers and belongs to
  // the latest keyword answer, not necessarily to the latest prompt.
  const std::optional<std::wstring>& last = detail::inputState().lastInput;
  if (!last) return RTERROR;
  copyText(*last, result, bufferSize);
  return RTNORM;
}

int acedGetInput(ACHAR* result) { return acedGetInput(result, kAcedInputBufferSize); }

int acedEntSel(const ACHAR* promptText, ads_name entity, ads_point pickPointOut) {
  if (entity == nullptr || pickPointOut == nullptr) return RTERROR;
  // ERRNO is written only on the two failure paths below; a successful pick leaves the earlier
  // value, so callers should look at it only after RTERROR.
  Adesk::Int16& errorNumber = cadhost::ed::detail::editorState().errorNumber;
  const Prompt prompt(promptText != nullptr ? promptText : L"\nSelect object: ");
  for (;;) {
    const Next input = next(prompt);
    if (input.code != RTNORM) return input.code;
    const InputItem& item = input.item;
    std::optional<detail::PickHit> hit;
    // Enter ends the pick with 52 whether or not RSG_NONULL is set, unlike the point and number
    // prompts.
    if (item.kind == Kind::kEnter) {
      errorNumber = 52;
      return RTERROR;
    }
    if (item.kind == Kind::kText) {
      if (const int answer = keywordAnswer(prompt, item.text)) return answer;
      if (detail::refuse(item, L"*Invalid selection*")) return RTCAN;
      continue;
    }
    if (item.kind == Kind::kPick) {
      const AcDbObjectId id = detail::pickedEntity(item);
      if (!id.isNull() && !id.isErased()) {
        AcGePoint3d point;
        // The entity is already known, so a pick with no usable point still succeeds and reports
        // the origin as its pick point.
        if (!pickPoint(item, point)) point = AcGePoint3d();
        hit = detail::PickHit{id, item.marker, point};
      }
    } else if (item.kind == Kind::kPoint) {
      const detail::PickGeometry geometry;
      // A point is a search for an entity within the pick tolerance. The null base makes "@dx,dy"
      // count from the last point.
      hit = geometry.at(detail::absolutePoint(item, nullptr), detail::pickTolerance());
    }
    // A miss returns to the caller at once instead of asking again, so a command that wants
    // another try has to loop itself.
    if (!hit) {
      errorNumber = 7;
      return RTERROR;
    }
    acdbGetAdsName(entity, hit->entity);
    fromPoint(hit->point, pickPointOut);
    // The pick point becomes the last point, so an "@" entry at the next prompt without a base
    // starts from the picked spot.
    detail::inputState().lastPoint = hit->point;
    return RTNORM;
  }
}

int acedRedraw(const ads_name /*entity*/, int /*mode*/) {
  // Only the count changes; the entity and mode are ignored, and redrawCount reads the total.
  ++detail::inputState().redraws;
  return RTNORM;
}
