// MoRcBarDefinitionBinder: a bar definition of its own class that behaves as the plain one in
// every respect but its list entry ("Binder Bar"). The class carries the distinction: copies
// the plain code makes of a binder (reshaping, splitting, making it variable) stay binders.
#pragma once
#include "concrete/bar/definition/MoRcBarDefinition.h"

class MoRcBarDefinitionBinder : public MoRcBarDefinition {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarDefinitionBinder);

  static constexpr int kMaintenanceVersion = 6;
  static constexpr int kProxyFlags = 0;

  // Registers the class below "MoRcBarDefinition" (DWG version 23, maintenance version 6,
  // proxy flags 0, DXF name "MORCBARDEFINITIONBINDER", application name = class name).
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  // The plain definition's forms: full, settings, copy, new item and default.
  using MoRcBarDefinition::MoRcBarDefinition;
  MoRcBarDefinitionBinder() = default;

  ~MoRcBarDefinitionBinder() override;
  void list() const override;
};
