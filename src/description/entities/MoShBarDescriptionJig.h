// MoShBarDescriptionJig: places a description interactively. The jig makes the description
// (or takes one), lets the user drag its bubble, optionally turn its text with a second drag,
// and appends it to the current space, answering its id. While the position drag runs, a
// modeless dialog of the dialog library may type the keyword "MORC": the jig runs its keyword
// action (CallOnModelessMaskButton unless the caller set another) and drags on. After the
// row-description keyword action (CallOnRowDescParams) the label rows are reloaded from the
// current row-description creator's masks.
//
// The jig never deletes the description: after an append it belongs to the drawing, and after
// a failed runDrag to the caller that made the jig (the out pointer of the plain constructor,
// or entity()). The prompts and the keyword list are borrowed and shown as they are.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "common/status/MessageNumbers.h"
#include "description/support/DialogKeywordJig.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class MoShBarDescription;

class MoShBarDescriptionJig : public DialogKeywordJig {
 public:
  // A keyword action: no arguments, no answer.
  using KeywordCallback = void (*)();
  // The prompt of the angle drag (a numbered string of "MoRcConcrete.fqr").
  static constexpr int kAnglePromptString = message::kTextAnglePrompt;

  // A plain description of the described cuts (not empty; otherwise no description is made),
  // handed out through `description`: label 1 always, label 2 when it is neither null nor
  // empty; the main object is the first cut. The points stay at the origin until the first
  // sample.
  MoShBarDescriptionJig(const AcDbObjectIdArray& described, MoShBarDescription*& description, const wchar_t* label1,
                        const wchar_t* label2, bool* dialogOpen);
  // A side description from the bubble point and its two limits and leader vectors, with masks,
  // labels and main object; the points are the bubble point.
  MoShBarDescriptionJig(const AcGePoint3d& insertion, const AcGeVector3d& firstLimit, const AcGeVector3d& firstLeader,
                        const AcGeVector3d& secondLimit, const AcGeVector3d& secondLeader, const wchar_t* mask1,
                        const wchar_t* mask2, const wchar_t* label1, const wchar_t* label2, AcDbObjectId object,
                        bool* dialogOpen);
  // Drags the given description from `point`; no dialog flag, constraint or second end.
  MoShBarDescriptionJig(MoShBarDescription* description, const AcGePoint3d& point);
  // A bar description without leaders (with `arc` an arc description whose side comes from
  // the settings): main object, text angle, masks and labels, at the origin.
  MoShBarDescriptionJig(double textAngle, const wchar_t* mask1, const wchar_t* mask2, const wchar_t* label1,
                        const wchar_t* label2, AcDbObjectId object, bool* dialogOpen, bool arc);
  // A bar description with one leader from `point` to the object, placed at the point; the
  // constraint direction and the second leader end are borrowed (null: none).
  MoShBarDescriptionJig(const AcGePoint3d& point, const wchar_t* mask1, const wchar_t* mask2, const wchar_t* label1,
                        const wchar_t* label2, AcDbObjectId object, bool* dialogOpen,
                        const AcGeVector3d* constraintDirection, const AcGePoint3d* secondLeaderEnd);
  // A bar description with one node of one leader per point i (object i, bar index i), placed
  // at point 0. The three lists have one length, at least 1; otherwise no description is made.
  MoShBarDescriptionJig(const AcGePoint3dArray& points, const wchar_t* mask1, const wchar_t* mask2,
                        const wchar_t* label1, const wchar_t* label2, const AcDbObjectIdArray& ids,
                        const AcArray<Adesk::Int32>& barIndices, bool* dialogOpen);
  // A line description of the run starting at `point` along `lineVector`, its line at the
  // length of `distanceVector` along its direction, the bubble placed by the description, with
  // masks, labels and main object. The drag starts at `startPoint` when given, else at the
  // point; the constraint direction is borrowed (null: none).
  MoShBarDescriptionJig(const AcGePoint3d& point, const AcGeVector3d& distanceVector, const AcGeVector3d& lineVector,
                        const wchar_t* mask1, const wchar_t* mask2, const wchar_t* label1, const wchar_t* label2,
                        AcDbObjectId object, bool* dialogOpen, bool showDistance, const AcGePoint3d* startPoint,
                        const AcGeVector3d* constraintDirection);
  // Tears the platform jig down only.
  ~MoShBarDescriptionJig() override;

  // The platform's operations.
  DragStatus sampler() override;
  Adesk::Boolean update() override;
  AcDbEntity* entity() const override;

  // ---- setters: plain stores; those of the description act only when there is one ----
  // The prompt of the position drag; the second text is not used.
  void setPrompts(const wchar_t* prompt, const wchar_t* unused);
  // The prompt of the position drag while the watched dialog is closed.
  void setClosedDialogPrompt(const wchar_t* prompt);
  // Replaced by "MORC" when runDrag starts.
  void setKeywordList(const wchar_t* keywords);
  void setKeywordCallback(KeywordCallback callback);
  void setTextAngle(double angle);
  void setXrecordValues(Adesk::Int32 first, Adesk::Int32 last);
  MoShBarDescription* description() const { return description_; }

  // Drags, then appends the description: true with its id in `id`; false with the null id
  // when the user cancelled (nothing appended; what was set on the description stays) or there
  // is no description. The layers may be null (kept); the line layer and the four colours are
  // a line description's (its line layer becomes its own layer); the text angles are those of
  // the positioning (by the bar drawing settings' row text orientation), which leaves the text
  // angle of a side or line description as it was set.
  bool runDrag(AcDbObjectId& id, const AcDbObjectId* bubbleLayer, const AcDbObjectId* leaderLayer,
               const AcDbObjectId* maskTextLayer, const AcDbObjectId* labelTextLayer, const AcDbObjectId* lineLayer,
               bool snapLeaders, bool dragAngle, Adesk::Int32 color1, Adesk::Int32 color2, Adesk::Int32 color3,
               Adesk::Int32 color4, double textAngle0, double textAngle1);

 private:
  // Adds the masks and labels that are not null.
  void addRows(const wchar_t* mask1, const wchar_t* mask2, const wchar_t* label1, const wchar_t* label2);
  // The position drag until a point is picked: false when it was cancelled.
  bool dragPosition();
  // Each drag of the position starts with the crosshair and the point input controls.
  void beforeDrag() override;
  // The keyword action; after the row-description action the label rows are reloaded.
  void onDialogKeyword() override;
  // The label rows from the current row-description creator's masks.
  void reloadRowMasks();

  MoShBarDescription* description_ = nullptr;
  AcGePoint3d currentPoint_;
  AcGePoint3d startPoint_;
  const wchar_t* prompt_ = nullptr;
  const wchar_t* closedDialogPrompt_ = nullptr;
  const wchar_t* keywordList_ = nullptr;
  bool anglePhase_ = false;
  double acquiredAngle_ = 0.0;
  bool* dialogOpen_ = nullptr;
  const AcGeVector3d* constraintDirection_ = nullptr;
  const AcGePoint3d* secondLeaderEnd_ = nullptr;
  KeywordCallback keywordCallback_ = nullptr;
  double textAngle0_ = 0.0;
  double textAngle1_ = 0.0;
};
