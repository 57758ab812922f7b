// The host executable's drawing: its document, files and picture.
#include "DrawingSession.h"

#include <cctype>
#include <fstream>
#include <optional>

#include "ap/ApHost.h"
#include "base/TextCodec.h"
#include "db/AcDbDatabase.h"
#include "db/file/DrawingFiles.h"
#include "display/DisplayList.h"
#include "display/SvgWriter.h"
#include "win/WinApi.h"

namespace cadhost::tool {

namespace {

// Keeps one database and the document showing it as a pair. Creating or opening a drawing takes
// the old pair down through close() and puts the new one up through show(), while saving and
// rendering reach the drawing through database(), which makes a default one when none is open.
std::wstring widen(const std::string& text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
  return out;
}

std::string narrow(const std::wstring& text) {
  // The length -1 counts the terminating null too: "abc" measures 4 and pop_back() leaves 3. A
  // size of 1 is empty text and 0 a failed conversion; both give an empty string.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
  out.pop_back();
  return out;
}

bool isDxf(const std::string& path) {
  if (path.size() < 4) return false;
  std::string extension = path.substr(path.size() - 4);
  // The cast matters because tolower() is undefined for negative values, which bytes beyond ASCII
  // can be where char is signed.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".dxf";
}

std::string fileError(const std::string& what, Acad::ErrorStatus status) {
  const std::string detail = narrow(acdbLastDrawingFileError());
  return what + " failed (" + narrow(acadErrorStatusText(status)) + ")" + (detail.empty() ? "" : ": " + detail);
}

}  // namespace

DrawingSession::DrawingSession() = default;
DrawingSession::~DrawingSession() { close(); }

void DrawingSession::close() {
  // The document was made from a raw pointer to the database, so it goes first. Both members end
  // up null, which makes a second call do nothing.
  if (document_ != nullptr) cadhost::ap::closeDocument(document_);
  document_ = nullptr;
  database_.reset();
}

// database_ stays the owner and the document gets a plain pointer. Call close() first, since
// document_ is overwritten here.
void DrawingSession::show() { document_ = cadhost::ap::newDocument(database_.get()); }

void DrawingSession::create() {
  close();
  database_ = std::make_unique<AcDbDatabase>();
  show();
}

AcDbDatabase* DrawingSession::database() {
  if (database_ == nullptr) create();
  return database_.get();
}

bool DrawingSession::open(const std::string& path, std::string& error) {
  // The file brings every table and record of its own: no default drawing to build first.
  auto opened = std::make_unique<AcDbDatabase>(/*buildDefaultDrawing=*/false);
  const std::wstring widePath = widen(path);
  const Acad::ErrorStatus status = isDxf(path) ? opened->dxfIn(widePath.c_str()) : opened->readDwgFile(widePath.c_str());
  if (status != Acad::eOk) {
    error = fileError("opening " + path, status);
    return false;
  }
  // The old drawing goes only once the new one has been read. close() resets database_, so it must
  // run before the move or it would destroy the drawing just opened.
  close();
  database_ = std::move(opened);
  show();
  return true;
}

bool DrawingSession::save(const std::string& path, std::string& error) {
  const std::wstring widePath = widen(path);
  AcDbDatabase* drawing = database();
  const Acad::ErrorStatus status = isDxf(path) ? drawing->dxfOut(widePath.c_str()) : drawing->saveAs(widePath.c_str());
  if (status != Acad::eOk) {
    error = fileError("saving " + path, status);
    return false;
  }
  return true;
}

// A picture that would leave out or misplace an entity is not written: the step fails naming it.
bool DrawingSession::renderSvg(const std::string& path, std::string& error) {
  const cadhost::gi::DisplayList picture = cadhost::gi::regenerate(database());
  if (const std::optional<std::wstring> reason = cadhost::gi::unpicturableItem(picture)) {
    error = "not rendered: " + cadhost::base::toUtf8(*reason, cadhost::base::Utf8Form::kKeepSurrogates);
    return false;
  }
  // Opening truncates an existing file, so it waits until the picture has passed the check above.
  std::ofstream out(path, std::ios::binary);
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  cadhost::gi::writeSvg(picture, out);
  return static_cast<bool>(out);
}

}  // namespace cadhost::tool
