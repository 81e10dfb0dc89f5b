// The comparison command's side: the engine (comparaisonMnt.h) run on two terrain models, its
// figures on the command line and its report file.
#pragma once

#include "Analyse/Comparaison/calcul/comparaisonMnt.h"
#include "suiviCalcul.h"

class modeleTerrain;

// Compares `premier` (its triangles are cut) with `second` (the reference), every triangle of
// both counted, hidden ones included. The out-parameters receive the volumes and surfaces (all
// 0 when a model has no triangle). With `rapport` the report file is written into the current
// folder and named ("\nRapport écrit : NOM (N paires de triangles)"); a file of that name is
// replaced only when the person answers "Oui" to « NOM existe déjà. Voulez-vous le remplacer ? »,
// and only once written whole; when it cannot be written the person is told ("\nJ'ai rencontré
// une exception (...)"). The results are given in every case. With
// `trace` the progress and the common surface are printed. `suivi` gets the range of the first
// model's triangles and the current one, and is asked after each triangle whether to stop (the
// commands give `suiviCalculDialogue`: the host's break key stops the comparison, with the
// results gathered so far). The second model's bounding box is brought up to date; nothing else
// of the models changes. `detail`, when given, receives every result.
void comparerModelesTerrain(modeleTerrain& premier, modeleTerrain& second, double* volumeDessus,
                            double* volumeDessous, double* surfaceDessus, double* surfaceDessous,
                            double* surfaceNulle, int rapport, int trace, suiviCalcul& suivi,
                            resultatsComparaison* detail = nullptr);
