// Dialog 110 and the command CORRMCARRES.
#include "CDlgMoindresCarres.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "CDlgFormulesPoids.h"
#include "CDlgPoidsObservations.h"
#include "CUndoMark.h"
#include "Topo/Points/blocsPoints.h"
#include "Topo/Points/calcul/nomPoint.h"
#include "Topo/Points/nomsAPlacer.h"
#include "ed/userio.h"
#include "MoindresCarres/calcul/compensation.h"
#include "ed/output.h"
#include "listePointsDuDessin.h"
#include "MoindresCarres/calcul/fichierMc.h"
#include "modeleDialogue.h"
#include "pointDuDessin.h"
#include "projetsTopo.h"
#include "Topo/Points/stockageTopo.h"
#include "suiviCalculHote.h"
#include "ui/commdlg.h"

namespace {

enum : int {
  kDonneesTexte = 1090, kRapport = 1107, kDonnees = 1088, kSolution = 1089, kIterer = 1091, kClear = 1092,
  kAltitudes = 1218, kPoids = 1190, kPlacer = 1108, kPlacerCanevas = 1109,
};

constexpr const char* kCaptionErreur = "erreur";
// The code of the points placed.
constexpr int kCodePointsCalcules = 100;

// The buttons stand in one column on the right.
zr::ui::ControlTemplate bouton(int id, const char* texte, int y, DWORD style = 0) {
  return modeleDialogue::bouton(id, texte, 400, y, 70, style);
}

// The messages of the file reader, shown together once it is done.
class messagesFichier final : public messagesCalcul {
 public:
  void message(const std::string& texte) override {
    std::string t = texte;
    if (!t.empty() && t.front() == '\n') t.erase(0, 1);
    if (!textes_.empty()) textes_ += "\n";
    textes_ += t;
  }
  void montrer() const {
    if (!textes_.empty()) MessageBox(nullptr, textes_, kCaptionErreur, MB_OK | MB_ICONWARNING);
  }

 private:
  std::string textes_;
};

}  // namespace

zr::ui::DialogTemplate modeleMoindresCarres() {
  zr::ui::DialogTemplate t;
  t.id = CDlgMoindresCarres::IDD;
  t.caption = "Moindres carrés";
  t.rect = CRect(0, 0, 477, 300);
  t.controls = {
      {kDonneesTexte, WndKind::Edit, "", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, CRect(7, 7, 390, 110), false},
      {kRapport, WndKind::RichEdit, "", ES_MULTILINE | WS_VSCROLL | WS_HSCROLL, CRect(7, 117, 390, 293), false},
      bouton(kDonnees, "Données", 7),
      bouton(kSolution, "Solution", 27),
      bouton(kIterer, "Itérer", 47, WS_DISABLED),
      bouton(kAltitudes, "Altitudes", 67),
      bouton(kClear, "&Effacer", 87),
      bouton(kPoids, "Poids", 117),
      bouton(kPlacer, "Placer !!!", 147),
      bouton(kPlacerCanevas, "Placer Canevas", 167),
      bouton(IDOK, "Fermer", 279, BS_DEFPUSHBUTTON),
  };
  return t;
}

void enregistrerModelesMoindresCarres() {
  HINSTANCE module = getModuleResourceHandle();
  zr::ui::registerTemplate(module, modeleMoindresCarres());
  zr::ui::registerTemplate(module, modeleFormulesPoids());
  zr::ui::registerTemplate(module, modeleVariable());
  zr::ui::registerTemplate(module, modelePoidsObservations());
}

void commandeMoindresCarres() {
  CModuleResourceGuard guard;
  CDlgMoindresCarres dialogue(nullptr);
  dialogue.DoModal();
}

BEGIN_MESSAGE_MAP(CDlgMoindresCarres, CDialog)
  ON_BN_CLICKED(kDonnees, OnDonnees)
  ON_BN_CLICKED(kSolution, OnSolution)
  ON_BN_CLICKED(kIterer, OnIterer)
  ON_BN_CLICKED(kClear, OnClear)
  ON_BN_CLICKED(kAltitudes, OnAltitudes)
  ON_BN_CLICKED(kPoids, OnPoids)
  ON_BN_CLICKED(kPlacer, OnPlacer)
  ON_BN_CLICKED(kPlacerCanevas, OnPlacerCanevas)
END_MESSAGE_MAP()

BOOL CDlgMoindresCarres::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

void CDlgMoindresCarres::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kIterer, iterer_);
  DDX_Text(dx, kDonneesTexte, donnees_);
}

void CDlgMoindresCarres::afficherRapport() {
  CWnd* controle = GetDlgItem(kRapport);
  if (controle == nullptr) return;
  CRichEditCtrl rapport;
  rapport.Attach(controle->GetSafeHwnd());
  rapport.SetSel(0, rapport.GetTextLength());
  rapport.ReplaceSel(rapport_);
  rapport.Detach();
}

void CDlgMoindresCarres::OnDonnees() {
  CFileDialog dialogue(TRUE, "mc", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "Fichier Moindres carrés (*.mc)|*.mc||", this);
  if (dialogue.DoModal() == IDOK) {
    messagesFichier messages;
    encodageMc encodage = encodageMc::windows1252;
    if (lireFichierMc(dialogue.GetPathName().c_str(), reseau_, messages, &encodage)) {
      iterer_.EnableWindow(FALSE);
      // Another encoding than the files' own is said, so that a name read otherwise than meant
      // is understood.
      const std::string lu = texteEncodageMc(encodage);
      if (!lu.empty()) acutPrintf("\nFichier « %s » lu en %s.\n", dialogue.GetPathName().c_str(), lu.c_str());
    }
    messages.montrer();
  }
  donnees_ = CString(texteDonnees(reseau_));
  UpdateData(FALSE);
}

void CDlgMoindresCarres::OnSolution() {
  if (GetDlgItem(kRapport) == nullptr) return;
  rapport_.clear();
  suiviCalculHote suivi;
  const bool encore = calculerSolution(reseau_, rapport_, /*premiere=*/true, suivi);
  afficherRapport();
  iterer_.EnableWindow(encore ? TRUE : FALSE);
  UpdateData(FALSE);
}

void CDlgMoindresCarres::OnIterer() {
  if (GetDlgItem(kRapport) == nullptr) return;
  UpdateData(TRUE);
  suiviCalculHote suivi;
  const bool encore = calculerSolution(reseau_, rapport_, /*premiere=*/false, suivi);
  afficherRapport();
  iterer_.EnableWindow(encore ? TRUE : FALSE);
  UpdateData(FALSE);
}

void CDlgMoindresCarres::OnAltitudes() {
  if (GetDlgItem(kRapport) == nullptr) return;
  rapport_.clear();
  suiviCalculHote suivi;
  const bool encore = calculerAltitudes(reseau_, rapport_, suivi);
  afficherRapport();
  iterer_.EnableWindow(encore ? TRUE : FALSE);
  UpdateData(FALSE);
}

void CDlgMoindresCarres::OnClear() {
  rapport_.clear();
  afficherRapport();
  UpdateData(FALSE);
}

void CDlgMoindresCarres::OnPoids() {
  CDlgPoidsObservations dialogue(reseau_, this);
  dialogue.DoModal();
}

void CDlgMoindresCarres::placer(bool fixes) {
  // Each message ends its line, so that what the command line shows next starts on a line of its
  // own.
  // Nothing placed: the command gives up, a script stopping there.
  auto rien = [](const std::string& raison) { zrGiveUp("\nAucun point n'est placé : %s.\n", raison.c_str()); };
  if (reseau_.points.empty()) {
    rien("aucun réseau n'est lu (bouton « Données »)");
    return;
  }
  // The computed points only come from a computation that solved its equations: otherwise they
  // would be approximate coordinates, or the last steps of a diverging adjustment.
  if (!fixes && reseau_.dernierCalcul == reseauMoindresCarres::calcul::aucun) {
    rien("aucun calcul n'est fait sur ce réseau (bouton « Solution » ou « Altitudes »)");
    return;
  }
  if (!fixes && !reseau_.dernierCalculResolu) {
    rien(reseau_.raisonSansSolution);
    return;
  }
  // The plane positions, placed after "Solution" as after "Altitudes", only from a plane
  // adjustment that converged: the positions of one on its way, or given up, are not results.
  using etat = reseauMoindresCarres::etatPlanimetrie;
  if (!fixes && (reseau_.etatPlani == etat::enCours || reseau_.etatPlani == etat::echec)) {
    rien(reseau_.raisonPlani);
    return;
  }
  // After the heights, a point the plane iterations placed that no height difference ties to a
  // known height keeps its plane position: it is placed without altitude.
  const auto enPlanSansAltitude = [&](size_t i) {
    return !fixes && reseau_.points[i].fixe == 0 && reseau_.dernierCalcul == reseauMoindresCarres::calcul::altitudes &&
           !reseau_.estDetermineAlti(static_cast<int>(i)) && reseau_.estDeterminePlani(static_cast<int>(i));
  };
  const auto aPlacer = [&](size_t i) {
    const pointMoindresCarres& p = reseau_.points[i];
    if (fixes) return p.fixe != 0;
    return p.fixe == 0 && (reseau_.estDetermineDernierCalcul(static_cast<int>(i)) || enPlanSansAltitude(i));
  };
  bool unAPlacer = false;
  for (size_t i = 0; i < reseau_.points.size() && !unAPlacer; ++i) unAPlacer = aPlacer(i);
  if (!unAPlacer) {
    rien(fixes ? "le réseau n'a pas de point fixe (section XYZ du fichier)" : "le dernier calcul n'a déterminé aucun point à calculer");
    return;
  }
  // The names checked before anything is asked or placed: two that differ only after their ninth
  // character would become one point of the table, and a name cut to nine characters may take the
  // name of another point of the table. A script stops at the refusal.
  std::vector<CString> noms;
  for (size_t i = 0; i < reseau_.points.size(); ++i)
    if (aPlacer(i) && reseau_.points[i].aDesCoordonnees()) noms.push_back(reseau_.points[i].nom);
  if (!nomsPlacables(tablesPoints != nullptr ? tablesPoints->currTable() : nullptr, noms, "Aucun point n'est placé",
                     "Raccourcissez leurs noms dans le fichier .mc."))
    return;
  // A sigma0 no field data gives: a unit mistake placed without a word would move every point
  // metres away. Said first; the points are placed only when the person (or the script's next
  // line, "dlg oui") confirms.
  if (!fixes && !confirmerPlacement()) return;
  // Observations that disagree with their weights beyond chance: said, naming the most suspect
  // one, and placed all the same (the person judges).
  if (!fixes) {
    const std::string khi2 = avertissementsKhi2Placement(reseau_);
    for (size_t debut = 0; debut < khi2.size();) {
      const size_t fin = std::min(khi2.find('\n', debut), khi2.size());
      acutPrintf("\nAttention : %s", khi2.substr(debut, fin - debut).c_str());
      debut = fin + 1;
    }
  }
  // No table to place into: said on the command line.
  listePointsDuDessin* table = tableEnCours();
  if (table == nullptr) {
    zrGiveUpAsSaid();
    return;
  }
  CUndoMark groupe;
  const pointsRemplaces remplaces(*table, noms);
  // The points placed, counted once a name as the table holds them.
  std::set<std::string> places;
  std::vector<CString> nomsPlaces;
  for (size_t i = 0; i < reseau_.points.size(); ++i) {
    if (!aPlacer(i)) continue;
    const pointMoindresCarres& p = reseau_.points[i];
    // A point whose height only was computed has no place in the plane.
    if (!p.aDesCoordonnees()) {
      acutPrintf("\nPoint %s sans coordonnées en plan : il n'est pas placé.", p.nom.GetString());
      continue;
    }
    const bool sansAltitude = enPlanSansAltitude(i);
    if (sansAltitude) {
      acutPrintf("\nPoint %s sans altitude calculée (aucune dénivelée ne le relie à un point d'altitude connue) : il "
                 "est placé en plan, sans altitude.",
                 p.nom.GetString());
    }
    pointDuDessin point;
    AcGePoint3d position(p.x, p.y, sansAltitude ? kSansAltitude : p.z);
    point.setParams(p.nom, position, kCodePointsCalcules);
    if (!remplacerPoint(point, "")) {
      acutPrintf("\nLe point %s n'a pas pu être placé : %s.", p.nom.GetString(), raisonBlocNonCree().c_str());
      continue;
    }
    places.insert(cleNomPoint(point.getNomPoint(), /*tabulations=*/false).GetString());
    nomsPlaces.push_back(p.nom);
    // A control point given without its height and placed with one "Altitudes" computed: said,
    // as the drawing will show it like the given heights.
    if (fixes && p.zConnu == 0 && p.z != VALEUR_INCONNUE) {
      const int liens = deniveleesRattachees(reseau_, static_cast<int>(i));
      acutPrintf("\nPoint %s : altitude %.4f calculée par « Altitudes » (%s), non donnée dans le fichier.",
                 p.nom.GetString(), p.z, liens == 1 ? "d'une seule dénivelée, sans contrôle" : "compensée");
    }
  }
  const int nombre = static_cast<int>(places.size());
  acutPrintf("\n%d %s dans la table « %s ».", nombre, nombre > 1 ? "points placés" : "point placé",
             table->nomTable.GetString());
  remplaces.dire();
  const std::vector<std::string> coupes = nomsCoupes(nomsPlaces);
  if (!coupes.empty())
    acutPrintf("\n%d nom(s) coupé(s) à %d caractères, que la table garde : %s.", static_cast<int>(coupes.size()),
               kCaracteresNomPoint, listeNommee(coupes).c_str());
  acutPrintf("\n");
  if (nombre == 0) zrGiveUpAsSaid();
}

bool CDlgMoindresCarres::confirmerPlacement() {
  const std::string avertissement = avertissementsPlacement(reseau_);
  if (avertissement.empty()) return true;
  const std::string question = avertissement + "\n\nPlacer les points quand même ?";
  if (MessageBox(question.c_str(), "Placer !!!", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES) return true;
  zrGiveUp("\nAucun point n'est placé : sigma0 hors de ce que donnent des mesures, erreur d'unité probable (voir le "
           "rapport).\n");
  return false;
}

void CDlgMoindresCarres::OnPlacer() { placer(/*fixes=*/false); }
void CDlgMoindresCarres::OnPlacerCanevas() { placer(/*fixes=*/true); }
