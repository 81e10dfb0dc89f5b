// C:VOIRCOUPESTN's drawing: the terrain cross sections of a profile's stations drawn in framed
// sheets, laid out in lines of frames.
#include "coupesTnDessin.h"

#include <cmath>

#include "Alignements/calcul/gisements.h"
#include "CUndoMark.h"
#include "Profil/calcul/coupesTn.h"
#include "Profil/calcul/profilTravail.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "db/dbpl.h"
#include "dessinUtil.h"
#include "CDlgDessinCoupeTn.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "polylineUtil.h"
#include "suiviCalculHote.h"

namespace {

// Frames per line used when the person gives no valid count.
constexpr int kCadresParLigne = 4;

// Where the sheet goes and how far apart its frames are.
struct miseEnPage {
  // Corner of the first frame; stays at (0,0) when no point is picked.
  AcGePoint2d origine;
  double dx = 0.0, dy = 0.0;
  int parLigne = kCadresParLigne;
};

miseEnPage demanderMiseEnPage(double tailleTextes) {
  miseEnPage m;
  // The default spacing is ten times the text size, cut to hundredths: a size of 0.257 gives
  // floor(257) / 100 = 2.57.
  m.dx = m.dy = std::floor(tailleTextes * 1000.0) / 100.0;
  ads_point position;
  // When no point is picked, the defaults are kept for everything else as well.
  if (acedGetPoint(nullptr, "\nPosition de la 1ere coupe TN ", position) != RTNORM) return m;
  m.origine.set(position[0], position[1]);
  CString invite;
  double valeur = 0.0;
  invite.Format("\nDistance entre 2 cadres <%.2f>", m.dx);
  // Any answer other than a distance keeps the default shown in brackets.
  if (acedGetDist(nullptr, invite, &valeur) == RTNORM) m.dx = valeur;
  invite.Format("\nDistance entre 2 lignes de cadres <%.2f>", m.dy);
  if (acedGetDist(nullptr, invite, &valeur) == RTNORM) m.dy = valeur;
  int n = 0;
  // Counts below 1 are ignored, keeping 4.
  if (acedGetInt("\nNombre de cadres par ligne <4> ", &n) == RTNORM && n >= 1) m.parLigne = n;
  return m;
}

// Draws the frame: the outline, lines and texts with the drawing's current settings, the ground
// line on the layer named after the terrain model (created in colour 1).
void dessinerCadreCoupeTn(const cadreCoupeTn& cadre, const CString& nomModele) {
  AcDbObjectId calque;
  // The ground line's layer is taken or created in colour 1. If its id stays null, the polyline
  // keeps the current layer.
  getOrCreateLayer(nomModele, &calque, 1);
  addRectangle(cadre.coin.x, cadre.coin.y, cadre.largeur, cadre.hauteur);
  for (const traitCoupe& t : cadre.traits) addLine2d(t.debut.x, t.debut.y, t.fin.x, t.fin.y, nullptr, 256);
  const double c = cadre.hauteurTextes;
  for (const texteCoupe& t : cadre.textes) {
    const AcGePoint3d p(t.position.x, t.position.y, 0.0);
    switch (t.aligne) {
      case texteCoupe::kMilieu: addTextMiddle(t.texte, p, c, t.rotation, nullptr, AcDbObjectId(), 1e36); break;
      case texteCoupe::kBasDroite: addTextBottomRight(t.texte, p, c, t.rotation, nullptr, AcDbObjectId(), 1e36); break;
      default: addText(t.texte, p, c, t.rotation); break;
    }
  }
  // With fewer than two terrain points, the frame, lines and texts are drawn, but no ground line.
  if (cadre.terrain.size() < 2) return;
  auto* terrain = new AcDbPolyline(static_cast<unsigned>(cadre.terrain.size()));
  // Vertices are appended in the order of cadre.terrain, with no bulge.
  for (const AcGePoint2d& p : cadre.terrain) terrain->addVertexAt(terrain->numVerts(), p, 0.0, -1.0, -1.0);
  if (!calque.isNull()) terrain->setLayer(calque);
  addToModelSpaceOwned(terrain);
}

}  // namespace

void dessinerCoupesTnStations(profilTravail& profil, const modeleTerrain& mnt) {
  suiviCalculHote suivi;
  // Sections come in station order; vues mirrors them so that entry i stays the section of station
  // i, null when it has none.
  const std::vector<std::unique_ptr<sectionTn>> sections = sectionsTnAuxStations(profil, mnt, &suivi);
  std::vector<const sectionTn*> vues;
  for (const auto& s : sections) vues.push_back(s.get());
  double largeur = 0.0, amplitude = 0.0;
  // No extent means no station has a section: nothing is asked or drawn.
  if (!etendueSections(vues, largeur, amplitude)) return;

  reglagesCoupesTn reglages;
  {
    CModuleResourceGuard ressources;
    CDlgDessinCoupeTn dialogue;
    // The proposed height range is the amplitude rounded down plus one, e.g. 12.3 gives 13.
    dialogue.amplitudeZ = std::floor(amplitude) + 1.0;
    dialogue.largeurProposee = largeur;
    dialogue.coupes = vues;
    if (dialogue.DoModal() != IDOK) return;
    reglages = dialogue.reglages;
  }
  const miseEnPage page = demanderMiseEnPage(reglages.tailleTextes);
  const listePointsCotes& stations = profil.getPointsCotes();
  for (int i = 0; i < stations.nombre(); ++i) {
    // A station without a section, or whose point cannot be found on the alignment, gets no frame.
    if (vues[static_cast<size_t>(i)] == nullptr) continue;
    const pointCote& station = stations.getAt(i);
    AcGePoint3d P;
    double theta = 0.0;
    if (!profil.getTrace().pointEtAngleAPk(station.distance, P, theta)) continue;
    // A station without section keeps its place in the grid: frame i goes to place i.
    const cadreCoupeTn cadre =
        construireCadreCoupeTn(vues[static_cast<size_t>(i)], coinCadre(i, page.origine, reglages, page.dx, page.dy,
                                                                          page.parLigne),
                               reglages, station.getLibelle(), AcGePoint2d(P.x, P.y),
                               station.distance + stations.params.origine, gisementCoupeGrades(theta));
    dessinerCadreCoupeTn(cadre, mnt.nom());
  }
}
