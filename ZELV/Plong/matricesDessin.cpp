// Drawing the matrices under a profile (frames and labels in an anonymous block, separating lines,
// a group per matrix) and their records: "ZUREREV_MATRICES" on the profile entity, "INFO_MATRICE"
// on each matrix's block reference. References are stored as object references (330 items),
// which the drawing file keeps as handles, so a reopened drawing finds its matrices again.
#include <cmath>
#include <memory>
#include <vector>

#include "CResbuf.h"
#include "db/acdb.h"
#include "db/dbents.h"
#include "dessinUtil.h"
#include "matricesProfil.h"

namespace {

constexpr int kEtiquetteMatrices = 1425781;

AcDbDatabase* baseCourante() { return acdbHostApplicationServices()->workingDatabase(); }

// The matrix's text style when it belongs to the working drawing, else the drawing's current one
// (the list outlives the drawing it was defined in).
AcDbObjectId styleValable(AcDbObjectId style) {
  AcDbDatabase* db = baseCourante();
  if (!style.isNull() && style.database() == db && !style.isErased()) return style;
  return db != nullptr ? db->textstyle() : AcDbObjectId();
}

void enCouleurDeBloc(AcDbEntity* e) {
  e->setColorIndex(0);
  e->setLayer("0");
}

// A new anonymous block holding the entities (given away); null id when it cannot be made.
AcDbObjectId blocAnonyme(std::vector<AcDbEntity*>& entites) {
  AcDbObjectId id;
  AcDbBlockTable* table = nullptr;
  if (baseCourante() == nullptr || baseCourante()->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) {
    for (AcDbEntity* e : entites) delete e;
    return id;
  }
  auto* bloc = new AcDbBlockTableRecord();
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
    if (bloc->appendAcDbEntity(e) == Acad::eOk) e->close();
    else delete e;
  }
  bloc->close();
  return id;
}

// Reads a reference (330, or the null marker); false when the item is of another kind. An id
// whose object is gone comes back null.
bool lireReference(CResbuf& c, AcDbObjectId& id) { return c.getObjectId(id) != 0; }

}  // namespace

void ligneMatrice::versResbuf(CResbuf& c) const {
  c.addIdent(id);
  c.addString(nomLigne);
  c.addDouble(hauteur);
  c.addDouble(echtxt);
  c.addInt(decidist);
  c.addInt(decialti);
  c.addInt(decipentes);
}

bool ligneMatrice::depuisResbuf(CResbuf& c, bool garderPosition) {
  static const int kCodes[] = {91, 300, 40, 40, 90, 90, 90};
  const resbuf* rb = c.getCursor();
  for (int code : kCodes) {
    if (rb == nullptr || rb->restype != code) return false;
    rb = rb->rbnext;
  }
  if (!garderPosition) return true;
  double h = 0, e = 0;
  int d1 = 0, d2 = 0, d3 = 0;
  CString n;
  identifiant i(-1);
  c.getIdent(i);
  c.getString(n);
  c.getDouble(&h);
  c.getDouble(&e);
  c.getInt(&d1);
  c.getInt(&d2);
  c.getInt(&d3);
  id = i;
  nomLigne = n;
  hauteur = h;
  echtxt = e;
  decidist = d1;
  decialti = d2;
  decipentes = d3;
  return true;
}

void matriceProfil::dessiner(double x, double y, double s, double largeurColonne, double ecart) {
  const double dx = -(ecart * echelle);
  echelle = s;
  const AcDbObjectId style = styleValable(idStyleTexte);
  double dy = 0.0;
  std::vector<AcDbEntity*> contenu;
  std::vector<std::unique_ptr<AcDbLine>> traits;
  const auto trait = [&]() {
    traits.push_back(std::make_unique<AcDbLine>(AcGePoint3d(x + dx + ecart, y + dy, 0),
                                                AcGePoint3d(x + dx + ecart + 10.0 * s, y + dy, 0)));
  };
  for (const auto& l : lignes) {
    trait();
    const double h = s * l->hauteur;
    auto* cadre = new AcDbPolyline();
    cadre->addVertexAt(0, AcGePoint2d(dx, dy));
    cadre->addVertexAt(1, AcGePoint2d(dx - largeurColonne, dy));
    cadre->addVertexAt(2, AcGePoint2d(dx - largeurColonne, dy - h));
    cadre->addVertexAt(3, AcGePoint2d(dx, dy - h));
    cadre->setClosed(true);
    contenu.push_back(cadre);
    contenu.push_back(new AcDbText(AcGePoint3d(dx - largeurColonne + s, dy - h / 2.0 - s / 2.0, 0), l->libelle, style, s));
    dy -= l->hauteurEffective() * s;
  }
  trait();
  const AcDbObjectId bloc = blocAnonyme(contenu);
  AcDbObjectIdArray groupe;
  idBloc.setNull();
  if (!bloc.isNull()) {
    auto* reference = new AcDbBlockReference(AcGePoint3d(x, y, 0), bloc);
    reference->setColorIndex(256);
    if (addToModelSpaceGetId(reference, &idBloc) != Acad::eOk) {
      delete reference;
      idBloc.setNull();
    }
  }
  if (!idBloc.isNull()) groupe.append(idBloc);
  idsTraits.setLogicalLength(0);
  for (auto& t : traits) {
    t->setDatabaseDefaults(baseCourante());
    enCouleurDeBloc(t.get());
    AcDbObjectId id;
    if (addToModelSpaceGetId(t.get(), &id) != Acad::eOk) continue;
    t.release();
    idsTraits.append(id);
    groupe.append(id);
  }
  idGroupe = getOrCreateGroup(groupe, "*");
  if (idBloc.isNull()) return;
  CResbuf c;
  c.addString(nom);
  c.addDouble(echelle);
  c.addInt(static_cast<int>(lignes.size()));
  for (size_t i = 0; i < lignes.size(); ++i) {
    c.addInt(static_cast<int>(i));
    lignes[i]->versResbuf(c);
  }
  c.addInt(idsTraits.length());
  for (const AcDbObjectId& id : idsTraits) c.addObjectId(id);
  c.addObjectId(idGroupe);
  saveXrecordInExtDict(idBloc, "INFO_MATRICE", c.rewind());
}

int matriceProfil::lireInfos() {
  CResbuf c;
  c.attach(loadXrecordFromExtDict(idBloc, "INFO_MATRICE"));
  if (c.rewind() == nullptr) return 0;
  int n = 0;
  if (!c.getString(nom) || !c.getDouble(&echelle) || !c.getInt(&n) || n < 0 || n > c.count()) return 0;
  lignes.clear();
  for (int i = 0; i < n; ++i) {
    int indice = -1;
    auto l = std::make_unique<ligneMatrice>();
    if (!c.getInt(&indice) || indice != i || !l->depuisResbuf(c, /*garderPosition=*/true)) return 0;
    lignes.push_back(std::move(l));
  }
  int m = 0;
  if (!c.getInt(&m) || m < 0 || m > c.count()) return 0;
  idsTraits.setLogicalLength(0);
  for (int j = 0; j < m; ++j) {
    AcDbObjectId id;
    if (!lireReference(c, id)) return 0;
    if (!id.isNull()) idsTraits.append(id);
  }
  if (!lireReference(c, idGroupe)) return 0;
  return n;
}

void matriceProfil::ajusterLongueurTraits(double longueur) {
  for (const AcDbObjectId& id : idsTraits) {
    AcDbLine* l = nullptr;
    if (acdbOpenObject(l, id, AcDb::kForWrite) != Acad::eOk) continue;
    const AcGePoint3d a = l->startPoint(), b = l->endPoint();
    const AcGePoint3d gauche = b.x < a.x ? b : a;
    l->setStartPoint(AcGePoint3d(gauche.x, gauche.y, 0));
    l->setEndPoint(AcGePoint3d(gauche.x + longueur, gauche.y, 0));
    l->close();
  }
}

bool matriceProfil::lirePositionBloc() {
  AcDbBlockReference* r = nullptr;
  if (acdbOpenObject(r, idBloc, AcDb::kForRead) != Acad::eOk) return false;
  xOrigine = r->position().x;
  yOrigine = r->position().y;
  r->close();
  return true;
}

void listeMatricesProfil::dessiner(double x, double y, double s, double ecart) {
  const double largeur = largeurMaxLibelles(s) + 2.0 * s;
  CResbuf c;
  c.addInt(kEtiquetteMatrices);
  c.addInt(static_cast<int>(matrices.size()));
  for (auto& m : matrices) {
    m->dessiner(x, y, s, largeur, ecart);
    c.addObjectId(m->idBloc);
    y -= 2.0 * s + m->hauteurTotale(s);
  }
  saveXrecordInExtDict(idProfil, "ZUREREV_MATRICES", c.rewind());
}

void listeMatricesProfil::chargerDepuisProfil(AcDbObjectId profil) {
  matrices.clear();
  CResbuf c;
  c.attach(loadXrecordFromExtDict(profil, "ZUREREV_MATRICES"));
  c.rewind();
  int etiquette = 0, k = 0;
  if (!c.getInt(&etiquette) || etiquette != kEtiquetteMatrices || !c.getInt(&k)) return;
  for (int i = 0; i < k; ++i) {
    AcDbObjectId bloc;
    if (!lireReference(c, bloc)) return;
    // A matrix whose block reference is gone is left out.
    if (bloc.isNull()) continue;
    auto m = std::make_unique<matriceProfil>();
    m->idBloc = bloc;
    m->lireInfos();
    matrices.push_back(std::move(m));
  }
}

void listeMatricesProfil::ajusterLongueurTraits(double longueur) {
  longueur = std::fabs(longueur);
  if (longueur < 1e-6) longueur = 1.0;
  for (auto& m : matrices) m->ajusterLongueurTraits(longueur);
}
