// Where the registry module keeps a user's values and how it reads and writes them: one file
// per user, <configuration folder>/MoFqReg18/registry.fqreg, replaced as a whole on every
// write (a new file written beside it, then renamed over it) so that a crash leaves either
// the old store or the new one, never a half-written one.
//
// The configuration folder is, in this order: $REBAR_USER_CONFIG_DIR (the host setting that
// points tests and scripts at a folder of their own); under a test run ($REBAR_TEST set) no
// folder at all, so tests never read or write the user's real store; $XDG_CONFIG_HOME;
// $HOME/.config. Without a folder nothing is stored and every value is missing.
#pragma once
#include <filesystem>
#include <optional>

#include "RegistryStore.h"

namespace fqreg {

constexpr const char* kConfigFolderVariable = "REBAR_USER_CONFIG_DIR";

// The store file of the current user; empty when there is no configuration folder.
std::filesystem::path storeFilePath();
// The file written before it replaces the store.
std::filesystem::path pendingFilePath(const std::filesystem::path& store);

// The user's store; empty when there is no file, a folder is missing, or the file is damaged.
RegistryStore loadStore();
// Writes the whole store atomically; false when it could not be written (the old file stays).
bool saveStore(const RegistryStore& store);

}  // namespace fqreg
