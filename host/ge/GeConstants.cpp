// The geometry types' named constants and the process-wide tolerance, in one translation unit
// so that their initialisation order is fixed.
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

// Defines the shared constants and the default tolerance. Objects that need run-time
// initialisation are set up from top to bottom within this unit, so the planes stand last, after
// the tolerance and axis vectors.
AcGeTol AcGeContext::gTol{1e-10, 1e-10};

// Constant arguments to constexpr constructors make these points and vectors ready before any
// run-time initialisation, in other units too.
const AcGePoint3d AcGePoint3d::kOrigin{0.0, 0.0, 0.0};
const AcGePoint2d AcGePoint2d::kOrigin{0.0, 0.0};
const AcGeVector3d AcGeVector3d::kIdentity{0.0, 0.0, 0.0};
const AcGeVector3d AcGeVector3d::kXAxis{1.0, 0.0, 0.0};
const AcGeVector3d AcGeVector3d::kYAxis{0.0, 1.0, 0.0};
const AcGeVector3d AcGeVector3d::kZAxis{0.0, 0.0, 1.0};
const AcGeVector2d AcGeVector2d::kIdentity{0.0, 0.0};
const AcGeVector2d AcGeVector2d::kXAxis{1.0, 0.0};
const AcGeVector2d AcGeVector2d::kYAxis{0.0, 1.0};

// A default-constructed matrix is the identity, which is why kIdentity takes no arguments.
AcGeMatrix3d::AcGeMatrix3d() : entry{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}
const AcGeMatrix3d AcGeMatrix3d::kIdentity;

const AcGePlane AcGePlane::kXYPlane(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0));
const AcGePlane AcGePlane::kYZPlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1));
// The axis order sets the normal: Z x X is +Y, while X first would give -Y.
const AcGePlane AcGePlane::kZXPlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0));
