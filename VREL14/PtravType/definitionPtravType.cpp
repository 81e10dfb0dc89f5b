// A cross-section type defined from the drawing: its name, its axis point and one polyline per
// layer, picked by the person; the shapes themselves come from formesPtravType.
#include <vector>

#include "CSelectedEntity.h"
#include "Terrain/donneesCourantes.h"
#include "core/ads.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "PtravType/calcul/formesPtravType.h"
#include "suiviCalculHote.h"
#include "PtravType/calcul/tableModelesPtravType.h"
#include "ptravTypeDessin.h"

namespace {

// Room for an answer well past the longest name a record keeps, so that a longer one is seen
// and refused rather than cut.
constexpr size_t kTailleReponse = 4096;

int nombreCaracteres(const char* texte) {
  int n = 0;
  for (const char* c = texte; *c != '\0'; ++c) n += (static_cast<unsigned char>(*c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

modelePtravType* modeleDuType(const ptravType& type) {
  return donneesCourantes.typesPtrav != nullptr ? donneesCourantes.typesPtrav->getModele(type.idModele) : nullptr;
}

bool definirDepuisDessin(ptravType& type) {
  const modelePtravType* modele = modeleDuType(type);
  return modele != nullptr && definirDepuisDessin(type, *modele);
}

bool definirDepuisDessin(ptravType& type, const modelePtravType& modele) {
  std::vector<char> reponse(kTailleReponse, '\0');
  if (acedGetString(1, "\nNom du profil en travers:", reponse.data(), reponse.size()) != RTNORM ||
      reponse[0] == '\0')
    return false;
  if (nombreCaracteres(reponse.data()) > kLongueurMaxNom) {
    acutPrintf("\nNom trop long : %d caractères au plus.", kLongueurMaxNom);
    return false;
  }
  type.nom = reponse.data();
  ads_point origine = {0.0, 0.0, 0.0};
  if (acedGetPoint(nullptr, "\nOrigine du profil:", origine) != RTNORM) return false;
  const double axe[2] = {origine[X], origine[Y]};
  for (int couche = 0; couche < modele.getNbCouches(); ++couche) {
    acutPrintf("\nPolyline pour définir [%s]", modele.getNomCouche(couche));
    if (!definirCouche(type, axe, couche)) return false;
  }
  return true;
}

bool definirCouche(ptravType& type, const double origine[2], int couche) {
  if (couche < 0) return false;
  while (type.pts.GetSize() <= couche) type.pts.Add(new formePtrav());
  formePtrav& forme = *type.pts[couche];
  forme.RemoveAll();
  CSelectedPolyline polyligne;
  if (!polyligne.selectPolyline("\nSelectionnez :")) {
    acutPrintf("\nPas de sélection, Echec !");
    return false;
  }
  std::vector<sommetForme> sommets;
  sommets.reserve(static_cast<size_t>(polyligne.vertexCount()));
  for (int i = 0; i < polyligne.vertexCount(); ++i) {
    AcGePoint3d p;
    polyligne.getVertex(i, p);
    sommets.push_back({p.x, p.y});
  }
  messagesCalculHote messages;
  return formeDepuisSommets(std::move(sommets), polyligne.closed != 0, origine[0], origine[1], forme, messages);
}
