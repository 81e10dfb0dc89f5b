// Feeds the ".obs" observation file of the traverse dialogs with any bytes, read as the dialogs
// read it (a text file, line by line; the first byte picks the closed or the open traverse). The
// numbers taken are finite; what was read, saved and read again keeps its rows and saves to the
// same bytes (unless a text holds a double quote, which the file cannot write).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Polygonales/calcul/fichierObs.h"
#include "compat/stdiofile.h"
#include "../fichiersFuzz.h"
#include "core/console.h"

namespace {

std::string dossier;

// What "Charger" does once the file is chosen.
bool lire(const std::string& chemin, sortePolygonale sorte, donneesObs& d) {
  CStdioFile f;
  if (!f.Open(chemin.c_str(), CFile::modeRead | CFile::typeText)) return false;
  CStringArray lignes;
  CString ligne;
  while (f.ReadString(ligne)) lignes.Add(ligne);
  f.Close();
  preparerLectureObs(sorte, d);
  for (const CString& l : lignes) lireLigneObs(sorte, l, d);
  return true;
}

// What "Sauvegarder" does once the file is chosen.
bool ecrire(const std::string& chemin, sortePolygonale sorte, const donneesObs& d) {
  CStdioFile f;
  if (!f.Open(chemin.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText)) return false;
  const bool ok = f.WriteString(texteObs(sorte, d)) != FALSE;
  return f.Close() != FALSE && ok;
}

bool finies(const donneesObs& d) {
  for (double v : {d.x, d.y, d.z, d.gisement, d.fermeture, d.depart.x, d.depart.y, d.depart.z, d.depart.gisement,
                   d.arrivee.x, d.arrivee.y, d.arrivee.z, d.arrivee.gisement})
    if (!std::isfinite(v)) return false;
  for (const ligneObs& l : d.lignes)
    for (const CString* t : {&l.angle, &l.distance, &l.denivelee})
      if (!std::isfinite(nombreEnTete(*t))) return false;
  return d.unite >= 0 && d.unite <= 2 && d.mode >= 0 && d.mode <= 3;
}

// The file has no way to write a double quote inside a text: data holding one is not compared.
bool sansGuillemet(const donneesObs& d) {
  for (const CString* t : {&d.numero, &d.depart.nom, &d.arrivee.nom})
    if (t->Find('"') >= 0) return false;
  for (const ligneObs& l : d.lignes)
    for (const CString* t : {&l.nom, &l.angle, &l.distance, &l.denivelee})
      if (t->Find('"') >= 0) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dossier = fuzz::dossierTemporaire("zrobsfuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const sortePolygonale sorte = (data[0] & 1) ? sortePolygonale::ouverte : sortePolygonale::fermee;
  const std::string entree = dossier + "/entree.obs", premiere = dossier + "/premiere.obs",
                    seconde = dossier + "/seconde.obs";
  fuzz::ecrire(entree, data + 1, size - 1);
  donneesObs lue;
  if (!lire(entree, sorte, lue)) std::abort();
  if (!finies(lue)) std::abort();
  if (!sansGuillemet(lue)) return 0;
  if (!ecrire(premiere, sorte, lue)) std::abort();
  donneesObs relue = lue;
  if (!lire(premiere, sorte, relue) || !finies(relue)) std::abort();
  if (!ecrire(seconde, sorte, relue)) std::abort();
  donneesObs troisieme = relue;
  if (!lire(seconde, sorte, troisieme)) std::abort();
  // Past the first saving (which gives five decimals) the file keeps its bytes.
  if (!ecrire(premiere, sorte, troisieme)) std::abort();
  if (fuzz::contenu(premiere) != fuzz::contenu(seconde)) std::abort();
  if (relue.lignes.size() != lue.lignes.size()) std::abort();
  zr::Console::instance().takeOutput();
  return 0;
}
