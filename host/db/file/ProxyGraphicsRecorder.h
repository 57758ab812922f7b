// The world draw handed to AcDbEntity::saveAs when a drawing is saved: every primitive and
// every traits setter called on it is recorded as a command of a proxy-graphics block
// (ProxyGraphicsFormat.h), which the drawing files keep with the entity's record. Its regen
// type is kAcGiSaveWorldDrawForProxy; it never aborts and never drags.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "db/AcDbCore.h"
#include "gi/AcGiCommonDraw.h"

class AcDbDatabase;
class AcDbEntity;

namespace cadhost::db::file {

class ProxyGraphicsRecorder : public AcGiWorldDraw {
 public:
  // The database the drawing is made for (the context's database; the working database when
  // null): layer and linetype names are looked up in it.
  explicit ProxyGraphicsRecorder(AcDbDatabase* database = nullptr);
  ~ProxyGraphicsRecorder() override;
  ProxyGraphicsRecorder(const ProxyGraphicsRecorder&) = delete;
  ProxyGraphicsRecorder& operator=(const ProxyGraphicsRecorder&) = delete;

  // Starts a new block for the entity: its colour, layer, linetype, linetype scale and line
  // weight become the traits in force (not recorded: a proxy starts from its own, which are
  // the same), fill never, thickness 0, no marker, the identity transform.
  void begin(const AcDbEntity& entity);
  // The commands recorded since begin, as a whole block; valid until the next begin.
  const std::vector<std::uint8_t>& block();
  std::uint32_t commandCount() const;
  // Takes the commands of a block recorded before as they are, after those recorded (stored
  // pictures an entity keeps: recorded again they could come out other bytes); a block in the
  // DXF form (read from a DXF file) is recorded as what it draws. False, with
  // nothing taken, when the block does not decode whole (proxyGraphicsProblem). The getters
  // go on answering the traits in force before it.
  bool appendBlock(const std::vector<std::uint8_t>& block);

  AcGiGeometry* rawGeometry() const override;
  AcGiWorldGeometry& geometry() const override;
  AcGiRegenType regenType() const override { return kAcGiSaveWorldDrawForProxy; }
  Adesk::Boolean regenAbort() const override { return Adesk::kFalse; }
  AcGiSubEntityTraits& subEntityTraits() const override;
  Adesk::Boolean isDragging() const override { return Adesk::kFalse; }
  AcGiContext* context() override;
  Adesk::UInt32 numberOfIsolines() const override;
  double deviation(const AcGiDeviationType type, const AcGePoint3d& point) const override;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// What the entity draws for its proxy: its saveAs with a recorder over its database. Empty
// when it draws nothing.
std::vector<std::uint8_t> recordProxyGraphics(AcDbEntity& entity, AcDb::SaveType saveType = AcDb::kR13Save);

}  // namespace cadhost::db::file
