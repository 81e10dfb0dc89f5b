// The comparison of two terrain models: the surface of the first model is cut along the
// triangles of the second, so that both are planes over every piece, and the height between
// them is summed exactly, prism by prism, into areas and volumes where the second model lies
// above the first ("dessus"), below it ("dessous") or on it ("nulle"). An optional report file
// gives the common area and the volumes of every pair of overlapping triangles.
//
// Each triangle t of the first model is clipped against every triangle T of the second that may
// overlap it (found through a grid over the second model); the common part of t and T is a convex
// polygon, cut into a fan of pieces. Over a piece the height difference d = z1 - z2 is linear;
// a piece whose corners have heights of both signs is split along d = 0, so that cut and fill
// never cancel inside one prism:
//
//          L          signs (+, -, -): L is the corner alone in its sign, A and B the
//         / \         crossings on its two sides; prisms (L, A, B), (L+1, L+2, B), (L+1, A, B).
//        A---B        signs (0, +, -): Z is the zero corner, X the crossing on the side across
//       /     \       it; prisms (Z, Z+1, X) and (Z, Z+2, X).
//    L+1 ----- L+2
//
// Heights within a billionth of the models' size count as equal (the "nulle" threshold and the
// zero signs above), so the test keeps its meaning at any scale of coordinates.
//
// The engine (`comparerTins`) works on two TINs and hands back its sums and pairs; the command's
// side (`comparerModelesTerrain`, comparaisonMntRapport.h) runs it on two terrain models with
// the host's progress, break key and command line, and writes the report file.
#pragma once

#include <vector>

#include "compat/cstring.h"
#include "suiviCalcul.h"

class CStdioFile;
class mntTriangles;

// Every result of one comparison.
struct resultatsComparaison {
  double surfaceDessus = 0.0;
  double surfaceDessous = 0.0;
  double surfaceNulle = 0.0;
  double volumeDessus = 0.0;
  double volumeDessous = 0.0;
  // Area of the first model's triangles outside the second model.
  double surfaceIgnoree = 0.0;
  // Area counted twice where triangles of the second model overlap each other (a check value:
  // 0 on a sound model).
  double surfaceAvecProbleme = 0.0;
  // Whether the report asked for was written.
  bool rapportEcrit = false;
};

// What one pair of overlapping triangles (first model, second model) adds up to: a row of the
// report.
struct paireComparaison {
  int tri1 = -1;
  int tri2 = -1;
  double surface = 0.0;
  double volumeDessus = 0.0;   // where the second model lies above the first
  double volumeDessous = 0.0;  // where it lies below (null prisms too)
};

// What the engine gives back.
struct comparaisonMnt {
  resultatsComparaison resultats;  // `rapportEcrit` is the command's to set
  // With `avecPaires`, every pair met, in the report's order: 17 chains by (tri1 + tri2) mod 17,
  // the last pair met first in its chain.
  std::vector<paireComparaison> paires;
  bool interrompue = false;  // `suivi` stopped it: the sums and pairs gathered until then
};

// The engine: `premier`'s triangles cut along `second`'s, every triangle of both counted, hidden
// ones included (nothing to compare when either has none). `suivi` gets the stage "Comparaison"
// over the first TIN's triangles and is asked after each triangle whether to stop. With `trace`,
// "\nTraitement: " and a progress line every 500 triangles go to it. Neither TIN changes (the
// second's box is taken from its vertices).
comparaisonMnt comparerTins(const mntTriangles& premier, const mntTriangles& second, bool avecPaires,
                            suiviCalcul& suivi, messagesCalcul* trace = nullptr);

// The report file's header (its "\n" first): a line naming the two models ("Comparaison de
// [second] par rapport à [premier]" and whose triangles the columns give), then the columns'
// names, the volumes named as the command line names them ("Volume de [second] au dessus de
// [premier]"); its rows: per pair, the two triangles' indices, the common area and the two
// volumes (6 decimals), then the corners of both triangles (4 decimals), tab-separated, one "\n"
// before each row; and its last line "Total", the common area (null prisms included) and the two
// volumes. False when the file took less than the whole (comparaisonMntLignes.cpp).
bool ecrireEnteteComparaison(CStdioFile& fichier, const char* premier, const char* second);
bool ecrireLignesComparaison(CStdioFile& fichier, const std::vector<paireComparaison>& paires,
                             const mntTriangles& premier, const mntTriangles& second);
bool ecrireTotalComparaison(CStdioFile& fichier, const resultatsComparaison& resultats);

// "Comparaison MNT [nom1] vs MNT [nom2].txt", each name cleaned for a file name: path
// separators, control characters and characters a file name cannot hold become "_", as does
// each dot of a run of dots; a name is cut at 100 bytes (on a character boundary).
CString nomFichierComparaison(const char* nom1, const char* nom2);
