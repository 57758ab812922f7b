// CRowDescCreator: the row-description creator, which labels a row of bars in a cut view with one
// bar-row dimension per segment (an arc dimension for bars radiating from one point) and one
// description per run. It lives on the stack of the routine that started it (the row description
// command, the re-creation of a dimension, the automatic description) and shares its parameter
// block with the modeless row dialog of the dialog library. One creator is current at a time (the
// one made last, until it is destroyed or the process-state reset forgets it); the jigs below
// read it through RowDescJigLink.
//
// This header holds the whole class; its operations live by concern: the data, masks and dialog
// protocol here (RowDescCreator.cpp, RowDescDialogProtocol.cpp), the picking and splitting of the
// row (RowSplitting.cpp), the creation of dimensions and descriptions (../rowdimension/).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "common/status/Status.h"
#include "description/support/RowDescJigLink.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "interfaces/RowDescParams.h"
#include "interfaces/SchemeCutParams.h"
#include "win/WinApi.h"

class FQDataItemingBar;
class FQDataItemingNet;
class AcDbEntity;
class IndexRunIterator;
class MoShBarRowDimension;

class CRowDescCreator : public RowDescJigLink {
 public:
  // Characters of each label-mask buffer, terminator included.
  static constexpr int kMaskCapacity = 100;
  // Characters of each preview text, terminator included.
  static constexpr int kPreviewCapacity = RowDescParams::kPreviewTextCapacity;

  // Becomes the current creator: empty lists, null ids, the bar-scheme settings read from the
  // registry, the block cleared and pointing at them, not variable false, both masks empty.
  CRowDescCreator();
  // No longer current. It does not close the dialog: every routine that opens it closes it.
  ~CRowDescCreator() override;

  // ---- what the jigs read ----
  bool isDialogOpen() const override { return params_.dialogOpen; }
  // Empties both masks, then fills them with the row mask of view class 4 of the current bar
  // drawing settings, split at its first backslash (the part after it in the second), each cut
  // to 99 characters. Without settings or mask both stay empty.
  void loadDefaultMasks() override;
  void maskBuffers(wchar_t*& first, wchar_t*& second) override;

  // ---- the protocol with the row dialog of the dialog library ----
  // Shows the row dialog: false when it is open already, when the library is missing (message
  // 5068) or lacks RowDescDialog (message 5024, the library freed). The block is filled first:
  // the windows, both keep flags, the bubble, number, text and dimension layer names emptied (the
  // leader name is kept), the callback with this creator, no radial segment, no bars.
  bool openDialog();
  // Ends the dialog (RowDescDialogEnd while it is shown; message 5024 and false when that export
  // is missing) and frees the library; false when no library is held.
  bool closeDialog();
  // Asks the open dialog to refresh itself (UpdateDialog); nothing while no dialog is shown.
  void updateDialog();
  // The dialog's callback: the two preview texts with the segment's bar count, then the layers.
  static bool onDialogChange(wchar_t* text1, wchar_t* text2, void* userData, RowDescParams* params);
  // The preview rows of the row mask for the row's first cut, "&B" replaced by the bar count.
  void previewTexts(wchar_t* text1, wchar_t* text2);
  // The dialog completes the layer names (GetCurLayers), the layers are made and their ids kept;
  // false without a dialog, or when the names or layers cannot be had.
  bool updateLayers();

  // ---- picking and splitting the row (RowSplitting.cpp) ----
  // Completes `cuts` (the first plain cut) by a selection of cuts of the same bar definition and
  // orientation.
  Acad::ErrorStatus pickMatchingCuts();
  // The highlighted row confirmed by the user: eOk for Yes, else kRefusedOrUnavailable.
  Acad::ErrorStatus confirmRow();
  // Orders `cuts` along the row, the one furthest along the first cut's view direction first.
  void sortCuts();
  // One straight segment over all (sorted) cuts.
  Acad::ErrorStatus singleSegment();
  // Splits the positions of the row cut into straight, curved and radial segments.
  Acad::ErrorStatus splitRow(bool quiet);
  // The first cut is a row cut whose bar shape has exactly two vertices.
  bool isStraightBar() const;

  // ---- creating the dimensions and descriptions (../rowdimension/) ----
  // A new row description from one picked cut (a row cut: split and drag; a plain cut: pick the
  // others, confirm, drag).
  Acad::ErrorStatus runFromCut(AcDbObjectId cutId);
  // The first steps of runFromCut: the cut opened (the box "Cannot open MoRcBarCut" and its
  // status when it does not), whether it is a row cut, the position number of its definition
  // into the block (kRefusedOrUnavailable when it cannot be read), whether that is a yard
  // definition; the cut becomes the only one.
  Acad::ErrorStatus startFromCut(AcDbObjectId cutId);
  Acad::ErrorStatus jigIt();
  Acad::ErrorStatus runFromMatchingCuts();
  // What a re-created dimension takes from the one it replaces.
  struct RecreatedOptions {
    AcDbObjectIdArray cutIds;
    Adesk::Int32 first = 0;
    Adesk::Int32 last = 0;
    bool suppressFirst = false;
    bool suppressLast = false;
    bool hadSchemes = false;
    Adesk::Int32 rowStyle = 0;
    bool aligned = false;
    Adesk::Int32 distanceChoice = 0;
    bool secondFlag = false;
  };
  // Drags a new dimension over the same bars with the old one's options preset. `replaced`, the
  // dimension the new one stands for, is erased only once the new one is placed: a cancelled or
  // failed drag leaves it, its descriptions and schemes as they were.
  Acad::ErrorStatus recreate(const RecreatedOptions& options, AcDbObjectId replaced = AcDbObjectId::kNull);
  // The automatic creation for one row cut: one dimension per segment with its run descriptions,
  // no interaction; `dimensionId` gets the last dimension made. kRefusedOrUnavailable, nothing
  // made, when the cut is no row cut or its longest segments have fewer than `minimumBars` bars.
  Acad::ErrorStatus createQuietly(AcDbObjectId rowCutId, AcDbObjectId& dimensionId, int minimumBars,
                                  bool foldSchemes, SchemeCutParams* schemeSettings);
  // The layers of the automatic creation (the leader layer stays null).
  void setLayerIds(AcDbObjectId bubble, AcDbObjectId number, AcDbObjectId text, AcDbObjectId dimension);
  // The description settings a re-created dimension's first description had; set before recreate.
  bool takeDescriptionSettings(MoShBarRowDimension& dimension);

  // ---- the state, read by the tests and the steps ----
  const AcDbObjectIdArray& cuts() const { return cuts_; }
  AcDbObjectIdArray& cuts() { return cuts_; }
  const std::vector<Adesk::Int32>& boundaries() const { return boundaries_; }
  const std::vector<bool>& radial() const { return radial_; }
  const std::vector<bool>& curved() const { return curved_; }
  bool isRowCut() const { return isRowCut_; }
  bool notVariable() const { return notVariable_; }
  bool yardDefinition() const { return yardDefinition_; }
  void setYardDefinition(bool yard) { yardDefinition_ = yard; }
  Adesk::Int32 longestStraight() const { return longestStraight_; }
  Adesk::Int32 longestRadial() const { return longestRadial_; }
  bool quiet() const { return quiet_; }
  bool keepDescriptionSettings() const { return keepDescriptionSettings_; }
  RowDescParams& params() { return params_; }
  const RowDescParams& params() const { return params_; }
  SchemeCutParams& schemeCuts() { return schemeCuts_; }
  HMODULE dialogLibrary() const { return dialogLibrary_; }
  AcDbObjectId bubbleLayerId() const { return bubbleLayerId_; }
  AcDbObjectId leaderLayerId() const { return leaderLayerId_; }
  AcDbObjectId textLayerId() const { return textLayerId_; }
  AcDbObjectId numberLayerId() const { return numberLayerId_; }
  AcDbObjectId dimensionLayerId() const { return dimensionLayerId_; }
  Acad::ErrorStatus status() const { return status_; }
  // The dimensions the interactive creation placed, in order.
  const AcDbObjectIdArray& madeDimensions() const { return made_; }

 private:
  // ---- the steps of the splitting (RowSplitting.cpp) ----
  // The coordinate system of each bar position of a row cut (none where the position is not cut).
  using PositionSystems = std::vector<std::optional<AcGeMatrix3d>>;
  // The row cut's shape corners, view matrix and copies of its position systems; notVariable and
  // the shifted-cut-point flag set.
  Acad::ErrorStatus readRowCut(AcDbObjectId rowCutId, AcGePoint3d& lower, AcGePoint3d& upper, AcGeMatrix3d& view,
                               PositionSystems& positions);
  // The first cut position appended to the boundaries; false when there is none.
  bool firstCutPosition(const PositionSystems& positions);
  // One more segment from the last boundary: 1 appended, 0 no progress, -1 the row ends here,
  // -2 a bar not seen lengthwise. Not handled yet: a row whose bars lie in the view's plane and
  // advance across X (the example drawing's row cut #2A) gets its dimension line through its
  // first bar whatever the drag (its bar axis falls back to X); a radial row of bent bars lying
  // in the view's plane (the cut #30 under the arc dimension #5B) is refused as not seen
  // lengthwise, which is why the fixture's script re-creates the row-style dimension #58.
  int extendSegment(const AcGePoint3d& lower, const AcGePoint3d& upper, const AcGeMatrix3d& view,
                    const PositionSystems& positions, bool straightMode, bool quietViewCheck);

  // ---- the steps of the creation (../rowdimension/) ----
  // The first cut opened (the box "Cannot open MoRcBarCut" and its status when it does not):
  // whether it is a row cut, and its bar definition.
  Acad::ErrorStatus readFirstCut(AcDbObjectId cutId, AcDbObjectId& definitionId);
  bool createDimensions();
  // The replaced dimension erased (once), when there is one.
  void eraseReplaced();
  Acad::ErrorStatus placeRunDescriptions(AcDbObjectId dimensionId, AcDbObjectId& descriptionId, bool radial);
  Acad::ErrorStatus createRunDescriptionsQuietly(AcDbObjectId dimensionId);
  Acad::ErrorStatus finishByStyle(AcDbObjectId dimensionId);
  Acad::ErrorStatus pickMarkedPositions(MoShBarRowDimension& dimension, bool add);
  Acad::ErrorStatus assignRuns(MoShBarRowDimension& dimension, bool keepShown);
  Acad::ErrorStatus foldSchemes(AcDbObjectId dimensionId, SchemeCutParams* settings);

  bool isRowCut_ = false;
  bool notVariable_ = true;
  bool yardDefinition_ = false;
  AcDbObjectIdArray cuts_;
  std::vector<Adesk::Int32> boundaries_;
  std::vector<bool> radial_;
  std::vector<bool> curved_;
  HMODULE dialogLibrary_ = nullptr;
  Acad::ErrorStatus status_ = Acad::eOk;
  SchemeCutParams schemeCuts_{};
  RowDescParams params_;
  AcDbObjectId bubbleLayerId_;
  AcDbObjectId leaderLayerId_;
  AcDbObjectId textLayerId_;
  AcDbObjectId numberLayerId_;
  AcDbObjectId dimensionLayerId_;
  std::unique_ptr<FQDataItemingBar> itemingBar_;
  std::unique_ptr<FQDataItemingNet> itemingNet_;
  bool keepDescriptionSettings_ = false;
  Adesk::Int32 longestStraight_ = 0;
  Adesk::Int32 longestRadial_ = 0;
  wchar_t mask1_[kMaskCapacity] = L"";
  wchar_t mask2_[kMaskCapacity] = L"";
  bool quiet_ = false;
  AcDbObjectIdArray made_;
  AcDbObjectId replaced_;
};

// The current creator, or null when none exists.
CRowDescCreator* CurrentRowDescCreator();

// Whether the Z axis the matrix carries lies in the view plane (perpendicular to the world Z
// axis): otherwise, unless quiet, message 6354, and false.
bool IsBarAxisInViewPlane(const AcGeMatrix3d& matrix, bool quiet);

// The row direction the last sortCuts ordered the cuts along (the first cut's view direction);
// the zero vector at load and after the process-state reset.
const AcGeVector3d& RowSortDirection();

// Opens the dialog of the creator given (nothing for null); handed to the description jigs.
void ReopenRowDialog(CRowDescCreator* creator);

// Replaces the first "&B" of `text` (a buffer of `capacity` characters) by `count` in decimal;
// nothing for a null text or one without "&B". A result longer than the buffer is cut to
// capacity - 1 characters (the text is only shown).
void ReplaceBarCount(wchar_t* text, int capacity, int count);
