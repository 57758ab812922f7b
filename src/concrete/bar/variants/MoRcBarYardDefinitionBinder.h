// MoRcBarYardDefinitionBinder: the variable-length form of the binder bar, a member of a
// variable bar set that behaves as the plain member in every respect but its list entry,
// which shows its own data ("Binder Bar") where the plain member shows its base's.
#pragma once
#include "concrete/bar/variants/MoRcBarYardDefinition.h"

class MoRcBarYardDefinitionBinder : public MoRcBarYardDefinition {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarYardDefinitionBinder);

  static constexpr int kMaintenanceVersion = 0;
  static constexpr int kProxyFlags = 0;

  // Registers the class below "MoRcBarYardDefinition" (DWG version 23, maintenance version 0,
  // proxy flags 0, DXF name "MORCBARYARDDEFINITIONBINDER", application name = class name).
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // The member's forms: full, settings, copy, new item and default.
  using MoRcBarYardDefinition::MoRcBarYardDefinition;
  MoRcBarYardDefinitionBinder() = default;

  ~MoRcBarYardDefinitionBinder() override;
  // "Binder Bar" (with ".X" and " - Variable Length" while the variable flag is set) from
  // the member's own data.
  void list() const override;
};
