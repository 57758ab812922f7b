// Drawings the tests save, kept as seeds of the fuzz targets (fuzz/make-corpus.sh): while
// $REBAR_FUZZ_SEEDS names a folder, each saved drawing is also written to <folder>/<form>/,
// named by a hash of its bytes. Without the variable nothing is written.
#pragma once
#include <string_view>

namespace testing_support {

// form: "dxf" or "binary".
void keepAsFuzzSeed(std::string_view form, std::string_view bytes);

}  // namespace testing_support
