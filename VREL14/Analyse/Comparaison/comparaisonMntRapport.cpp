// The comparison command's side: the engine run on two terrain models with the host's progress,
// break key and command line, and the report file written from its pairs.
#include <charconv>
#include <string>
#include <vector>

#include "Analyse/Comparaison/comparaisonMnt.h"
#include "CDlgProgression.h"
#include "compat/stdiofile.h"
#include "ed/output.h"
#include "Terrain/modeleTerrain.h"
#include "suiviCalculHote.h"

namespace {

// Appends "\t" and the value with that many decimals (the digits printf would give, without its
// cost: a report holds millions of numbers).
void ajouterNombre(std::string& texte, double valeur, int decimales) {
  char tampon[64];
  const auto [fin, erreur] = std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::fixed, decimales);
  texte += '\t';
  if (erreur == std::errc())
    texte.append(tampon, fin);
  else
    texte += "nan";
}

void ecrireSommetRapport(std::string& texte, const mntTriangles& m, int sommet) {
  double p[3];
  m.coord(sommet, p);
  for (const double v : p) ajouterNombre(texte, v, 4);
}

// Writes the report's rows; false when the file could not be written whole.
bool ecrireRapport(CStdioFile& fichier, const std::vector<paireComparaison>& paires, const modeleTerrain& premier,
                   const modeleTerrain& second) {
  constexpr size_t kTailleBloc = 1 << 16;
  bool ok = true;
  std::string bloc;
  bloc.reserve(kTailleBloc + 1024);
  for (const paireComparaison& p : paires) {
    bloc += '\n';
    bloc += std::to_string(p.tri1);
    bloc += '\t';
    bloc += std::to_string(p.tri2);
    ajouterNombre(bloc, p.surface, 6);
    ajouterNombre(bloc, p.volumeDessus, 6);
    ajouterNombre(bloc, p.volumeDessous, 6);
    int s[3];
    premier.sommetsTriangle(p.tri1, s);
    for (const int i : s) ecrireSommetRapport(bloc, premier, i);
    second.sommetsTriangle(p.tri2, s);
    for (const int i : s) ecrireSommetRapport(bloc, second, i);
    if (bloc.size() >= kTailleBloc) {
      ok = fichier.WriteString(bloc.c_str()) && ok;
      bloc.clear();
    }
  }
  return fichier.WriteString(bloc.c_str()) && ok;
}

const char* const kEnteteRapport =
    "\nTri1\tTri2\tSurf Comm \tVDeb\tVremb"
    "\tX1.1\tY1.1\tZ1.1\tX1.2\tY1.2\tZ1.2\tX1.3\tY1.3\tZ1.3"
    "\tX2.1\tY2.1\tZ2.1\tX2.2\tY2.2\tZ2.2\tX2.3\tY2.3\tZ2.3";

}  // namespace

void comparerModelesTerrain(modeleTerrain& premier, modeleTerrain& second, double* volumeDessus,
                            double* volumeDessous, double* surfaceDessus, double* surfaceDessous,
                            double* surfaceNulle, int rapport, int trace, CDlgProgression* progression,
                            resultatsComparaison* detail) {
  CStdioFile fichier;
  CFileException erreur;
  const CString nomRapport = nomFichierComparaison(premier.nom, second.nom);
  bool fichierOuvert = false;
  if (rapport != 0) {
    fichierOuvert = fichier.Open(nomRapport, CFile::modeCreate | CFile::modeWrite | CFile::typeText, &erreur);
    if (!fichierOuvert)
      acutPrintf("\nJ'ai rencontré une exception (Impossible de créer le fichier %s : %s)", nomRapport.GetString(),
                 erreur.m_strMessage.GetString());
  }
  bool rapportComplet = fichierOuvert && fichier.WriteString(kEnteteRapport);
  second.recalculerLimites();
  suiviCalculDialogue suivi(progression);
  messagesCalculHote messages;
  const comparaisonMnt comparaison = comparerTins(premier, second, fichierOuvert, suivi, trace != 0 ? &messages : nullptr);
  resultatsComparaison r = comparaison.resultats;
  if (fichierOuvert && premier.nbTriangles > 0 && second.nbTriangles > 0)
    rapportComplet = ecrireRapport(fichier, comparaison.paires, premier, second) && rapportComplet;
  if (trace != 0) acutPrintf("\nSurface totale commune =%.6f", r.surfaceDessus + r.surfaceDessous);
  if (fichierOuvert) {
    rapportComplet = fichier.Close(&erreur) != FALSE && rapportComplet;
    if (!rapportComplet)
      acutPrintf("\nJ'ai rencontré une exception (Impossible d'écrire le fichier %s : %s)", nomRapport.GetString(),
                 erreur.m_strMessage.GetString());
  }
  r.rapportEcrit = rapportComplet;

  *volumeDessus = r.volumeDessus;
  *volumeDessous = r.volumeDessous;
  *surfaceDessus = r.surfaceDessus;
  *surfaceDessous = r.surfaceDessous;
  *surfaceNulle = r.surfaceNulle;
  if (detail != nullptr) *detail = r;
}
