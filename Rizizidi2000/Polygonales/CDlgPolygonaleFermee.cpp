// The closed traverse dialog.
#include "CDlgPolygonaleFermee.h"

#include "Polygonales/calcul/controlePolygonale.h"
#include "Polygonales/calcul/rapportPolygonale.h"
#include "miseEnPlaceStations.h"
#include "polygonaleDessin.h"
#include "suiviCalcul.h"

namespace {

// Builds the closed traverse dialog. It holds the start station, the calculation options, the
// tolerances and the fields of the observation being typed. Leaving any field or either list runs
// a full read of the fields, so the members follow what is shown, and Ajouter appends a row from
// them. Calculer and Placer both go through calculer: it checks the tolerances, builds the start
// station, computes the traverse from the list's rows and prints the checks. Calculer then writes
// the report, and Placer draws the traverse and places its stations. Sauvegarder and Charger carry
// the same members, with the rows, to and from a ".obs" file through donneesObs.
enum : int {
  kListe = 1038, kUnite = 1036, kNivellement = 1034, kNumero = 1012, kDenivelee = 1031, kAngle = 1026,
  kDistance = 1029, kGisement = 1022, kX = 1015, kY = 1017, kZ = 1019, kStation = 1024,
  kAjouter = 1050, kEnlever = 1044, kCalculer = 1052, kSauvegarder = 1085, kCharger = 1086, kPlacer = 1100,
};


}  // namespace

// Start station and options at the top, the observation being typed in the middle, and the list
// with its buttons below; dialog units.
zr::ui::DialogTemplate modelePolygonaleFermee() {
  zr::ui::DialogTemplate t;
  t.id = CDlgPolygonaleFermee::IDD;
  t.caption = "Correction de polygonale fermée";
  t.rect = CRect(0, 0, 420, 300);
  t.controls = {
      {IDC_STATIC, WndKind::GroupBox, "Station de départ", 0, CRect(4, 2, 210, 92), false},
      libellePolygonale("Numéro", 8, 14), champPolygonale(kNumero, 55, 14),
      libellePolygonale("X", 8, 30), champPolygonale(kX, 55, 30),
      libellePolygonale("Y", 8, 46), champPolygonale(kY, 55, 46),
      libellePolygonale("Z", 8, 62), champPolygonale(kZ, 55, 62),
      libellePolygonale("Nord", 8, 78), champPolygonale(kGisement, 55, 78),
      {IDC_STATIC, WndKind::GroupBox, "Options de calcul", 0, CRect(214, 2, 416, 78), false},
      libellePolygonale("Nivellement", 218, 14),
      {kNivellement, WndKind::ComboBox, "", CBS_DROPDOWNLIST, CRect(265, 14, 410, 26), false},
      libellePolygonale("Angles", 218, 32),
      {kUnite, WndKind::ComboBox, "", CBS_DROPDOWNLIST, CRect(265, 32, 410, 44), false},
      libellePolygonale("Tolérance 1:", 218, 46), champPolygonale(kIdToleranceLineaire, 265, 46),
      libellePolygonale("Tol. angulaire", 218, 62), champPolygonale(kIdToleranceAngulaire, 265, 62),
      libellePolygonale("× √n angles", 330, 62, 80),
      {IDC_STATIC, WndKind::GroupBox, "Observation", 0, CRect(4, 96, 416, 130), false},
      libellePolygonale("Station", 8, 110), champPolygonale(kStation, 40, 110),
      libellePolygonale("Angle", 105, 110), champPolygonale(kAngle, 130, 110),
      libellePolygonale("Distance", 195, 110), champPolygonale(kDistance, 232, 110),
      libellePolygonale("Altitude", 297, 110), champPolygonale(kDenivelee, 332, 110),
      {kListe, WndKind::ListView, "", LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER,
       CRect(4, 134, 350, 290), false},
      boutonPolygonale(kAjouter, "Ajouter", 356, 134), boutonPolygonale(kEnlever, "Enlever !", 356, 152),
      boutonPolygonale(kCalculer, "Calculer !", 356, 180), boutonPolygonale(kPlacer, "Placer !!!", 356, 198),
      boutonPolygonale(kSauvegarder, "Sauvegarder", 356, 226), boutonPolygonale(kCharger, "Charger", 356, 244),
      boutonPolygonale(IDOK, "Fermer", 356, 276, 55, BS_DEFPUSHBUTTON),
  };
  return t;
}

// Leaving every field and both lists reads all the fields; a new selection in the unit list
// converts the angular tolerance.
BEGIN_MESSAGE_MAP(CDlgPolygonaleFermee, CDialog)
  ON_EN_KILLFOCUS(kNumero, OnChampQuitte)
  ON_EN_KILLFOCUS(kX, OnChampQuitte)
  ON_EN_KILLFOCUS(kY, OnChampQuitte)
  ON_EN_KILLFOCUS(kZ, OnChampQuitte)
  ON_EN_KILLFOCUS(kGisement, OnChampQuitte)
  ON_EN_KILLFOCUS(kStation, OnChampQuitte)
  ON_EN_KILLFOCUS(kAngle, OnChampQuitte)
  ON_EN_KILLFOCUS(kDistance, OnChampQuitte)
  ON_EN_KILLFOCUS(kDenivelee, OnChampQuitte)
  ON_CBN_KILLFOCUS(kUnite, OnChampQuitte)
  ON_CBN_KILLFOCUS(kNivellement, OnChampQuitte)
  ON_EN_KILLFOCUS(kIdToleranceLineaire, OnChampQuitte)
  ON_EN_KILLFOCUS(kIdToleranceAngulaire, OnChampQuitte)
  ON_CBN_SELCHANGE(kUnite, OnUniteChoisie)
  ON_BN_CLICKED(kAjouter, OnAjouter)
  ON_BN_CLICKED(kEnlever, OnEnlever)
  ON_BN_CLICKED(kCalculer, OnCalculer)
  ON_BN_CLICKED(kSauvegarder, OnSauvegarder)
  ON_BN_CLICKED(kCharger, OnCharger)
  ON_BN_CLICKED(kPlacer, OnPlacer)
  ON_NOTIFY(LVN_ENDLABELEDIT, kListe, OnEndLabelEdit)
END_MESSAGE_MAP()

CDlgPolygonaleFermee::CDlgPolygonaleFermee(CWnd* parent)
    : CDlgPolygonale(IDD, kListe, parent), station(1000.0, 1000.0, 100.0) {
  // The defaults are a start at (1000, 1000, 100) and "ST2" in the observed station's field.
  // station.nom is that field; the start's name is numero.
  station.nom = "ST2";
}

BOOL CDlgPolygonaleFermee::OnInitDialog() {
  // The base initialisation runs the first exchange, which attaches liste_, so it must come before
  // preparerDialogue adds the columns.
  CDialog::OnInitDialog();
  preparerDialogue(kUnite, kNivellement);
  return TRUE;
}

void CDlgPolygonaleFermee::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // Attaches liste_ to the control kListe, on the first exchange.
  DDX_Control(dx, kListe, liste_);
  // Exchanged before echangerToleranceAngulaire, which needs the unit now chosen.
  DDX_CBIndex(dx, kUnite, unite);
  DDX_CBIndex(dx, kNivellement, nivellement);
  DDX_Text(dx, kNumero, numero);
  DDX_Text(dx, kDenivelee, denivelee);
  DDX_Text(dx, kAngle, angle);
  DDX_Text(dx, kDistance, distance);
  DDX_Text(dx, kGisement, gisement);
  // X, Y and Z of `station` are the start station's coordinates, although its name field is the
  // observation's.
  DDX_Text(dx, kX, station.X);
  DDX_Text(dx, kY, station.Y);
  DDX_Text(dx, kZ, station.Z);
  DDX_Text(dx, kStation, station.nom);
  DDX_Text(dx, kIdToleranceLineaire, toleranceLineaire);
  // Last, once `unite` holds the list's index.
  echangerToleranceAngulaire(dx, unite);
}

// The result is ignored: a field that is no number just leaves the members from its read on as
// they were.
void CDlgPolygonaleFermee::OnChampQuitte() { UpdateData(TRUE); }

// Clicking the button moves the focus off the field first, so its kill-focus read has already run.
void CDlgPolygonaleFermee::OnAjouter() { ajouterObservation(station.nom, angle, distance, denivelee); }

void CDlgPolygonaleFermee::OnEnlever() { enleverObservation(); }

bool CDlgPolygonaleFermee::calculer(polygonaleFermee& polygonale) {
  // The tolerances are checked before any computation, so a bad tolerance stops both Calculer and
  // Placer.
  if (!toleranceValide()) return false;
  stationConnue depart;
  depart.nom = numero;
  depart.x = station.X;
  depart.y = station.Y;
  depart.z = station.Z;
  depart.gisement = gisement;
  messagesCalculRecueillis messages;
  // nivellement and unite are the indices of the two drop-down lists.
  if (calculerPolygonaleFermee(depart, nivellement, unite, observations(), polygonale, messages)) {
    const std::string nom = texteNomDepart(polygonale);
    // The start's name line is printed only when there is one, on its own line before the closure
    // warnings.
    direControles((nom.empty() ? "" : "\n" + nom) + avertissementsFermeture(polygonale, tolerances(unite)));
    return true;
  }
  // On refusal, the messages gathered by the computation are shown together.
  signalerRefus(messages.textes);
  return false;
}

void CDlgPolygonaleFermee::OnCalculer() {
  polygonaleFermee polygonale;
  // Uses the members as last read when a field was left.
  if (!calculer(polygonale)) return;
  CHtmlDocument rapport;
  // The tolerances are given in the angles' unit, the same as the printed warnings.
  rapportPolygonaleFermee(polygonale, tolerances(unite), contexte("Polygonale fermée"), rapport);
  montrerRapport(rapport);
}

void CDlgPolygonaleFermee::OnSauvegarder() {
  CString chemin;
  if (!choisirFichierObs(/*sauver=*/true, chemin)) return;
  donneesObs d;
  d.unite = unite;
  d.mode = nivellement;
  d.numero = numero;
  d.x = station.X;
  d.y = station.Y;
  d.z = station.Z;
  d.gisement = gisement;
  // Converted to `unite`, so the file holds the tolerance in the angle unit it records.
  d.toleranceAngulaire = tolerances(unite).angulaire;
  d.lignes = lignesListe();
  // The report's source changes only once the file is written.
  if (ecrireFichierObs(chemin, texteObs(sortePolygonale::fermee, d))) fichierObs_ = chemin;
}

void CDlgPolygonaleFermee::OnCharger() {
  CString chemin;
  if (!choisirFichierObs(/*sauver=*/false, chemin)) return;
  donneesObs d;
  d.unite = unite;
  d.mode = nivellement;
  // The current unit, mode and tolerance are what `d` starts from when it is read.
  d.toleranceAngulaire = tolerances(unite).angulaire;
  // On failure the dialog is left exactly as it was.
  if (!lireFichierObs(chemin, sortePolygonale::fermee, d)) return;
  fichierObs_ = chemin;
  remplirListe(d.lignes);
  numero = d.numero;
  station.X = d.x;
  station.Y = d.y;
  station.Z = d.z;
  gisement = d.gisement;
  unite = d.unite;
  // Taken in the file's unit after `unite` is set to it, so the next exchange shows it without
  // conversion.
  prendreToleranceAngulaire(d.toleranceAngulaire, d.unite);
  nivellement = d.mode;
  // Shows every member, the list's two selections included.
  UpdateData(FALSE);
}

void CDlgPolygonaleFermee::OnPlacer() {
  // The fields are read first, since the start and tolerances come from them.
  if (!UpdateData(TRUE)) return;
  // The values the parameter dialog starts with; a cancel there stops here.
  int code = 100, altitudes = 0, mesuree = 0, compensee = 0;
  if (!demanderParamsMiseEnPlace(code, altitudes, mesuree, compensee)) return;
  polygonaleFermee polygonale;
  if (!calculer(polygonale)) return;
  const observationsPolygonale& lignes = polygonale.lignes;
  const std::vector<double>& X = polygonale.X;
  const std::vector<double>& Y = polygonale.Y;
  const std::vector<double>& Z = polygonale.Z;
  // Station i is named after row i - 1: the start station is the last row's.
  std::vector<stationAPlacer> stations;
  const int n = lignes.GetSize();
  // The names shift by one row: with n = 3, station 0 takes row 2's name, station 1 row 0's, and
  // station 2 row 1's. X, Y and Z need at least n entries.
  for (int i = 0; i < n; ++i) stations.push_back({lignes[(i + n - 1) % n].nom, X[i], Y[i], Z[i]});
  // Names are checked before anything is drawn, so a refusal leaves the drawing untouched.
  if (!nomsStationsPlacables(stations)) return;
  // The measured traverse is drawn from the start's coordinates, its bearing and the raw rows; the
  // compensated one is drawn from the computed coordinates.
  if (mesuree) dessinerPolygonaleMesuree(station.X, station.Y, gisement, unite, lignes);
  if (compensee) dessinerPolygonaleFermeeCompensee(X, Y);
  // The stations are placed last, with altitudes only when that option was chosen.
  placerStations(stations, code, altitudes != 0);
}
