// cadhost's command line through the host's codec.
#include "CommandLine.h"

#include "base/TextCodec.h"

namespace cadhost::tool {

std::wstring argumentText(std::string_view bytes) {
  return cadhost::base::fromUtf8(bytes, cadhost::base::Utf8Form::kStandard);
}

std::string consoleText(std::wstring_view text) {
  return cadhost::base::toUtf8(text, cadhost::base::Utf8Form::kStandard);
}

}  // namespace cadhost::tool
