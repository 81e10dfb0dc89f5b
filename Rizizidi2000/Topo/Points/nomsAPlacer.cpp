// The names of points about to be placed: checked before placing, the replaced points said after.
#include "nomsAPlacer.h"

#include <cmath>
#include <set>

#include "Topo/Outils/calcul/texteAligne.h"
#include "Topo/Points/calcul/nomPoint.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "listePointsDuDessin.h"

// Names are first checked against each other, then against the table, so a table conflict is only
// reported when the list's own names stay distinct once cut. Either refusal goes through zrGiveUp
// with `aucun` and `remede`, and returns false.
bool nomsPlacables(listePointsDuDessin* table, const std::vector<CString>& noms, const char* aucun,
                   const char* remede) {
  const std::vector<std::vector<int>> confondus = nomsConfondusUneFoisCoupes(noms);
  if (!confondus.empty()) {
    int ecartes = 0;
    const std::string liste = texteNomsConfondus(noms, confondus, ecartes);
    zrGiveUp("\n%s : %d noms ne diffèrent qu'après le 9e caractère, que la table ne garde pas, et chacun "
                  "remplacerait le précédent : %s. %s",
                  aucun, ecartes, liste.c_str(), remede);
    return false;
  }
  // With no table, only the check of the names against each other is made.
  if (table == nullptr) return true;
  const std::vector<int> surLaTable =
      nomsCoupesSurLaTable(noms, [table](const CString& cle) {
        // The lambda answers only whether the cut key exists; the index that existPoint writes is
        // thrown away here and looked up again below.
        int i = -1;
        return table->existPoint(cle, i) != 0;
      });
  if (surLaTable.empty()) return true;
  // Each name with the table's point it would replace.
  std::vector<std::string> paires;
  for (int k : surLaTable) {
    // The cut form is obtained by passing the name through a pointDuDessin's setNomPoint, so the
    // lookup uses the same key the table would store.
    pointDuDessin nouveau;
    nouveau.setNomPoint(noms[k]);
    int i = -1;
    table->existPoint(nouveau.getNomPoint(), i);
    // The table's own name is given beside ours because the point it holds may be another one
    // whose name only starts alike.
    paires.push_back(std::string(noms[k].GetString()) + " et " + table->points[i].getNomPoint() + " de la table");
  }
  const std::string liste = listeNommee(paires);
  zrGiveUp("\n%s : %d nom(s) coupé(s) à %d caractères remplacerai(en)t le point de la table qui porte ces %d "
                "caractères, peut-être un autre point, la table ne gardant pas la suite des noms : %s. %s",
                aucun, static_cast<int>(paires.size()), kCaracteresNomPoint, kCaracteresNomPoint, liste.c_str(),
                remede);
  return false;
}

std::vector<std::string> nomsCoupes(const std::vector<CString>& noms) {
  std::vector<std::string> coupes;
  for (const CString& nom : noms) {
    // Names of at most kCaracteresNomPoint characters (counted by nombreCaracteres) are left out;
    // only the ones the table would shorten are listed.
    if (nombreCaracteres(nom) <= kCaracteresNomPoint) continue;
    pointDuDessin point;
    point.setNomPoint(nom);
    coupes.push_back(std::string(nom.GetString()) + " → " + point.getNomPoint());
  }
  return coupes;
}

// Taken before placing: the table's point for each name's cut key is copied now, so dire can
// compare it with what stands there afterwards.
pointsRemplaces::pointsRemplaces(listePointsDuDessin& table, const std::vector<CString>& noms) : table_(table) {
  std::set<std::string> vus;
  for (const CString& nom : noms) {
    pointDuDessin point;
    point.setNomPoint(nom);
    int i = -1;
    // A key already seen is taken once, and a name the table does not hold gives nothing to
    // compare.
    if (!vus.insert(cleNomPoint(point.getNomPoint(), /*tabulations=*/false).GetString()).second ||
        !table_.existPoint(point.getNomPoint(), i))
      continue;
    avant_.push_back(table_.points[i]);
  }
}

void pointsRemplaces::dire() const {
  std::vector<std::string> remplaces;
  for (const pointDuDessin& avant : avant_) {
    // Copied because getNomPoint and distanceTo need a non-const point, while avant_ is read
    // through a const method.
    pointDuDessin ancien = avant;
    int i = -1;
    if (!table_.existPoint(ancien.getNomPoint(), i)) continue;
    pointDuDessin& apres = table_.points[i];
    // The same block id means the point was not replaced, so it is not said.
    if (AcDbObjectId(apres.block) == AcDbObjectId(ancien.block)) continue;
    CString texte;
    texte.Format("%s (%.3f m en plan", apres.getNomPoint(), apres.distanceTo(ancien));
    // The 0.0005 threshold keeps changes that %+.3f would print as +0.000 out: 10.0004 after
    // 10.0000 is not said, 10.0006 shows +0.001.
    if (ancien.Z != kSansAltitude && apres.Z != kSansAltitude && std::fabs(apres.Z - ancien.Z) >= 0.0005)
      texte.AppendFormat(", altitude %+.3f m", apres.Z - ancien.Z);
    else if ((ancien.Z == kSansAltitude) != (apres.Z == kSansAltitude))
      texte += apres.Z == kSansAltitude ? ", sans altitude désormais" : ", altitude donnée";
    remplaces.push_back(std::string(texte.GetString()) + ")");
  }
  if (remplaces.empty()) return;
  acutPrintf("\n%d point(s) existant(s) remplacé(s) : %s.", static_cast<int>(remplaces.size()),
             listeNommee(remplaces).c_str());
}
