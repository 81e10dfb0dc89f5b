// The comparison command's side: the engine run on two terrain models with the caller's progress
// and the host's command line, and the report file written from its pairs.
#include "Analyse/Comparaison/comparaisonMntRapport.h"
#include "compat/stdiofile.h"
#include "dialogueUtil.h"
#include "ed/output.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "suiviCalculHote.h"

void comparerModelesTerrain(modeleTerrain& premier, modeleTerrain& second, double* volumeDessus,
                            double* volumeDessous, double* surfaceDessus, double* surfaceDessous,
                            double* surfaceNulle, int rapport, int trace, suiviCalcul& suivi,
                            resultatsComparaison* detail) {
  CStdioFile fichier;
  CFileException erreur;
  const CString nomRapport = nomFichierComparaison(premier.nom(), second.nom());
  bool fichierOuvert = false;
  // A report of that name already there is replaced only on "Oui"; "Non" writes none (the command
  // gives up, having computed the volumes).
  if (rapport != 0 && !remplacementAccepte(nomRapport.GetString(), "Comparaison de MNT")) rapport = 0;
  if (rapport != 0) {
    fichierOuvert = fichier.Open(nomRapport, CFile::modeCreate | CFile::modeWrite | CFile::typeText, &erreur);
    if (!fichierOuvert)
      acutPrintf("\nJ'ai rencontré une exception (Impossible de créer le fichier %s : %s)", nomRapport.GetString(),
                 erreur.m_strMessage.GetString());
  }
  bool rapportComplet = fichierOuvert && ecrireEnteteComparaison(fichier);
  messagesCalculHote messages;
  const comparaisonMnt comparaison = comparerTins(premier.tin(), second.tin(), fichierOuvert, suivi, trace != 0 ? &messages : nullptr);
  resultatsComparaison r = comparaison.resultats;
  if (fichierOuvert && premier.tin().nbTriangles() > 0 && second.tin().nbTriangles() > 0)
    rapportComplet = ecrireLignesComparaison(fichier, comparaison.paires, premier.tin(), second.tin()) && rapportComplet;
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
