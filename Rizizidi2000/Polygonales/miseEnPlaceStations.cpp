// Placing the stations of a traverse.
#include "miseEnPlaceStations.h"

#include <string>

#include "Topo/Outils/calcul/texteAligne.h"
#include "Topo/Points/blocsPoints.h"
#include "Topo/Points/calcul/nomPoint.h"
#include "Topo/Points/nomsAPlacer.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "listePointsDuDessin.h"
#include "pointDuDessin.h"
#include "projetsTopo.h"
#include "Topo/Points/stockageTopo.h"
#include "Topo/Codes/tableCodification.h"

namespace {

// The control ids are shared by the template, the data exchange and the message map, so each must
// be changed in all three together.
enum : int { kAltitudes = 1102, kCode = 1101, kMesuree = 1104, kCompensee = 1105 };


}  // namespace

// The template of dialog 124 is built in code. kAltitudes is a push-like check box whose state the
// dialog keeps in placerAltitudes rather than through data exchange.
zr::ui::DialogTemplate modeleParamsMiseEnPlace() {
  zr::ui::DialogTemplate t;
  t.id = CDlgParamsMiseEnPlace::IDD;
  t.caption = "Paramètres de mise en place";
  t.rect = CRect(0, 0, 230, 110);
  t.controls = {
      {IDC_STATIC, WndKind::Static, "Code des stations", 0, CRect(7, 7, 90, 19), false},
      {kCode, WndKind::Edit, "", 0, CRect(95, 7, 150, 19), false},
      {kAltitudes, WndKind::CheckBox, "Ne pas placer les altitudes", BS_AUTOCHECKBOX | BS_PUSHLIKE,
       CRect(7, 25, 150, 39), false},
      {kMesuree, WndKind::CheckBox, "Dessiner la polygonale originelle", BS_AUTOCHECKBOX, CRect(7, 45, 223, 57), false},
      {kCompensee, WndKind::CheckBox, "Dessiner la polygonale compensée", BS_AUTOCHECKBOX, CRect(7, 61, 223, 73), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(115, 88, 165, 102), false},
      {IDCANCEL, WndKind::Button, "Annuler", 0, CRect(173, 88, 223, 102), false},
  };
  return t;
}

// Only the altitudes button has a handler; OK and Cancel keep CDialog's behaviour.
BEGIN_MESSAGE_MAP(CDlgParamsMiseEnPlace, CDialog)
  ON_BN_CLICKED(kAltitudes, OnAltitudes)
END_MESSAGE_MAP()

void CDlgParamsMiseEnPlace::DoDataExchange(CDataExchange* dx) {
  // placerAltitudes is not exchanged here: OnAltitudes keeps it and sets the button itself.
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kCode, codeStations);
  DDX_Check(dx, kMesuree, dessinerMesuree);
  DDX_Check(dx, kCompensee, dessinerCompensee);
}

void CDlgParamsMiseEnPlace::OnAltitudes() {
  // The edits are read into the members first, because the UpdateData(FALSE) at the end rewrites
  // every exchanged control from its member; without this, a code typed before the click would be
  // lost.
  UpdateData(TRUE);
  // Toggles between 0 and 1. The auto check box has already flipped its own check, so SetCheck
  // below forces it back to match the member.
  placerAltitudes = placerAltitudes ? 0 : 1;
  if (CWnd* bouton = GetDlgItem(kAltitudes)) {
    bouton->SetWindowText(placerAltitudes ? "Placer les altitudes" : "Ne pas placer les altitudes");
    static_cast<CButton*>(bouton)->SetCheck(placerAltitudes ? BST_CHECKED : BST_UNCHECKED);
  }
  UpdateData(FALSE);
}

bool demanderParamsMiseEnPlace(int& code, int& placerAltitudes, int& dessinerMesuree, int& dessinerCompensee) {
  CDlgParamsMiseEnPlace dialogue;
  if (dialogue.DoModal() != IDOK) return false;
  // Anything other than 1 is passed on as 0.
  placerAltitudes = dialogue.placerAltitudes == 1 ? 1 : 0;
  // A code that codeValide rejects becomes 100; for example, 0 gives 100.
  code = codeValide(dialogue.codeStations) ? dialogue.codeStations : 100;
  dessinerMesuree = dialogue.dessinerMesuree;
  dessinerCompensee = dialogue.dessinerCompensee;
  return true;
}

bool nomsStationsPlacables(const std::vector<stationAPlacer>& stations) {
  std::vector<CString> noms;
  for (const stationAPlacer& s : stations) noms.push_back(s.nom);
  // A script stops at a refusal, before the traverse is drawn or any station placed. Without a
  // table, placing says so.
  listePointsDuDessin* table = tablesPoints != nullptr ? tablesPoints->currTable() : nullptr;
  // The result comes from nomsPlacables, which gets the table (possibly null), every station name
  // and the texts of the refusal.
  return nomsPlacables(table, noms, "Aucune station placée",
                       "Raccourcissez leurs noms dans la liste des observations.");
}

int placerStations(const std::vector<stationAPlacer>& stations, int code, bool altitudes) {
  listePointsDuDessin* table = tableEnCours();
  // With no current table, nothing is placed and no code is created or edited.
  if (table == nullptr) return 0;
  // The code is looked up in the library and added with a default definition when missing. It is
  // then offered for editing and has its layers created, all before any point uses it.
  if (bibliothequeCodes != nullptr) {
    int index = bibliothequeCodes->indexDuCode(code);
    if (index < 0) {
      definitionCode definition;
      definition.code = code;
      index = bibliothequeCodes->codes.Add(definition);
    }
    bibliothequeCodes->modifierCode(index);
    bibliothequeCodes->codes[index].creerCalques(nullptr);
  }
  int places = 0;
  std::vector<std::string> coupes;  // names the table keeps cut to nine characters
  std::vector<std::string> nonPlacees;  // each with why
  std::vector<CString> noms;
  for (const stationAPlacer& s : stations) noms.push_back(s.nom);
  // The points of the table bearing these names are recorded before any is replaced, so dire() can
  // report afterwards what was replaced.
  const pointsRemplaces remplaces(*table, noms);
  for (const stationAPlacer& s : stations) {
    pointDuDessin point;
    // Without altitudes, each point gets kSansAltitude as its z instead of the station's.
    AcGePoint3d position(s.x, s.y, altitudes ? s.z : kSansAltitude);
    point.setParams(s.nom, position, code);
    // A return of 0 means the point was not made; the name is kept with the reason
    // raisonBlocNonCree gives, and the station is not counted.
    if (remplacerPoint(point, "") == 0) {
      nonPlacees.push_back(std::string(point.getNomPoint()) + " (" + raisonBlocNonCree() + ")");
      continue;
    }
    ++places;
    // The original name is compared with the limit after placing, so the message shows both forms,
    // for example "STATION0012 → " followed by the name the point now has.
    if (nombreCaracteres(s.nom) > kCaracteresNomPoint)
      coupes.push_back(std::string(s.nom.GetString()) + " → " + point.getNomPoint());
  }
  acutPrintf("\n%d %s dans la table « %s ».", places, places > 1 ? "stations placées" : "station placée",
             table->nomTable.GetString());
  remplaces.dire();
  if (!coupes.empty())
    acutPrintf("\n%d nom(s) coupé(s) à %d caractères, que la table garde : %s.", static_cast<int>(coupes.size()),
               kCaracteresNomPoint, listeNommee(coupes).c_str());
  // The shortfall is stations minus placed: with 5 stations and 3 placed, "2 station(s) sur 5" is
  // printed, followed by the failed names and their reasons.
  if (places < static_cast<int>(stations.size())) {
    acutPrintf("\n%d station(s) sur %d n'ont pu être placées : %s.", static_cast<int>(stations.size()) - places,
               static_cast<int>(stations.size()), listeNommee(nonPlacees).c_str());
  }
  return places;
}
