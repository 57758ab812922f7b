// The pictures saves keep. Each save draws an entity's proxy graphics only when nothing its
// last picture was drawn from has changed since: the entity itself, every object its drawing
// opened or read (DbChangeListener.h: the journal of changes and the open recorder), the
// header variables a drawing reads (a change of everything), and the state outside the
// drawing that drawings read (the running command, system variables, the settings of the
// applications), told by the sources added here and compared whole at every save.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class AcDbDatabase;

namespace cadhost::db::file {

// Appends to `state` what it is now; a save whose sources append other bytes than at the
// save before draws every picture again.
using PictureInputs = std::function<void(std::string& state)>;

// Adds a source for the rest of the process (the editor, a test).
void addPictureInputs(PictureInputs source);

// A source for as long as the object lives: what a module adds goes with the module, so that
// no save calls into a library that was unloaded.
class PictureInputsSource {
 public:
  explicit PictureInputsSource(PictureInputs source);
  ~PictureInputsSource();
  PictureInputsSource(const PictureInputsSource&) = delete;
  PictureInputsSource& operator=(const PictureInputsSource&) = delete;

 private:
  std::uint64_t key_;
};

// How many entities saves have drawn for their pictures in this process (a kept picture
// taken again is not counted).
std::uint64_t picturesDrawn();
// The bytes the database's kept pictures hold, with the lists of what they read.
std::size_t keptPictureBytes(AcDbDatabase& database);

}  // namespace cadhost::db::file
