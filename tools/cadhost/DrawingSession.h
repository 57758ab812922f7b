// The drawing the host executable works on: created or opened from a file, shown in a
// document (so it is the working database), saved as DXF or in the binary form, and
// rendered as an SVG picture of model space.
#pragma once
#include <memory>
#include <string>

class AcDbDatabase;
class AcApDocument;

namespace cadhost::tool {

class DrawingSession {
 public:
  DrawingSession();
  ~DrawingSession();
  DrawingSession(const DrawingSession&) = delete;
  DrawingSession& operator=(const DrawingSession&) = delete;

  // A new default drawing (replacing any open one).
  void create();
  // Opens a drawing file: ".dxf" as DXF, anything else as the binary form. On failure the
  // open drawing stays and error says why.
  bool open(const std::string& path, std::string& error);
  // Saves: ".dxf" as DXF, anything else in the binary form.
  bool save(const std::string& path, std::string& error);
  // Writes model space as an SVG picture.
  bool renderSvg(const std::string& path, std::string& error);

  // The open drawing, created when none is open yet.
  AcDbDatabase* database();

 private:
  void show();
  void close();

  std::unique_ptr<AcDbDatabase> database_;
  AcApDocument* document_ = nullptr;
};

}  // namespace cadhost::tool
