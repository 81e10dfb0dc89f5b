// The earthworks drawn: the engine's daylight lines and faces on fixed layers as the result flags
// ask, and C:LTER's computation (the project added to the drawing's models, merged into the
// terrain, drawn).
#include <cstdio>
#include <memory>

#include "Analyse/Plateforme/plateformeDessin.h"
#include "Analyse/Plateforme/plateformeIntegrationDessin.h"
#include "Analyse/Plateforme/plateformeModeles.h"
#include "Analyse/Plateforme/triangulateurPolygoneDessin.h"
#include "Terrain/donneesCourantes.h"
#include "Terrain/calcul/empreinteModele.h"
#include "Terrain/calcul/listeModelesTerrain.h"
#include "Terrain/environnementMntHote.h"
#include "Terrain/listeModelesTerrainDessin.h"
#include "Terrain/modeleTerrainDessin.h"
#include "db/dbpl.h"
#include "db/dbpoly.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "suiviCalculHote.h"

namespace {

// The layers of the results, looked up or created for the flags that use them.
struct calquesResultats {
  AcDbObjectId contourDeblai, contourRemblai, ligneDeblai, ligneRemblai, facesDeblai, facesRemblai, plateforme;

  explicit calquesResultats(int drapeaux) {
    if (drapeaux & plateforme::kContours3d) {
      getOrCreateLayer("Polylines deblais 3D", &contourDeblai, 1);
      getOrCreateLayer("Polylines remblais 3D", &contourRemblai, 2);
    }
    if (drapeaux & plateforme::kLignes2d) {
      getOrCreateLayer("Polylines deblais 2D", &ligneDeblai, 1);
      getOrCreateLayer("Polylines remblais 2D", &ligneRemblai, 2);
    }
    if (drapeaux & plateforme::kFaces3dSeparees) {
      getOrCreateLayer("Terrassements_Deblais 3D", &facesDeblai, 3);
      getOrCreateLayer("Terrassements_Remblais 3D", &facesRemblai, 4);
      getOrCreateLayer("Plateforme 3D", &plateforme, 5);
    }
  }
};

void ajouterEntite(AcDbEntity* entite, const AcDbObjectId& calque, AcDbObjectIdArray* ids) {
  entite->setDatabaseDefaults();
  if (!calque.isNull()) entite->setLayer(calque);
  entite->setColorIndex(256);
  AcDbObjectId id;
  if (addToModelSpaceGetId(entite, &id) != Acad::eOk) {
    delete entite;
    return;
  }
  if (ids != nullptr) ids->append(id);
}

void dessinerLigne2d(const ligneJour& ligne, const AcDbObjectId& calque, AcDbObjectIdArray* ids) {
  auto* pl = new AcDbPolyline(static_cast<unsigned>(ligne.size()));
  for (const AcGePoint3d& p : ligne) {
    const unsigned i = pl->numVerts();
    pl->addVertexAt(i, AcGePoint2d(p.x, p.y), 0.0, -1.0, -1.0);
  }
  pl->setClosed(false);
  ajouterEntite(pl, calque, ids);
}

// A TIN drawn as 3D faces through a terrain model of its own (`calque` null: on the layer named
// after it).
void dessinerFaces(const tinPlateforme& tin, const AcDbObjectId* calque, AcDbObjectIdArray* ids) {
  std::unique_ptr<modeleTerrain> m(modeleDepuisTin(tin, true));
  if (m) dessinerFaces3d(*m, calque, ids);
}

// "\rAvancement i / n" per platform edge on the command line.
class suiviAretes final : public suiviCalcul {
 public:
  void debut(const char*, int64_t total) override { total_ = total; }
  void avancer(int64_t fait) override {
    acutPrintf("\rAvancement %d / %d", static_cast<int>(fait + 1), static_cast<int>(total_));
  }

 private:
  int64_t total_ = 0;
};

}  // namespace

void dessinerResultatsPlateforme(const resultatsPlateforme& resultats, int drapeaux, AcDbObjectIdArray* ids) {
  const calquesResultats calques(drapeaux);
  for (const faceTalus& face : resultats.faces) {
    if (drapeaux & plateforme::kLignes2d)
      dessinerLigne2d(face.ligne, face.deblai ? calques.ligneDeblai : calques.ligneRemblai, ids);
    if (!face.polygone) continue;
    if (drapeaux & plateforme::kContours3d) {
      if (AcDb3dPolyline* pl = creerPolyligne3d(*face.polygone))
        ajouterEntite(pl, face.deblai ? calques.contourDeblai : calques.contourRemblai, ids);
    }
    if (face.triangulee && (drapeaux & plateforme::kFaces3dSeparees)) {
      std::unique_ptr<modeleTerrain> m(creerModeleTerrain(*face.polygone));
      const AcDbObjectId& calque = face.deblai ? calques.facesDeblai : calques.facesRemblai;
      if (m) dessinerFaces3d(*m, &calque, ids);
    }
  }
}

int calculerPlateforme(plateforme& p, modeleTerrain* terrain, int drapeaux, AcDbObjectIdArray* ids) {
  if (drapeaux == 0) return 0;
  const calquesResultats calques(drapeaux);
  if (p.modele() == nullptr) p.creerDepuisContour();
  tinPlateforme* modele = p.modele();
  if (modele == nullptr || terrain == nullptr) return 0;
  // The platform's layers report on the command line, as the drawing's models do.
  modele->definirEnvironnement(&environnementMntHote());
  if (drapeaux & plateforme::kFaces3dSeparees) {
    // Drawn as a terrain model draws itself: its unused vertices go first (the platform's own
    // network, nobody's model: nothing to say).
    modele->purgerSommets();
    dessinerFaces(*modele, &calques.plateforme, ids);
  }
  p.reference = terrain;
  acutPrintf("\n\nPatientez");
  suiviAretes suivi;
  messagesCalculHote messages;
  resultatsPlateforme resultats = p.calculerTerrassements(terrain->tin(), drapeaux, suivi, messages);
  dessinerResultatsPlateforme(resultats, drapeaux, ids);
  bool reussi = true;
  if (resultats.projet) {
    if (drapeaux & plateforme::kIntegrer) {
      // The project (the platform with its faces) is what goes into the terrain; UNDO does not take
      // the terrain back, and says so.
      const uint64_t avant = empreinteModele(*terrain);
      const resultatIntegration r = integrerDansReference(*terrain, *resultats.projet);
      reussi = r.reussi;
      if (empreinteModele(*terrain) != avant) noterModeleHorsAnnulation(*terrain, "LTER");
      // The merge not done stops a script there: what follows would work on the terrain of before.
      if (!reussi && !r.interrompu)
        zrRefuseInput("\nEchec de l'intégration des terrassements dans le MNT de référence : %s ; le MNT %s est "
                      "laissé tel qu'il était.",
                      r.etapeEchouee != nullptr ? r.etapeEchouee : "étape inconnue", terrain->nom().GetString());
    }
    if (drapeaux & (plateforme::kFacesProjet | plateforme::kAjouterModele)) {
      std::unique_ptr<modeleTerrain> projet(modeleDepuisTin(*resultats.projet, true));
      if (projet && (drapeaux & plateforme::kFacesProjet)) dessinerFaces3d(*projet, nullptr, ids);
      if (projet && (drapeaux & plateforme::kAjouterModele) && donneesCourantes.modeles != nullptr)
        ajouterModeleNomme(*donneesCourantes.modeles, projet.release(), "LTER");
    }
  }
  p.reference = nullptr;
  if (reussi) acutPrintf("\n\nCalculs terminés !!!");
  return 0;
}
