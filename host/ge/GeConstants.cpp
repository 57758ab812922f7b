// The geometry types' named constants.
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

const AcGePoint3d AcGePoint3d::kOrigin{0.0, 0.0, 0.0};
const AcGePoint2d AcGePoint2d::kOrigin{0.0, 0.0};
const AcGeVector3d AcGeVector3d::kIdentity{0.0, 0.0, 0.0};
const AcGeVector3d AcGeVector3d::kXAxis{1.0, 0.0, 0.0};
const AcGeVector3d AcGeVector3d::kYAxis{0.0, 1.0, 0.0};
const AcGeVector3d AcGeVector3d::kZAxis{0.0, 0.0, 1.0};
const AcGeVector2d AcGeVector2d::kXAxis{1.0, 0.0};
const AcGeVector2d AcGeVector2d::kYAxis{0.0, 1.0};

AcGeMatrix3d::AcGeMatrix3d() : entry{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}
const AcGeMatrix3d AcGeMatrix3d::kIdentity;
