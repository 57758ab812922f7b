// The current settings as the pictures a save keeps compare them: what a drawing reads of the
// settings module (the units record with the drawing's scale, the concrete settings and their
// parts, the concrete standard) changes every kept picture when it changes. A module not
// loaded yet has been read by no drawing and adds nothing.
#include <string>

#include "common/settings/FQMemFiler.h"
#include "db/file/ProxyGraphicsKept.h"
#include "interfaces/SettingsModule.h"
#include "interfaces/UnitSettings.h"
#include "interfaces/settings/FQDataConcrete.h"
#include "win/WinApi.h"

namespace {

template <class Proc>
Proc Procedure(HMODULE module, const char* name) {
  return reinterpret_cast<Proc>(GetProcAddress(module, name));
}

void AppendSettings(std::string& state) {
  HMODULE module = GetModuleHandleW(settings_module::kFileName);
  if (module == nullptr) return;
  if (auto units = Procedure<settings_module::GetSettingPtrProc>(module, "GetSettingPtr")) {
    if (const UnitSettings* record = units()) state.append(reinterpret_cast<const char*>(record), sizeof *record);
  }
  if (auto concrete = Procedure<settings_module::DataConcreteProc>(module, "getDataConcrete")) {
    FQMemFiler stream;
    if (FQDataConcrete* record = concrete(); record != nullptr && record->write(stream) && stream.data() != nullptr) {
      state.append(reinterpret_cast<const char*>(stream.data()), stream.size());
    }
  }
  if (auto standard = Procedure<settings_module::ConcreteStandardProc>(module, "getConcreteStandard")) {
    const std::int32_t code = standard();
    state.append(reinterpret_cast<const char*>(&code), sizeof code);
  }
}

// Removed again when the library is unloaded with the applications that use it.
const cadhost::db::file::PictureInputsSource kSettingsInPictures(AppendSettings);

}  // namespace
