// MoShBarDescription: the kept layout. Regeneration draws every description again and again
// while the drawing does not change; laying each out anew (its masks expanded against its bar
// cuts, its texts measured) is most of that work. The drawing therefore keeps the last layout
// in the description's store and draws it again while nothing it was made from has changed.
//
// What the layout reads, and what forgets the kept layout when it changes:
// - the description's own fields (rows, masks, position, text direction, bubble and label
//   settings, leaders, flags): every write open, a close after a change (a notify open made
//   writable), a record read (a file, a copy, UNDO, which opens for write as well);
// - the described objects (the first leader's object or the main object, and through the mask
//   codes their bars, definitions and positions): the notices of a linked cut, bar or
//   dimension (modifiedNotify, erasedNotify) and, for anything told no notice, the end of the
//   command that changed it (the command generation, which a selection change moves as well);
// - the label and number text styles (the style records, the current style): compared as
//   the drawing builds them;
// - the working drawing (the current text style, the units of the masks): compared.
// Nothing is kept for a description outside a drawing or open for write, while dragging, for
// an explode or for proxy graphics, for the variants, whose layouts read more, or while a row
// counts the bars of the position ("&T", "&T1", "&T2"): that count reads every placed bar of
// the model space, which tells the description nothing when it changes.
// Regeneration draws a bar description's kept layout again (no masks expanded, no texts measured)
// while nothing it was made from has changed: a write open, a close after a change, a record read
// (file, copy, UNDO) and a notice of a described object forget it, and the drawing lays out again
// under another command or selection (CommandGeneration), other label or number text styles, or
// another working drawing. Always laid out: outside a drawing, open for write, dragged, exploded,
// for proxy graphics, the variants, and rows that count over the model space ("&T", "&T1", "&T2"),
// which placed bars elsewhere change without telling the description. The drawing builds a bar
// description's label and number text styles again only when their fields, the working drawing, its
// current style or any database object changed since the last drawing built them (the host's
// changeSerial), and keeps the colours of the layers drawn the same way; what such a kept answer
// would have opened is told to whoever records a drawing's reads (noteRead: the editor's pick
// index).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/commands/CommandContext.h"
#include "db/AcDbDatabase.h"
#include "db/DbChangeListener.h"
#include "description/entities/MoShBarDescription.h"
#include "description/parts/MaskCodes.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiEnums.h"
#include "ge/AcGeLineSeg3d.h"

namespace {

bool SameTextStyle(const AcGiTextStyle& a, const AcGiTextStyle& b) {
  return a.textSize() == b.textSize() && a.xScale() == b.xScale() && a.obliquingAngle() == b.obliquingAngle() &&
         a.trackingPercent() == b.trackingPercent() && a.isBackward() == b.isBackward() &&
         a.isUpsideDown() == b.isUpsideDown() && a.isVertical() == b.isVertical() &&
         a.isOverlined() == b.isOverlined() && a.isUnderlined() == b.isUnderlined() &&
         std::wstring_view(a.fileName()) == b.fileName() && std::wstring_view(a.bigFontFileName()) == b.bigFontFileName() &&
         std::wstring_view(a.styleName()) == b.styleName();
}

// The regenerations whose drawing may be kept: the display, hidden and shaded.
bool KeepsLayout(AcGiRegenType regen) {
  return regen == kAcGiStandardDisplay || regen == kAcGiHideOrShadeCommand || regen == kAcGiRenderCommand;
}

// What a layout gave: the store's rows and base segments and the bubble's size.
struct LaidOut {
  std::vector<std::optional<std::wstring>> strings;
  std::vector<AcGePoint3d> points;  // the rows' positions, then each segment's ends
  double radius = 0.0;
  double halfWidth = 0.0;
  bool operator==(const LaidOut&) const = default;
};

LaidOut LaidOutOf(const MoShBarDescription& description) {
  LaidOut laid;
  const StoreGeomAndText& store = description.layout();
  for (int i = 0; i < store.stringCount(); ++i) {
    const std::wstring* text = store.stringAt(i);
    laid.strings.push_back(text != nullptr ? std::optional<std::wstring>(*text) : std::nullopt);
  }
  for (int i = 0; i < store.positionCount(); ++i) laid.points.push_back(store.positionAt(i));
  for (int i = 0; i < store.geometryCount(); ++i) {
    laid.points.push_back(store.geometryAt(i)->startPoint());
    laid.points.push_back(store.geometryAt(i)->endPoint());
  }
  laid.radius = description.bubbleRadius();
  laid.halfWidth = description.rectHalfWidth();
  return laid;
}

// A row's mask holds a code that counts over the model space.
bool CountsOverTheDrawing(const MoShDescription& description) {
  for (int i = 0; i < description.rowCount(); ++i) {
    const wchar_t* cursor = description.rowAt(i).text();
    while (cursor != nullptr && *cursor != L'\0') {
      std::wstring code;
      int number = 0;
      int digit = 0;
      if (!ParseMaskCode(cursor, code, number, digit)) {
        static_cast<void>(CopyMaskLiteral(cursor, code));
        continue;
      }
      if (number == kMaskQuantity || number == kMaskFormworkQuantity || number == kMaskFormworkQuantityBare) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

void MoShBarDescription::layoutForDrawing(AcGiWorldDraw* draw) {
  const bool final = !draw->isDragging();
  const bool keepable = isA() == desc() && !objectId().isNull() && !isWriteEnabled() && final &&
                        KeepsLayout(draw->regenType());
  const std::uint64_t generation = CommandGeneration();
  const AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  if (keepable && layoutKept_ && keptGeneration_ == generation && keptDatabase_ == working &&
      (keptTextStyleBuilds_ == textStyleBuilds_ ||
       (SameTextStyle(keptLabelStyle_, textStyle()) && SameTextStyle(keptMaskStyle_, maskTextStyle_)))) {
    return;
  }
  layoutKept_ = false;
  const std::uint64_t drops = layoutDrops_;
  LaidOut before;
  if (keepable) before = LaidOutOf(*this);
  layout(layout(), final);
  // A layout that changed the description through its own writes (a mask code letting go of
  // an erased object) is not kept.
  if (!keepable || drops != layoutDrops_ || CountsOverTheDrawing(*this)) return;
  // Kept only once a layout gives what the one before gave: what the masks read may still
  // settle while the drawing goes on (a bar definition's length is worked out when its cut is
  // first scouted for the leaders), so the first layout of a new or changed description is
  // not kept.
  if (!(LaidOutOf(*this) == before)) return;
  layoutKept_ = true;
  keptGeneration_ = generation;
  keptDatabase_ = working;
  keptLabelStyle_ = textStyle();
  keptMaskStyle_ = maskTextStyle_;
  keptTextStyleBuilds_ = textStyleBuilds_;
}

MoShBarDescription::TextStyleSources MoShBarDescription::textStyleSources() const {
  TextStyleSources sources;
  sources.changes = cadhost::db::changeSerial();
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  sources.database = working;
  const AcDbObjectId current = working != nullptr ? working->textstyle() : AcDbObjectId();
  sources.labelStyle = textStyleId().isNull() ? current : textStyleId();
  sources.maskStyle = maskTextStyleId_.isNull() ? current : maskTextStyleId_;
  sources.labelWidth = widthFactor();
  sources.labelSize = textSizeVector().length();
  sources.maskWidth = maskWidthFactor_;
  sources.maskSize = maskHeight_.length();
  return sources;
}

// The label and mask text styles are built from their records at each drawing unless nothing
// they are built from has changed since the last one built them (a description of exactly
// this class: the variants build theirs their own way).
void MoShBarDescription::updateTextStyleForDrawing() {
  if (isA() != desc()) {
    updateTextStyle();
    return;
  }
  const TextStyleSources sources = textStyleSources();
  if (textStylesKept_ && keptTextStyleSources_ == sources) {
    // What building them would have read.
    if (!sources.labelStyle.isNull()) cadhost::db::noteRead(sources.labelStyle);
    if (!sources.maskStyle.isNull()) cadhost::db::noteRead(sources.maskStyle);
    sizeMaskTexts();
    return;
  }
  updateTextStyle();
  keptTextStyleSources_ = sources;
  textStylesKept_ = true;
}

Acad::ErrorStatus MoShBarDescription::subOpen(AcDb::OpenMode mode) {
  if (mode == AcDb::kForWrite) dropKeptLayout();
  return MoShDescription::subOpen(mode);
}

Acad::ErrorStatus MoShBarDescription::subClose() {
  if (isModified()) dropKeptLayout();
  return MoShDescription::subClose();
}
