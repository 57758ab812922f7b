// The private entities of an owner: which classes a geometry block may name, making one of
// them by name, and copying an entity through the platform's deep-clone filer.
#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "db/AcDbEntity.h"

namespace owner_entities {

// The class names a geometry block may hold, in the order the block scan tries them. No class
// "MoShPoint" is part of this system; an entity of that name is made only when the host has
// such a class registered.
constexpr std::array<std::string_view, 13> kClassNames = {
    "MoShArc", "MoShCircle", "MoShEllipse", "MoShLine", "MoShPoint", "MoShPolyline", "AcDbArc",
    "AcDbCircle", "AcDbEllipse", "AcDbLine", "AcDbPoint", "AcDbPolyline", "AcDbSpline"};

// A new, empty private entity of the named class. A name a block read gives chooses the
// class, so only the names above are taken, and only when the registered class is a kind of
// AcDbEntity (checked before anything is created); null otherwise, as for an unregistered one.
std::unique_ptr<AcDbEntity> CreatePrivateEntity(const wchar_t* className);

// A new object of the entity's class filled by filing the entity out and back in through a
// platform deep-clone filer; null when the class makes no entity or the read fails.
std::unique_ptr<AcDbEntity> CopyEntity(const AcDbEntity& source);

}  // namespace owner_entities
