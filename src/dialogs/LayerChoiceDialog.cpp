// LayerChoiceDialog: the combo boxes of layer names, their "Hladina..." buttons, help and OK.
#include "dialogs/LayerChoiceDialog.h"

#include "common/status/MessageNumbers.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/LayerNames.h"
#include "dialogs/ResourceScope.h"
#include "ui/DataExchange.h"

namespace {

// Fills combo boxes with layer names from a library loaded for the duration of the filling, and
// keeps the names that OK accepts. Rows, boxes, chosen names and last selections are parallel
// vectors sharing one index, which rowOf finds from a control id. A layer button ends the dialog
// with its own result, which LayerKindOfResult turns back into a layer kind for the caller.
// Selecting an entry and pressing OK both go through the same length check.
constexpr const wchar_t* kLayerStandardFileName = L"MoRcLayerManager.arx";
constexpr const char* kGetKeyWordLayersName = "GetKeyWordLayers";
// The controls of the layer dialogs lie in this id range (their buttons and boxes).
constexpr int kFirstControl = 1000;
constexpr int kLastControl = 1100;

// The library loaded by name for one initialisation, freed on every path.
class LoadedLibrary {
 public:
  explicit LoadedLibrary(const wchar_t* name) : module_(LoadLibraryW(name)) {}
  ~LoadedLibrary() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  // A copy would free the same module handle twice.
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;
  HMODULE get() const { return module_; }

 private:
  HMODULE module_;
};

}  // namespace

// chosen_ and selection_ take their size from the member rows_, as the parameter has been moved
// from by then. This needs rows_ to be declared before them in the class. A selection of -1 means
// no entry.
LayerChoiceDialog::LayerChoiceDialog(UINT templateId, CWnd* parent, int helpTopic, std::vector<LayerRow> rows,
                                     std::vector<int> kindOrder, std::vector<LayerButton> buttons)
    : CDialog(templateId, parent),
      rows_(std::move(rows)),
      kindOrder_(std::move(kindOrder)),
      buttons_(std::move(buttons)),
      chosen_(rows_.size()),
      selection_(rows_.size(), -1),
      helpTopic_(helpTopic) {
  for (std::size_t i = 0; i < rows_.size(); ++i) boxes_.push_back(std::make_unique<CComboBox>());
}

void LayerChoiceDialog::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  for (std::size_t row = 0; row < rows_.size(); ++row) DDX_Control(exchange, rows_[row].comboId, *boxes_[row]);
}

// Maps the results of EndDialog, not kinds: 1033 and 1088 both give the bubble kind, 1026 the
// number kind. OK and Cancel give none, so callers can tell them from a tool request.
std::optional<int> LayerChoiceDialog::LayerKindOfResult(INT_PTR result) {
  switch (result) {
    case 1033:  // the bubble's "Hladina..."
    case 1088:  // the leader's
      return kLayerKindBubble;
    case 1026:
      return kLayerKindNumber;
    case 1035:
      return kLayerKindText;
    case 1028:
      return kLayerKindRowDimension;
    default:
      return std::nullopt;
  }
}

const std::wstring& LayerChoiceDialog::chosenName(int comboId) const {
  // Static, so that an unknown id can also be answered with a reference that stays valid.
  static const std::wstring kNone;
  const int row = rowOf(comboId);
  return row >= 0 ? chosen_[static_cast<std::size_t>(row)] : kNone;
}

int LayerChoiceDialog::rowOf(int comboId) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].comboId == comboId) return static_cast<int>(i);
  }
  return -1;
}

BOOL LayerChoiceDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDialogIcon(*this);
  fillBoxes();
  UpdateData(FALSE);
  return TRUE;
}

void LayerChoiceDialog::fillBoxes() {
  // Stays loaded until the function returns, because the procedure pointer is called for each
  // kind; the boxes hold their own copies of the names.
  const LoadedLibrary standard(kLayerStandardFileName);
  if (standard.get() == nullptr) {
    ShowDialogMessage(m_hWnd, message::kModuleMissing);
    return;
  }
  auto* getKeyWordLayers =
      reinterpret_cast<layer_procedures::GetKeyWordLayers*>(GetProcAddress(standard.get(), kGetKeyWordLayersName));
  if (getKeyWordLayers == nullptr) {
    ShowDialogMessage(m_hWnd, message::kExportMissing);
    return;
  }
  // Each listed kind is read once however many rows use it: with bubble and leader both of kind 8,
  // one read fills both boxes. A row whose kind is not listed gets no names.
  for (const int kind : kindOrder_) {
    if (!CollectLayerNames(getKeyWordLayers, kind, names_)) {
      EndDialog(-1);
      return;
    }
    for (std::size_t row = 0; row < rows_.size(); ++row) {
      if (rows_[row].layerKind != kind) continue;
      CComboBox& box = *boxes_[row];
      box.ResetContent();
      for (const wchar_t* name = names_.first(); !names_.atEnd(); names_.next(), name = names_.current()) {
        box.AddString(name);
      }
      // An empty list makes SetCurSel answer CB_ERR, which is -1, the same value as no selection.
      selection_[row] = box.SetCurSel(0);
    }
  }
}

void LayerChoiceDialog::OnOK() {
  // Collected apart, so a name refused in a later box leaves the earlier chosen names unchanged.
  std::vector<std::wstring> taken(rows_.size());
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    CString text;
    boxes_[row]->GetWindowText(text);
    taken[row] = text.GetString();
    if (!acceptable(taken[row])) return;
  }
  chosen_ = std::move(taken);
  EndDialog(IDOK);
}

bool LayerChoiceDialog::acceptable(const std::wstring& name) {
  // 99 characters pass and 100 are refused, which leaves room for the terminator.
  if (name.size() <= kLongestName) return true;
  ShowDialogMessage(m_hWnd, message::kLayerNameTooLong);
  return false;
}

const cadhost::ui::MessageMap* LayerChoiceDialog::GetMessageMap() const {
  using cadhost::ui::onCommandRange;
  // Both entries cover the same ids; the notification code separates a button click from a changed
  // selection.
  static const cadhost::ui::MessageMap map(CDialog::GetMessageMap(), {
      onCommandRange(kFirstControl, kLastControl, &LayerChoiceDialog::OnButton),
      onCommandRange(kFirstControl, kLastControl, &LayerChoiceDialog::OnChoice, CBN_SELCHANGE),
  });
  return &map;
}

void LayerChoiceDialog::OnButton(UINT id) {
  if (static_cast<int>(id) == kHelpButton) {
    static_cast<void>(ShowHelpTopic(m_hWnd, helpTopic_));
    return;
  }
  for (const LayerButton& button : buttons_) {
    if (button.buttonId == static_cast<int>(id)) EndDialog(button.result);
  }
}

void LayerChoiceDialog::OnChoice(UINT id) {
  const int row = rowOf(static_cast<int>(id));
  if (row < 0) return;
  const auto at = static_cast<std::size_t>(row);
  CComboBox& box = *boxes_[at];
  const int index = box.GetCurSel();
  CString text;
  // The entry is read from the list because the edit text of a combo box is not yet updated when
  // CBN_SELCHANGE arrives.
  if (index != CB_ERR) box.GetLBText(index, text);
  if (acceptable(text.GetString())) {
    selection_[at] = index;
  } else {
    // SetCurSel sends no CBN_SELCHANGE, so going back does not call this handler again.
    box.SetCurSel(selection_[at]);
  }
}
