// Growing a scan's cells when fewer were found than descriptions wait for them: a cell beside
// each row of cells and a row above the top and below the bottom, then ring after ring outward.
#pragma once

class CellCentres;

// Adds rings of cells (in the scan frame) until at least `needed` cells are listed; nothing when
// there is no cell to grow from.
void GrowCells(CellCentres& cells, double w, double h, int needed);
