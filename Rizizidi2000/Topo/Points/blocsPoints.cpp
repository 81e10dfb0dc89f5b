// Point blocks: building, updating and reading them, and the table-wide passes over them.
#include "blocsPoints.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "CDlgProgression.h"
#include "Geometrie.h"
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

// Why the last block that could not be built was not.
std::string raisonEchec;

int echec(std::string raison) {
  raisonEchec = std::move(raison);
  return 0;
}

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

const std::string& raisonBlocNonCree() { return raisonEchec; }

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
  raisonEchec.clear();
  if (database == nullptr || codes == nullptr) return echec("pas de dessin ou de codes");
  if (!codeValide(code)) return echec(formatText("code %d hors de %d à %d", code, kCodeMinimum, kCodeMaximum));
  definitionCode& d = definitionDuCode(*codes, code);
  dejaCherche* deja = memoire(database);
  if (calques != 0 && (deja == nullptr || deja->codesAvecCalques.insert(d.code).second)) {
    AcDbLayerTable* table = nullptr;
    if (database->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return echec("calques du dessin inaccessibles");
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
    if (!insertDwgAsBlock(&bloc, fichier, database))
      return echec(formatText("fichier du bloc du code %d illisible ou introuvable : %s", d.code, fichier.GetString()));
    if (deja != nullptr) deja->blocs.emplace(fichier.GetString(), bloc);
  }

  const double echelle = facteurEchelleBlocs * d.echelleBloc;
  if (!blocFini(X, Y, Z, echelle)) {
    acutPrintf("\nPoint %s non placé : son bloc ou ses attributs tomberaient à l'infini (X %g, Y %g, échelle %g).",
               nom.GetString(), X, Y, echelle);
    return echec("bloc ou attributs à l'infini");
  }
  auto reference = std::make_unique<AcDbBlockReference>(AcGePoint3d(X, Y, 0.0), bloc);
  if (reference->setScaleFactors(AcGeVector3d(echelle, echelle, echelle)) != Acad::eOk)
    return echec(formatText("échelle %g refusée", echelle));
  AcDbObjectId nouvelle;
  if (ajouterEntiteOuverte(reference.get(), nouvelle, database) != Acad::eOk) return echec("bloc refusé par le dessin");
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
    return echec("attributs refusés par le dessin");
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
  // The observation as typed: its blanks are the person's.
  record.observation = observation != nullptr ? observation : "";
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
  // The new point takes the former one's place, so that the table keeps its order. The former
  // block goes, unless another table shows it: that table's point stays as it was.
  AcDbEntity* bloc = nullptr;
  if (ancien != AcDbObjectId(nouveau.block) && !blocMontreParAutreTable(ancien, table) &&
      acdbOpenObject(bloc, ancien, AcDb::kForWrite) == Acad::eOk) {
    bloc->erase();
    bloc->close();
  }
  table->points[i] = nouveau;
  return 1;
}

bool blocMontreParAutreTable(const AcDbObjectId& bloc, const listePointsDuDessin* table) {
  if (bloc.isNull() || tablesPoints == nullptr) return false;
  for (const listePointsDuDessin* autre : tablesPoints->tables) {
    if (autre == table) continue;
    for (const pointDuDessin& p : autre->points)
      if (AcDbObjectId(p.block) == bloc) return true;
  }
  return false;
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

// What a point block shows: its place and its texts, each only when the block has it.
struct blocLu {
  double x = 0.0, y = 0.0;
  bool aNumero = false, aAltitude = false, aCode = false;
  CString numero, altitude, code;
};

// The block `id` read: false when it does not open or is no point block (no "NUMPT").
bool lireBloc(AcDbObjectId id, blocLu& lu) {
  AcDbBlockReference* reference = nullptr;
  if (id.isNull() || acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk) return false;
  lu.x = reference->position().x;
  lu.y = reference->position().y;
  lu.aNumero = getAttributeValue(reference, "NUMPT", lu.numero);
  lu.aAltitude = getAttributeValue(reference, "Z", lu.altitude);
  lu.aCode = getAttributeValue(reference, "CODE", lu.code);
  reference->close();
  return lu.aNumero;
}

// Whether the "Z" text shows the altitude `z`: as it was written, `z` rounded to the text's own
// decimals (whatever the code's precision is now), or no text for no altitude.
bool texteMontreAltitude(CString texte, double z) {
  texte.Trim(" \t");
  if (z == kSansAltitude) return texte.IsEmpty();
  const int point = texte.Find('.');
  const int decimales = point < 0 ? 0 : texte.GetLength() - point - 1;
  return texte == formatFixed(z, decimales).c_str();
}

std::string joindre(const std::vector<std::string>& phrases) {
  std::string texte;
  for (const std::string& p : phrases) texte += (texte.empty() ? "" : ", ") + p;
  return texte;
}

CString texteAltitudeComplete(double z) {
  if (z == kSansAltitude) return "sans altitude";
  return CString(formatFixed(z, 4).c_str());
}

// Takes into `p` what the block shows differently from it: its place, a number, an altitude or a
// code retyped. A text that shows the point (the number in capitals, the altitude rounded to the
// text's decimals) leaves the point's own value: the table keeps the surveyed one. What was taken
// is appended to `changes`, one phrase each.
void reprendreDuBloc(pointDuDessin& p, const blocLu& lu, std::vector<std::string>& changes) {
  if (lu.x != p.X || lu.y != p.Y) {
    changes.push_back(formatText("déplacé de %.4f m (X %.4f, Y %.4f)", distanceXY(lu.x, lu.y, p.X, p.Y), lu.x, lu.y));
    p.X = lu.x;
    p.Y = lu.y;
  }
  if (lu.aNumero) {
    CString numero = lu.numero;
    numero.Trim(" \t");
    // The number shows the name when the table would take them for one name (its case aside).
    if (cleNomPoint(numero, /*tabulations=*/true) != cleNomPoint(p.name, /*tabulations=*/true)) {
      if (numero.IsEmpty() || !nomPointStockable(numero)) {
        changes.push_back(formatText("numéro du bloc « %s » illisible, le nom %s gardé", lu.numero.GetString(), p.name));
      } else {
        pointDuDessin renomme;
        renomme.setNomPoint(numero);
        changes.push_back(formatText("renommé %s", renomme.getNomPoint()));
        p.setNomPoint(numero);
      }
    }
  }
  if (lu.aAltitude && !texteMontreAltitude(lu.altitude, p.Z)) {
    CString texte = lu.altitude;
    texte.Trim(" \t");
    double z = kSansAltitude;
    if (!texte.IsEmpty() && !stringToDouble(texte, &z)) z = kSansAltitude;
    changes.push_back(formatText("altitude %s → %s", texteAltitudeComplete(p.Z).GetString(),
                                 texteAltitudeComplete(z).GetString()));
    p.Z = z;
  }
  if (lu.aCode) {
    const int code = entierDuTexte(lu.code);
    if (code != p.code) {
      if (codeValide(code)) {
        changes.push_back(formatText("code %d → %d", p.code, code));
        p.code = code;
      } else {
        changes.push_back(formatText("code du bloc « %s » illisible, le code %d gardé", lu.code.GetString(), p.code));
      }
    }
  }
}

}  // namespace

int rafraichirDepuisBlocs(listePointsDuDessin& table) {
  CArray<pointDuDessin, pointDuDessin&> lus;
  // One line a point the drawing changed, in table order.
  std::map<int, std::string> dits;
  std::vector<char> retires(static_cast<size_t>(table.points.GetSize()), 0);
  // The points whose block is erased, by position; the drawing is looked through for their names
  // only when there is one.
  std::vector<int> sansBloc;
  for (int i = 0; i < table.points.GetSize(); ++i) {
    pointDuDessin p = table.points[i];
    const AcDbObjectId id = p.block;
    blocLu lu;
    if (!id.isNull() && !id.isErased() && lireBloc(id, lu)) {
      std::vector<std::string> changes;
      reprendreDuBloc(p, lu, changes);
      if (!changes.empty()) dits[i] = std::string(p.name) + " : " + joindre(changes);
    } else if (!id.isNull() && id.isErased()) {
      sansBloc.push_back(i);
    }
    // A point without block (not placed yet) or whose block is no point block keeps what it held.
    lus.Add(p);
  }
  if (!sansBloc.empty()) {
    std::map<CString, std::vector<AcDbObjectId>> libres = blocsSansPoint(table);
    for (int i : sansBloc) {
      pointDuDessin& p = lus[i];
      // A block of the point's name that no point shows is the point's (the drawing was saved
      // after an UNDO took its block back): the point takes it, and what it shows differently.
      auto libre = libres.find(cleNomPoint(p.name, /*tabulations=*/true));
      blocLu lu;
      if (libre != libres.end() && !libre->second.empty() && lireBloc(libre->second.front(), lu)) {
        p.block = libre->second.front();
        libre->second.erase(libre->second.begin());
        std::vector<std::string> changes{"relu sur un bloc du même nom, le sien n'étant plus dans le dessin"};
        reprendreDuBloc(p, lu, changes);
        dits[i] = std::string(p.name) + " : " + joindre(changes);
        continue;
      }
      // Its block was erased: the point is no longer in the drawing and leaves the table.
      retires[static_cast<size_t>(i)] = 1;
      dits[i] = std::string(p.name) + " : bloc effacé, retiré de la table";
    }
  }
  table.points.RemoveAll();
  table.indexNoms.RemoveAll();
  for (int i = 0; i < lus.GetSize(); ++i) {
    if (!retires[static_cast<size_t>(i)]) table.Ajouter(lus[i]);
  }
  if (dits.empty()) return 0;
  acutPrintf("\nTable « %s » : %d point(s) repris du dessin :", table.nomTable.GetString(), static_cast<int>(dits.size()));
  for (const auto& [position, dit] : dits) acutPrintf("\n  %s", dit.c_str());
  return static_cast<int>(dits.size());
}

void rafraichirTables(listePointsDuDessin& table) {
  int repris = rafraichirDepuisBlocs(table);
  if (tablesPoints != nullptr) {
    for (listePointsDuDessin* autre : tablesPoints->tables) {
      if (autre != &table) repris += rafraichirDepuisBlocs(*autre);
    }
  }
  if (repris == 0) acutPrintf("\nLes tables montrent les blocs du dessin tels qu'ils sont : rien à reprendre.");
}
