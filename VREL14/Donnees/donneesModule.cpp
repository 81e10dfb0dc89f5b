// The module data in the drawing's records and in project files.
#include "Donnees/donneesModule.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CResbuf.h"
#include "Donnees/annulationDonnees.h"
#include "Donnees/donneesDessin.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "compat/io.h"
#include "comptesStockes.h"
#include "core/syserror.h"
#include "db/dbapserv.h"
#include "debugUtil.h"
#include "dessinUtil.h"
#include "dialogueUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Terrain/fichierRemplace.h"
#include "fichierTague.h"
#include "Terrain/calcul/empreinteModele.h"
#include "Terrain/modeleTerrainDessin.h"
#include "recordsMisDeCote.h"
#include "suiviCalculHote.h"
#include "Profil/calcul/listeProfils.h"
#include "Profil/calcul/profilTravail.h"
#include "Profil/profilTravailDessin.h"
#include "Ptrav/calcul/sourcesCalcul.h"
#include "Ptrav/calcul/nouveauTrace.h"
#include "Ptrav/planchesPtravDessin.h"
#include "Ptrav/calcul/verificationJeuxRoute.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "Profil/calcul/listeProfils.h"

namespace {

constexpr int kMarqueurProjet = 123456;
// Least nodes and bytes a stored model takes (identifier, name, the three layers' counts).
constexpr int kNoeudsModele = 12;
constexpr long kOctetsModele = 80;

// Drawings whose temporary record could not be read.
std::vector<const AcDbDatabase*> dessinsIllisibles;

void marquerIllisible(const AcDbDatabase* db, bool illisible) {
  auto it = std::find(dessinsIllisibles.begin(), dessinsIllisibles.end(), db);
  if (illisible && it == dessinsIllisibles.end()) dessinsIllisibles.push_back(db);
  if (!illisible && it != dessinsIllisibles.end()) dessinsIllisibles.erase(it);
}

AcDbDatabase* dessinDeTravail() { return acdbHostApplicationServices()->workingDatabase(); }

AcDbObjectId calqueZero(AcDbDatabase* db) {
  AcDbObjectId id;
  if (getOrCreateLayer("0", &id, 1, db) != Acad::eOk) id.setNull();
  return id;
}

// What a record or a project file holds, read aside before it replaces the data set.
struct contenuLu {
  listeModelesTerrain modeles;
  listeProfils profils;
  tableModelesPtravType types;
  parametresNumerotation numerotation;

  // The numbering starts from the current settings: an older layout keeps some of them.
  explicit contenuLu(const parametresNumerotation& actuelle) : numerotation(actuelle) { modeles.supprimerTout(); }

  // Takes the place of the current objects' content (the former content is freed with this);
  // the model list only when `avecModeles`. The cross-section records are checked first (their
  // repairs said on the command line).
  void remplacer(donneesModule& courantes, bool avecModeles) {
    messagesCalculHote messages;
    types.verifierApresLecture(messages);
    verifierJeuxRouteProfils(profils, messages);
    if (avecModeles) courantes.modeles->echanger(modeles);
    courantes.profils->echanger(profils);
    courantes.typesPtrav->echanger(types);
    *courantes.numerotation = numerotation;
    // Sets saved without a fingerprint that covers the models take the one of what they were
    // read with: a later edit of the profile or its models leaves them out of date.
    prendreEmpreintesALaLecture(*courantes.profils, courantes.typesPtrav, courantes.modeles);
  }
};

// The record's chain in the order of its sections; 0, after the section's message, when one
// cannot be appended.
int construireChaine(CResbuf& chaine, const donneesModule& d) {
  const listeModelesTerrain& modeles = *d.modeles;
  if (!chaine.addInt(modeles.indiceCourant) || !chaine.addInt(modeles.nbModeles())) {
    acutPrintf("\t*** ERREUR ***");
    return 0;
  }
  for (int i = 0; i < modeles.nbModeles(); ++i) {
    if (!SaveToXrecord(*modeles.getModele(i), chaine, true)) {
      acutPrintf("\t*** ERREUR ***");
      return 0;
    }
  }
  acutPrintf("\nSauvegarde du profil en long");
  messagesCalculHote messages;
  if (!d.profils->SaveToXrecord(chaine, &messages)) {
    acutPrintf("\t*** ERREUR ***");
    return 0;
  }
  acutPrintf("\nSauvegarde liste des profils en travers type");
  if (!d.typesPtrav->SaveToXrecord(chaine)) {
    acutPrintf("\t*** ERREUR ***");
    return 0;
  }
  if (!d.numerotation->SaveToXrecord(chaine)) {
    acutPrintf("\nNumérotation des profils en travers non enregistrable.\n*** ERREUR ***");
    return 0;
  }
  return 1;
}

// Moves the unreadable temporary record of a drawing aside, untouched, before it is replaced;
// false (said) when it cannot be.
bool mettreDeCoteIllisible(AcDbDatabase* db, AcDbObjectId calque) {
  if (!donneesDessinIllisibles(db)) return true;
  CString nom;
  const Acad::ErrorStatus es = mettreDeCoteRecord(calque, VREL_CLE_DONNEES_TEMP, nom);
  if (es != Acad::eOk && es != Acad::eKeyNotFound) {
    acutPrintf("\nDonnées terrain du dessin illisibles : elles sont gardées sans modification, les données en cours "
               "ne sont pas enregistrées.");
    return false;
  }
  marquerIllisible(db, false);
  if (es == Acad::eOk)
    acutPrintf("\nDonnées terrain illisibles gardées à part sous « %s » ; les données en cours sont enregistrées.",
               nom.GetString());
  return true;
}

// Writes the data set into a drawing's records.
void ecrireDonnees(AcDbDatabase* db, const donneesModule& d, int temporaire) {
  if (db == nullptr || !d.definies()) return;
  const AcDbObjectId calque = calqueZero(db);
  if (!mettreDeCoteIllisible(db, calque)) return;
  garderEmpreintesPrises(*d.profils, d.typesPtrav, d.modeles);
  // The record is written into the drawing as it is built (a large model is never held as
  // one chain); the temporary record of SAVEDATA is a copy of the first.
  bool construite = true;
  auto ecrire = [&](CResbuf& chaine) {
    construite = !d.sauvegardeMnt || construireChaine(chaine, d) != 0;
    return construite;
  };
  Acad::ErrorStatus es = saveXrecordInExtDict(calque, temporaire ? VREL_CLE_DONNEES_TEMP : VREL_CLE_DONNEES, ecrire);
  if (!construite) return;
  if (es == Acad::eOk && !temporaire) es = copyXrecordInExtDict(calque, VREL_CLE_DONNEES, VREL_CLE_DONNEES_TEMP);
  if (es != Acad::eOk) {
    acutPrintf("\nDonnées terrain non enregistrées : le dessin garde les précédentes.");
  }
}

// The sections after the models (profiles, cross-section types, numbering), read from a chain
// or a file into `lu`; 0 after the section's message when one fails.
int lireSectionsSuivantes(contenuLu& lu, const std::function<bool()>& lireProfils, const std::function<bool()>& lireTypes,
                          const std::function<bool()>& lireNumerotation) {
  acutPrintf("\nLecture du profil en long");
  if (!lireProfils()) {
    acutPrintf("\t*** ERREUR ***");
    return 0;
  }
  acutPrintf("\nLecture liste des profils en travers type");
  if (!lireTypes()) {
    acutPrintf("\t*** ERREUR ***");
    lu.types.dump(1);
    return 0;
  }
  if (!lireNumerotation()) {
    acutPrintf("\n*** ERREUR ***");
    return 0;
  }
  return 1;
}

// Redraws the current model when it has triangles (a list left empty stays empty).
void redessinerCourant(AcDbDatabase* db) {
  const listeModelesTerrain* liste = donneesCourantes.modeles;
  if (liste == nullptr || db != dessinDeTravail()) return;
  const int i = liste->indiceCourant;
  if (i < 0 || i >= liste->nbModeles()) return;
  modeleTerrain* courant = liste->getModele(i);
  if (courant->tin().nbTriangles() > 0) redessiner(*courant);
}

// A default file name: the drawing's path without extension and `extension`.
std::string nomParDefaut(const char* extension) {
  char* base = getDwgPathNoExt();
  std::string nom = std::string(base != nullptr ? base : "") + extension;
  std::free(base);
  return nom;
}

// The project file the user names; empty when the dialog was cancelled.
std::string demanderFichierProjet(int drapeaux) {
  const std::string defaut = nomParDefaut(".DAT");
  resbuf reponse{};
  const int r = acedGetFileD("Nom du fichier projet", defaut.c_str(), "dat", drapeaux, &reponse);
  std::string chemin;
  if (r == RTNORM && reponse.restype == RTSTR && reponse.resval.rstring != nullptr) chemin = reponse.resval.rstring;
  if (reponse.restype == RTSTR) std::free(reponse.resval.rstring);
  return chemin;
}

// The plan markers of the drawing made to match the profiles read: those of a profile whose
// stations changed drawn again, those of a profile the project does not hold erased; said.
void accorderReperesCharges(listeProfils& profils) {
  for (int i = 0; i < profils.nbProfils(); ++i) {
    profilTravail& profil = *profils.getProfil(i);
    const accordReperes a = accorderReperesPlan(profil, false);
    if (a.redessines)
      acutPrintf(
          "\nRepères en plan du profil %s redessinés d'après le projet chargé : %d point(s) coté(s), %d repère(s) "
          "d'avant effacé(s).",
          profil.getNom().GetString(), a.dessines, a.effaces);
  }
  const int orphelins = effacerReperesSansProfil(profils);
  if (orphelins > 0) acutPrintf("\n%d repère(s) en plan de profil(s) absent(s) du projet chargé effacé(s).", orphelins);
}

}  // namespace

bool donneesDessinIllisibles(const AcDbDatabase* db) {
  return std::find(dessinsIllisibles.begin(), dessinsIllisibles.end(), db) != dessinsIllisibles.end();
}

void oublierDessinTerrain(const AcDbDatabase* db) {
  if (db == nullptr)
    dessinsIllisibles.clear();
  else
    marquerIllisible(db, false);
}

void ecrireDonneesDessin(int temporaire) { ecrireDonnees(dessinDeTravail(), donneesCourantes, temporaire); }

void sauverDonneesDessinEnregistre() {
  AcDbDatabase* db = dessinDeTravail();
  AcApDocManager* documents = acDocManagerPtr();
  AcApDocument* doc = documents != nullptr ? documents->document(db) : nullptr;
  gestionDonneesDessins& gestion = gestionnaireDonnees();
  donneesDuDessin* d = gestion.donneesDocument(doc);
  const lienDocumentDonnees* lien = gestion.lienDocument(doc);
  if (d == nullptr || lien == nullptr) return;
  donneesModule donnees;
  donnees.database = db;
  donnees.profils = &d->profils;
  donnees.numerotation = &d->numerotation;
  donnees.typesPtrav = &d->typesPtrav;
  donnees.paramsRoute = &d->paramsRoute;
  donnees.modeles = &d->modeles;
  donnees.sauvegardeMnt = lien->sauvegardeMnt;
  // What an UNDO took back since the last call is not saved.
  reprendreDonneesAnnulees(donnees);
  ecrireDonnees(db, donnees, 1);
}

bool lireDonneesDessin(int temporaire, AcDbDatabase* db) {
  if (!donneesCourantes.definies()) return false;
  AcDbDatabase* base = db != nullptr ? db : dessinDeTravail();
  if (base == nullptr) return false;
  // Read outside a call, the data set is no step's change: its records are pictured anew.
  oublierEtatConnuDonnees();
  const char* cle = temporaire ? VREL_CLE_DONNEES_TEMP : VREL_CLE_DONNEES;
  const AcDbObjectId calque = calqueZero(base);
  // Read from the record itself, group by group: a large model is never copied whole.
  CResbuf chaine;
  chaine.attachSource(xrecordSourceFromExtDict(calque, cle));
  chaine.rewind();
  // A record the drawing file held but whose data could not be decoded is no xrecord.
  const bool indechiffrable = etatRecordExtDict(calque, cle) == etatRecord::autre;
  if (chaine.getHead() == nullptr && !indechiffrable) {
    // No record (a new drawing), or an empty one (saved without terrain data): nothing to read,
    // which is no error.
    redessinerCourant(base);
    return false;
  }
  acutPrintf("\nLecture terrain initial");
  contenuLu lu(*donneesCourantes.numerotation);
  bool complet = false;
  int indice = 0, n = 0;
  if (indechiffrable || !chaine.getInt(&indice) || !chaine.getInt(&n) || !comptePlausible(chaine, n, kNoeudsModele)) {
    acutPrintf("\t*** ERREUR *** ");
  } else {
    lu.modeles.indiceCourant = indice;
    bool modelesLus = true;
    for (int i = 0; i < n && modelesLus; ++i) {
      auto modele = std::make_unique<modeleTerrain>(kCapaciteModele);
      modelesLus = LoadFromXrecord(*modele, chaine, true) != 0;
      if (modelesLus) lu.modeles.ajouter(modele.release());
    }
    if (!modelesLus) {
      acutPrintf("\t*** ERREUR *** ");
    } else {
      complet = lireSectionsSuivantes(
                    lu, [&] { return lu.profils.LoadFromXrecord(chaine) != 0; },
                    [&] { return lu.types.LoadFromXrecord(chaine) != 0; },
                    [&] { return lu.numerotation.LoadFromXrecord(chaine) != 0; }) != 0;
    }
  }
  // Read: the record is closed before anything may change it.
  chaine.freeChain();
  if (complet) {
    lu.remplacer(donneesCourantes, true);
  } else if (temporaire) {
    acedAlert("\nFormat du fichier incorrect");
    acutPrintf("\nDonnées terrain du dessin illisibles : elles ne sont pas chargées ; à l'enregistrement elles seront "
               "gardées à part sous « %s » et les données en cours enregistrées.",
               nomMisDeCote(calque, cle).GetString());
    marquerIllisible(base, true);
  } else {
    acedAlert("\nFormat du fichier incorrect");
    acutPrintf("\nDonnées terrain du dessin illisibles : elles y restent telles quelles et ne sont pas chargées.");
  }
  redessinerCourant(base);
  return true;
}

int lspSaveData() {
  ecrireDonneesDessin(0);
  return RTNORM;
}

int lspLoadData() {
  if (!lireDonneesDessin(0, nullptr))
    zrGiveUp("\nAucune donnée enregistrée par SAVEDATA dans ce dessin : rien n'est lu, les données en cours restent.");
  return RTNORM;
}

int lspUnloadData() {
  AcDbDatabase* db = dessinDeTravail();
  if (db == nullptr) return RTERROR;
  const AcDbObjectId calque = calqueZero(db);
  if (saveXrecordInExtDict(calque, VREL_CLE_DONNEES, nullptr) != Acad::eOk ||
      saveXrecordInExtDict(calque, VREL_CLE_DONNEES_TEMP, nullptr) != Acad::eOk) {
    acutPrintf("\nDonnées terrain du dessin non effacées.");
    return RTERROR;
  }
  marquerIllisible(db, false);
  return RTNORM;
}

bool ecrireFichierProjet(const char* chemin, const donneesModule& donnees, const char* question) {
  fichierRemplace fichier(chemin);
  const int fd = fichier.fd();
  // A file that cannot be written is a failure of the command: a script stops there, as at a
  // failed SAVE.
  if (fd < 0) {
    zrGiveUp("\nFichier projet non créé : %s", fichier.message().c_str());
    return false;
  }
  if (question != nullptr && !remplacementAccepte(chemin, question)) return false;
  const listeModelesTerrain& modeles = *donnees.modeles;
  garderEmpreintesPrises(*donnees.profils, donnees.typesPtrav, donnees.modeles);
  // Each section says where the writing stopped; the reason follows once the file is given up.
  bool ecrit = false;
  const int n = modeles.nbModeles();
  if (!ecrireMarqueur(fd, kMarqueurProjet) || !ecrireEntier(fd, &modeles.indiceCourant) || !ecrireEntier(fd, &n)) {
    acutPrintf("\t*** ERREUR ***");
  } else {
    bool modelesEcrits = true;
    for (int i = 0; i < n && modelesEcrits; ++i) modelesEcrits = sauverDat(*modeles.getModele(i), fd, true) != 0;
    if (!modelesEcrits) {
      acutPrintf("\t*** ERREUR ***");
    } else {
      acutPrintf("\nSauvegarde du profil en long");
      messagesCalculHote messages;
      if (!donnees.profils->SaveToFile(fd, &messages)) {
        acutPrintf("\t*** ERREUR ***");
      } else {
        acutPrintf("\nSauvegarde liste des profils en travers type");
        if (!donnees.typesPtrav->SaveToFile(fd))
          acutPrintf("\t*** ERREUR ***");
        else if (!donnees.numerotation->SaveToFile(fd))
          acutPrintf("\nNumérotation des profils en travers non enregistrable.\n*** ERREUR ***");
        else
          ecrit = true;
      }
    }
  }
  if (!ecrit) fichier.echecEcriture();
  if (!fichier.valider(ecrit)) {
    zrGiveUp("\nFichier projet %s non écrit (%s) : il n'a pas été modifié.", chemin, fichier.message().c_str());
    return false;
  }
  return true;
}

namespace {

// A data set holding nothing of the user's: no vertex in any model, no work profile, no
// cross-section type beside the default model's empty list.
bool projetVide(const donneesModule& donnees) {
  for (int i = 0; i < donnees.modeles->nbModeles(); ++i)
    if (donnees.modeles->getModele(i)->tin().nbSommets() > 0) return false;
  if (donnees.profils->nbProfils() > 0) return false;
  const tableModelesPtravType& types = *donnees.typesPtrav;
  return types.GetSize() == 0 || (types.GetSize() == 1 && types.GetAt(0)->getTypes()->types.GetSize() == 0);
}

}  // namespace

int lspSavePrj() {
  if (!donneesCourantes.definies()) return RTERROR;
  const std::string chemin = demanderFichierProjet(7);
  if (chemin.empty()) return RTNORM;
  // A drawing without terrain data (one just made, say) never empties a project file: a script
  // stops there.
  if (projetVide(donneesCourantes) && fichierExiste(chemin)) {
    zrGiveUp(
        "\nProjet vide (aucun point de terrain, aucun profil, aucun type de profil en travers) : %s n'est "
        "pas remplacé.",
        chemin.c_str());
    return RTERROR;
  }
  return ecrireFichierProjet(chemin.c_str(), donneesCourantes, "Nom du fichier projet") ? RTNORM : RTERROR;
}

int lspLoadPrj() {
  if (!donneesCourantes.definies()) return RTERROR;
  const std::string chemin = demanderFichierProjet(6);
  if (chemin.empty()) return RTNORM;
  const int fd = _open(chemin.c_str(), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    // A project that cannot be read is a failure of the command: a script stops there.
    zrGiveUp("\nProjet %s non chargé (%s) : les données du dessin restent telles quelles.", chemin.c_str(),
                  zr::systemErrorText(errno).c_str());
    return RTERROR;
  }
  acutPrintf("\nLecture terrain initial");
  contenuLu lu(*donneesCourantes.numerotation);
  // The earlier layout holds one model without marker, which replaces the current model's TIN.
  std::unique_ptr<modeleTerrain> modeleUnique;
  bool modelesLus = false;
  if (lireMarqueur(fd, kMarqueurProjet)) {
    int indice = 0, n = 0;
    if (!lireEntier(fd, &indice) || !lireEntier(fd, &n) || !comptePlausibleFichier(fd, n, kOctetsModele)) {
      acutPrintf("\t*** ERREUR *** ");
    } else {
      lu.modeles.indiceCourant = indice;
      modelesLus = true;
      for (int i = 0; i < n && modelesLus; ++i) {
        auto modele = std::make_unique<modeleTerrain>(kCapaciteModele);
        modelesLus = chargerDat(*modele, fd, true) != 0;
        if (modelesLus) lu.modeles.ajouter(modele.release());
      }
      if (!modelesLus) acutPrintf("\t*** ERREUR *** ");
    }
  } else {
    modeleUnique = std::make_unique<modeleTerrain>(kCapaciteModele);
    modelesLus = chargerDat(*modeleUnique, fd, false) != 0;
    if (!modelesLus) acutPrintf("\t*** ERREUR ***");
  }
  bool complet = false;
  if (modelesLus) {
    complet = lireSectionsSuivantes(
                  lu, [&] { return lu.profils.LoadFromFile(fd) != 0; }, [&] { return lu.types.LoadFromFile(fd) != 0; },
                  [&] { return lu.numerotation.LoadFromFile(fd) != 0; }) != 0;
  }
  _close(fd);
  if (!complet) {
    acedAlert("\nFormat du fichier incorrect");
    zrGiveUp("\nProjet non chargé : les données du dessin restent telles quelles.");
    return RTERROR;
  }
  // The models as they were: UNDO gives back the profiles, not the models, and says so for each
  // model the project changed or took away.
  struct modeleAvant {
    identifiant id;
    CString nom;
    uint64_t empreinte;
  };
  std::vector<modeleAvant> avant;
  for (int i = 0; i < donneesCourantes.modeles->nbModeles(); ++i) {
    const modeleTerrain& m = *donneesCourantes.modeles->getModele(i);
    avant.push_back({m.id(), m.nom(), empreinteModele(m)});
  }
  // Each profile's alignment and stations before: the sheets drawn before of a profile whose
  // alignment or stations the project changes show the former ones, and are said.
  struct profilAvant {
    identifiant id;
    axeEnPlan trace;
    listePointsCotes stations;
  };
  std::vector<profilAvant> profilsAvant;
  for (int i = 0; i < donneesCourantes.profils->nbProfils(); ++i) {
    const profilTravail& p = *donneesCourantes.profils->getProfil(i);
    profilsAvant.push_back({p.getId(), p.getTrace(), p.getPointsCotes()});
  }
  if (modeleUnique != nullptr) {
    modeleTerrain* courant = getModeleTerrainCourant();
    courant->echangerTin(*modeleUnique);
    courant->definirId(modeleUnique->id());
  }
  lu.remplacer(donneesCourantes, modeleUnique == nullptr);
  const listeModelesTerrain& apres = *donneesCourantes.modeles;
  for (int i = 0; i < apres.nbModeles(); ++i) {
    const modeleTerrain& m = *apres.getModele(i);
    const bool inchange = std::any_of(avant.begin(), avant.end(), [&](const modeleAvant& a) {
      return a.id == m.id() && a.nom == m.nom() && a.empreinte == empreinteModele(m);
    });
    if (!inchange) noterModeleHorsAnnulation(m, "LOADPRJ");
  }
  for (const modeleAvant& a : avant)
    if (!apres.contientId(a.id)) noterModeleHorsAnnulation(a.nom.GetString(), "LOADPRJ");
  redessinerCourant(dessinDeTravail());
  accorderReperesCharges(*donneesCourantes.profils);
  for (const profilAvant& a : profilsAvant) {
    const profilTravail* p = donneesCourantes.profils->trouverParId(a.id);
    if (p == nullptr) continue;
    if (memeTrace(a.trace, p->getTrace()))
      direPlanchesAnterieures(*p, a.stations);
    else
      direPlanchesAnterieures(*p);
  }
  return RTNORM;
}
