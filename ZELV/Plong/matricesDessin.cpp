// Drawing the matrices under a profile (frames and labels in an anonymous block, separating lines,
// a group per matrix) and their records: "ZUREREV_MATRICES" on the profile entity, "INFO_MATRICE"
// on each matrix's block reference. References are stored as object references (330 items),
// which the drawing file keeps as handles, so a reopened drawing finds its matrices again.
#include "matricesDessin.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "CResbuf.h"
#include "CResbufObjet.h"
#include "db/acdb.h"
#include "db/dbents.h"
#include "dessinUtil.h"
#include "idDessinHote.h"

namespace {

constexpr int kEtiquetteMatrices = 1425781;

// Returns the working drawing's database, which may be null when no drawing is open; every helper
// below checks for that before using it.
AcDbDatabase* baseCourante() { return acdbHostApplicationServices()->workingDatabase(); }

AcDbObjectId styleCourant() {
  AcDbDatabase* db = baseCourante();
  // A null id when no drawing is open.
  return db != nullptr ? db->textstyle() : AcDbObjectId();
}

// The matrix's text style when it belongs to the working drawing, else the drawing's current one
// (the list outlives the drawing it was defined in).
AcDbObjectId styleValable(AcDbObjectId style) {
  AcDbDatabase* db = baseCourante();
  // A style from another drawing, or one since erased, is not used for new text.
  if (!style.isNull() && style.database() == db && !style.isErased()) return style;
  return db != nullptr ? db->textstyle() : AcDbObjectId();
}

// Colour index 0 is ByBlock and layer "0" takes the reference's layer, so the frames, labels and
// lines follow the properties of the block reference or group they belong to.
void enCouleurDeBloc(AcDbEntity* e) {
  e->setColorIndex(0);
  e->setLayer("0");
}

// A new anonymous block holding the entities (given away); null id when it cannot be made.
AcDbObjectId blocAnonyme(std::vector<AcDbEntity*>& entites) {
  // The entities are owned by this function on every path: they are deleted when the block cannot
  // be made, and each one is either appended and closed or deleted.
  AcDbObjectId id;
  AcDbBlockTable* table = nullptr;
  if (baseCourante() == nullptr || baseCourante()->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) {
    for (AcDbEntity* e : entites) delete e;
    return id;
  }
  auto* bloc = new AcDbBlockTableRecord();
  // The name "*U" makes the host generate a new anonymous block name, so each drawn matrix gets
  // its own block definition.
  bloc->setName("*U");
  bloc->setOrigin(AcGePoint3d());
  if (table->add(id, bloc) != Acad::eOk) {
    delete bloc;
    table->close();
    for (AcDbEntity* e : entites) delete e;
    return AcDbObjectId();
  }
  table->close();
  for (AcDbEntity* e : entites) {
    e->setDatabaseDefaults(baseCourante());
    enCouleurDeBloc(e);
    // Once appended, the block record owns the entity; closing it hands it over, and a failed
    // append leaves it to be deleted here.
    if (bloc->appendAcDbEntity(e) == Acad::eOk) e->close();
    else delete e;
  }
  bloc->close();
  return id;
}

// Reads a reference (330, or the null marker); false when the item is of another kind. An id
// whose object is gone comes back null.
bool lireReference(CResbuf& c, AcDbObjectId& id) { return getObjectId(c, id) != 0; }

}  // namespace

listeMatricesProfil& matricesDuModule() {
  static listeMatricesProfil liste;
  // Every call points styleNouvelles at the current text style of the drawing that is working at
  // that moment, so matrices created later take that style even after a change of drawing.
  liste.styleNouvelles = versIdDessin(styleCourant());
  return liste;
}

double largeurLibelle(const ligneMatrice& ligne, double echelle, AcDbObjectId style) {
  return getTextWidth(ligne.libelle, echelle, style);
}

double largeurLibelles(const matriceProfil& matrice, double echelle) {
  double w = 0.0;
  // Each matrix measures its labels in its own text style, so matrices in different styles can
  // have different widths for the same text.
  for (const auto& l : matrice.lignes) w = std::max(w, largeurLibelle(*l, echelle, versObjectId(matrice.idStyleTexte)));
  return w;
}

double largeurMaxLibelles(const listeMatricesProfil& liste, double echelle) {
  double w = 0.0;
  for (const auto& m : liste.matrices) w = std::max(w, largeurLibelles(*m, echelle));
  return w;
}

double largeurColonneLibelles(const listeMatricesProfil& liste, double echelle) {
  const double w = largeurMaxLibelles(liste, echelle);
  // Example: a widest label of 0.8 at echelle 1 gives 2.0, and one of 3.5 gives 3.5.
  return 2.0 * echelle > w ? 2.0 * echelle : w;
}

void dessinerMatrice(matriceProfil& m, double x, double y, double s, double largeurColonne, double ecart) {
  // dx is computed from the scale the matrix was last drawn at, before m.echelle is replaced by
  // the new scale s.
  const double dx = -(ecart * m.echelle);
  m.echelle = s;
  const AcDbObjectId style = styleValable(versObjectId(m.idStyleTexte));
  double dy = 0.0;
  std::vector<AcDbEntity*> contenu;
  std::vector<std::unique_ptr<AcDbLine>> traits;
  const auto trait = [&]() {
    traits.push_back(std::make_unique<AcDbLine>(AcGePoint3d(x + dx + ecart, y + dy, 0),
                                                AcGePoint3d(x + dx + ecart + 10.0 * s, y + dy, 0)));
  };
  // One line is added above each strip and one more after the last, so n strips give n+1
  // separating lines; dy moves down by each strip's effective height.
  for (const auto& l : m.lignes) {
    trait();
    const double h = s * l->hauteur;
    auto* cadre = new AcDbPolyline();
    cadre->addVertexAt(0, AcGePoint2d(dx, dy));
    cadre->addVertexAt(1, AcGePoint2d(dx - largeurColonne, dy));
    cadre->addVertexAt(2, AcGePoint2d(dx - largeurColonne, dy - h));
    cadre->addVertexAt(3, AcGePoint2d(dx, dy - h));
    cadre->setClosed(true);
    contenu.push_back(cadre);
    // The label starts s inside the left edge of the frame and sits about halfway down the strip.
    contenu.push_back(new AcDbText(AcGePoint3d(dx - largeurColonne + s, dy - h / 2.0 - s / 2.0, 0), l->libelle, style, s));
    dy -= l->hauteurEffective() * s;
  }
  trait();
  // The frames and labels go into the block by ownership; only the separating lines stay separate
  // model-space entities.
  const AcDbObjectId bloc = blocAnonyme(contenu);
  AcDbObjectIdArray groupe;
  AcDbObjectId idBloc;
  if (!bloc.isNull()) {
    auto* reference = new AcDbBlockReference(AcGePoint3d(x, y, 0), bloc);
    reference->setColorIndex(256);
    if (addToModelSpaceGetId(reference, &idBloc) != Acad::eOk) {
      delete reference;
      idBloc.setNull();
    }
  }
  m.idBloc = versIdDessin(idBloc);
  if (!idBloc.isNull()) groupe.append(idBloc);
  m.idsTraits.clear();
  for (auto& t : traits) {
    t->setDatabaseDefaults(baseCourante());
    enCouleurDeBloc(t.get());
    AcDbObjectId id;
    // A line that model space refuses is dropped, together with its unique_ptr; release happens
    // only after model space has taken the line.
    if (addToModelSpaceGetId(t.get(), &id) != Acad::eOk) continue;
    t.release();
    m.idsTraits.push_back(versIdDessin(id));
    groupe.append(id);
  }
  // The group holds the block reference and the lines that were added, so they can be selected as
  // one unit.
  const AcDbObjectId idGroupe = getOrCreateGroup(groupe, "*");
  m.idGroupe = versIdDessin(idGroupe);
  // Without a block reference there is nothing to hold the record, so nothing is stored.
  if (idBloc.isNull()) return;
  CResbuf c;
  // Record layout: name, scale, line count, then for each line its index and its items, then the
  // number of separating lines, their references, and the group reference.
  c.addString(m.nom);
  c.addDouble(m.echelle);
  c.addInt(static_cast<int>(m.lignes.size()));
  for (size_t i = 0; i < m.lignes.size(); ++i) {
    c.addInt(static_cast<int>(i));
    m.lignes[i]->versResbuf(c);
  }
  c.addInt(static_cast<int>(m.idsTraits.size()));
  for (const idDessin id : m.idsTraits) addObjectId(c, versObjectId(id));
  addObjectId(c, idGroupe);
  saveXrecordInExtDict(idBloc, "INFO_MATRICE", c.rewind());
}

int lireInfosMatrice(matriceProfil& matrice) {
  CResbuf c;
  c.attach(loadXrecordFromExtDict(versObjectId(matrice.idBloc), "INFO_MATRICE"));
  if (c.rewind() == nullptr) return 0;
  int n = 0;
  // Comparing the count with c.count() rejects a count larger than the number of items in the
  // record.
  if (!c.getString(matrice.nom) || !c.getDouble(&matrice.echelle) || !c.getInt(&n) || n < 0 || n > c.count()) return 0;
  matrice.lignes.clear();
  for (int i = 0; i < n; ++i) {
    int indice = -1;
    auto l = std::make_unique<ligneMatrice>();
    // Lines must come with indices 0, 1, 2... in order; the first mismatch stops the read, and the
    // lines read up to that point are kept.
    if (!c.getInt(&indice) || indice != i || !l->depuisResbuf(c, /*garderPosition=*/true)) return 0;
    matrice.lignes.push_back(std::move(l));
  }
  int m = 0;
  if (!c.getInt(&m) || m < 0 || m > c.count()) return 0;
  matrice.idsTraits.clear();
  for (int j = 0; j < m; ++j) {
    AcDbObjectId id;
    if (!lireReference(c, id)) return 0;
    // References whose object is gone are skipped, so idsTraits can end up shorter than the stored
    // count.
    if (!id.isNull()) matrice.idsTraits.push_back(versIdDessin(id));
  }
  AcDbObjectId groupe;
  if (!lireReference(c, groupe)) return 0;
  matrice.idGroupe = versIdDessin(groupe);
  return n;
}

void ajusterLongueurTraits(matriceProfil& m, double longueur) {
  for (const idDessin id : m.idsTraits) {
    AcDbLine* l = nullptr;
    if (acdbOpenObject(l, versObjectId(id), AcDb::kForWrite) != Acad::eOk) continue;
    const AcGePoint3d a = l->startPoint(), b = l->endPoint();
    // The end with the smaller x is kept as the anchor, so a line drawn right to left is turned
    // around and made horizontal at the anchor's y.
    const AcGePoint3d gauche = b.x < a.x ? b : a;
    l->setStartPoint(AcGePoint3d(gauche.x, gauche.y, 0));
    l->setEndPoint(AcGePoint3d(gauche.x + longueur, gauche.y, 0));
    l->close();
  }
}

bool lirePositionBloc(matriceProfil& m) {
  AcDbBlockReference* r = nullptr;
  if (acdbOpenObject(r, versObjectId(m.idBloc), AcDb::kForRead) != Acad::eOk) return false;
  m.xOrigine = r->position().x;
  m.yOrigine = r->position().y;
  r->close();
  return true;
}

void dessinerMatrices(listeMatricesProfil& liste, double x, double y, double s, double ecart) {
  // Every matrix uses the same label column, the widest label plus a margin of s on each side.
  const double largeur = largeurMaxLibelles(liste, s) + 2.0 * s;
  CResbuf c;
  c.addInt(kEtiquetteMatrices);
  c.addInt(static_cast<int>(liste.matrices.size()));
  for (auto& m : liste.matrices) {
    dessinerMatrice(*m, x, y, s, largeur, ecart);
    addObjectId(c, versObjectId(m->idBloc));
    // Example: three strips of effective height 1.5 at s = 2 give hauteurTotale 9, so the next
    // matrix starts 13 lower, which leaves a 2 x s gap.
    y -= 2.0 * s + m->hauteurTotale(s);
  }
  // Record layout: the tag, the matrix count, then one block reference per matrix, null when the
  // matrix could not be drawn.
  saveXrecordInExtDict(versObjectId(liste.idProfil), "ZUREREV_MATRICES", c.rewind());
}

void chargerMatricesDepuisProfil(listeMatricesProfil& liste, AcDbObjectId profil) {
  liste.matrices.clear();
  CResbuf c;
  c.attach(loadXrecordFromExtDict(profil, "ZUREREV_MATRICES"));
  c.rewind();
  int etiquette = 0, k = 0;
  // A missing record, or one whose first item is not the tag, leaves the list empty.
  if (!c.getInt(&etiquette) || etiquette != kEtiquetteMatrices || !c.getInt(&k)) return;
  for (int i = 0; i < k; ++i) {
    AcDbObjectId bloc;
    // An item that is not a reference stops the loading, and the matrices read before it stay in
    // the list.
    if (!lireReference(c, bloc)) return;
    // A matrix whose block reference is gone is left out.
    if (bloc.isNull()) continue;
    auto m = std::make_unique<matriceProfil>(versIdDessin(styleCourant()));
    m->idBloc = versIdDessin(bloc);
    // The result is not checked, so a matrix whose record is missing or broken is still kept with
    // whatever was read.
    lireInfosMatrice(*m);
    liste.matrices.push_back(std::move(m));
  }
}

void ajusterLongueurTraits(listeMatricesProfil& liste, double longueur) {
  longueur = std::fabs(longueur);
  // A zero or near-zero length becomes 1, and a negative one becomes positive.
  if (longueur < 1e-6) longueur = 1.0;
  for (auto& m : liste.matrices) ajusterLongueurTraits(*m, longueur);
}
