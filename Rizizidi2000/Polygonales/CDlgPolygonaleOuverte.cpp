// The open traverse dialog.
#include "CDlgPolygonaleOuverte.h"

#include <algorithm>
#include <cmath>

#include "CDlgCalculGisement.h"
#include "Polygonales/calcul/controlePolygonale.h"
#include "Polygonales/calcul/rapportPolygonale.h"
#include "miseEnPlaceStations.h"
#include "polygonaleDessin.h"
#include "suiviCalcul.h"

namespace {

// Control identifiers of the template below; kListe must stay equal to the header's kIdListe
// (1065), the list identifier handed to CDlgPolygonale by the constructor.
enum : int {
  kListe = 1065, kFermeture = 1087, kXDepart = 1060, kYDepart = 1061, kZDepart = 1062, kNomDepart = 1064,
  kXArrivee = 1046, kYArrivee = 1048, kZArrivee = 1054, kNomArrivee = 1040, kUnite = 1067, kGisDepart = 1063,
  kGisArrivee = 1042, kAngle = 1069, kDistance = 1070, kDenivelee = 1071, kStation = 1068, kNivellement = 1066,
  kCalDepart = 1057, kCalArrivee = 1059, kAjouter = 1072, kEnlever = 1074, kCalculer = 1073, kSauvegarder = 1085,
  kCharger = 1086, kPlacer = 1100,
};


}  // namespace

// The dialog is laid out in dialog units, 440 by 330: three group boxes across the top (start
// station, arrival station, calculation options), the observation row beneath them, then the list
// with the buttons on its right and the closing angle under it.
zr::ui::DialogTemplate modelePolygonaleOuverte() {
  zr::ui::DialogTemplate t;
  t.id = CDlgPolygonaleOuverte::IDD;
  t.caption = "Correction Polygonale ouverte";
  t.rect = CRect(0, 0, 440, 330);
  t.controls = {
      {IDC_STATIC, WndKind::GroupBox, "Station de départ", 0, CRect(4, 2, 144, 92), false},
      libellePolygonale("Numéro", 8, 14), champPolygonale(kNomDepart, 55, 14),
      libellePolygonale("X", 8, 30), champPolygonale(kXDepart, 55, 30),
      libellePolygonale("Y", 8, 46), champPolygonale(kYDepart, 55, 46),
      libellePolygonale("Z", 8, 62), champPolygonale(kZDepart, 55, 62),
      libellePolygonale("Gisement", 8, 78), champPolygonale(kGisDepart, 55, 78), boutonPolygonale(kCalDepart, "Cal", 118, 78, 24),
      {IDC_STATIC, WndKind::GroupBox, "Station d'arrivée", 0, CRect(148, 2, 288, 92), false},
      libellePolygonale("Numéro", 152, 14), champPolygonale(kNomArrivee, 199, 14),
      libellePolygonale("X", 152, 30), champPolygonale(kXArrivee, 199, 30),
      libellePolygonale("Y", 152, 46), champPolygonale(kYArrivee, 199, 46),
      libellePolygonale("Z", 152, 62), champPolygonale(kZArrivee, 199, 62),
      libellePolygonale("Gisement", 152, 78), champPolygonale(kGisArrivee, 199, 78), boutonPolygonale(kCalArrivee, "Cal", 262, 78, 24),
      {IDC_STATIC, WndKind::GroupBox, "Options de calcul", 0, CRect(292, 2, 436, 92), false},
      libellePolygonale("Nivellement", 296, 14),
      {kNivellement, WndKind::ComboBox, "", CBS_DROPDOWNLIST, CRect(342, 14, 432, 26), false},
      libellePolygonale("Angles", 296, 30),
      {kUnite, WndKind::ComboBox, "", CBS_DROPDOWNLIST, CRect(342, 30, 432, 42), false},
      libellePolygonale("Tolérance 1:", 296, 46), champPolygonale(kIdToleranceLineaire, 345, 46, 50),
      libellePolygonale("Tol. angulaire", 296, 62), champPolygonale(kIdToleranceAngulaire, 345, 62, 50),
      libellePolygonale("× √n angles", 345, 76, 80),
      {IDC_STATIC, WndKind::GroupBox, "Observation", 0, CRect(4, 96, 436, 130), false},
      libellePolygonale("Station", 8, 110), champPolygonale(kStation, 40, 110),
      libellePolygonale("Angle", 105, 110), champPolygonale(kAngle, 130, 110),
      libellePolygonale("Distance", 195, 110), champPolygonale(kDistance, 232, 110),
      libellePolygonale("Altitude", 297, 110), champPolygonale(kDenivelee, 332, 110),
      {kListe, WndKind::ListView, "", LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER,
       CRect(4, 134, 370, 300), false},
      libellePolygonale("Dernier Angle:", 8, 308), champPolygonale(kFermeture, 70, 308),
      boutonPolygonale(kAjouter, "Ajouter", 376, 134), boutonPolygonale(kEnlever, "Enlever !", 376, 152),
      boutonPolygonale(kCalculer, "Calculer !", 376, 180), boutonPolygonale(kPlacer, "Placer !!!", 376, 198),
      boutonPolygonale(kSauvegarder, "Sauvegarder", 376, 226), boutonPolygonale(kCharger, "Charger", 376, 244),
      boutonPolygonale(IDOK, "Fermer", 376, 306, 55, BS_DEFPUSHBUTTON),
  };
  return t;
}

// The unit combo's change and the list's label edits go to handlers the class does not declare
// itself, so they come from CDlgPolygonale.
BEGIN_MESSAGE_MAP(CDlgPolygonaleOuverte, CDialog)
  ON_BN_CLICKED(kCalDepart, OnCalDepart)
  ON_BN_CLICKED(kCalArrivee, OnCalArrivee)
  ON_BN_CLICKED(kAjouter, OnAjouter)
  ON_BN_CLICKED(kEnlever, OnEnlever)
  ON_BN_CLICKED(kCalculer, OnCalculer)
  ON_BN_CLICKED(kSauvegarder, OnSauvegarder)
  ON_BN_CLICKED(kCharger, OnCharger)
  ON_BN_CLICKED(kPlacer, OnPlacer)
  ON_CBN_SELCHANGE(kUnite, OnUniteChoisie)
  ON_NOTIFY(LVN_ENDLABELEDIT, kListe, OnEndLabelEdit)
END_MESSAGE_MAP()

BOOL CDlgPolygonaleOuverte::OnInitDialog() {
  CDialog::OnInitDialog();
  // Runs after CDialog::OnInitDialog, which has created the controls and run the first exchange
  // that attaches liste_.
  preparerDialogue(kUnite, kNivellement);
  return TRUE;
}

void CDlgPolygonaleOuverte::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kListe, liste_);
  DDX_Text(dx, kFermeture, fermeture);
  DDX_Text(dx, kXDepart, depart.X);
  DDX_Text(dx, kYDepart, depart.Y);
  DDX_Text(dx, kZDepart, depart.Z);
  DDX_Text(dx, kNomDepart, depart.nom);
  DDX_Text(dx, kXArrivee, arrivee.X);
  DDX_Text(dx, kYArrivee, arrivee.Y);
  DDX_Text(dx, kZArrivee, arrivee.Z);
  DDX_Text(dx, kNomArrivee, arrivee.nom);
  DDX_CBIndex(dx, kUnite, unite);
  DDX_Text(dx, kGisDepart, gisementDepart);
  DDX_Text(dx, kGisArrivee, gisementArrivee);
  DDX_Text(dx, kAngle, angle);
  DDX_Text(dx, kDistance, distance);
  DDX_Text(dx, kDenivelee, denivelee);
  DDX_Text(dx, kStation, station);
  DDX_CBIndex(dx, kNivellement, nivellement);
  DDX_Text(dx, kIdToleranceLineaire, toleranceLineaire);
  // Comes after the unit's DDX_CBIndex, so the angular tolerance is exchanged in the unit read
  // during this same pass.
  echangerToleranceAngulaire(dx, unite);
}

void CDlgPolygonaleOuverte::calculerGisement(const pointStation& point, bool versReference, double& gisement,
                                            referenceCalculee& reference) {
  // `point` is one of the members the fields fill, so reading them first hands the calculator the
  // coordinates just typed; a field that fails validation opens nothing.
  if (!UpdateData(TRUE)) return;
  CDlgCalculGisement calcul(this);
  calcul.unite = unite;
  (versReference ? calcul.station : calcul.direction) = point;
  // On cancel, or when the calculator yields no bearing, `gisement` and `reference` keep their
  // former values.
  if (calcul.DoModal() == IDOK && calcul.gisementCalcule(gisement)) {
    // The reference is the calculator's other point; the report names it while the bearing is
    // the one computed.
    reference.nom = (versReference ? calcul.direction : calcul.station).nom;
    reference.gisement = gisement;
  }
  // Shows the new bearing in its field, or restores the fields from the members when nothing
  // changed.
  UpdateData(FALSE);
}

void CDlgPolygonaleOuverte::OnCalDepart() {
  calculerGisement(depart, /*versReference=*/false, gisementDepart, referenceDepart_);
}
void CDlgPolygonaleOuverte::OnCalArrivee() {
  calculerGisement(arrivee, /*versReference=*/true, gisementArrivee, referenceArrivee_);
}

void CDlgPolygonaleOuverte::OnAjouter() {
  // A field that fails validation leaves the list without a new row.
  if (!UpdateData(TRUE)) return;
  ajouterObservation(station, angle, distance, denivelee);
}

void CDlgPolygonaleOuverte::OnEnlever() { enleverObservation(); }

// Builds the known station used by the computation and by the file.
stationConnue CDlgPolygonaleOuverte::connue(const pointStation& point, double gisement, const referenceCalculee& reference) const {
  stationConnue s;
  s.nom = point.nom;
  s.x = point.X;
  s.y = point.Y;
  s.z = point.Z;
  s.gisement = gisement;
  // A bearing typed since it was computed has no known reference.
  if (std::fabs(gisement - reference.gisement) <= 1e-9 * std::max(1.0, std::fabs(gisement))) s.reference = reference.nom;
  return s;
}

// The caller must have read the fields first, and both callers do. An invalid tolerance refuses
// before any computation.
bool CDlgPolygonaleOuverte::calculer(polygonaleOuverte& polygonale) {
  if (!toleranceValide()) return false;
  messagesCalculRecueillis messages;
  if (calculerPolygonaleOuverte(connue(depart, gisementDepart, referenceDepart_),
                                connue(arrivee, gisementArrivee, referenceArrivee_), fermeture, nivellement, unite,
                                observations(), polygonale, messages)) {
    // Misclosures beyond tolerance are reported even though the computation succeeds, and the
    // caller still goes on to its report or placement.
    direControles(avertissementsFermeture(polygonale, tolerances(unite)));
    return true;
  }
  // On refusal, the messages collected during the computation are shown and the caller stops.
  signalerRefus(messages.textes);
  return false;
}

void CDlgPolygonaleOuverte::OnCalculer() {
  if (!UpdateData(TRUE)) return;
  polygonaleOuverte polygonale;
  if (!calculer(polygonale)) return;
  CHtmlDocument rapport;
  // The report uses the tolerances in the current unit, the same ones calculer checked against.
  rapportPolygonaleOuverte(polygonale, tolerances(unite), contexte("Polygonale ouverte"), rapport);
  montrerRapport(rapport);
}

void CDlgPolygonaleOuverte::OnSauvegarder() {
  CString chemin;
  // The path is chosen before the fields are read, so a cancelled choice writes nothing.
  if (!choisirFichierObs(/*sauver=*/true, chemin)) return;
  if (!UpdateData(TRUE)) return;
  donneesObs d;
  d.unite = unite;
  d.mode = nivellement;
  d.depart = connue(depart, gisementDepart, referenceDepart_);
  d.arrivee = connue(arrivee, gisementArrivee, referenceArrivee_);
  d.fermeture = fermeture;
  d.toleranceAngulaire = tolerances(unite).angulaire;
  d.lignes = lignesListe();
  // fichierObs_ changes only when the write succeeds.
  if (ecrireFichierObs(chemin, texteObs(sortePolygonale::ouverte, d))) fichierObs_ = chemin;
}

void CDlgPolygonaleOuverte::OnCharger() {
  CString chemin;
  if (!choisirFichierObs(/*sauver=*/false, chemin)) return;
  // The current unit, mode, closing angle and tolerance go in first, so whatever the reader leaves
  // untouched keeps the dialog's values.
  donneesObs d;
  d.unite = unite;
  d.mode = nivellement;
  d.fermeture = fermeture;
  d.toleranceAngulaire = tolerances(unite).angulaire;
  // A failed read leaves every field and the list as they were.
  if (!lireFichierObs(chemin, sortePolygonale::ouverte, d)) return;
  fichierObs_ = chemin;
  remplirListe(d.lignes);
  // Both ends are copied the same way through pointers: the start's name, coordinates and bearing,
  // then the arrival's.
  for (auto [point, gisement, lue] : {std::tuple{&depart, &gisementDepart, &d.depart},
                                      std::tuple{&arrivee, &gisementArrivee, &d.arrivee}}) {
    point->nom = lue->nom;
    point->X = lue->x;
    point->Y = lue->y;
    point->Z = lue->z;
    *gisement = lue->gisement;
  }
  fermeture = d.fermeture;
  unite = d.unite;
  // The tolerance is taken in the unit the file gave, which is also the unit now set.
  prendreToleranceAngulaire(d.toleranceAngulaire, d.unite);
  nivellement = d.mode;
  // All loaded values reach the controls at once.
  UpdateData(FALSE);
}

void CDlgPolygonaleOuverte::OnPlacer() {
  if (!UpdateData(TRUE)) return;
  // The point code starts at 100 and the three switches start off; demanderParamsMiseEnPlace may
  // change them and can cancel the placement.
  int code = 100, altitudes = 0, mesuree = 0, compensee = 0;
  if (!demanderParamsMiseEnPlace(code, altitudes, mesuree, compensee)) return;
  polygonaleOuverte polygonale;
  if (!calculer(polygonale)) return;
  const observationsPolygonale& lignes = polygonale.lignes;
  const std::vector<double>& X = polygonale.X;
  const std::vector<double>& Y = polygonale.Y;
  const std::vector<double>& Z = polygonale.Z;
  const double tour = tourUnite(unite);
  // The start station comes first, then one station per row.
  std::vector<stationAPlacer> stations{{depart.nom, depart.X, depart.Y, depart.Z}};
  const int n = lignes.GetSize();
  // Row i takes X[i], Y[i] and Z[i + 1]; only the last row takes the arrival's altitude. With
  // three rows: start, row 0 (X[0], Y[0], Z[1]), row 1 (X[1], Y[1], Z[2]), row 2 (X[2], Y[2],
  // arrivee.Z).
  for (int i = 0; i < n; ++i) stations.push_back({lignes[i].nom, X[i], Y[i], i + 1 < n ? Z[i + 1] : arrivee.Z});
  // The name check comes before any drawing, so a refusal leaves the drawing untouched.
  if (!nomsStationsPlacables(stations)) return;
  // Starting bearing of the measured drawing: in grades (turn 400), a start bearing of 50 and a
  // first angle of 120 give 120 + 50 − 200 = −30.
  if (mesuree) dessinerPolygonaleMesuree(depart.X, depart.Y, lignes[0].angle + gisementDepart - tour / 2, unite, lignes);
  if (compensee) dessinerPolygonaleOuverteCompensee(depart.X, depart.Y, X, Y);
  placerStations(stations, code, altitudes != 0);
}
