// The bearing calculator.
#include "CDlgCalculGisement.h"

#include "CDlgPolygonale.h"

namespace {

// Builds the template of the bearing dialog and wires the leaving of any of the four coordinate
// fields to a recomputation. The station and direction points are exchanged through their name, X
// and Y fields. The bearing is formatted into a read-only field next to a static that shows the
// unit's name. OnInitDialog chooses that name before the base's first exchange so that it appears
// at once. gisementCalcule recomputes from the held points rather than reading back the shown
// text.
enum : int {
  kNomStation = 1081, kXStation = 1082, kYStation = 1083, kNomDirection = 1076, kXDirection = 1078,
  kYDirection = 1079, kGisement = 1080, kUnite = 1084,
};


}  // namespace

// Two group boxes side by side hold the station and the direction. Below them, the result field is
// read-only and the kUnite static receives libelleUnite. Coordinates are dialog units.
zr::ui::DialogTemplate modeleCalculGisement() {
  zr::ui::DialogTemplate t;
  t.id = CDlgCalculGisement::IDD;
  t.caption = "Calcul de gisement";
  t.rect = CRect(0, 0, 230, 150);
  t.controls = {
      {IDC_STATIC, WndKind::GroupBox, "Station", 0, CRect(4, 2, 112, 64), false},
      libellePolygonale("Nom", 8, 14, 30), champPolygonale(kNomStation, 38, 14, 70),
      libellePolygonale("X", 8, 30, 30), champPolygonale(kXStation, 38, 30, 70),
      libellePolygonale("Y", 8, 46, 30), champPolygonale(kYStation, 38, 46, 70),
      {IDC_STATIC, WndKind::GroupBox, "Direction", 0, CRect(116, 2, 226, 64), false},
      libellePolygonale("Nom", 120, 14, 30), champPolygonale(kNomDirection, 150, 14, 70),
      libellePolygonale("X", 120, 30, 30), champPolygonale(kXDirection, 150, 30, 70),
      libellePolygonale("Y", 120, 46, 30), champPolygonale(kYDirection, 150, 46, 70),
      {IDC_STATIC, WndKind::Static, "Gisement calculé:", 0, CRect(8, 74, 80, 86), false},
      champPolygonale(kGisement, 82, 74, 70, ES_READONLY),
      {kUnite, WndKind::Static, "", 0, CRect(156, 74, 226, 86), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(110, 128, 160, 142), false},
      {IDCANCEL, WndKind::Button, "Annuler", 0, CRect(170, 128, 220, 142), false},
  };
  return t;
}

BEGIN_MESSAGE_MAP(CDlgCalculGisement, CDialog)
  ON_EN_KILLFOCUS(kXStation, OnCoordonneeQuittee)
  ON_EN_KILLFOCUS(kYStation, OnCoordonneeQuittee)
  ON_EN_KILLFOCUS(kXDirection, OnCoordonneeQuittee)
  ON_EN_KILLFOCUS(kYDirection, OnCoordonneeQuittee)
END_MESSAGE_MAP()

BOOL CDlgCalculGisement::OnInitDialog() {
  const char* const unites[] = {"grades", "degres", "radians"};
  // A unit outside 0..2 shows "grades", the label of index 0.
  libelleUnite = unites[unite >= 0 && unite <= 2 ? unite : 0];
  // The base initialisation runs the first exchange, which writes libelleUnite into its static, so
  // the label must be set before it.
  CDialog::OnInitDialog();
  return TRUE;
}

void CDlgCalculGisement::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kNomStation, station.nom);
  DDX_Text(dx, kXStation, station.X);
  DDX_Text(dx, kYStation, station.Y);
  DDX_Text(dx, kNomDirection, direction.nom);
  DDX_Text(dx, kXDirection, direction.X);
  DDX_Text(dx, kYDirection, direction.Y);
  DDX_Text(dx, kGisement, gisementTexte);
  DDX_Text(dx, kUnite, libelleUnite);
}

void CDlgCalculGisement::OnCoordonneeQuittee() {
  // If any field fails to read, for example a coordinate that is no number, nothing is recomputed
  // and the fields keep what was typed.
  if (!UpdateData(TRUE)) return;
  // Four decimals: a bearing of 50 shows as "50.0000".
  gisementTexte.Format("%.4f", station.gisementVers(direction, unite));
  // Writes every member back, so the bearing field shows the new text.
  UpdateData(FALSE);
}

int CDlgCalculGisement::gisementCalcule(double& gisement) const {
  // Recomputes from the points held when the dialog closed, so the returned value does not depend
  // on how gisementTexte was rounded.
  gisement = station.gisementVers(direction, unite);
  return 1;
}
