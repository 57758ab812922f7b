// A proxy written as DXF (ACAD_PROXY_ENTITY, ACAD_PROXY_OBJECT) whose kept record is the
// binary image of an object (a drawing saved in the binary form where the object's class
// was not loaded, then saved as DXF): when the class is present where the DXF is opened,
// the object comes back, read by its class from the image as the binary reader reads it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/file/detail/DwgFileFiler.h"
#include "db/file/detail/DxfGroupScanner.h"
#include "db/file/detail/RecordPipeline.h"

namespace cadhost::db::file::detail {

struct ProxyBinaryImage {
  std::wstring className;              // as the image names it
  std::vector<std::uint8_t> bytes;     // the record: class name, then the fields
  std::vector<std::uint8_t> graphics;  // an entity's proxy graphics (92 and 310 before 93)
};

// The image the groups of a proxy record (after its head) keep, when the data is binary
// (70 0) and its chunks hold as many bits as 93 says; none otherwise (the record is then
// read as a proxy, which checks it).
std::optional<ProxyBinaryImage> proxyBinaryImage(const std::vector<DxfGroup>& body);

// Where the body of a proxy record (after its head) ends, as the proxy's reader ends it
// (detail/ProxyDxf): the first group after its marker (100 AcDbProxyEntity or AcDbProxyObject)
// that is no group of the body, or comes again; the body's size when there is none. What follows
// up to the extended data are groups kept beside the record.
std::size_t proxyBodyEnd(const std::vector<DxfGroup>& body);

// The image's side of the record pipeline: the DWG filer over the image, after the class
// name; kept whole, it is a proxy's binary record with the graphics. The object keeps the
// owner the DXF record gives it (its group 330, or where it stands, placed before it is
// read), as every DXF record does: the owner the image names is only remembered.
class ProxyImageSource final : public RecordSource {
 public:
  ProxyImageSource(AcDbDatabase& db, const ProxyBinaryImage& image) : image_(image), filer_(&db) {}
  Acad::ErrorStatus readFields(AcDbObject& object) override;
  bool readToEnd() const override { return filer_.tell() == static_cast<Adesk::Int64>(image_.bytes.size()); }
  ProxyRecord keptRecord() const override;
  void readPlatformPart(AcDbObject& proxy, bool entity) override;
  // The owner the image named when it was last read (null before).
  AcDbObjectId imageOwner() const { return imageOwner_; }

 private:
  void startAfterClassName();

  const ProxyBinaryImage& image_;
  DwgFileFiler filer_;
  AcDbObjectId imageOwner_;
};

}  // namespace cadhost::db::file::detail
