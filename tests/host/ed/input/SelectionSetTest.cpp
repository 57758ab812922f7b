// acedSSGet's modes and filters on a small drawing, the interactive selection from the
// queue, the keyword callback, and the layout of the selection records (acedSSNameX).
#include "InputTestSupport.h"

namespace {


// Sets up four fixed entities (two horizontal lines, a closed rectangle and a circle) and selects
// among them. A test either passes points, chains and filters straight to acedSSGet or queues
// typed answers through script(), then compares the return code and the ids that setIds reads
// back. Ids are compared as vectors, so their order counts too. The queue, the pick-first set and
// the keyword callback live in the host rather than in the fixture, which is why a queue is
// cleared between cases and the former callback is put back.
class SelectionTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    a_ = addLine(0, 0, 10, 0);
    b_ = addLine(0, 5, 10, 5);
    c_ = addPolyline({{20, 0}, {30, 0}, {30, 10}, {20, 10}}, /*closed=*/true);
    d_ = addCircle(50, 50, 2);
  }
  AcDbObjectId a_, b_, c_, d_;
};

// Next holds the address of the link to fill, at first head itself, so the first node needs no
// case of its own. An empty list gives nullptr. The caller owns the chain and releases it with
// acutRelRb.
resbuf* chainOf(std::initializer_list<AcGePoint3d> points) {
  resbuf* head = nullptr;
  resbuf** next = &head;
  for (const AcGePoint3d& p : points) {
    *next = acutNewRb(RTPOINT);
    (*next)->resval.rpoint[0] = p.x;
    (*next)->resval.rpoint[1] = p.y;
    next = &(*next)->rbnext;
  }
  return head;
}

TEST_F(SelectionTest, ModesSelectFromTheDrawingWithFilters) {
  resbuf* lines = acutBuildList(RTDXF0, L"line", 0);
  resbuf* either = acutBuildList(-4, L"<OR", RTDXF0, L"LwPolyline", RTDXF0, L"circle", -4, L"OR>", 0);
  resbuf* notLine = acutBuildList(-4, L"<NOT", RTDXF0, L"LINE", -4, L"NOT>", 0);
  // A real with group code 40 must make the whole call fail; it is not skipped as if no filter
  // were given.
  resbuf* unsupported = acutBuildList(40, 1.0, 0);
  // The polygon spans x 4 to 6 and y -1 to 6, so it cuts both lines (y = 0 and y = 5) and stays
  // clear of the rectangle, which starts at x = 20.
  resbuf* crossingPolygon = chainOf({{4, -1, 0}, {6, -1, 0}, {6, 6, 0}, {4, 6, 0}});
  resbuf* fence = chainOf({{5, -1, 0}, {5, 6, 0}});
  const ads_point lowLeft = {-1, -1, 0}, topRight = {11, 6, 0}, middle = {5, 6, 0}, nearA = {5, -1, 0},
                  pastA = {6, 1, 0};
  // Only b_ is in the pick-first set, so the implied case cannot pass by returning everything or
  // the last entity.
  cadhost::ed::setPickFirstSet([&] {
    AcDbObjectIdArray ids;
    ids.append(b_);
    return ids;
  }());
  struct Case {
    const char* what;
    const ACHAR* mode;
    // Untyped because the mode decides what it carries: a corner point for a window or crossing, a
    // resbuf chain for a polygon or fence.
    const void* pt1;
    const void* pt2;
    const resbuf* filter;
    int code;
    std::vector<AcDbObjectId> ids;
  };
  // The window from (-1, -1) to (11, 6) holds both lines whole. Ending it at (5, 6) leaves their
  // right halves outside, so nothing qualifies and the call returns RTERROR. The crossing box from
  // (5, -1) to (6, 1) reaches y = 0 but not y = 5, hence a_ alone.
  const Case cases[] = {
      {"all, by DXF name without case", L"_X", nullptr, nullptr, lines, RTNORM, {a_, b_}},
      {"all, OR group", L"_X", nullptr, nullptr, either, RTNORM, {c_, d_}},
      {"all, NOT group", L"X", nullptr, nullptr, notLine, RTNORM, {c_, d_}},
      {"window", L"_W", lowLeft, topRight, nullptr, RTNORM, {a_, b_}},
      {"window holding nothing whole", L"_W", lowLeft, middle, nullptr, RTERROR, {}},
      {"crossing", L"_C", nearA, pastA, nullptr, RTNORM, {a_}},
      {"crossing polygon", L"_CP", crossingPolygon, nullptr, nullptr, RTNORM, {a_, b_}},
      {"fence", L"_F", fence, nullptr, nullptr, RTNORM, {a_, b_}},
      {"implied", L"_I.", nullptr, nullptr, nullptr, RTNORM, {b_}},
      {"last", L"_L", nullptr, nullptr, nullptr, RTNORM, {d_}},
      {"unknown mode", L"_Q", nullptr, nullptr, nullptr, RTERROR, {}},
      {"unsupported filter code", L"_X", nullptr, nullptr, unsupported, RTERROR, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetGuard guard;
    EXPECT_EQ(acedSSGet(c.mode, c.pt1, c.pt2, c.filter, guard.set), c.code);
    EXPECT_EQ(setIds(guard.set), c.ids);
  }
  // The cases hold bare pointers to these chains, so they are released only after the loop.
  for (resbuf* chain : {lines, either, notLine, unsupported, crossingPolygon, fence}) acutRelRb(chain);
}

TEST_F(SelectionTest, InteractiveSelectionReadsPicksWindowsAndOptions) {
  struct Case {
    const char* what;
    // An initializer_list only views its strings. Initialising the local array in braces keeps
    // them alive as long as cases; a Case copied out of the test would not.
    std::initializer_list<std::wstring> items;
    int code;
    std::vector<AcDbObjectId> ids;
  };
  // "#{0}" and "#{1}" stand for the ids given to script(), here a_ and b_. Direction matters for
  // two corners: (-1, -1) to (11, 1) holds a_ whole, while (11, 1) to (4, -1) takes a_ although
  // its left end lies outside. The fence at x = 25 cuts the rectangle's bottom and top edges, yet
  // c_ is expected once.
  const Case cases[] = {
      {"picks, a repeated pick counted once", {L"#{0}", L"#{0}", L"#{1}", L""}, RTNORM, {a_, b_}},
      {"a point on an entity picks it", {L"5,5", L""}, RTNORM, {b_}},
      {"empty point opens a window (left to right)", {L"-1,-1", L"11,1", L""}, RTNORM, {a_}},
      {"right to left is a crossing", {L"11,1", L"4,-1", L""}, RTNORM, {a_}},
      {"window option, then remove", {L"W", L"-1,-1", L"11,6", L"R", L"#{0}", L""}, RTNORM, {b_}},
      {"ALL", {L"all", L""}, RTNORM, {a_, b_, c_, d_}},
      {"crossing polygon option", {L"cp", L"4,-1", L"6,-1", L"6,6", L"4,6", L"", L""}, RTNORM, {a_, b_}},
      {"fence option", {L"F", L"25,-5", L"25,15", L"", L""}, RTNORM, {c_}},
      {"nothing selected", {L""}, RTERROR, {}},
      {"Esc", {L"#{0}", L"^C"}, RTCAN, {}},
      {"input runs out", {L"#{0}"}, RTCAN, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case may end before it has read all its answers; leftovers would be taken as the next
    // case's input.
    cadhost::ed::input::clearQueue();
    script(c.items, {a_, b_});
    SetGuard guard;
    EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, guard.set), c.code);
    EXPECT_EQ(setIds(guard.set), c.ids);
  }
  cadhost::ed::input::clearQueue();
  // Two picks are queued, but the single mode must return after the first, so b_ is not in the
  // set.
  script({L"#{0}", L"#{1}"}, {a_, b_});
  SetGuard single;
  EXPECT_EQ(acedSSGet(L"_:S", nullptr, nullptr, nullptr, single.set), RTNORM);
  EXPECT_EQ(setIds(single.set), std::vector<AcDbObjectId>{a_}) << "one pick ends a single selection";
  SetGuard previous;
  // Previous must give the result of the single selection just made, not that of a case in the
  // loop.
  EXPECT_EQ(acedSSGet(L"_P", nullptr, nullptr, nullptr, previous.set), RTNORM);
  EXPECT_EQ(setIds(previous.set), std::vector<AcDbObjectId>{a_});
}

TEST_F(SelectionTest, InteractiveFilterSkipsOtherEntities) {
  resbuf* cuts = acutBuildList(-4, L"<OR", RTDXF0, L"Circle", RTDXF0, L"LwPolyLine", -4, L"OR>", 0);
  script({L"all", L""});
  SetGuard guard;
  EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, cuts, guard.set), RTNORM);
  EXPECT_EQ(setIds(guard.set), (std::vector<AcDbObjectId>{c_, d_}));
  acutRelRb(cuts);
}

// The callback is a plain function pointer and carries no context, so it shares these globals with
// the test, which resets them first.
std::vector<std::wstring> gCallbackKeywords;
AcDbObjectId gCallbackAdds;

// Answers with one chain that does two jobs: the string is the next prompt, the entity name is a
// further member for the set.
resbuf* keywordCallback(const ACHAR* keyword) {
  gCallbackKeywords.emplace_back(keyword);
  ads_name name;
  acdbGetAdsName(name, gCallbackAdds);
  return acutBuildList(RTSTR, L"\nPick again: ", RTENAME, name, 0);
}

TEST_F(SelectionTest, KeywordsGoToTheCallbackWhichCanPromptAndAdd) {
  gCallbackKeywords.clear();
  gCallbackAdds = d_;
  AcEdSSGetKwordCallback previous = nullptr;
  acedSSGetKwordCallbackPtr(&previous);
  acedSSSetKwordCallbackPtr(keywordCallback);
  script({L"morc", L"#{0}", L""}, {a_});
  SetGuard guard;
  // With the :K mode the first point argument carries the keyword list. The typed "morc" matches
  // it and reaches the callback in the listed spelling, "MORC".
  EXPECT_EQ(acedSSGet(L"_:D:K", L"MORC", nullptr, nullptr, guard.set), RTNORM);
  // Restored before the checks, because a failing ASSERT leaves the test at once and would leave
  // the callback installed.
  acedSSSetKwordCallbackPtr(previous);
  EXPECT_EQ(gCallbackKeywords, std::vector<std::wstring>{L"MORC"});
  // The callback added d_ before the pick of a_ was read, so d_ comes first.
  EXPECT_EQ(setIds(guard.set), (std::vector<AcDbObjectId>{d_, a_}));
  const auto& log = cadhost::ed::input::promptLog();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[1].prompt, L"\nPick again: ") << "a text answer becomes the prompt";
  AcEdSSGetKwordCallback now = nullptr;
  acedSSGetKwordCallbackPtr(&now);
  EXPECT_EQ(now, previous);
}

// The chain as a list of types, and the value of the buffer at an index.
std::vector<int> typesOf(const resbuf* chain) {
  std::vector<int> types;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) types.push_back(rb->restype);
  return types;
}

// Index 0 is the head. The null test comes before the count, so an index past the end gives
// nullptr.
const resbuf* at(const resbuf* chain, int index) {
  while (chain != nullptr && index-- > 0) chain = chain->rbnext;
  return chain;
}

TEST_F(SelectionTest, SelectionRecordsHaveTheMarkerFourthAndPointsAfterTheirPrefix) {
  // A pick on the polyline's second segment: its marker is the segment number + 1.
  const ads_point onSecondSegment = {30, 5, 0};
  SetGuard pick;
  ASSERT_EQ(acedSSGet(nullptr, onSecondSegment, nullptr, nullptr, pick.set), RTNORM);
  resbuf* record = nullptr;
  ASSERT_EQ(acedSSNameX(&record, pick.set, 0), RTNORM);
  // Entry 1 is the method, 2 the entity, 3 the marker; a nested list at 4 to 8 holds the pick
  // point as entry 6.
  EXPECT_EQ(typesOf(record), (std::vector<int>{RTLB, RTSHORT, RTENAME, RTSHORT, RTLB, RTSHORT, RT3DPOINT, RTLE, RTLE}));
  EXPECT_EQ(at(record, 1)->resval.rint, 1) << "method: pick";
  EXPECT_EQ(at(record, 3)->resval.rint, 2) << "the GS marker";
  EXPECT_EQ(at(record, 6)->resval.rpoint[1], 5.0);
  AcDbObjectId named;
  acdbGetObjectId(named, at(record, 2)->resval.rlname);
  EXPECT_EQ(named, c_);
  // The next acedSSNameX call overwrites record, so this chain has to be released first.
  acutRelRb(record);

  const ads_point lowLeft = {-1, -1, 0}, topRight = {11, 1, 0};
  SetGuard window;
  ASSERT_EQ(acedSSGet(L"_W", lowLeft, topRight, nullptr, window.set), RTNORM);
  ASSERT_EQ(acedSSNameX(&record, window.set, 0), RTNORM);
  const std::vector<int> corner = {RTLB, RTSHORT, RT3DPOINT, RTLE};
  // Eight entries of prefix, four corners of four entries each and a closing RTLE make 25. Corner
  // k has its point at index 10 + 4k.
  std::vector<int> expected = {RTLB, RTSHORT, RTENAME, RTSHORT, RTSHORT, RTLE, RTLB, RTSHORT};
  for (int i = 0; i < 4; ++i) expected.insert(expected.end(), corner.begin(), corner.end());
  expected.push_back(RTLE);
  EXPECT_EQ(typesOf(record), expected);
  EXPECT_EQ(at(record, 1)->resval.rint, 2) << "method: window";
  EXPECT_EQ(at(record, 10)->resval.rpoint[0], -1.0) << "first corner after 8 entries and its RTLB, RTSHORT";
  acutRelRb(record);

  resbuf* fence = chainOf({{5, -1, 0}, {5, 1, 0}});
  SetGuard fenced;
  ASSERT_EQ(acedSSGet(L"_F", fence, nullptr, nullptr, fenced.set), RTNORM);
  // Released before the record is read, so the crossing point must not depend on this chain.
  acutRelRb(fence);
  ASSERT_EQ(acedSSNameX(&record, fenced.set, -1), RTNORM);
  EXPECT_EQ(typesOf(record), (std::vector<int>{RTLB, RTSHORT, RTENAME, RTSHORT, RTLB, RTSHORT, RT3DPOINT, RTLE, RTLE}));
  EXPECT_EQ(at(record, 1)->resval.rint, 4) << "method: fence";
  EXPECT_EQ(at(record, 6)->resval.rpoint[0], 5.0) << "the crossing point after 4 entries";
  acutRelRb(record);
  // The fence up to y = 1 meets a_ only, so index 1 is already past the end.
  EXPECT_EQ(acedSSNameX(&record, fenced.set, 1), RTERROR);
}

TEST_F(SelectionTest, NamedSetsCanBeChangedMadePickFirstAndFreed) {
  ads_name set;
  ads_name name;
  acdbGetAdsName(name, c_);
  // A null set name makes a new set that holds just this entity.
  ASSERT_EQ(acedSSAdd(name, nullptr, set), RTNORM);
  EXPECT_EQ(acedSSMemb(name, set), RTNORM);
  ads_name same;
  // From here on name means a_, so the later delete and membership checks concern a_ and leave c_
  // in the set.
  acdbGetAdsName(name, a_);
  EXPECT_EQ(acedSSAdd(name, set, same), RTNORM);
  EXPECT_EQ(setIds(set), (std::vector<AcDbObjectId>{c_, a_}));
  EXPECT_EQ(acedSSSetFirst(set, nullptr), RTNORM);
  EXPECT_EQ(cadhost::ed::pickFirstSet().length(), 2);
  EXPECT_EQ(acedSSDel(name, set), RTNORM);
  EXPECT_EQ(acedSSMemb(name, set), RTERROR);
  EXPECT_EQ(acedSSFree(set), RTNORM);
  Adesk::Int32 length = 0;
  EXPECT_EQ(acedSSLength(set, &length), RTERROR) << "a freed set is gone";
  EXPECT_EQ(acedSSFree(set), RTERROR);
}

}  // namespace
