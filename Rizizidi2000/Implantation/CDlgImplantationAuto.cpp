// Dialog 129, the automatic stake-out.
#include "CDlgImplantationAuto.h"

#include <algorithm>

#include "CDlgParamsDessinImplantation.h"
#include "Topo/Dialogues/CDlgPointsDessin.h"
#include "dessinUtil.h"
#include "Topo/Dialogues/dialoguesPoints.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "modeleDialogue.h"
#include "Topo/Points/calcul/nomsPoints.h"
#include "Topo/Outils/outilsTopo.h"
#include "sortiesImplantation.h"
#include "ui/commdlg.h"

namespace {

// Control identifiers. They must match the template in modeleImplantationAuto and the message map.
enum : int {
  kPoints = 1018, kMinimiserDistances = 1148, kMinimiserStations = 1149, kMaximum = 1150, kMinimum = 1151,
  kModeGroupe = 1152, kModeListe = 1154, kModeEcran = 1155, kChoisir = 1156, kExporter = 1157, kPlacer = 1158,
  kPlusProche = 1159, kStations = 1160, kApercu = 1161, kReferences = 1162, kSchema = 1163, kParamsGraphiques = 1174,
};

// The first command of the stations' pop-up menu; the station at candidate position k is
// kMenuStations + k.
constexpr UINT kMenuStations = 40000;

// The sorts, kept from one run to the next.
int colonneTriPoints = -1;
// Both directions live at namespace scope, so they survive closing the dialog until
// reinitialiserTriImplantation resets them.
bool triPointsCroissant = true;
// The stations' direction flips on every header click, whichever column is clicked. The points'
// direction flips only when the same column is clicked again.
bool triStationsCroissant = true;
// The engine the comparisons read while a list sorts.
const implantationAuto* moteurTrie = nullptr;

// Three-way comparison. A NaN on either side gives 0, because both tests are false.
int signe(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Rows of list 1018 (item data: a point's row) by name, by station name or by distance.
int comparerPoints(LPARAM a, LPARAM b, LPARAM colonne) {
  // SortItems passes only the two item data values and the column. The engine comes from
  // moteurTrie, which the header handler sets just before sorting.
  const implantationAuto* m = moteurTrie;
  const int ia = static_cast<int>(a);
  const int ib = static_cast<int>(b);
  // An item whose data is no valid matrix row compares equal to any other item.
  if (m == nullptr || ia < 0 || ib < 0 || ia >= m->nombrePoints() || ib >= m->nombrePoints()) return 0;
  int ordre = 0;
  switch (colonne) {
    case 0: ordre = comparerNomsPoints(m->noms[ia], m->noms[ib]); break;
    case 1:
      // Column 1 compares the names of the stations each point is assigned to.
      ordre = comparerNomsPoints(m->nomPointTable(m->stationDuPoint(ia)), m->nomPointTable(m->stationDuPoint(ib)));
      break;
    case 2:
      // Column 2 compares the distance in column 0 of each point's matrix row. With no column,
      // every pair compares equal.
      if (m->matrice.colonnes() > 0) ordre = signe(m->matrice.cellule(ia, 0).distance, m->matrice.cellule(ib, 0).distance);
      break;
    default: break;
  }
  // The direction is applied last, so a descending sort only negates the ascending order.
  return triPointsCroissant ? ordre : -ordre;
}

// Rows of list 1160 (item data: a station's table position) by name, by reference (stations on
// a point first, by the reference's name then their own; then picked positions, then none, by
// number of points), or by number of points then name.
int comparerStations(LPARAM a, LPARAM b, LPARAM colonne) {
  const implantationAuto* m = moteurTrie;
  if (m == nullptr) return 0;
  const int sa = static_cast<int>(a);
  const int sb = static_cast<int>(b);
  // The item data is a station's table index. indiceStation maps it to a candidate position, and a
  // negative result makes the pair compare equal.
  const int pa = m->indiceStation(sa);
  const int pb = m->indiceStation(sb);
  if (pa < 0 || pb < 0) return 0;
  const int noms = comparerNomsPoints(m->nomPointTable(sa), m->nomPointTable(sb));
  const int na = m->nbPointsStation(pa);
  const int nb = m->nbPointsStation(pb);
  int ordre = 0;
  switch (colonne) {
    case 0: ordre = noms; break;
    case 1: {
      // Stations are ranked by reference kind: a reference on a point gives 0, a graphic reference
      // 1, and no reference 2. For example, a station referenced on point 12 sorts before one with
      // a graphic reference, because signe(0, 1) is -1.
      auto genre = [](int reference) { return reference >= 0 ? 0 : (reference == kReferenceGraphique ? 1 : 2); };
      const int ra = m->references[static_cast<size_t>(pa)];
      const int rb = m->references[static_cast<size_t>(pb)];
      ordre = signe(genre(ra), genre(rb));
      // Two point references are compared by the reference names, then by the stations' own names.
      if (ordre == 0 && ra >= 0) {
        ordre = comparerNomsPoints(m->nomPointTable(ra), m->nomPointTable(rb));
        if (ordre == 0) ordre = noms;
      } else if (ordre == 0) {
        // Two stations with the same non-point kind are ordered by how many points each one
        // serves.
        ordre = signe(na, nb);
      }
      break;
    }
    case 2: ordre = na != nb ? signe(na, nb) : noms; break;
    default: break;
  }
  return triStationsCroissant ? ordre : -ordre;
}

CString texteReference(const implantationAuto& m, int position) {
  const int reference = m.references[static_cast<size_t>(position)];
  // The two sentinel values are tested first. Any other value is used as a table index for its
  // name.
  if (reference == kReferenceGraphique) return "* graphique *";
  if (reference == kSansReference) return "* aucune *";
  return m.nomPointTable(reference);
}

// Builds a control with the standard button height. The defaults give a 95-wide push button.
zr::ui::ControlTemplate bouton(int id, const char* texte, int x, int y, int largeur = 95, DWORD style = 0,
                               WndKind genre = WndKind::Button) {
  return modeleDialogue::controle(id, genre, texte, style, x, y, largeur, modeleDialogue::kHauteurBouton);
}

}  // namespace

// Also clears moteurTrie, so no pointer to an earlier dialog's engine remains.
void reinitialiserTriImplantation() {
  colonneTriPoints = -1;
  triPointsCroissant = true;
  triStationsCroissant = true;
  moteurTrie = nullptr;
}

zr::ui::DialogTemplate modeleImplantationAuto() {
  zr::ui::DialogTemplate t;
  t.id = CDlgImplantationAuto::IDD;
  t.caption = "Implantation automatique";
  t.rect = CRect(0, 0, 430, 300);
  t.controls = {
      {kStations, WndKind::ListView, "", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, CRect(7, 7, 207, 120), false},
      {kPoints, WndKind::ListView, "", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, CRect(7, 126, 207, 240), false},
      {kReferences, WndKind::Edit, "", ES_MULTILINE | ES_READONLY | WS_BORDER, CRect(7, 246, 207, 293), false},
      bouton(kPlusProche, "Plus lointain", 215, 7, 95, BS_AUTOCHECKBOX | BS_PUSHLIKE, WndKind::CheckBox),
      {IDC_STATIC, WndKind::Static, "Distance mi&n d'implantation", 0, CRect(215, 26, 320, 38), false},
      {kMinimum, WndKind::Edit, "", 0, CRect(325, 24, 423, 36), false},
      {IDC_STATIC, WndKind::Static, "Distance ma&x d'implantation", 0, CRect(215, 42, 320, 54), false},
      {kMaximum, WndKind::Edit, "", 0, CRect(325, 40, 423, 52), false},
      {IDC_STATIC, WndKind::GroupBox, "&Paramètres de mise en station", WS_GROUP, CRect(215, 58, 423, 118), false},
      bouton(kModeGroupe, "A partir du &groupe", 220, 70, 120, WS_GROUP, WndKind::RadioButton),
      bouton(kModeListe, "Choix dans la li&ste", 220, 84, 120, 0, WndKind::RadioButton),
      bouton(kModeEcran, "Choix sur éc&ran", 220, 98, 120, 0, WndKind::RadioButton),
      bouton(kChoisir, "&Choisir", 345, 84, 73, WS_GROUP),
      bouton(kMinimiserDistances, "Minimiser &distances", 215, 126),
      bouton(kMinimiserStations, "Min n&bre mises en station", 315, 126, 108),
      bouton(kParamsGraphiques, "Paramètres graphiques", 215, 146),
      bouton(kApercu, "Aperçu", 315, 146, 108),
      bouton(kExporter, "Exporter les résultats dans un fichier Texte", 215, 170, 208, BS_AUTOCHECKBOX, WndKind::CheckBox),
      bouton(kPlacer, "&Placer résultats sur le dessin", 215, 186, 208, BS_AUTOCHECKBOX, WndKind::CheckBox),
      bouton(kSchema, "Schématisation graphique", 215, 202, 208, BS_AUTOCHECKBOX, WndKind::CheckBox),
      bouton(IDOK, "OK", 290, 279, 62, BS_DEFPUSHBUTTON),
      bouton(IDCANCEL, "Annuler", 361, 279, 62),
  };
  return t;
}

// A simple click on the stations list, not a selection change, refreshes the points list and the
// references.
BEGIN_MESSAGE_MAP(CDlgImplantationAuto, CDialog)
  ON_NOTIFY(NM_CLICK, kStations, OnClicStations)
  ON_NOTIFY(LVN_COLUMNCLICK, kStations, OnColonneStations)
  ON_NOTIFY(LVN_COLUMNCLICK, kPoints, OnColonnePoints)
  ON_NOTIFY(NM_RCLICK, kPoints, OnMenuPoints)
  ON_BN_CLICKED(kPlusProche, OnPlusProche)
  ON_BN_CLICKED(kModeGroupe, OnModeGroupe)
  ON_BN_CLICKED(kModeListe, OnModeListe)
  ON_BN_CLICKED(kModeEcran, OnModeEcran)
  ON_BN_CLICKED(kChoisir, OnChoisir)
  ON_BN_CLICKED(kMinimiserDistances, OnMinimiserDistances)
  ON_BN_CLICKED(kMinimiserStations, OnMinimiserStations)
  ON_BN_CLICKED(kParamsGraphiques, OnParamsGraphiques)
  ON_BN_CLICKED(kApercu, OnApercu)
END_MESSAGE_MAP()

BOOL CDlgImplantationAuto::OnInitDialog() {
  CDialog::OnInitDialog();
  // Attaches the list wrappers to the controls the template created, so the CListCtrl calls below
  // act on them.
  if (CWnd* l = GetDlgItem(kStations)) stations_.Attach(l->GetSafeHwnd());
  if (CWnd* l = GetDlgItem(kPoints)) points_.Attach(l->GetSafeHwnd());
  for (CListCtrl* liste : {&stations_, &points_}) liste->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  CRect client;
  stations_.GetClientRect(&client);
  // Three equal columns, for example (302 - 2) / 3 = 100 each.
  const int colonne = (client.Width() - 2) / 3;
  stations_.InsertColumn(0, "Stations", LVCFMT_LEFT, colonne);
  stations_.InsertColumn(1, "Ref", LVCFMT_LEFT, colonne);
  stations_.InsertColumn(2, "Points Visés", LVCFMT_LEFT, colonne);
  points_.GetClientRect(&client);
  points_.InsertColumn(0, "N°", LVCFMT_LEFT, client.Width() * 30 / 100);
  points_.InsertColumn(1, "St travail", LVCFMT_LEFT, client.Width() * 30 / 100);
  points_.InsertColumn(2, "Distance", LVCFMT_RIGHT, client.Width() * 40 / 100);
  // Each point from its nearest station within the distances the dialog shows.
  moteur.definirLimites(distanceMin, distanceMax);
  affecterPlusProches("Implantation");
  remplirStations();
  moteur.plusProche = moteur.plusProche ? 0 : 1;
  afficherPlusProche();
  UpdateData(FALSE);
  return TRUE;
}

void CDlgImplantationAuto::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kMaximum, distanceMax);
  DDX_Text(dx, kMinimum, distanceMin);
  DDX_Text(dx, kReferences, texteReferences);
  DDX_Check(dx, kExporter, exporterResultats);
  DDX_Check(dx, kPlacer, placerResultats);
  DDX_Check(dx, kSchema, schematiser);
}

// A nonzero mode shows "Plus proche" unchecked. Zero shows "Plus lointain" checked.
void CDlgImplantationAuto::afficherPlusProche() {
  auto* bouton = static_cast<CButton*>(GetDlgItem(kPlusProche));
  if (bouton == nullptr) return;
  bouton->SetWindowText(moteur.plusProche ? "Plus proche" : "Plus lointain");
  bouton->SetCheck(moteur.plusProche ? BST_UNCHECKED : BST_CHECKED);
}

void CDlgImplantationAuto::remplirStations() {
  stations_.DeleteAllItems();
  for (int k = 0; k < moteur.nombreCandidates(); ++k) {
    const int station = moteur.candidates[static_cast<size_t>(k)];
    // The row index is the candidate position, but the item data is the station's table index.
    // That value stays with the row after a sort.
    stations_.InsertItem(LVIF_TEXT | LVIF_PARAM, k, moteur.nomPointTable(station), 0, 0, 0, station);
  }
  actualiserStations();
}

void CDlgImplantationAuto::actualiserStations() {
  for (int i = 0; i < stations_.GetItemCount(); ++i) {
    // Each row is found again through its item data, so the update stays correct after the list
    // has been sorted.
    const int position = moteur.indiceStation(static_cast<int>(stations_.GetItemData(i)));
    if (position < 0) continue;
    stations_.SetItemText(i, 1, texteReference(moteur, position));
    CString nombre;
    nombre.Format("%d", moteur.nbPointsStation(position));
    stations_.SetItemText(i, 2, nombre);
  }
}

// Returns the candidate positions of the selected rows. Rows whose station is no longer a
// candidate are dropped.
std::vector<int> CDlgImplantationAuto::stationsChoisies() {
  std::vector<int> positions;
  POSITION pos = stations_.GetFirstSelectedItemPosition();
  while (pos != nullptr) {
    const int position = moteur.indiceStation(static_cast<int>(stations_.GetItemData(stations_.GetNextSelectedItem(pos))));
    if (position >= 0) positions.push_back(position);
  }
  return positions;
}

// Returns the stations' table indices in the order the list shows now, so the reports follow the
// user's sort.
std::vector<int> CDlgImplantationAuto::listeStationsAffichees() {
  std::vector<int> stations;
  for (int i = 0; i < stations_.GetItemCount(); ++i) stations.push_back(static_cast<int>(stations_.GetItemData(i)));
  return stations;
}

void CDlgImplantationAuto::actualiserPoints() {
  const std::vector<int> choisies = stationsChoisies();
  points_.DeleteAllItems();
  texteReferences.Empty();
  for (int position : choisies) {
    const int station = moteur.candidates[static_cast<size_t>(position)];
    const int reference = moteur.references[static_cast<size_t>(position)];
    const CString nom = moteur.nomPointTable(station);
    if (reference == kReferenceGraphique) {
      const AcGePoint2d& p = moteur.positionsReferences[static_cast<size_t>(position)];
      // A graphic reference shows the picked coordinates to two decimals. Each entry starts with
      // CR LF because the edit control is multiline.
      texteReferences.AppendFormat("\r\n%s Ref:(%.2f %.2f)", nom.GetString(), p.x, p.y);
    } else {
      texteReferences.AppendFormat("\r\n%s Réf:%s", nom.GetString(),
                                   reference >= 0 ? moteur.nomPointTable(reference).GetString() : " aucune");
    }
  }
  // Each matrix row is a point. The loop is skipped when the matrix has no column.
  for (int i = 0; i < moteur.matrice.lignes() && moteur.matrice.colonnes() > 0; ++i) {
    const int station = moteur.stationDuPoint(i);
    // Only points assigned to one of the selected stations are listed.
    if (std::none_of(choisies.begin(), choisies.end(),
                     [&](int position) { return moteur.candidates[static_cast<size_t>(position)] == station; })) {
      continue;
    }
    // The item data is the matrix row, which comparerPoints and OnMenuPoints read back.
    const int ligne = points_.InsertItem(LVIF_TEXT | LVIF_PARAM, points_.GetItemCount(), moteur.noms[i], 0, 0, 0, i);
    points_.SetItemText(ligne, 1, moteur.nomPointTable(station));
    CString distance;
    distance.Format("%.4f", moteur.matrice.cellule(i, 0).distance);
    points_.SetItemText(ligne, 2, distance);
  }
  // Only the references edit is set, so distances being typed are not overwritten as
  // UpdateData(FALSE) would do.
  if (CWnd* edit = GetDlgItem(kReferences)) edit->SetWindowText(texteReferences);
}

void CDlgImplantationAuto::OnClicStations(NMHDR*, LRESULT* resultat) {
  actualiserPoints();
  if (resultat != nullptr) *resultat = 0;
}

void CDlgImplantationAuto::OnColonneStations(NMHDR* notification, LRESULT* resultat) {
  triStationsCroissant = !triStationsCroissant;
  // Must be set before SortItems, whose callback reads the engine through it.
  moteurTrie = &moteur;
  stations_.SortItems(comparerStations, static_cast<DWORD_PTR>(reinterpret_cast<NMLISTVIEW*>(notification)->iSubItem));
  if (resultat != nullptr) *resultat = 0;
}

void CDlgImplantationAuto::OnColonnePoints(NMHDR* notification, LRESULT* resultat) {
  const int colonne = reinterpret_cast<NMLISTVIEW*>(notification)->iSubItem;
  // A new column keeps the current direction rather than resetting it to ascending.
  if (colonne == colonneTriPoints) triPointsCroissant = !triPointsCroissant;
  else colonneTriPoints = colonne;
  moteurTrie = &moteur;
  points_.SortItems(comparerPoints, static_cast<DWORD_PTR>(colonne));
  if (resultat != nullptr) *resultat = 0;
}

void CDlgImplantationAuto::OnMenuPoints(NMHDR*, LRESULT* resultat) {
  if (resultat != nullptr) *resultat = 0;
  std::vector<int> lignes;
  POSITION pos = points_.GetFirstSelectedItemPosition();
  while (pos != nullptr) lignes.push_back(static_cast<int>(points_.GetItemData(points_.GetNextSelectedItem(pos))));
  if (lignes.empty()) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  for (int k = 0; k < moteur.nombreCandidates(); ++k) {
    const int station = moteur.candidates[static_cast<size_t>(k)];
    // A station is offered only if every selected point has it in its rank (stationDansRang is
    // non-negative).
    if (std::all_of(lignes.begin(), lignes.end(), [&](int i) { return moteur.stationDansRang(i, station) >= 0; })) {
      menu.AppendMenu(MF_STRING, kMenuStations + static_cast<UINT>(k), moteur.nomPointTable(station));
    }
  }
  if (menu.GetMenuItemCount() == 0) return;
  // TPM_RETURNCMD returns the chosen command instead of posting it. The result is 0 when the menu
  // is dismissed.
  const UINT choix = static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, 0, 0, this));
  // For example, command 40002 gives candidate position 2.
  const int position = static_cast<int>(choix) - static_cast<int>(kMenuStations);
  if (choix == 0 || position < 0 || position >= moteur.nombreCandidates()) return;
  // Both lists are refreshed afterwards, because the points' stations and the stations' point
  // counts have changed.
  moteur.affecterStation(moteur.candidates[static_cast<size_t>(position)], lignes);
  actualiserPoints();
  actualiserStations();
}

void CDlgImplantationAuto::OnPlusProche() {
  moteur.plusProche = moteur.plusProche ? 0 : 1;
  afficherPlusProche();
}

// Modes 1, 3 and 4 are read by OnChoisir. Any other value makes it return without change.
void CDlgImplantationAuto::OnModeGroupe() { moteur.modeReference = 1; }
void CDlgImplantationAuto::OnModeListe() { moteur.modeReference = 3; }
void CDlgImplantationAuto::OnModeEcran() { moteur.modeReference = 4; }

bool CDlgImplantationAuto::lireDistances() {
  // A value that DDX cannot convert makes UpdateData fail, and nothing is recomputed.
  if (!UpdateData(TRUE)) return false;
  if (distanceMin > distanceMax) {
    // Reversed limits are swapped and shown back. For example, min 50 and max 10 become 10 and 50.
    std::swap(distanceMin, distanceMax);
    UpdateData(FALSE);
  }
  moteur.definirLimites(distanceMin, distanceMax);
  return true;
}

void CDlgImplantationAuto::OnChoisir() {
  if (!lireDistances()) return;
  const std::vector<int> choisies = stationsChoisies();
  switch (moteur.modeReference) {
    case 1:
      for (int position : choisies) {
        // A negative result leaves that station's reference unchanged.
        const int reference = moteur.choisirReference(position, moteur.plusProche != 0, distanceMin, distanceMax);
        if (reference >= 0) moteur.definirReference(position, reference);
      }
      break;
    case 3:
      for (int position : choisies) {
        // The user picks one point per selected station. A negative result keeps the old
        // reference.
        const int reference = choisirPoint(moteur.codeStation);
        if (reference >= 0) moteur.definirReference(position, reference);
      }
      break;
    case 4: {
      if (choisies.empty()) break;
      // Hides the dialog for the time the points are picked on the drawing.
      dialogueMasque masque(*this);
      for (int position : choisies) {
        const int station = moteur.candidates[static_cast<size_t>(position)];
        const AcGePoint2d s = moteur.positionPointTable(station);
        centrerVue(s.x, s.y);
        CString invite;
        invite.Format("\nReference pour la station %s:", moteur.nomPointTable(station).GetString());
        const ads_point depuis = {s.x, s.y, 0.0};
        ads_point choisi;
        // Only a normal pick (RTNORM) sets a graphic reference. A cancel keeps the previous
        // reference.
        if (acedGetPoint(depuis, invite, choisi) == RTNORM) moteur.definirReferenceGraphique(position, choisi[X], choisi[Y]);
      }
      break;
    }
    default:
      return;
  }
  actualiserStations();
  actualiserPoints();
}

void CDlgImplantationAuto::OnMinimiserDistances() {
  if (!lireDistances()) return;
  // The line ends, so that what the command line shows next starts on a line of its own.
  if (moteur.matrice.colonnes() == 0) {
    // With no station column, nothing can be assigned. Only the station code is reported.
    acutPrintf("\nMinimiser distances : aucun point n'est affecté, la table n'a aucune station (code %d).\n",
               moteur.codeStation);
    return;
  }
  affecterPlusProches("Minimiser distances");
  actualiserPoints();
  actualiserStations();
}

void CDlgImplantationAuto::affecterPlusProches(const char* quoi) {
  // Returns how many points have no station within the limits.
  const int horsIntervalle = moteur.affecterPlusProches(distanceMin, distanceMax);
  if (moteur.matrice.colonnes() == 0) return;
  int misesEnStation = 0;
  // Counts the candidates that serve at least one point.
  for (int k = 0; k < moteur.nombreCandidates(); ++k) {
    if (moteur.nbPointsStation(k) > 0) ++misesEnStation;
  }
  if (horsIntervalle == 0) {
    acutPrintf("\n%s : chacun des %d point(s) est implanté depuis sa station la plus proche entre %.2f et %.2f m, "
               "%d mise(s) en station.\n",
               quoi, moteur.nombrePoints(), distanceMin, distanceMax, misesEnStation);
    return;
  }
  // For example, 10 points with 2 out of range print "8 point(s) sur 10".
  acutPrintf("\n%s : %d point(s) sur %d sont implantés depuis leur station la plus proche entre %.2f et %.2f m, %d "
             "mise(s) en station.\n%d point(s) n'ont aucune station entre %.2f et %.2f m : chacun est implanté depuis sa "
             "station la plus proche, hors de ces distances, et marqué « hors limites » dans le rapport.\n",
             quoi, moteur.nombrePoints() - horsIntervalle, moteur.nombrePoints(), distanceMin, distanceMax, misesEnStation,
             horsIntervalle, distanceMin, distanceMax);
}

void CDlgImplantationAuto::OnMinimiserStations() {
  if (!lireDistances()) return;
  // Returns the number of points with no station inside the limits. They keep their previous
  // station, and only then is the warning shown.
  const int restants = moteur.affecterMoinsDeMisesEnStation(distanceMin, distanceMax);
  actualiserPoints();
  actualiserStations();
  if (restants > 0) {
    CString texte;
    texte.Format("%d point(s) n'ont aucune station entre %.2f et %.2f m : ils gardent la station qu'ils avaient.",
                 restants, distanceMin, distanceMax);
    MessageBox(texte, "Min nbre mises en station", MB_ICONWARNING);
  }
}

void CDlgImplantationAuto::OnParamsGraphiques() { editerParamsDessin(parametresDessin, this); }

void CDlgImplantationAuto::OnApercu() {
  dialogueMasque masque(*this);
  // The preview is erased afterwards: it makes no group that would stay behind empty.
  parametresDessinImplantation apercu = parametresDessin;
  apercu.modeGroupes = 0;
  AcDbObjectIdArray crees;
  dessinerSchema(moteur, apercu, crees);
  int pause = 0;
  // The preview stays on screen until the user answers the prompt. Its entities are then erased.
  acedGetInt("\nPause:", &pause);
  eraseEntities(crees);
}

void CDlgImplantationAuto::OnOK() {
  // An invalid value in a field keeps the dialog open.
  if (!UpdateData(TRUE)) return;
  // The reports mark the points beyond the distances shown.
  moteur.definirLimites(distanceMin, distanceMax);
  const std::vector<int> stations = listeStationsAffichees();
  // Nothing staked out from any station: no file, no table, no schematic.
  if (moteur.misesEnStation(stations).empty()) {
    CString texte;
    texte.Format("Aucun point n'est implanté : la table n'a aucune station de code %d. Rien n'est écrit.",
                 moteur.codeStation);
    MessageBox(texte, "Implantation automatique", MB_OK | MB_ICONWARNING);
    return;
  }
  if (exporterResultats) {
    CFileDialog fichier(FALSE, "XYZ", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                        "Fichier Texte (.TXT)|*.txt|Fichier HTML(.htm)|*.htm; *.html|Tous (*.*)|*.*||", this);
    if (fichier.DoModal() == IDOK) {
      // The extension is lowercased, so .HTM or .Html also select the HTML export. Any other
      // extension writes text.
      CString extension = fichier.GetFileExt().c_str();
      extension.MakeLower();
      const std::string chemin = fichier.GetPathName();
      if (extension == "htm" || extension == "html") exporterHtml(moteur, stations, chemin.c_str());
      else exporterTexte(moteur, stations, chemin.c_str());
    }
  }
  if (placerResultats) {
    dialogueMasque masque(*this);
    placerTableau(moteur, stations, parametresDessin.hauteurTextes);
  }
  if (schematiser) {
    AcDbObjectIdArray crees;
    dessinerSchema(moteur, parametresDessin, crees);
  }
  // The dialog closes only after every requested output has been made.
  EndDialog(IDOK);
}
