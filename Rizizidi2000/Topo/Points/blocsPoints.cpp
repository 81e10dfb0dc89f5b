// Point blocks: building, updating and reading them, and the table-wide passes over them.
#include "blocsPoints.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "CDlgProgression.h"
#include "Topo/Outils/attributsTopo.h"
#include "arrondiDecimal.h"
#include "blocInfo.h"
#include "db/dbapserv.h"
#include "db/dbdatabase.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/entlist.h"
#include "Topo/Dialogues/dialoguesPoints.h"
#include "ed/output.h"
#include "Topo/Outils/entitesTopo.h"
#include "ed/selset.h"
#include "Topo/Outils/installation.h"
#include "listePointsDuDessin.h"
#include "Topo/Points/calcul/nomPoint.h"
#include "Topo/Outils/outilsTopo.h"
#include "pointXYZ.h"
#include "projetsTopo.h"
#include "selectionUtil.h"
#include "stockageTopo.h"
#include "Topo/Codes/tableCodification.h"
#include "texteUtil.h"

double facteurEchelleBlocs = 1.0;

namespace {

// The four attributes of a point block, in the order they are made, placed from the insertion
// point in units of the block's scale.
struct attributPoint {
  const char* tag;
  double dx, dy;
  calqueCode calque;
  bool invisible;
};
constexpr attributPoint kAttributs[] = {
    {"CODE", 0.75, 2.0, kCalqueCodes, true},
    {"NUMPT", 0.75, 0.5, kCalqueNumeros, false},
    {"Z", 0.75, -1.0, kCalqueAltitudes, false},
    {"OBS", 0.75, -2.5, kCalqueObservations, false},
};
enum { kAttributCode, kAttributNumero, kAttributAltitude, kAttributObservation, kNombreAttributs };

// The block used when a code names none.
constexpr const char* kBlocParDefaut = "biblio\\spotblk1.dwg";

// What a run of points placed together looks up once rather than once a point (see
// placementGroupe): nothing but the placing changes the drawing meanwhile.
struct dejaCherche {
  AcDbDatabase* dessin = nullptr;
  std::map<std::string, AcDbObjectId> calques;  // by name; null: none of that name
  std::map<std::string, AcDbObjectId> blocs;    // by file
  std::set<std::string> blocsIntrouvables;      // files said missing or unreadable
  std::set<int> codesAvecCalques;               // codes whose layers are made
  bool applicationEnregistree = false;
  // The attribute models by code, scale and layers.
  std::map<std::tuple<int, double, std::array<int64_t, kNombreAttributs>>, std::shared_ptr<const ZrAttributeModels>> modeles;
};
dejaCherche* groupeEnCours = nullptr;

// The pass's memory for that drawing, or null.
dejaCherche* memoire(AcDbDatabase* database) {
  if (groupeEnCours == nullptr) return nullptr;
  if (groupeEnCours->dessin != database) {
    *groupeEnCours = dejaCherche();
    groupeEnCours->dessin = database;
  }
  return groupeEnCours;
}

AcDbObjectId idCalque(AcDbDatabase* database, const CString& nom) {
  dejaCherche* deja = memoire(database);
  if (deja != nullptr) {
    const auto it = deja->calques.find(nom.GetString());
    if (it != deja->calques.end()) return it->second;
  }
  AcDbObjectId id;
  AcDbLayerTable* calques = nullptr;
  if (database->getLayerTable(calques, AcDb::kForRead) != Acad::eOk) return id;
  if (calques->getAt(nom, id) != Acad::eOk) id.setNull();
  calques->close();
  if (deja != nullptr) deja->calques.emplace(nom.GetString(), id);
  return id;
}

// The name is registered in the drawing first: a drawing refuses extended data of an
// application it does not know.
bool enregistrerApplication(AcDbDatabase* database, const char* nom) {
  dejaCherche* deja = memoire(database);
  if (deja != nullptr && deja->applicationEnregistree) return true;
  AcDbRegAppTable* table = nullptr;
  if (database->getRegAppTable(table, AcDb::kForRead) != Acad::eOk) return false;
  bool fait = table->has(nom);
  if (!fait && table->upgradeOpen() == Acad::eOk) {
    auto* application = new AcDbRegAppTableRecord();
    if (application->setName(nom) == Acad::eOk && table->add(application) == Acad::eOk) {
      application->close();
      fait = true;
    } else {
      delete application;
    }
  }
  table->close();
  if (deja != nullptr) deja->applicationEnregistree = fait;
  return fait;
}

// The four attributes of the points of that code at that scale, all but their texts, placed
// from the insertion point; shared by the points of a run.
std::shared_ptr<const ZrAttributeModels> modelesAttributs(AcDbDatabase* database, definitionCode& code, double echelle) {
  AcDbObjectId calques[kNombreAttributs];
  std::array<int64_t, kNombreAttributs> cle{};
  for (int k = 0; k < kNombreAttributs; ++k) {
    calques[k] = idCalque(database, code.nomsCalques[kAttributs[k].calque]);
    cle[k] = calques[k].asOldId();
  }
  dejaCherche* deja = memoire(database);
  const auto cleModeles = std::make_tuple(code.code, echelle, cle);
  if (deja != nullptr) {
    const auto it = deja->modeles.find(cleModeles);
    if (it != deja->modeles.end()) return it->second;
  }
  std::vector<std::unique_ptr<AcDbAttribute>> attributs;
  for (int k = 0; k < kNombreAttributs; ++k) {
    const attributPoint& a = kAttributs[k];
    auto attribut = std::make_unique<AcDbAttribute>();
    attribut->setTag(a.tag);
    attribut->setPosition(AcGePoint3d(a.dx * echelle, a.dy * echelle, 0.0));
    attribut->setHeight(echelle);
    attribut->setInvisible(a.invisible);
    attribut->setDatabaseDefaults(database);
    if (!calques[k].isNull()) attribut->setLayer(calques[k]);
    attributs.push_back(std::move(attribut));
  }
  Acad::ErrorStatus es = Acad::eOk;
  std::shared_ptr<const ZrAttributeModels> modeles = ZrAttributeModels::make(std::move(attributs), es);
  if (deja != nullptr && modeles != nullptr) deja->modeles.emplace(cleModeles, modeles);
  return modeles;
}

// The four attributes and the extended data on a reference just appended and open for write.
bool habillerReference(AcDbDatabase* database, AcDbBlockReference* reference, definitionCode& code,
                       const CString (&textes)[kNombreAttributs], double echelle) {
  std::shared_ptr<const ZrAttributeModels> modeles = modelesAttributs(database, code, echelle);
  if (modeles == nullptr) return false;
  std::vector<std::string> valeurs;
  for (const CString& t : textes) valeurs.emplace_back(t.GetString());
  if (reference->zrAppendAttributes(std::move(modeles), valeurs) != Acad::eOk) return false;
  if (!enregistrerApplication(database, RIZIZIDI_APPLICATION_BLOCS_POINTS)) return false;
  resbuf* donnees = acutBuildList(1001, RIZIZIDI_APPLICATION_BLOCS_POINTS, 1070, 1, 0);
  const bool pose = donnees != nullptr && reference->setXData(donnees) == Acad::eOk;
  acutRelRb(donnees);
  return pose;
}

AcDbDatabase* dessinDeTravail() { return acdbHostApplicationServices()->workingDatabase(); }

// Whether a point block at (x, y) of that scale has finite coordinates everywhere: its
// insertion, its scale, the places and height of its attributes, its altitude (or none).
bool blocFini(double x, double y, double z, double echelle) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(echelle) || !std::isfinite(z)) return false;
  for (const attributPoint& a : kAttributs)
    if (!std::isfinite(x + a.dx * echelle) || !std::isfinite(y + a.dy * echelle)) return false;
  return true;
}

// The number a block shows for a point name: the name trimmed, in capitals, whichever way the
// point was made or updated.
CString numeroAffiche(const char* nom) {
  CString numero(nom);
  numero.Trim(" \t");
  numero.MakeUpper();
  return numero;
}

}  // namespace

placementGroupe::placementGroupe() {
  if (groupeEnCours != nullptr) return;
  groupeEnCours = new dejaCherche;
  premier_ = true;
}

placementGroupe::~placementGroupe() {
  if (!premier_) return;
  delete groupeEnCours;
  groupeEnCours = nullptr;
}

definitionCode& definitionDuCode(tableCodification& codes, int code) {
  int i = codes.indexDuCode(code);
  if (i < 0) {
    definitionCode nouveau;
    nouveau.code = code;
    nouveau.libelle = libelleCodeAjoute(code);
    i = codes.codes.Add(nouveau);
  }
  return codes.codes[i];
}

CString texteAltitude(double z, int decimales) {
  if (z == kSansAltitude) return CString();
  return CString(formatFixed(z, decimales).c_str());
}

int pointXYZ::creerBloc(AcDbDatabase* database, tableCodification* codes, AcDbObjectId& id, int altitude, int calques) {
  if (database == nullptr || codes == nullptr || !codeValide(code)) return 0;
  definitionCode& d = definitionDuCode(*codes, code);
  dejaCherche* deja = memoire(database);
  if (calques != 0 && (deja == nullptr || deja->codesAvecCalques.insert(d.code).second)) {
    AcDbLayerTable* table = nullptr;
    if (database->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return 0;
    d.creerCalques(table);
    table->close();
  }
  CString fichier = d.cheminBloc;
  fichier.Trim(" \t,;.");
  if (fichier.IsEmpty()) fichier = cheminInstallation(kBlocParDefaut);
  AcDbObjectId bloc;
  const auto connu = deja != nullptr ? deja->blocs.find(fichier.GetString()) : decltype(deja->blocs)::iterator();
  if (deja != nullptr && connu != deja->blocs.end()) {
    bloc = connu->second;
  } else {
    if (!insertDwgAsBlock(&bloc, fichier, database)) {
      // Said once a pass for each file: a thousand points of that code are not a thousand lines.
      if (deja == nullptr || deja->blocsIntrouvables.insert(fichier.GetString()).second)
        acutPrintf("\nPoint %s non placé : le bloc du code %d, « %s », est introuvable ou illisible%s.", nom.GetString(),
                   code, fichier.GetString(), deja != nullptr ? " (les autres points de ce code non plus)" : "");
      return 0;
    }
    if (deja != nullptr) deja->blocs.emplace(fichier.GetString(), bloc);
  }

  const double echelle = facteurEchelleBlocs * d.echelleBloc;
  if (!blocFini(X, Y, Z, echelle)) {
    acutPrintf("\nPoint %s non placé : son bloc ou ses attributs tomberaient à l'infini (X %g, Y %g, échelle %g).",
               nom.GetString(), X, Y, echelle);
    return 0;
  }
  auto reference = std::make_unique<AcDbBlockReference>(AcGePoint3d(X, Y, 0.0), bloc);
  if (reference->setScaleFactors(AcGeVector3d(echelle, echelle, echelle)) != Acad::eOk) return 0;
  AcDbObjectId nouvelle;
  if (ajouterEntiteOuverte(reference.get(), nouvelle, database) != Acad::eOk) return 0;
  AcDbBlockReference* ajoutee = reference.release();  // the drawing's now
  const AcDbObjectId calqueBloc = idCalque(database, d.nomsCalques[kCalqueBloc]);
  if (!calqueBloc.isNull()) ajoutee->setLayer(calqueBloc);

  CString textes[kNombreAttributs];
  textes[kAttributCode].Format("%d", d.code);
  textes[kAttributNumero] = numeroAffiche(nom);
  if (altitude == 1) textes[kAttributAltitude] = texteAltitude(Z, d.precisionAltitudes);
  textes[kAttributObservation] = observation;
  // A reference without its attributes would pass for a point block it is not: it goes.
  if (!habillerReference(database, ajoutee, d, textes, echelle)) {
    ajoutee->erase();
    ajoutee->close();
    return 0;
  }
  ajoutee->close();
  id = nouvelle;
  return 1;
}

int pointXYZ::ajouterAuDessin() {
  listePointsDuDessin* table = tableEnCours();
  if (table == nullptr) return 0;
  AcDbObjectId bloc;
  if (!creerBloc(dessinDeTravail(), bibliothequeCodes, bloc, Z != kSansAltitude ? 1 : 0, 1)) return 0;
  pointDuDessin point;
  point.setNomPoint(nom);
  point.setXY(X, Y, Z);
  point.code = code;
  point.setId(bloc);
  table->Ajouter(point);
  return 1;
}

int pointDuDessin::creer(bool calques, const char* observation) {
  pointXYZ record(X, Y, Z);
  record.code = code;
  record.nom = numeroAffiche(name);
  record.observation = observation != nullptr ? observation : "";
  record.observation.Trim(" \t");
  AcDbObjectId id;
  const int fait = record.creerBloc(dessinDeTravail(), bibliothequeCodes, id, Z != kSansAltitude ? 1 : 0, calques ? 1 : 0);
  block = id;
  return fait;
}

int pointDuDessin::updateDrawing() {
  if (bibliothequeCodes == nullptr) return 0;
  // A code that is none (from a damaged record) adds no record to the library.
  const int precision = codeValide(code) ? definitionDuCode(*bibliothequeCodes, code).precisionAltitudes
                                         : definitionCode().precisionAltitudes;
  AcDbEntity* entite = nullptr;
  if (!block.isValid() || acdbOpenObject(entite, AcDbObjectId(block), AcDb::kForWrite) != Acad::eOk) {
    return creer(true, nullptr);
  }
  if (auto* reference = AcDbBlockReference::cast(entite)) {
    CStringArray tags;
    CStringArray valeurs;
    CString texte;
    texte.Format("%d", code);
    tags.Add("CODE");
    valeurs.Add(texte);
    tags.Add("NUMPT");
    valeurs.Add(numeroAffiche(name));
    tags.Add("Z");
    valeurs.Add(texteAltitude(Z, precision));
    modifierAttributs(reference, tags, valeurs);
    const AcGePoint3d position = reference->position();
    reference->transformBy(AcGeMatrix3d::translation(AcGeVector3d(X - position.x, Y - position.y, 0.0)));
  }
  entite->close();
  return 1;
}

int pointDuDessin::updateFromDrawing(AcDbObjectId& id) {
  block.setNull();
  AcDbEntity* entite = nullptr;
  if (id.isNull() || acdbOpenObject(entite, id, AcDb::kForRead) != Acad::eOk) return 0;
  auto* reference = AcDbBlockReference::cast(entite);
  if (reference == nullptr) {
    entite->close();
    return 0;
  }
  X = reference->position().x;
  Y = reference->position().y;
  block = id;
  CString texte;
  if (!getAttributeValue(reference, "NUMPT", texte)) {
    entite->close();
    return 0;
  }
  if (!nomPointStockable(texte)) {
    acutPrintf("\nLe bloc du point « %s » n'est pas lu : son nom a des caractères que Windows-1252 ne connaît pas.",
               texte.GetString());
    entite->close();
    return 0;
  }
  setNomPoint(texte);
  code = getAttributeValue(reference, "CODE", texte) ? entierDuTexte(texte) : kCodeMinimum;
  if (!codeValide(code)) code = kCodeMinimum;
  double z = kSansAltitude;
  if (!getAttributeValue(reference, "Z", texte) || !stringToDouble(texte, &z)) z = kSansAltitude;
  Z = z;
  entite->close();
  return 1;
}

void listePointsDuDessin::updateDrawing() {
  const int n = nbPoint();
  if (n == 0) return;
  CDlgProgression progression(kModeleProgressionTopo, kBarreProgressionTopo, kPourcentageProgressionTopo);
  progression.setRange(0, n - 1);
  progression.setStep(1);
  const bool fenetre = progression.create() != 0;
  for (int i = 0; i < n; ++i) {
    points[i].updateDrawing();
    if (fenetre) progression.stepIt();
  }
}

void listePointsDuDessin::updateFromDrawing() {
  points.RemoveAll();
  indexNoms.RemoveAll();
  ads_name selection;
  if (!selectFiltered("INSERT", 0, selection, /*interactive=*/0)) return;
  AcDbObjectIdArray ids;
  selSetToIds(selection, ids);
  for (int i = 0; i < ids.length(); ++i) {
    pointDuDessin point;
    if (point.updateFromDrawing(ids[i])) Ajouter(point);
  }
}

int listePointsDuDessin::getBlockPosition(const char* name, AcGePoint3d& position, int& code) {
  int i = -1;
  if (!existPoint(name, i)) return 0;
  pointDuDessin& point = points[i];
  AcDbBlockReference* reference = nullptr;
  if (acdbOpenObject(reference, AcDbObjectId(point.block), AcDb::kForRead) == Acad::eOk) {
    position = reference->position();
    reference->close();
  } else {
    position = point.getAs3dPnt();
  }
  code = point.code;
  return 1;
}

int remplacerPoint(pointDuDessin& point, const char* observation) {
  listePointsDuDessin* table = tableEnCours();
  if (table == nullptr) return 0;
  // The former point's block, taken before the new one is built: the point may be the table's.
  int i = -1;
  const bool existe = table->existPoint(point.getNomPoint(), i) != 0;
  const AcDbObjectId ancien = existe ? AcDbObjectId(table->points[i].block) : AcDbObjectId();
  if (!point.creer(true, observation)) return 0;
  pointDuDessin nouveau = point;
  if (!existe) {
    table->Ajouter(nouveau);
    return 1;
  }
  // The new point takes the former one's place, so that the table keeps its order.
  AcDbEntity* bloc = nullptr;
  if (ancien != AcDbObjectId(nouveau.block) && acdbOpenObject(bloc, ancien, AcDb::kForWrite) == Acad::eOk) {
    bloc->erase();
    bloc->close();
  }
  table->points[i] = nouveau;
  return 1;
}

namespace {

// The point blocks of the drawing that no point of the set's tables shows, by the key of their
// name, in drawing order.
std::map<CString, std::vector<AcDbObjectId>> blocsSansPoint(const listePointsDuDessin& table) {
  std::set<AcDbStub*> montres;
  const auto noter = [&montres](const listePointsDuDessin& t) {
    for (const pointDuDessin& p : t.points) montres.insert(AcDbObjectId(p.block).stub());
  };
  noter(table);
  if (tablesPoints != nullptr) {
    for (const listePointsDuDessin* t : tablesPoints->tables) noter(*t);
  }
  std::map<CString, std::vector<AcDbObjectId>> libres;
  ads_name selection;
  if (!selectFiltered("INSERT", 0, selection, /*interactive=*/0)) return libres;
  AcDbObjectIdArray ids;
  selSetToIds(selection, ids);
  for (AcDbObjectId& id : ids) {
    pointDuDessin lu;
    if (montres.count(id.stub()) != 0 || !lu.updateFromDrawing(id)) continue;
    libres[cleNomPoint(lu.name, /*tabulations=*/true)].push_back(id);
  }
  return libres;
}

// "N point(s) ... : A, B." on the command line, nothing when there are none.
void direPoints(const std::vector<CString>& noms, const char* quoi) {
  if (noms.empty()) return;
  CString liste;
  for (const CString& nom : noms) liste += (liste.IsEmpty() ? "" : ", ") + nom;
  acutPrintf("\n%d point(s) %s : %s.", static_cast<int>(noms.size()), quoi, liste.GetString());
}

}  // namespace

void rafraichirDepuisBlocs(listePointsDuDessin& table) {
  CArray<pointDuDessin, pointDuDessin&> lus;
  // The points whose block no longer shows them, by position; the drawing is looked through for
  // their names only when there is one.
  std::vector<int> sansBloc;
  for (int i = 0; i < table.points.GetSize(); ++i) {
    pointDuDessin& p = table.points[i];
    pointDuDessin lu;
    AcDbObjectId id = p.block;
    const bool montre = !id.isNull() && lu.updateFromDrawing(id);
    lus.Add(montre ? lu : p);
    if (!montre) sansBloc.push_back(i);
  }
  std::vector<char> retires(static_cast<size_t>(lus.GetSize()), 0);
  std::vector<CString> repris, effaces;
  if (!sansBloc.empty()) {
    std::map<CString, std::vector<AcDbObjectId>> libres = blocsSansPoint(table);
    for (int i : sansBloc) {
      pointDuDessin& p = lus[i];
      // A block of the point's name that no point shows is the point's (its own was erased, or
      // the drawing was saved after an UNDO took its block back): the point is read from it.
      auto libre = libres.find(cleNomPoint(p.name, /*tabulations=*/true));
      if (libre != libres.end() && !libre->second.empty()) {
        AcDbObjectId id = libre->second.front();
        libre->second.erase(libre->second.begin());
        pointDuDessin lu;
        if (lu.updateFromDrawing(id)) {
          p = lu;
          repris.emplace_back(p.name);
          continue;
        }
      }
      // A point whose block was erased is no longer in the drawing: it leaves the table. A point
      // that never had a block (a copy in a merged table) stays.
      if (AcDbObjectId(p.block).isErased()) {
        retires[static_cast<size_t>(i)] = 1;
        effaces.emplace_back(p.name);
      }
    }
  }
  table.points.RemoveAll();
  table.indexNoms.RemoveAll();
  for (int i = 0; i < lus.GetSize(); ++i) {
    if (!retires[static_cast<size_t>(i)]) table.Ajouter(lus[i]);
  }
  direPoints(repris, "relu(s) sur un bloc du même nom, le leur n'étant plus dans le dessin");
  direPoints(effaces, "dont le bloc a été effacé retiré(s) de la table");
}
