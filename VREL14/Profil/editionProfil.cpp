// The profile edited from the drawing: stations added and removed on a drawn profile view
// (C:GPrvPlong) and in plan (C:PlanGrep), and the project line read from a line or polyline drawn
// over the view (C:GetProjet). Every loop ends on its "Fin" keyword, on Enter and on Escape (the
// end of a script is Escape); a refused pick or point says why and the loop goes on.
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Alignements/calcul/tolerancesAlignements.h"
#include "CSelectedEntity.h"
#include "LienProfil/calcul/marqueProfil.h"
#include "Profil/calcul/profilTravail.h"
#include "Profil/calcul/altitudesProfil.h"
#include "Profil/pointsCotesDessin.h"
#include "Profil/profilTravailDessin.h"
#include "db/dbgroup.h"
#include "db/entlist.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "entiteMarquee.h"
#include "memoire.h"
#include "texteUtil.h"
#include "vueProfil.h"

namespace {

std::string nomGroupe(int idProfil) { return "ZUREREV-GROUP-" + std::to_string(idProfil); }

void effacer(AcDbObjectId id) {
  AcDbObjectPointer<AcDbEntity> entite(id, AcDb::kForWrite);
  if (entite.openStatus() == Acad::eOk) entite->erase();
}

}  // namespace

void editerLignesRappel(profilTravail& profil) {
  AcGePoint3d origine;
  double reference = 0.0, echelle = 0.0;
  if (!choisirVueProfil(profil, origine, reference, echelle)) return;
  const double L = profil.longueur();
  bool ajout = true;
  for (;;) {
    if (ajout) {
      acedInitGet(0, "Supprimer Fin");
      ads_point p;
      const int r = acedGetPoint(nullptr, "\nSupprimer / Fin < Point a ajouter >", p);
      if (r == RTKWORD) {
        if (initialeMotCle() != 'S') return;
        ajout = false;
        continue;
      }
      if (r == RTCAN) {
        direArret();
        return;
      }
      if (r == RTNONE) return;
      if (r != RTNORM) continue;
      const double d = p[0] - origine.x;
      if (d <= 0.0 || d >= L) {
        zrRefuseInput("\nPoint hors limites");
        continue;
      }
      double zmin = 0.0, zmax = 0.0;
      if (!altitudesExtremes(profil, d, &zmin, &zmax)) {
        zrRefuseInput("\nCe point n'a pas d'altitude");
        continue;
      }
      profil.modifierPointsCotes().ajouter(d);
      dessinerLigneRappel(profil, origine, d, zmax, reference, echelle);
      continue;
    }
    acedInitGet(0, "Ajouter Fin");
    ads_name nom;
    ads_point p;
    const int r = acedEntSel("\nAjouter / Fin < Ligne de rappel a supprimer >", nom, p);
    if (r == RTKWORD) {
      if (initialeMotCle() != 'A') return;
      ajout = true;
      continue;
    }
    if (r == RTCAN) {
      direArret();
      return;
    }
    if (r == RTNONE) return;
    if (r != RTNORM) continue;
    const entiteMarquee e = lireEntite(nom);
    if (!e.lue) {
      acutPrintf("\nEchec memoire");
      return;
    }
    if (e.type != "LINE" || !e.marque.avecGenre || e.marque.genre != kGenreLigneRappel) {
      zrRefuseInput("\nEchec, ce n'est pas une ligne de rappel");
      continue;
    }
    const double d = e.debut.x - origine.x;
    if (!(d > 0.0 && d < L)) {
      zrRefuseInput("\nPoint hors limites");
      continue;
    }
    profil.modifierPointsCotes().supprimerProche(d);
    acdbEntDel(nom);
  }
}

namespace {

// A station marker whose chainage no station of the profile has (drawn before the stations were
// placed again, or read back with an older project) is refused, saying so: false then.
bool refuserRepereSansPoint(const profilTravail& profil, const marqueProfil& m) {
  int i = 0;
  if (!m.reels.empty() && profil.getPointsCotes().chercher(&i, m.reels[0])) return true;
  const double origine = profil.getPointsCotes().params.origine;
  zrRefuseInput(
      "\nRepère refusé : le profil n'a pas de point coté à %.4f, ce repère date d'un état antérieur de ses "
      "points cotés (ERASE l'efface, PlanVRep dessine ceux des points cotés).",
      origine + (m.reels.empty() ? 0.0 : m.reels[0]));
  return false;
}

// What C:PlanGrep's loop did, said when it ends.
struct bilanReperes {
  int ajoutes = 0;
  int supprimes = 0;
  int libelles = 0;  // stations kept whose label changed
};

void bouclerReperesPlan(profilTravail& profil, bilanReperes& bilan) {
  const std::string groupe = nomGroupe(profil.getId().getValue());
  bool groupeExistant = false;
  if (AcDbGroup* g = openExistingGroup(groupe.c_str(), AcDb::kForRead)) {
    groupeExistant = true;
    g->close();
  }
  enum class etat { ajout, suppression, edition };
  etat courant = etat::ajout;
  bool parDistance = false;
  for (;;) {
    if (courant == etat::ajout) {
      int r = RTNONE;
      double d = 0.0;
      bool obtenue = false;
      if (parDistance) {
        acedInitGet(0, "Position Supprimer Renumeroter Edite Fin");
        double valeur = 0.0;
        r = acedGetDist(nullptr, "\nPosition / Supprimer / Edite / Renumeroter /Fin < Distance au début > ", &valeur);
        // A chainage: the numbering origin is taken off.
        if (r == RTNORM) obtenue = distanceSaisie(valeur, profil.getPointsCotes().params.origine, profil.longueur(), d);
      } else {
        acedInitGet(0, "Distance Supprimer Renumeroter Edite Fin");
        ads_point p;
        r = acedGetPoint(nullptr, "\nDistance / Supprimer / Edite / Renumeroter /Fin < Point a ajouter >", p);
        if (r == RTNORM) obtenue = distanceDuPoint(profil.getTrace(), p[0], p[1], d);
      }
      if (r == RTNONE || r == RTCAN) return;
      if (r == RTKWORD) {
        switch (initialeMotCle()) {
          case 'D': parDistance = true; break;
          case 'P': parDistance = false; break;
          case 'E': courant = etat::edition; break;
          case 'S': courant = etat::suppression; break;
          case 'R': renumeroterReperes(profil); break;
          case 'F': return;
          default: break;
        }
        continue;
      }
      if (!obtenue) continue;
      AcGePoint3d point;
      double direction = 0.0;
      if (!profil.getTrace().pointEtAngleAPk(d, point, direction)) {
        acutPrintf("\nErreur, angle de tangence introuvable a l'offset :%14.4f", d);
        continue;
      }
      int i = 0;
      // A station already there (within 0.001) keeps its marker: none is drawn twice.
      const double origine = profil.getPointsCotes().params.origine;
      if (profil.getPointsCotes().localiser(d, &i)) {
        acutPrintf("\nUn point coté est déjà à %.4f : rien n'est ajouté.", origine + profil.getPointsCotes().getAt(i).distance);
        continue;
      }
      // A station this close to another gives twin sheets: added as asked, and said.
      const int proche = stationLaPlusProche(profil.getPointsCotes(), d);
      if (proche >= 0 && std::fabs(profil.getPointsCotes().getAt(proche).distance - d) < kEcartStationsProches)
        acutPrintf("\nAttention : %.4f n'est qu'à %.4f du point coté %.4f (moins de %.2f) : leurs profils en travers "
                   "seront presque confondus.",
                   origine + d, std::fabs(profil.getPointsCotes().getAt(proche).distance - d),
                   origine + profil.getPointsCotes().getAt(proche).distance, kEcartStationsProches);
      profil.modifierPointsCotes().ajouter(d);
      ++bilan.ajoutes;
      if (!profil.getPointsCotes().localiser(d, &i)) continue;
      AcDbObjectIdArray nouveaux;
      dessinerRepere(profil.getPointsCotes().getAt(i), profil.getId().getValue(), profil.getPointsCotes().getAt(i).distance, point,
                     direction, profil.getPointsCotes().params, &nouveaux);
      if (groupeExistant) {
        if (nouveaux.length() > 0) getOrCreateGroup(nouveaux, groupe.c_str());
        renumeroterReperes(profil);
      }
      continue;
    }

    ads_name nom;
    ads_point p;
    int r;
    if (courant == etat::suppression) {
      acedInitGet(0, "Ajouter Renumeroter Edite Fin");
      r = acedEntSel("\nAjouter / Edite / Renumeroter / Fin < Ligne de rappel a supprimer >", nom, p);
    } else {
      acedInitGet(0, "Ajouter Renumeroter Supprimer Fin");
      r = acedEntSel("\nAjouter / Renumeroter / Supprimer / Fin < Texte à modifier > ", nom, p);
    }
    if (r == RTNONE || r == RTCAN) return;
    if (r == RTKWORD) {
      switch (initialeMotCle()) {
        case 'A': courant = etat::ajout; break;
        case 'E': courant = etat::edition; break;
        case 'S': courant = etat::suppression; break;
        case 'R': renumeroterReperes(profil); break;
        case 'F': return;
        default: break;
      }
      continue;
    }
    if (r != RTNORM) continue;
    const entiteMarquee e = lireEntite(nom);
    if (!e.lue) {
      acutPrintf("\nEchec memoire");
      return;
    }
    const marqueProfil& m = e.marque;
    if (courant == etat::suppression) {
      if (e.type != "LINE") {
        zrRefuseInput("\nEchec, ce n'est pas une ligne : %s.", decrireEntite(e).c_str());
        continue;
      }
      if (!m.avecGenre || m.genre != kGenreRepereStation) {
        zrRefuseInput("\nErreur ce n'est pas un repère de profil en traver : %s.", decrireEntite(e).c_str());
        continue;
      }
      if (!m.avecProfil || m.idProfil != profil.getId().getValue()) {
        zrRefuseInput("\nEchec, ce n'est pas une ligne de rappel pour le profil en cours");
        continue;
      }
      if (!refuserRepereSansPoint(profil, m)) continue;
      double d = 0.0;
      if (!distanceDuPoint(profil.getTrace(), (e.debut.x + e.fin.x) / 2.0, (e.debut.y + e.fin.y) / 2.0, d)) {
        zrRefuseInput("\nPoint cote exterieur au profil");
        continue;
      }
      int i = 0;
      if (!profil.getPointsCotes().localiser(d, &i)) continue;
      profil.modifierPointsCotes().supprimerProche(d);
      ++bilan.supprimes;
      renumeroterReperes(profil);
      AcDbObjectId texte;
      if (!m.poignee.empty() && getIdFromHandleString(m.poignee.c_str(), &texte) && !texte.isNull()) effacer(texte);
      acdbEntDel(nom);
      continue;
    }
    if (e.type != "TEXT") {
      zrRefuseInput("\nEchec, ce n'est pas un texte : %s.", decrireEntite(e).c_str());
      continue;
    }
    if (!m.avecGenre || m.genre != kGenreRepereStation) {
      zrRefuseInput("\nErreur ce n'est pas un repère de profil en traver : %s.", decrireEntite(e).c_str());
      continue;
    }
    if (!m.avecProfil || m.idProfil != profil.getId().getValue() || m.reels.empty()) {
      zrRefuseInput("\nEchec, ce n'est pas une ligne de rappel pour le profil en cours");
      continue;
    }
    if (!refuserRepereSansPoint(profil, m)) continue;
    char texte[133] = "";
    if (acedGetString(0, "\nTexte ou '.' pour annuler numéro en cours:", texte) != RTNORM) continue;
    int i = 0;
    if (!profil.getPointsCotes().chercher(&i, m.reels[0])) continue;
    // A label another station holds is refused, naming it; then, tried aside, one the renumbering
    // would give another station too (the plain labels after a typed one move down by one). The
    // labels stay as they were.
    const listePointsCotes& stations = profil.getPointsCotes();
    const double origine = stations.params.origine;
    const bool automatique = texte[0] == '\0' || std::strcmp(texte, ".") == 0;
    int porteur = -1;
    for (int j = 0; j < stations.nombre() && !automatique && porteur < 0; ++j)
      if (j != i && stations.getAt(j).getLibelle() == texte) porteur = j;
    if (porteur >= 0) {
      zrRefuseInput("\nLibellé « %s » refusé : le point coté %.4f le porte déjà ; libellés inchangés.", texte,
                    origine + stations.getAt(porteur).distance);
      continue;
    }
    listePointsCotes essai = stations;
    pointCote& station = essai.getAt(i);
    if (automatique) {
      station.libelleManuel = 0;
    } else {
      station.setLibelle(texte);
      station.libelleManuel = 1;
    }
    essai.renumeroter(profil.getTrace());
    int a = 0, b = 0;
    if (doublonNouveau(stations, essai, &a, &b)) {
      const CString& libelle = essai.getAt(a).getLibelle();
      if (a == i || b == i)
        zrRefuseInput(
            "\nLibellé « %s » refusé : la renumérotation le donnerait aussi au point coté %.4f, qui suit "
            "les libellés tapés ; libellés inchangés.",
            libelle.GetString(), origine + essai.getAt(a == i ? b : a).distance);
      else
        zrRefuseInput(
            "\nLibellé refusé : la renumérotation donnerait « %s » aux points cotés %.4f et %.4f ; libellés "
            "inchangés.",
            libelle.GetString(), origine + essai.getAt(a).distance, origine + essai.getAt(b).distance);
      continue;
    }
    profil.modifierPointsCotes().getAt(i) = essai.getAt(i);
    renumeroterReperes(profil);
  }
}

}  // namespace

void editerReperesPlan(profilTravail& profil) {
  bilanReperes bilan;
  // Every label the run changed is counted, typed or renumbered (a station added renumbers those
  // after it).
  const listePointsCotes avant = profil.getPointsCotes();
  bouclerReperesPlan(profil, bilan);
  const std::vector<libelleChange> changes = changementsLibelles(avant, profil.getPointsCotes());
  bilan.libelles = static_cast<int>(changes.size());
  acutPrintf("\nPoints cotés du profil %s : %d (%d ajouté(s), %d supprimé(s), %d libellé(s) modifié(s)).",
             profil.getNom().GetString(), profil.getPointsCotes().nombre(), bilan.ajoutes, bilan.supprimes, bilan.libelles);
  // The first and the last label changed, so that a renumbering that went further than the label
  // typed is seen.
  const double origine = profil.getPointsCotes().params.origine;
  const auto dire = [origine](const libelleChange& c) {
    return formatText("%.4f (« %s » devenu « %s »)", origine + c.distance, c.avant.GetString(), c.apres.GetString());
  };
  if (changes.size() == 1)
    acutPrintf("\nLibellé modifié : point coté %s.", dire(changes.front()).c_str());
  else if (changes.size() > 1)
    acutPrintf("\nLibellés modifiés : du point coté %s au point coté %s.", dire(changes.front()).c_str(),
               dire(changes.back()).c_str());
}

int lireProjetDessine(profilTravail& profil, axeElevation& ligne) {
  CSelectedEntity vueChoisie;
  // What each pick wants, said when it was missed.
  const char* kProfilAttendu =
      "\nLigne projet inchangée : choisissez une ligne de terrain ou de projet du profil en long dessiné par "
      "VoirPlong pour ce profil.";
  if (!vueChoisie.select("\nSelectionnez le profil")) {
    acutPrintf(kProfilAttendu);
    return 0;
  }
  AcGePoint3d origine;
  double reference = 0.0, echelle = 0.0;
  if (!lireProfilDessine(profil, vueChoisie.ename, origine, &reference, &echelle)) {
    acutPrintf(kProfilAttendu);
    return 0;
  }
  vueProfil vue;
  vue.origine = origine;
  vue.reference = reference;
  vue.echelle = echelle;

  CSelectedEntity projet;
  const char* kProjetAttendu =
      "\nLigne projet inchangée : choisissez une ligne ou une polyligne ouverte dessinée sur le profil en long.";
  if (!projet.select("\nSelectionnez le projet")) {
    acutPrintf(kProjetAttendu);
    return 0;
  }
  // Read aside: the project line changes only when the drawing gave a whole one.
  axeElevation lue(ligne.getNom(), ligne.getIdentifiant());
  // A piece with no length along the view and a height gives two altitudes at one distance: no
  // project line can be read from it.
  bool mur = false;
  auto segment = [&](double xa, double ya, double xb, double yb) {
    double x1 = vue.distance(xa), z1 = vue.altitude(ya), x2 = vue.distance(xb), z2 = vue.altitude(yb);
    if (x2 < x1) {
      std::swap(x1, x2);
      std::swap(z1, z2);
    }
    if (!mur && x2 - x1 < tolPieceVerticaleProjet() && std::fabs(z2 - z1) > tolFusionElevation()) {
      acutPrintf("\nLigne projet inchangée : segment vertical à la distance %.3f (altitudes %.3f et %.3f), une ligne "
                 "projet n'a qu'une altitude à chaque distance.",
                 x1, z1, z2);
      mur = true;
    }
    lue.ajouterSegment(x1, z1, x2, z2);
  };
  // A line that the records could not keep, or that leaves nothing over the alignment, leaves the
  // project line as it was.
  const double L = profil.getTrace().longueur();
  auto prendre = [&]() {
    if (mur) return 0;
    if (!lue.stockable()) {
      acutPrintf("\nMauvais choix : altitudes au-delà de %g.", valeurMaxAlignement());
      return 0;
    }
    lue.rogner(0.0, L);
    if (lue.nbElements() == 0) {
      acutPrintf("\nLigne projet vide : le projet choisi ne passe pas au-dessus du tracé (0 à %.3f). Ligne projet "
                 "inchangée.",
                 L);
      return 0;
    }
    ligne = lue;
    return 1;
  };
  CSelectedLine droite;
  if (droite.readLine(projet.ename)) {
    segment(droite.start[0], droite.start[1], droite.end[0], droite.end[1]);
    return prendre();
  }
  CSelectedPolyline polyligne;
  if (!polyligne.open(projet.ename)) {
    acutPrintf(kProjetAttendu);
    return 0;
  }
  // Vertices are named as the drawing numbers them, from 1, at their distance along the view.
  const auto distanceSommet = [&](int k) {
    AcGePoint3d s;
    polyligne.getVertex(k, s);
    return vue.distance(s.x);
  };
  const int n = polyligne.vertexCount();
  if (polyligne.closed) {
    acutPrintf("\nEchec, polyline fermee");
    if (n >= 2)
      acutPrintf("\nLigne projet inchangée : son côté de fermeture revient de son sommet %d (distance %.3f) à son "
                 "sommet 1 (distance %.3f) ; une ligne projet est une polyligne ouverte.",
                 n, distanceSommet(n - 1), distanceSommet(0));
    else
      acutPrintf("\nLigne projet inchangée : une ligne projet est une polyligne ouverte.");
    return 0;
  }
  if (n < 2) {
    acutPrintf("\nCette polyline contient un seul sommet, *echec*");
    return 0;
  }
  // orientByX reverses a line drawn from right to left: its vertices are then numbered backwards.
  const bool inversee = distanceSommet(0) > distanceSommet(n - 1);
  polyligne.orientByX();
  if (!polyligne.isXIncreasing()) {
    // The first vertex, along the line, that steps back (as isXIncreasing measures it).
    int k = 0;
    while (k + 2 < n && distanceSommet(k) - distanceSommet(k + 1) <= 1e-6) ++k;
    // Named in the drawing's order, the first of the two first.
    const int premier = inversee ? k + 1 : k;
    const auto numero = [&](int j) { return (inversee ? n - 1 - j : j) + 1; };
    acutPrintf("\nCette polyline n'est pas correctement ordonnee");
    acutPrintf("\nLigne projet inchangée : entre ses sommets %d (distance %.3f) et %d (distance %.3f), elle revient "
               "en arrière ; une ligne projet va dans un seul sens, une altitude à chaque distance.",
               numero(premier), distanceSommet(premier), numero(2 * k + 1 - premier), distanceSommet(2 * k + 1 - premier));
    return 0;
  }
  AcGePoint3d a, b;
  for (int k = 0; k + 1 < polyligne.vertexCount(); ++k) {
    polyligne.getVertex(k, a);
    polyligne.getVertex(k + 1, b);
    segment(a.x, a.y, b.x, b.y);
  }
  return prendre();
}
