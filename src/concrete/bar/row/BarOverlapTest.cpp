/*
 * Holds the row by reference, not by copy, so the row must outlive the test.
 */
#include "concrete/bar/row/BarOverlapTest.h"

#include "concrete/bar/row/MoRcBarRowReference.h"

BarOverlapTest::BarOverlapTest(const MoRcBarRowReference& row) : row_(row) {}

BarOverlapTest::~BarOverlapTest() = default;

bool BarOverlapTest::shows(const AcGePoint3d&, const AcGeMatrix3d&) { return true; }
