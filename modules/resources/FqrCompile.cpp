// Build-time tool: turns a string-table source ("number<TAB>text" lines in UTF-8, with the
// escapes \n, \t and \\) into a resource library (".fqr") in the host's byte format.
// Usage: fqr_compile <source.strings> <library.fqr>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/TextCodec.h"
#include "win/ResourceLibraryFormat.h"

namespace {

using cadhost::win::ResourceString;

// Strict UTF-8 through the host's codec: overlong forms, surrogates and values above
// U+10FFFF are refused.
std::wstring wideFromUtf8(const std::string& bytes) {
  std::wstring text;
  cadhost::base::CodecOptions strict;
  strict.failOnInvalid = true;
  if (!cadhost::base::decode(bytes, cadhost::base::kCodePageUtf8, text, strict)) {
    throw std::runtime_error("the text is not valid UTF-8");
  }
  return text;
}

std::string unescape(const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      result.push_back(text[i]);
      continue;
    }
    if (++i == text.size()) throw std::runtime_error("a lone backslash ends the text");
    switch (text[i]) {
      case 'n': result.push_back('\n'); break;
      case 't': result.push_back('\t'); break;
      case '\\': result.push_back('\\'); break;
      default: throw std::runtime_error(std::string("unknown escape \\") + text[i]);
    }
  }
  return result;
}

std::uint32_t parseNumber(const std::string& digits) {
  if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos) {
    throw std::runtime_error("\"" + digits + "\" is not a string number");
  }
  const unsigned long long value = std::stoull(digits);
  if (value > 0xFFFFFFFFull) throw std::runtime_error("string number " + digits + " is too large");
  return static_cast<std::uint32_t>(value);
}

// The strings of one source; skips empty lines and lines starting with '#'.
std::vector<ResourceString> readSource(std::istream& in) {
  std::vector<ResourceString> strings;
  std::string line;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    try {
      const std::size_t tab = line.find('\t');
      if (tab == std::string::npos) throw std::runtime_error("no TAB between number and text");
      strings.push_back({parseNumber(line.substr(0, tab)), wideFromUtf8(unescape(line.substr(tab + 1)))});
    } catch (const std::exception& error) {
      throw std::runtime_error("line " + std::to_string(lineNumber) + ": " + error.what());
    }
  }
  return strings;
}

// Writes beside the target and renames, so a failed build never leaves half a library.
void writeAtomically(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, target);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fqr_compile <source.strings> <library.fqr>\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the source");
    writeAtomically(argv[2], cadhost::win::encodeResourceLibrary(readSource(in)));
  } catch (const std::exception& error) {
    std::cerr << argv[1] << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}
