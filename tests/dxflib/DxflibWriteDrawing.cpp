// Writes a small drawing through dxflib (Debian libdxflib-dev), as a program built on it
// writes one, for the drawing-file tests: DxflibWriteDrawing <file> [R12|R2000].
// Layers, a dashed linetype, a block with a base point and its insertion, and a line, a
// circle, an arc, a point and a text in model space. Exit status 1 when the file cannot be
// written.
#include <string>

#include <dxflib/dl_dxf.h>

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  const bool r12 = argc > 2 && std::string(argv[2]) == "R12";
  DL_Dxf dxf;
  DL_WriterA* dw = dxf.out(argv[1], r12 ? DL_Codes::AC1009 : DL_Codes::AC1015);
  if (dw == nullptr) return 1;
  const DL_Attributes onWalls("Walls", 256, -1, "BYLAYER", 1.0);

  dxf.writeHeader(*dw);
  dw->sectionEnd();
  dw->sectionTables();
  dxf.writeVPort(*dw);
  dw->tableLinetypes(4);
  dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
  dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
  dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
  double dashes[] = {0.5, -0.25};
  dxf.writeLinetype(*dw, DL_LinetypeData("DASHED", "Dashed __ __", 0, 2, 0.75, dashes));
  dw->tableEnd();
  dw->tableLayers(2);
  dxf.writeLayer(*dw, DL_LayerData("0", 0), DL_Attributes("", DL_Codes::black, 100, "CONTINUOUS", 1.0));
  dxf.writeLayer(*dw, DL_LayerData("Walls", 0), DL_Attributes("", DL_Codes::green, 100, "DASHED", 1.0));
  dw->tableEnd();
  dw->tableStyle(1);
  dxf.writeStyle(*dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
  dw->tableEnd();
  dxf.writeView(*dw);
  dxf.writeUcs(*dw);
  dw->tableAppid(1);
  dxf.writeAppid(*dw, "ACAD");
  dw->tableEnd();
  dxf.writeDimStyle(*dw, 2.5, 0.625, 0.625, 0.625, 2.5);
  if (!r12) {
    dxf.writeBlockRecord(*dw);
    dxf.writeBlockRecord(*dw, "MARK");
    dw->tableEnd();
  }
  dw->sectionEnd();

  dw->sectionBlocks();
  dxf.writeBlock(*dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(*dw, "*Model_Space");
  dxf.writeBlock(*dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(*dw, "*Paper_Space");
  dxf.writeBlock(*dw, DL_BlockData("MARK", 0, 1.0, 2.0, 0.0));
  dxf.writeCircle(*dw, DL_CircleData(1.0, 2.0, 0.0, 0.5), DL_Attributes("0", 256, -1, "BYLAYER", 1.0));
  dxf.writeEndBlock(*dw, "MARK");
  dw->sectionEnd();

  dw->sectionEntities();
  dxf.writeLine(*dw, DL_LineData(0.0, 0.0, 0.0, 10.0, 5.0, 0.0), onWalls);
  dxf.writeCircle(*dw, DL_CircleData(5.0, 5.0, 0.0, 2.5), onWalls);
  dxf.writeArc(*dw, DL_ArcData(1.0, 1.0, 0.0, 3.0, 10.0, 120.0), onWalls);
  dxf.writePoint(*dw, DL_PointData(2.0, 3.0, 0.0), onWalls);
  dxf.writeText(*dw, DL_TextData(1.0, 8.0, 0.0, 1.0, 8.0, 0.0, 2.5, 1.0, 0, 0, 0, "Bar 12", "Standard", 0.0), onWalls);
  dxf.writeInsert(*dw, DL_InsertData("MARK", 20.0, 20.0, 0.0, 1.0, 1.0, 1.0, 0.0, 1, 1, 0.0, 0.0), onWalls);
  dw->sectionEnd();
  if (!r12) {
    dxf.writeObjects(*dw);
    dxf.writeObjectsEnd(*dw);
  }
  dw->dxfEOF();
  dw->close();
  delete dw;
  return 0;
}
