// Load and unload of the application: companions, the nine description and dimension
// classes, and the command group.
#pragma once

// Declares the application MDI-aware, asks the dynamic linker for the companion applications
// (results ignored), registers the nine classes parents first and rebuilds the hierarchy.
void InitApplication(void* appId);
// Deletes the nine classes children first and removes the command group "DESCRIPTION";
// the companion applications stay loaded.
void UnloadApplication();
