// Mutations aimed at the records of the system's newer classes: the descriptions and dimensions
// (DXF names MOSH…, C++ names MoSh…), the cut views, their section marks and scale labels
// (MORCCUTVIEW…, MoRcCutView…). A drawing holds hundreds of records, so mutations spread over
// the whole file seldom reach these; the drawing targets' custom mutator (LLVMFuzzerCustomMutator)
// hands most mutations to one such record instead, and the rest to libFuzzer's own mutator.
#pragma once
#include <cstddef>
#include <cstdint>

namespace fuzzing {

enum class DrawingForm { kDxf, kBinary };

// Mutates the drawing in place as libFuzzer's custom mutator does (size up to maxSize, the new
// size answered). In DXF one record of those classes (from its group 0 to the next) is mutated
// by libFuzzer's mutator and may grow or shrink; in the binary form a window of bytes after the
// name of such a class is mutated and keeps its length, so the records after it stay where their
// lengths say. A drawing holding none of them, and one mutation in four, is mutated whole.
std::size_t mutateAimed(DrawingForm form, std::uint8_t* data, std::size_t size, std::size_t maxSize,
                        unsigned int seed);

}  // namespace fuzzing
