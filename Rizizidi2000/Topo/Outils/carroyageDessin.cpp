// The coordinate grid of closed regions and its settings dialog.
#include "carroyageDessin.h"

#include <algorithm>
#include <cmath>

#include "CUndoMark.h"
#include "db/dbents.h"
#include "db/dbpl.h"
#include "dessinUtil.h"
#include "Topo/Dialogues/dialoguesPoints.h"
#include "ed/output.h"
#include "ed/selset.h"
#include "entitesTopo.h"
#include "modeleDialogue.h"
#include "selectionUtil.h"
#include "ui/controls.h"

namespace {

enum : int {
  kEcritures = 1140, kPasY = 1142, kCroix = 1143, kTextes = 1144, kPasX = 1145, kSelectionner = 1146,
  kNombreRegions = 1147, kFormat = 1222,
};

constexpr const char* kFormats[] = {"0", "0.0", "0.00", "0.000", "0.0000"};

// One row of the dialog: a label, lowered by 2 units to line up with its field's text, and the field.
zr::ui::ControlTemplate etiquette(const char* texte, int y) { return modeleDialogue::libelle(texte, 7, y + 2, 103, 10); }

zr::ui::ControlTemplate champ(int id, int y) { return modeleDialogue::champ(id, 115, y, 75); }

// The entities of one region's grid, kept for its group.
class grille {
 public:
  void ligne(double x1, double y1, double x2, double y2) {
    AcDbObjectId id;
    if (creerLigne(x1, y1, x2, y2, &id) == Acad::eOk) ids_.append(id);
  }
  void texte(bool aDroite, const CString& chaine, double x, double y, double hauteur, double rotation) {
    AcDbObjectId id;
    const AcGePoint3d position(x, y, 0.0);
    const Acad::ErrorStatus es = aDroite ? creerTexteDroite(chaine, position, hauteur, rotation, &id)
                                         : creerTexte(chaine, position, hauteur, rotation, &id);
    if (es == Acad::eOk) ids_.append(id);
  }
  int grouper() {
    if (ids_.length() > 0) getOrCreateGroup(ids_, "*");
    return ids_.length();
  }

 private:
  AcDbObjectIdArray ids_;
};

// The grid lines of one direction: coordinates (premier + k) * pas for k = 0 .. nombre - 1,
// where the region spans [minimum, maximum].
struct lignesGrille {
  double premier = 0.0;
  double nombre = 0.0;
  double pas = 1.0;
  double at(long k) const { return (premier + static_cast<double>(k)) * pas; }
};

// The lines of a direction, or false when the step cannot serve: not a positive number, too
// small for the coordinates to tell one line from the next, or giving too many lines.
bool preparer(double minimum, double maximum, double pas, lignesGrille& lignes) {
  if (!(pas > 0.0) || !std::isfinite(pas) || !std::isfinite(minimum) || !std::isfinite(maximum)) return false;
  const double etendue = std::max(std::fabs(minimum), std::fabs(maximum)) + pas;
  if (etendue + pas == etendue) return false;
  lignes.premier = std::floor(minimum / pas);
  lignes.nombre = std::ceil(maximum / pas) - lignes.premier + 1.0;
  lignes.pas = pas;
  return lignes.nombre >= 1.0 && lignes.nombre <= kLignesCarroyageMax;
}

// The crossings of the region with the segment, ordered along `composante` (0 x, 1 y).
AcGePoint3dArray croisements(const AcDbPolyline& region, const AcGePoint3d& debut, const AcGePoint3d& fin,
                             AcDb::Intersect mode, int composante) {
  AcGePoint3dArray points;
  AcDbLine ligne(debut, fin);
  if (region.intersectWith(&ligne, mode, points) != Acad::eOk) points.removeAll();
  std::sort(points.begin(), points.end(),
            [composante](const AcGePoint3d& a, const AcGePoint3d& b) { return a[composante] < b[composante]; });
  return points;
}

}  // namespace

zr::ui::DialogTemplate modeleCarroyage() {
  zr::ui::DialogTemplate t;
  t.id = CDlgCarroyage::IDD;
  t.caption = "Dessin de carroyage";
  t.rect = CRect(0, 0, 260, 160);
  t.controls = {
      etiquette("Pas sur X du carroyage", 7),
      champ(kPasX, 7),
      etiquette("Pas sur Y du carroyage", 23),
      champ(kPasY, 23),
      etiquette("Taille des croix", 39),
      champ(kCroix, 39),
      etiquette("Taille des textes ", 55),
      champ(kTextes, 55),
      etiquette("Format", 71),
      {kFormat, WndKind::ComboBox, "", CBS_DROPDOWNLIST, CRect(115, 71, 190, 140), false},
      {kEcritures, WndKind::CheckBox, "Ecritures externes", BS_AUTOCHECKBOX | BS_PUSHLIKE, CRect(7, 90, 110, 104),
       false},
      {kSelectionner, WndKind::Button, "Sélectionner régions à carroyer", 0, CRect(7, 110, 140, 124), false},
      {kNombreRegions, WndKind::Static, "0 régions choisies", 0, CRect(145, 112, 253, 122), false},
      {IDOK, WndKind::Button, "OK", BS_DEFPUSHBUTTON, CRect(145, 140, 195, 154), false},
      {IDCANCEL, WndKind::Button, "Cancel", 0, CRect(203, 140, 253, 154), false},
  };
  return t;
}

BEGIN_MESSAGE_MAP(CDlgCarroyage, CDialog)
  ON_BN_CLICKED(kEcritures, OnEcritures)
  ON_BN_CLICKED(kSelectionner, OnSelectionner)
END_MESSAGE_MAP()

BOOL CDlgCarroyage::OnInitDialog() {
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kFormat))) {
    for (const char* entree : kFormats) combo->AddString(entree);
  }
  CDialog::OnInitDialog();
  afficherEcritures();
  return TRUE;
}

void CDlgCarroyage::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kNombreRegions, texteRegions);
  DDX_Text(dx, kPasX, pasX);
  DDV_MinMaxDouble(dx, pasX, 1e-6, 1e36);
  DDX_Text(dx, kPasY, pasY);
  DDV_MinMaxDouble(dx, pasY, 1e-6, 1e36);
  DDX_Text(dx, kCroix, tailleCroix);
  DDV_MinMaxDouble(dx, tailleCroix, 1e-6, 1e36);
  DDX_Text(dx, kTextes, tailleTextes);
  DDV_MinMaxDouble(dx, tailleTextes, 1e-6, 1e36);
  DDX_CBIndex(dx, kFormat, format);
}

void CDlgCarroyage::afficherEcritures() {
  SetDlgItemText(kEcritures, ecrituresInternes ? "Ecritures internes" : "Ecritures externes");
}

void CDlgCarroyage::OnEcritures() {
  ecrituresInternes = ecrituresInternes ? 0 : 1;
  afficherEcritures();
}

void CDlgCarroyage::OnSelectionner() {
  {
    dialogueMasque masque(*this);
    if (regions != nullptr) regions->removeAll();
    acutPrintf("\nSelectionnez les polylines à carroyer");
    ads_name selection;
    if (acedSSGet(nullptr, nullptr, nullptr, nullptr, selection) == RTNORM) {
      AcDbObjectIdArray choisies;
      selSetToIds(selection, choisies);
      acedSSFree(selection);
      for (const AcDbObjectId& id : choisies) {
        AcDbEntity* entite = nullptr;
        if (regions == nullptr || acdbOpenObject(entite, id, AcDb::kForRead) != Acad::eOk) continue;
        if (AcDbPolyline::cast(entite) != nullptr) regions->append(id);
        entite->close();
      }
    }
  }
  texteRegions.Format("%d régions", regions != nullptr ? regions->length() : 0);
  SetDlgItemText(kNombreRegions, texteRegions);
}

bool dialogueCarroyage(AcDbObjectIdArray* regions, double& pasX, double& pasY, double& tailleCroix,
                       double& tailleTextes, bool& ecrituresInternes, int& decimales) {
  CModuleResourceGuard guard;
  CDlgCarroyage dlg;
  dlg.regions = regions;
  if (dlg.DoModal() != IDOK) return false;
  pasX = dlg.pasX;
  pasY = dlg.pasY;
  tailleCroix = dlg.tailleCroix;
  tailleTextes = dlg.tailleTextes;
  ecrituresInternes = dlg.ecrituresInternes != 0;
  decimales = dlg.format;
  return true;
}

int dessinerCarroyage(const AcDbPolyline& region, double pasX, double pasY, double c, double h,
                      bool ecrituresInternes, int decimales) {
  AcDbExtents etendue;
  if (region.getGeomExtents(etendue) != Acad::eOk) return 0;
  const double xmin = etendue.minPoint().x;
  const double ymin = etendue.minPoint().y;
  const double xmax = etendue.maxPoint().x;
  const double ymax = etendue.maxPoint().y;
  lignesGrille horizontales;
  lignesGrille verticales;
  if (!preparer(ymin, ymax, pasY, horizontales) || !preparer(xmin, xmax, pasX, verticales) ||
      horizontales.nombre * verticales.nombre > kNoeudsCarroyageMax) {
    acutPrintf("\nPas de carroyage trop petit pour cette région : rien n'est dessiné.");
    return 0;
  }
  CString format;
  format.Format("%%.%df", std::clamp(decimales, 0, 9));
  CString texte;
  grille g;

  // Horizontal lines: crosses between pairs of crossings, labels at the first and last.
  for (long k = 0; k < static_cast<long>(horizontales.nombre); ++k) {
    const double y = horizontales.at(k);
    const AcGePoint3dArray p =
        croisements(region, AcGePoint3d(xmin - 10, y, 0), AcGePoint3d(xmax + 10, y, 0), AcDb::kOnBothOperands, 0);
    if (p.isEmpty()) continue;
    for (int a = 0; a + 1 < p.length(); a += 2) {
      const double xa = p[a].x;
      const double xb = p[a + 1].x;
      lignesGrille noeuds;
      noeuds.premier = std::floor(xa / pasX);
      noeuds.pas = pasX;
      for (long n = 0; n <= static_cast<long>(verticales.nombre) && noeuds.at(n) < xb; ++n) {
        const double x = noeuds.at(n);
        if (!(xa < x && x < xb)) continue;
        g.ligne(x - c / 2, y, x + c / 2, y);
        g.ligne(x, y - c / 2, x, y + c / 2);
      }
    }
    texte.Format(format, y);
    const double xf = p[0].x;
    const double xl = p[p.length() - 1].x;
    if (ecrituresInternes) {
      g.ligne(xf, y, xf + c / 2, y);
      g.texte(false, texte, xf + c, y - h / 2, h, 0.0);
      g.ligne(xl, y, xl - c / 2, y);
      g.texte(true, texte, xl - c / 2, y - h / 2, h, 0.0);
    } else {
      g.ligne(xf, y, xf - c / 2, y);
      g.texte(true, texte, xf - c, y - h / 2, h, 0.0);
      g.ligne(xl, y, xl + c / 2, y);
      g.texte(false, texte, xl + c, y - h / 2, h, 0.0);
    }
  }

  // Vertical lines: labels only, written along the line.
  const double quartDeTour = std::acos(0.0);
  for (long k = 0; k < static_cast<long>(verticales.nombre); ++k) {
    const double x = verticales.at(k);
    const AcGePoint3dArray p =
        croisements(region, AcGePoint3d(x, ymin - 10, 0), AcGePoint3d(x, ymax + 10, 0), AcDb::kExtendArg, 1);
    if (p.isEmpty()) continue;
    texte.Format(format, x);
    const double yf = p[0].y;
    const double yl = p[p.length() - 1].y;
    if (ecrituresInternes) {
      g.ligne(x, yf + c / 2, x, yf);
      g.texte(false, texte, x + h / 2, yf + c, h, quartDeTour);
      g.ligne(x, yl - c / 2, x, yl);
      g.texte(true, texte, x + h / 2, yl - c, h, quartDeTour);
    } else {
      g.ligne(x, yf - c / 2, x, yf);
      g.texte(true, texte, x + h / 2, yf - c, h, quartDeTour);
      g.ligne(x, yl + c / 2, x, yl);
      g.texte(false, texte, x + h / 2, yl + c, h, quartDeTour);
    }
  }
  return g.grouper();
}
