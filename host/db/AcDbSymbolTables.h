// Every symbol table kind with its records and iterators, for code that uses several.
#pragma once
#include "db/AcDbBlockTable.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbRegAppTable.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbViewportTable.h"
