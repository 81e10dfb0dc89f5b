// The coordinate table of a set of points.
#include "tableCoordonnees.h"

#include <algorithm>

#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "dessinUtil.h"
#include "Topo/Outils/entitesTopo.h"
#include "listePointsDuDessin.h"
#include "Topo/Codes/tableCodification.h"
#include "texteUtil.h"

namespace {

// The enumerators index every per-column array, and their order is the left-to-right order of the
// columns.
enum colonneTable { kNumero, kX, kY, kZ, kCode, kLibelle, kNombreColonnes };
constexpr const char* kTitres[kNombreColonnes] = {"Num", "X", "Y", "Z", "Code", "Libelle"};

// Width and height of a text as drawn with the drawing's current style at height `taille`: the
// geometric extents of a text that never joins the drawing.
class mesureTextes {
 public:
  explicit mesureTextes(double taille) {
    texte_.setHeight(taille);
    // Without a working drawing, the text keeps its default style.
    if (AcDbDatabase* dessin = acdbHostApplicationServices()->workingDatabase()) texte_.setTextStyle(dessin->textstyle());
  }
  // The two values only ever grow, so measuring many strings leaves the largest width and height;
  // failed extents leave them unchanged.
  void mesurer(const char* chaine, double& largeur, double& hauteur) {
    texte_.setTextString(chaine);
    AcDbExtents etendue;
    if (texte_.getGeomExtents(etendue) != Acad::eOk) return;
    largeur = std::max(largeur, etendue.maxPoint().x - etendue.minPoint().x);
    hauteur = std::max(hauteur, etendue.maxPoint().y - etendue.minPoint().y);
  }

 private:
  AcDbText texte_;
};

CString formatDecimales(int decimales) {
  CString format;
  // For example, 3 decimals gives the format "%.3f".
  format.Format("%%.%df", decimales);
  return format;
}

// The texts of one line of the table, by column ("" where the column shows nothing).
struct ligneTable {
  CString textes[kNombreColonnes];
};

// Entities made, kept for the group.
class entitesCreees {
 public:
  // The creation function sets the text's alignment; only entities created successfully are kept.
  void texte(Acad::ErrorStatus (*creer)(const char*, const AcGePoint3d&, double, double, AcDbObjectId*),
             const char* chaine, double x, double y, double taille) {
    garder(creer(chaine, AcGePoint3d(x, y, 0.0), taille, 0.0, &id_));
  }
  void ligne(double x1, double y1, double x2, double y2) { garder(creerLigne(x1, y1, x2, y2, &id_)); }
  void rectangle(double x1, double y1, double x2, double y2) { garder(creerRectangle(x1, y1, x2, y2, &id_)); }
  // A group is made only when something was created; the return is the number of entities made, 0
  // when none.
  int grouper() {
    if (ids_.length() > 0) getOrCreateGroup(ids_, "*");
    return ids_.length();
  }

 private:
  void garder(Acad::ErrorStatus es) {
    if (es == Acad::eOk) ids_.append(id_);
  }
  AcDbObjectId id_;
  AcDbObjectIdArray ids_;
};

}  // namespace

int dessinerTableCoordonnees(listePointsDuDessin& table, const std::vector<int>& positions, tableCodification& codes,
                             const parametresTableXYZ& p, const AcGePoint3d& origine) {
  const bool choisies[kNombreColonnes] = {p.numero, p.x, p.y, p.z, p.code, p.libelle};
  // With no column chosen, nothing is drawn and the result is 0.
  if (std::none_of(std::begin(choisies), std::end(choisies), [](bool c) { return c; })) return 0;
  const CString formatXY = formatDecimales(p.decimalesXY);
  const CString formatZ = formatDecimales(p.decimalesZ);

  std::vector<ligneTable> lignes;
  std::vector<bool> numerique;  // the name is a number: right-aligned
  for (int i : positions) {
    // Positions outside the table are skipped; if none is left, nothing is drawn.
    if (i < 0 || i >= table.nbPoint()) continue;
    pointDuDessin& point = table.points[i];
    ligneTable l;
    l.textes[kNumero] = point.name;
    l.textes[kX].Format(formatXY, point.X);
    l.textes[kY].Format(formatXY, point.Y);
    // A point without altitude leaves its Z cell empty, and no text is created for it.
    if (point.Z != kSansAltitude) l.textes[kZ].Format(formatZ, point.Z);
    l.textes[kCode].Format("%d", point.code);
    // A code the library lacks shows its number.
    const int d = codes.indexDuCode(point.code);
    l.textes[kLibelle] = d >= 0 ? codes.codes[d].libelle : l.textes[kCode];
    numerique.push_back(isNumberString(point.name));
    lignes.push_back(l);
  }
  if (lignes.empty()) return 0;

  // Each column as wide as its widest text; the line height the tallest text, never below t.
  const double t = p.taille;
  mesureTextes mesure(t);
  double largeurs[kNombreColonnes] = {};
  double l = t;
  for (int c = 0; c < kNombreColonnes; ++c) {
    if (!choisies[c]) continue;
    mesure.mesurer(kTitres[c], largeurs[c], l);
    for (const ligneTable& ligne : lignes) mesure.mesurer(ligne.textes[c], largeurs[c], l);
  }

  const double x0 = origine.x;
  const double y0 = origine.y;
  double gauches[kNombreColonnes] = {};
  double W = 0.0;
  int derniere = 0;
  // Each column is 1.2 times its widest text, which leaves 0.1 of that width on each side; for
  // example, widths 4 and 10 give left edges x0 and x0 + 4.8, and W = 16.8.
  for (int c = 0; c < kNombreColonnes; ++c) {
    if (!choisies[c]) continue;
    gauches[c] = x0 + W;
    W += 1.2 * largeurs[c];
    derniere = c;
  }
  const int n = static_cast<int>(lignes.size());
  // The header and every line each take 1.8 l; for example, 3 lines with l = 2.5 give H = 18.
  const double H = (n + 1) * 1.8 * l;

  entitesCreees entites;
  for (int c = 0; c < kNombreColonnes; ++c) {
    if (!choisies[c]) continue;
    entites.texte(creerTexteCentre, kTitres[c], gauches[c] + 0.6 * largeurs[c], y0 - 1.1 * l, t);
    // Bit 1 of the frame setting draws column separators (none after the last column), bit 2 a
    // rule under the titles, bit 4 rules between lines and bit 8 the outer rectangle.
    if ((p.cadre & 1) && c != derniere) {
      const double droite = gauches[c] + 1.2 * largeurs[c];
      entites.ligne(droite, y0, droite, y0 - H);
    }
  }
  if (p.cadre & 2) entites.ligne(x0, y0 - 1.4 * l, x0 + W, y0 - 1.4 * l);
  if (p.cadre & 8) entites.rectangle(x0, y0, x0 + W, y0 - H);
  for (int i = 1; i <= n; ++i) {
    const ligneTable& ligne = lignes[i - 1];
    // Line i sits 1.8 l below the line before it, at the same offset the titles use.
    const double yi = y0 - 1.8 * l * i - 1.1 * l;
    for (int c = 0; c < kNombreColonnes; ++c) {
      if (!choisies[c] || ligne.textes[c].IsEmpty()) continue;
      const double x = gauches[c];
      // Descriptions and non-numeric names are left-aligned at 0.1 of the column's width; all
      // other cells are right-aligned at 1.1 of it.
      const bool aGauche = c == kLibelle || (c == kNumero && !numerique[i - 1]);
      if (aGauche) entites.texte(creerTexte, ligne.textes[c], x + 0.1 * largeurs[c], yi, t);
      else entites.texte(creerTexteDroite, ligne.textes[c], x + 1.1 * largeurs[c], yi, t);
    }
    if ((p.cadre & 4) && i < n) entites.ligne(x0, y0 - 1.8 * l * i - 1.4 * l, x0 + W, y0 - 1.8 * l * i - 1.4 * l);
  }
  return entites.grouper();
}
