// Placing the adjusted stations of a traverse as survey points: dialog 124 "Paramètres de mise en place"
// (station code, altitudes, which traverses to draw) and the points made in the current table.
#pragma once

#include <vector>

#include "compat/cstring.h"
#include "ui/dialog.h"

class CDlgParamsMiseEnPlace : public CDialog {
 public:
  enum { IDD = 124 };
  explicit CDlgParamsMiseEnPlace(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
  void DoDataExchange(CDataExchange* dx) override;

  unsigned char placerAltitudes = 0;
  int codeStations = 100;
  int dessinerMesuree = 0;
  int dessinerCompensee = 0;

 protected:
  // The push-like button turns altitudes on or off, its caption saying what will happen.
  void OnAltitudes();

 private:
  DECLARE_MESSAGE_MAP()
};

zr::ui::DialogTemplate modeleParamsMiseEnPlace();

// Dialog 124. On OK: true, the code (100 when outside 1..9999), whether altitudes are placed and
// which traverses are drawn; on Cancel false, the outputs untouched.
bool demanderParamsMiseEnPlace(int& code, int& placerAltitudes, int& dessinerMesuree, int& dessinerCompensee);

// A station to place.
struct stationAPlacer {
  CString nom;
  double x, y, z;
};

// Whether the stations can all be placed: names that differ only after their ninth character
// would become one point of the table, each replacing the one before, and a name cut to nine
// characters would replace the table's point of that cut name, which may be another point; then
// nothing is placed and the refusal names them (a script stops there). Checked before the
// traverse is drawn.
bool nomsStationsPlacables(const std::vector<stationAPlacer>& stations);

// Makes the code a station code of the library (added with the library's defaults when it has
// none), offers its definition for editing and creates its layers; then each station becomes a
// point of the current table with its block (replacing a point of the same name), without
// altitude unless `altitudes`. Says on the command line how many were placed and in which table,
// the points of the table they replaced with how far each moved, the names cut to nine
// characters, how many could not be, and when there is no current table. The number of points
// placed.
int placerStations(const std::vector<stationAPlacer>& stations, int code, bool altitudes);
