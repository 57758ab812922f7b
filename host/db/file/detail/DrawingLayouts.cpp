// The layouts of a drawing (see DrawingLayouts.h): made by a save where the drawing lacks them (an R12 file with a
// second paper space), before anything is written, so that the drawing opened again has them under the same handles
// and saves the same bytes; a drawing with its own keeps them as they are, and one of only the two spaces without any
// (a new drawing) stays so, since other programs give those two their layouts as they read it.
//
// - A LAYOUT names its block record by the 330 group of its AcDbLayout part (its head's 330 is its owner, the
//   dictionary); the LAYOUTs found are those of the ACAD_LAYOUT dictionary kept as DXF records. A block record is a
//   layout's when its name is "*Model_Space" or begins with "*Paper_Space", in any case, as other programs take them.
// - A LAYOUT made here carries its plot settings and layout part as other programs write a new one: no plotter
//   ("none_device"), millimetres, the limits of an A3 sheet, extents not yet known; its tab order follows the
//   highest one there (the model's is 0).
#include "db/file/detail/DrawingLayouts.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/TextCodec.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbSymbolTables.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/detail/ObjectSideData.h"
#include "db/file/AcDbProxyObject.h"
#include "db/file/detail/DrawingFileAccess.h"
#include "db/file/detail/DxfRecordIn.h"
#include "db/file/detail/DxfTables.h"
#include "rx/TextNoCase.h"

namespace cadhost::db::file::detail {

namespace {

using Root = AcDbDrawingFileAccess::Root;
using cadhost::db::detail::KeptDxfGroup;

constexpr const wchar_t* kLayoutDictionary = L"ACAD_LAYOUT";
constexpr int kLinkToLayout = 340;  // a block record's group naming its LAYOUT
// The LAYOUT's class as other programs list it in CLASSES.
constexpr const wchar_t* kLayoutDxfName = L"LAYOUT";
constexpr const wchar_t* kLayoutClassName = L"AcDbLayout";
constexpr const wchar_t* kLayoutApplication = L"ObjectDBX Classes";

enum class Space { kNone, kModel, kPaper };

std::wstring lowered(std::wstring_view text) {
  std::wstring lower(text);
  for (wchar_t& c : lower) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return lower;
}

Space spaceOf(std::wstring_view blockName) {
  const std::wstring name = lowered(blockName);
  if (name == L"*model_space") return Space::kModel;
  if (name.starts_with(L"*paper_space")) return Space::kPaper;
  return Space::kNone;
}

std::string handleText(AcDbObjectId id) {
  return cadhost::base::toUtf8(id.handle().text(), cadhost::base::Utf8Form::kKeepSurrogates);
}

// A LAYOUT of the dictionary: its name, tab order and the block record it names.
struct Layout {
  AcDbObjectId id;
  std::wstring name;
  std::int64_t tabOrder = 0;
  Adesk::UInt64 blockRecord = 0;
};

// The LAYOUT a DXF record kept by a proxy describes; nullopt for any other object, and for a
// record named LAYOUT without its layout part (a damaged one), which nothing here can set right
// and which is kept as it was read. Of a damaged record with two layout parts, or a group twice,
// the first name, tab order and block record count, the block record being the 330 that
// pointLayoutAt sets.
std::optional<Layout> layoutOf(AcDbObjectId id) {
  AcDbProxyObject* proxy = nullptr;
  if (acdbOpenObject(proxy, id, AcDb::kForRead) != Acad::eOk) return std::nullopt;
  const ProxyRecord record = proxy->record();
  proxy->close();
  if (record.form != ProxyRecord::Form::kDxf || record.dxfName != kLayoutDxfName) return std::nullopt;
  Layout layout{id, {}, 0, 0};
  bool inLayoutPart = false, hasLayoutPart = false, named = false, ordered = false, pointed = false;
  for (const DxfRawGroup& g : record.groups) {
    if (g.code == 100) inLayoutPart = g.value == "AcDbLayout";
    hasLayoutPart = hasLayoutPart || inLayoutPart;
    if (!inLayoutPart) continue;
    if (g.code == 1 && !std::exchange(named, true)) {
      layout.name = cadhost::base::fromUtf8(g.value, cadhost::base::Utf8Form::kKeepSurrogates);
    }
    if (g.code == 71 && !std::exchange(ordered, true)) parseDxfInteger(g.value, layout.tabOrder);
    if (g.code == 330 && !std::exchange(pointed, true)) parseDxfHandle(g.value, layout.blockRecord);
  }
  if (!hasLayoutPart) return std::nullopt;
  return layout;
}

// The dictionary's LAYOUTs, in its order; with `keys`, the keys of all its entries too, LAYOUTs
// or not (a LAYOUT's key need not be its name).
std::vector<Layout> layoutsIn(AcDbObjectId dictionaryId, std::vector<std::wstring>* keys = nullptr) {
  std::vector<Layout> layouts;
  AcDbDictionary* dictionary = nullptr;
  if (acdbOpenObject(dictionary, dictionaryId, AcDb::kForRead) != Acad::eOk) return layouts;
  AcDbDictionaryIterator* it = dictionary->newIterator();
  dictionary->close();
  if (it == nullptr) return layouts;
  for (; !it->done(); it->next()) {
    if (keys != nullptr) keys->emplace_back(it->name());
    if (std::optional<Layout> layout = layoutOf(it->objectId())) layouts.push_back(std::move(*layout));
  }
  delete it;
  return layouts;
}

// The ACAD_LAYOUT dictionary of the named-object dictionary; null when there is none (or the
// entry is no dictionary).
AcDbObjectId layoutDictionary(AcDbDatabase& db) {
  AcDbDictionary* named = nullptr;
  if (acdbOpenObject(named, AcDbDrawingFileAccess::root(db, Root::kNamedObjects), AcDb::kForRead) != Acad::eOk) return {};
  AcDbObjectId id;
  named->getAt(kLayoutDictionary, id);
  named->close();
  if (id.isNull() || id.isErased() || dynamic_cast<AcDbDictionary*>(id.stub()->object()) == nullptr) return {};
  return id;
}

// The layout block records, the model space first, then *Paper_Space, then the others in
// table order.
std::vector<std::pair<AcDbObjectId, Space>> layoutBlockRecords(AcDbDatabase& db) {
  std::vector<std::pair<AcDbObjectId, Space>> records;
  for (const AcDbObjectId& id : liveTableRecords(AcDbDrawingFileAccess::root(db, Root::kBlockTable))) {
    const Space space = spaceOf(cadhost::db::detail::symbolRecordName(id));
    if (space != Space::kNone) records.emplace_back(id, space);
  }
  auto rank = [&db](const std::pair<AcDbObjectId, Space>& r) {
    return r.second == Space::kModel ? 0 : r.first == db.paperSpaceId() ? 1 : 2;
  };
  std::stable_sort(records.begin(), records.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
  return records;
}

// The handle the block record's kept 340 names; 0 when it has none.
Adesk::UInt64 linkedLayout(AcDbObjectId blockRecord) {
  const AcDbObject* record = blockRecord.stub()->object();
  const std::vector<KeptDxfGroup>* kept = record != nullptr ? AcDbHostAccess::keptDxfGroups(record) : nullptr;
  Adesk::UInt64 handle = 0;
  if (kept == nullptr) return handle;
  for (const KeptDxfGroup& g : *kept) {
    if (g.code == kLinkToLayout && parseDxfHandle(g.value, handle)) return handle;
  }
  return 0;
}

// The LAYOUT that names the block record: the one its 340 names when that one does (two LAYOUTs
// of a damaged file may name it, and the dictionary's order differs between the forms), else the
// first; null when none does.
const Layout* layoutNaming(const std::vector<Layout>& layouts, AcDbObjectId blockRecord) {
  const auto names = [&](const Layout& l) { return l.blockRecord == blockRecord.handle().value(); };
  const Adesk::UInt64 linked = linkedLayout(blockRecord);
  const auto it = std::find_if(layouts.begin(), layouts.end(),
                               [&](const Layout& l) { return names(l) && l.id.handle().value() == linked; });
  if (it != layouts.end()) return &*it;
  const auto first = std::find_if(layouts.begin(), layouts.end(), names);
  return first != layouts.end() ? &*first : nullptr;
}

// The block record's 340 names the layout (its first 340 kept, else one added).
void linkToLayout(AcDbObjectId blockRecord, AcDbObjectId layout) {
  AcDbObject* record = nullptr;
  if (acdbOpenObject(record, blockRecord, AcDb::kForWrite) != Acad::eOk) return;
  const std::vector<KeptDxfGroup>* kept = AcDbHostAccess::keptDxfGroups(record);
  std::vector<KeptDxfGroup> groups = kept != nullptr ? *kept : std::vector<KeptDxfGroup>{};
  const auto link = std::find_if(groups.begin(), groups.end(), [](const KeptDxfGroup& g) { return g.code == kLinkToLayout; });
  if (link != groups.end()) {
    link->value = handleText(layout);
  } else {
    groups.push_back({kLinkToLayout, handleText(layout)});
  }
  AcDbHostAccess::setKeptDxfGroups(record, std::move(groups));
  record->close();
}

// Whether the handle is a live block record's.
bool namesBlockRecord(AcDbDatabase& db, Adesk::UInt64 handle) {
  AcDbObjectId id;
  if (handle == 0 || db.getAcDbObjectId(id, /*createIfNotFound=*/false, AcDbHandle(handle)) != Acad::eOk) return false;
  const AcDbObject* object = id.stub() != nullptr ? id.stub()->object() : nullptr;
  return object != nullptr && !object->isErased() && dynamic_cast<const AcDbBlockTableRecord*>(object) != nullptr;
}

// The LAYOUT's block record (the 330 of its AcDbLayout part, one put in when it has none)
// becomes the one given.
void pointLayoutAt(AcDbObjectId layout, AcDbObjectId blockRecord) {
  AcDbProxyObject* proxy = nullptr;
  if (acdbOpenObject(proxy, layout, AcDb::kForWrite) != Acad::eOk) return;
  ProxyRecord record = proxy->record();
  bool inLayoutPart = false, pointed = false;
  std::size_t partEnd = record.groups.size();
  for (std::size_t i = 0; i < record.groups.size(); ++i) {
    DxfRawGroup& g = record.groups[i];
    if (g.code == 100 && inLayoutPart) partEnd = i;
    if (g.code == 100) inLayoutPart = g.value == "AcDbLayout";
    if (!inLayoutPart || g.code != 330 || pointed) continue;
    g.value = handleText(blockRecord);
    pointed = true;
  }
  if (!pointed) {
    // (Before its extended data, which ends a record.)
    while (partEnd > 0 && record.groups[partEnd - 1].code >= 1000) --partEnd;
    record.groups.insert(record.groups.begin() + static_cast<std::ptrdiff_t>(partEnd), {330, handleText(blockRecord)});
  }
  proxy->setRecord(std::move(record));
  proxy->close();
}

// The LAYOUT leaves the dictionary and the drawing.
void dropLayout(AcDbObjectId dictionaryId, AcDbObjectId layout) {
  AcDbDictionary* dictionary = nullptr;
  if (acdbOpenObject(dictionary, dictionaryId, AcDb::kForWrite) != Acad::eOk) return;
  dictionary->remove(layout);
  dictionary->close();
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, layout, AcDb::kForWrite) != Acad::eOk) return;
  object->close();
  AcDbDrawingFileAccess::discardResident(object);
}

std::wstring described(const Layout& layout) {
  return L"the LAYOUT \"" + layout.name + L"\" (handle " + layout.id.handle().text() + L") names no block record (handle " +
         AcDbHandle(layout.blockRecord).text() + L")";
}

// Whether a LAYOUT has the name, or an entry of the dictionary the key: a new LAYOUT entered
// under a key in use would put the entry's object out of the dictionary (a damaged file's
// LAYOUT may sit under another layout's name), and the drawing opened again would lack it.
bool nameTaken(const std::vector<Layout>& layouts, const std::vector<std::wstring>& keys, const std::wstring& name) {
  return std::any_of(layouts.begin(), layouts.end(), [&](const Layout& l) { return lowered(l.name) == lowered(name); }) ||
         std::any_of(keys.begin(), keys.end(), [&](const std::wstring& key) { return cadhost::rx::equalsNoCase(key, name); });
}

std::wstring freeLayoutName(const std::vector<Layout>& layouts, const std::vector<std::wstring>& keys, Space space) {
  if (space == Space::kModel && !nameTaken(layouts, keys, L"Model")) return L"Model";
  for (int n = 1;; ++n) {
    std::wstring name = L"Layout" + std::to_wstring(n);
    if (!nameTaken(layouts, keys, name)) return name;
  }
}

// One group of a new LAYOUT.
struct Group {
  int code;
  const char* value;
};

// The plot settings of a new LAYOUT: before its flags (70), and after them.
constexpr Group kPlotSettingsHead[] = {
    {1, ""},     {2, "none_device"}, {4, ""},      {6, ""},      {40, "0.0"},  {41, "0.0"},  {42, "0.0"},
    {43, "0.0"}, {44, "0.0"},        {45, "0.0"},  {46, "0.0"},  {47, "0.0"},  {48, "0.0"},  {49, "0.0"},
    {140, "0.0"}, {141, "0.0"},      {142, "1.0"}, {143, "1.0"},
};
constexpr Group kPlotSettingsTail[] = {
    {72, "1"}, {73, "0"}, {74, "5"}, {7, ""}, {75, "16"}, {147, "1.0"}, {148, "0.0"}, {149, "0.0"},
};
// The layout part after its name, flags and tab order, up to the block record.
constexpr Group kLayoutPart[] = {
    {10, "0.0"},    {20, "0.0"},    {11, "420.0"},  {21, "297.0"},   {12, "0.0"},     {22, "0.0"},     {32, "0.0"},
    {14, "1e+20"},  {24, "1e+20"},  {34, "1e+20"},  {15, "-1e+20"},  {25, "-1e+20"},  {35, "-1e+20"},  {146, "0.0"},
    {13, "0.0"},    {23, "0.0"},    {33, "0.0"},    {16, "1.0"},     {26, "0.0"},     {36, "0.0"},     {17, "0.0"},
    {27, "1.0"},    {37, "0.0"},    {76, "0"},
};
constexpr const char* kModelPlotFlags = "1024";  // the model type
constexpr const char* kPaperPlotFlags = "0";

ProxyRecord newLayoutRecord(AcDbObjectId id, AcDbObjectId owner, const std::wstring& name, std::int64_t tabOrder,
                            AcDbObjectId blockRecord, Space space) {
  ProxyRecord record;
  record.form = ProxyRecord::Form::kDxf;
  record.dxfName = kLayoutDxfName;
  describeLayoutClass(record);
  std::vector<DxfRawGroup>& g = record.groups;
  auto append = [&g](const auto& groups) {
    for (const Group& group : groups) g.push_back({group.code, group.value});
  };
  g.push_back({0, "LAYOUT"});
  g.push_back({5, handleText(id)});
  g.push_back({330, handleText(owner)});
  g.push_back({100, "AcDbPlotSettings"});
  append(kPlotSettingsHead);
  g.push_back({70, space == Space::kModel ? kModelPlotFlags : kPaperPlotFlags});
  append(kPlotSettingsTail);
  g.push_back({100, "AcDbLayout"});
  g.push_back({1, cadhost::base::toUtf8(name, cadhost::base::Utf8Form::kKeepSurrogates)});
  g.push_back({70, "1"});
  g.push_back({71, std::to_string(tabOrder)});
  append(kLayoutPart);
  g.push_back({330, handleText(blockRecord)});
  return record;
}

// The ACAD_LAYOUT dictionary, made in the named-object dictionary when it has none (null when
// the entry is something else or the dictionary cannot be opened).
AcDbObjectId layoutDictionaryMade(AcDbDatabase& db) {
  AcDbDictionary* named = nullptr;
  if (acdbOpenObject(named, AcDbDrawingFileAccess::root(db, Root::kNamedObjects), AcDb::kForWrite) != Acad::eOk) return {};
  AcDbObjectId id;
  if (!named->has(kLayoutDictionary)) {
    auto* layouts = new AcDbDictionary();
    if (named->setAt(kLayoutDictionary, layouts, id) == Acad::eOk) {
      layouts->close();
    } else {
      delete layouts;
    }
  }
  named->close();
  return layoutDictionary(db);
}

// A new LAYOUT for the block record, entered under its name.
AcDbObjectId addLayout(AcDbObjectId dictionaryId, const std::wstring& name, std::int64_t tabOrder,
                       AcDbObjectId blockRecord, Space space) {
  AcDbDictionary* dictionary = nullptr;
  if (acdbOpenObject(dictionary, dictionaryId, AcDb::kForWrite) != Acad::eOk) return {};
  auto* proxy = new AcDbProxyObject();
  AcDbObjectId id;
  if (dictionary->setAt(name.c_str(), proxy, id) != Acad::eOk) {
    delete proxy;
    dictionary->close();
    return {};
  }
  proxy->setRecord(newLayoutRecord(id, dictionaryId, name, tabOrder, blockRecord, space));
  proxy->close();
  dictionary->close();
  return id;
}

// The LAYOUTs of the dictionary that name no block record.
std::vector<std::size_t> astrayLayouts(AcDbDatabase& db, const std::vector<Layout>& layouts) {
  std::vector<std::size_t> astray;
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    if (!namesBlockRecord(db, layouts[i].blockRecord)) astray.push_back(i);
  }
  return astray;
}

// A LAYOUT naming no block record (a damaged file's, or one whose block record took another
// handle) is other programs' to refuse: it names the first layout block record without a
// LAYOUT instead, else it is dropped. With `make`, the layout block records still without
// one get a new LAYOUT, and each block record names its LAYOUT. What was set right, one line
// each.
std::vector<std::wstring> setLayoutsRight(AcDbDatabase& db, bool make) {
  std::vector<std::wstring> repairs;
  const AcDbObjectId dictionary = make ? layoutDictionaryMade(db) : layoutDictionary(db);
  if (dictionary.isNull()) return repairs;
  std::vector<std::wstring> keys;
  std::vector<Layout> layouts = layoutsIn(dictionary, &keys);
  const std::vector<std::size_t> astray = astrayLayouts(db, layouts);
  if (!make && astray.empty()) return repairs;
  std::int64_t lastTab = 0;
  for (const Layout& l : layouts) lastTab = std::max(lastTab, l.tabOrder);
  std::size_t nextAstray = 0;
  for (const auto& [record, space] : layoutBlockRecords(db)) {
    AcDbObjectId layout;
    if (const Layout* named = layoutNaming(layouts, record)) {
      layout = named->id;
    } else if (nextAstray < astray.size()) {
      Layout& found = layouts[astray[nextAstray++]];
      repairs.push_back(described(found) + L": it names block record " + record.handle().text() + L" now, \"" +
                        cadhost::db::detail::symbolRecordName(record) + L"\", which had none");
      pointLayoutAt(found.id, record);
      found.blockRecord = record.handle().value();
      layout = found.id;
    } else if (make) {
      const std::wstring name = freeLayoutName(layouts, keys, space);
      const std::int64_t tabOrder = space == Space::kModel ? 0 : ++lastTab;
      layout = addLayout(dictionary, name, tabOrder, record, space);
      if (layout.isNull()) continue;
      keys.push_back(name);
      layouts.push_back({layout, name, tabOrder, record.handle().value()});
    } else {
      continue;
    }
    if (linkedLayout(record) != layout.handle().value()) linkToLayout(record, layout);
  }
  for (std::size_t i = nextAstray; i < astray.size(); ++i) {
    repairs.push_back(described(layouts[astray[i]]) + L": it was dropped");
    dropLayout(dictionary, layouts[astray[i]].id);
  }
  return repairs;
}

}  // namespace

bool lacksLayoutClass(const ProxyRecord& record) {
  return record.dxfName == kLayoutDxfName && record.className.empty() && record.appName.empty();
}

void describeLayoutClass(ProxyRecord& record) {
  if (!lacksLayoutClass(record)) return;
  record.className = kLayoutClassName;
  record.appName = kLayoutApplication;
}

bool layoutsMissing(AcDbDatabase& db) {
  const std::vector<std::pair<AcDbObjectId, Space>> records = layoutBlockRecords(db);
  if (records.empty()) return false;
  const AcDbObjectId dictionary = layoutDictionary(db);
  // Without any layout, other programs give the model space and *Paper_Space theirs as they
  // read the drawing (a drawing of only those two, as the host makes them, saves as it always
  // has); a further paper space they drop.
  if (dictionary.isNull()) {
    return std::any_of(records.begin(), records.end(), [&db](const auto& r) {
      return r.second == Space::kPaper && r.first != db.paperSpaceId();
    });
  }
  const std::vector<Layout> layouts = layoutsIn(dictionary);
  if (!astrayLayouts(db, layouts).empty()) return true;
  return std::any_of(records.begin(), records.end(), [&](const auto& r) {
    const Layout* layout = layoutNaming(layouts, r.first);
    return layout == nullptr || linkedLayout(r.first) != layout->id.handle().value();
  });
}

void addMissingLayouts(AcDbDatabase& db) {
  if (layoutsMissing(db)) setLayoutsRight(db, /*make=*/true);
}

std::vector<std::wstring> setRightLayoutsAstray(AcDbDatabase& db) { return setLayoutsRight(db, /*make=*/false); }

}  // namespace cadhost::db::file::detail
