// HELP's prompt lists against the prompts the commands really ask. The guide's jobs and a table of
// short scripts run through zurerev with its prompt journal (--journal-invites); then HELP NAME
// is read for every name that asked something. Both ways: every prompt asked must stand in its
// row, and every prompt a row lists must have been asked by one of the runs. And the row's order
// and notes against each run: a run starts with the row's first prompt (or one listed before it
// with a note saying when), asks its prompts in the row's order up to the first it asks again,
// and, when it went to its end, asked every prompt listed without a note. A row listing a prompt
// ahead of where runs ask it, or one asked only in some paths without saying so, fails. A
// description is also held to the dialog its command opens before it asks anything: it names it
// by its caption (a description of what the command does not do, with no prompt to compare,
// passed unseen); and HELP NAME names every dialog a run opened after its prompts, where a script
// written from the row would otherwise stop.
//
// How a row's prompt is compared (communs/descriptionsFonctions.h says it to whoever writes rows):
// blanks run together, the final colon left out; "…" stands for any text (a default, a number,
// a name); the lines a command prints before its prompt stand before " — ", and only the prompt
// after the last one is compared; a note in parentheses at the end, after the prompt's colon, its
// closing bracket, "!", "?" or a final "…", or one that starts with "après" after any prompt,
// says when it is asked, and is not compared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "guide_chapitres.h"
#include "zurerev_run.h"

namespace {

const std::string kPoints = "…";  // "…" in UTF-8

// Blanks run together and trimmed, the final colons left out.
std::string normaliser(const std::string& texte) {
  std::string r = guide::resserrer(texte);
  while (!r.empty() && (r.back() == ':' || r.back() == ' ')) r.pop_back();
  while (!r.empty() && r.front() == ' ') r.erase(0, 1);
  return r;
}

// A prompt a row lists: as compared (after the last " — ", without its note), and whether a note
// says when it is asked (a prompt without one is asked by every run that goes to its end).
struct Motif {
  std::string invite;
  bool note = false;
};

Motif lireMotif(std::string ligne) {
  const std::string tiret = " — ";
  if (const size_t t = ligne.rfind(tiret); t != std::string::npos) ligne = ligne.substr(t + tiret.size());
  bool note = false;
  const size_t debutNote = ligne.rfind(" (");
  if (debutNote != std::string::npos && ligne.back() == ')') {
    const size_t avant = ligne.find_last_not_of(' ', debutNote);
    const bool apresPoints = avant != std::string::npos && avant + 1 >= kPoints.size() &&
                             ligne.compare(avant + 1 - kPoints.size(), kPoints.size(), kPoints) == 0;
    // A prompt that ends in a word ("Element du projet") takes a note that says "après ...".
    const std::string apres = "(après ";
    const bool noteApres = ligne.compare(debutNote + 1, apres.size(), apres) == 0;
    if (avant != std::string::npos &&
        (apresPoints || noteApres || std::string(":>]!?").find(ligne[avant]) != std::string::npos)) {
      ligne.erase(debutNote);
      note = true;
    }
  }
  return {normaliser(ligne), note};
}

std::string inviteDeLigne(const std::string& ligne) { return lireMotif(ligne).invite; }

// Whether `texte` is the pattern, "…" standing for any text (backtracking on the last "…").
bool correspond(const std::string& motif, const std::string& texte) {
  size_t m = 0, t = 0, etoile = std::string::npos, reprise = 0;
  while (t < texte.size()) {
    if (motif.compare(m, kPoints.size(), kPoints) == 0) {
      etoile = m;
      m += kPoints.size();
      reprise = t;
    } else if (m < motif.size() && motif[m] == texte[t]) {
      ++m;
      ++t;
    } else if (etoile != std::string::npos) {
      m = etoile + kPoints.size();
      t = ++reprise;
    } else {
      return false;
    }
  }
  while (motif.compare(m, kPoints.size(), kPoints) == 0) m += kPoints.size();
  return m == motif.size();
}

// The prompts HELP NAME lists, by name, from the output of a script of HELP lines.
std::map<std::string, std::vector<std::string>> lireAide(const std::string& sortie) {
  std::map<std::string, std::vector<std::string>> aide;
  std::istringstream flux(sortie);
  std::string ligne, nom;
  while (std::getline(flux, ligne)) {
    if (ligne.rfind("Commande: HELP ", 0) == 0) {
      nom = ligne.substr(15);
      aide[nom];
      continue;
    }
    const std::string tete = "Invites, dans l'ordre :";
    const size_t debut = ligne.find(tete);
    if (nom.empty() || debut == std::string::npos) continue;
    const std::string ouvre = "« ", ferme = " »";
    for (size_t o = ligne.find(ouvre, debut); o != std::string::npos; o = ligne.find(ouvre, o)) {
      const size_t f = ligne.find(ferme, o + ouvre.size());
      if (f == std::string::npos) break;
      aide[nom].push_back(ligne.substr(o + ouvre.size(), f - o - ouvre.size()));
      o = f + ferme.size();
    }
  }
  return aide;
}

// The name HELP takes: a LISP command's name without its "C:".
std::string nomPourAide(const std::string& nom) { return nom.rfind("C:", 0) == 0 ? nom.substr(2) : nom; }

// Short jobs for the commands and paths the guide's jobs do not take, several commands a run,
// each on a drawing a chapter saved (chapitre0.dxf: the terrain chapter's; route.dxf: the road
// study's; topo.dxf: the survey computations'), or on a new drawing ("").
struct Parcours {
  const char* quoi;
  const char* dessin;
  std::string script;
};
// A closed square polyline inside the terrain, kept in the variable `contour`.
const std::string kContour =
    "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 4) (70 . 1) (10 "
    "716000.0 5294000.0) (10 720000.0 5294000.0) (10 720000.0 5298000.0) (10 716000.0 5298000.0)))\n"
    "(setq contour (entlast))\n";
// The keys of the bare profile block of vierge.dxf, its entities named by LISP variables: the
// block `p`, its band, comparison planes, ground and project lines.
const std::string kProfilVierge =
    "(setq p (ssname (ssget \"X\" '((0 . \"INSERT\") (2 . \"PLONG\"))) 0))\n"
    "(setq bande (ssname (ssget \"X\" '((8 . \"BANDE\"))) 0))\n"
    "(setq pc1 (ssname (ssget \"X\" '((8 . \"PC1\"))) 0))\n"
    "(setq pc2 (ssname (ssget \"X\" '((8 . \"PC2\"))) 0))\n"
    "(setq tn (ssname (ssget \"X\" '((8 . \"TN\"))) 0))\n"
    "(setq proj (ssname (ssget \"X\" '((8 . \"PROJ\"))) 0))\n"
    "(plsxd pc1 \"DISTANCE\" 100.0)\n(plsxd pc1 \"PC\" 50.0)\n(plsxd pc1 \"NEXT-PC\" pc2)\n"
    "(plsxd pc2 \"DISTANCE\" 100.0)\n(plsxd pc2 \"PC\" 60.0)\n"
    "(plsxd p \"ECHV\" 10.0)\n(plsxd p \"TTXT\" 2.5)\n(plsxd p \"ID\" 7)\n(plsxd p \"PRPC\" pc1)\n"
    "(plsxd p \"HTN\" tn)\n(plsxd p \"HPROJ\" bande)\n"
    "(pl_elem_ponct p \"TN\" '(1250 80) tn)\n(pl_elem_prj p \"PROJET\" proj)\n";
const Parcours kParcours[] = {
    {"the host's drawing and editing commands", "",
     "LINE\n0,0\n10,0\n10,10\nC\n"
     "PLINE\n0,0\n10,0\nA\n20,10\nL\n30,10\nC\n"
     "ARC\n0,0\n5,5\n10,0\n"
     "CIRCLE\n0,0\n5\nCIRCLE\n20,0\n\n"
     "POINT\n1,1\n"
     "TEXT\n0,0\n2\n0\nBonjour\n"
     "PFACE\n0,0\n10,0\n10,10\n\n1\n2\n3\n\n\n"
     "ERASE\nD\n\n"
     "MOVE\nD\n\n0,0\n5,5\n"
     "COPY\nD\n\n0,0\n1,1\n\n"
     "LAYER\nN\nESSAI\nCO\n3\nESSAI\n\n"
     "ZOOM\nEtendu\nZOOM\n0,0\n10,10\n"
     "REDRAW\nGRAPHISMES\nUNDO\n1\nREDO\nDESSINS\n"
     "SAVEAS\nhote1\nNEW\nDESSIN\n1\nDESSIN\n2\nSAVE\nhote2\nCLOSE\nOPEN\nhote2.dxf\n"
     "ARXUNLOAD\nDuzozu2000\nARXLOAD\nDuzozu2000\nHELP\nLINE\n0,0\n1,1\n\nCLOSE\nAnnuler\n"
     "NEW\nLINE\n0,0\n1,1\n\nCLOSE\nOui\nhote3\nQUIT\nNon\n"},
    {"TRIANGUL on a model already triangulated asks first whether to delete it", "route.dxf", "TRIANGUL\nNon\n"},
    {"COMPAREMNT of the finer model against the coarser suggests swapping them", "chapitre0.dxf",
     "COMPAREMNT\nNon\n2\n1\nNon\n"},
    {"the terrain model looked at: statistics, volumes, hidden and shown triangles, outlines", "chapitre0.dxf",
     kContour +
         "STATTRIANGVISIBLES\ndlg ok\n"
     "QVOLUMECALC\n(progn contour)\n700000,5290000\n"
     "CRBHAUTCAPA\n(progn contour)\n700000,5290000\n700000,5280000\n"
     "POLHIDE\n(progn contour)\nPOLHIDEOUT\n(progn contour)\nREVERTTRI\nHIDEALLTRIS\nALLTRISVISIBLES\n"
     "CacheTri\n718000,5296000\nREMOVEHIDDEN\nALLTRISVISIBLES\nVtri\nVniv\nVOIRTRIANGULATION\n"
     "3DDIST\n716000,5294000\n720000,5298000\nCARTEPENTES\nLIMITESTN\nLIMITESTN3D\n"
     "TRI_ALTI_PT\n\n718000,5296000\n\n"
     "Tn3DMaille\n716000,5294000\n720000,5298000\n\n\n\n\n"
     "3DTRITN\nMNT3D\n\n\n"
     "TN3DFACES\ndlg check 1300 0 1\ndlg ok\n"
     "COUPERENTITE\n(progn contour)\n"
     "QPRELEV\n(progn contour)\n\n\n"
     "PROJETERSURMNT\n(progn contour)\n"
     "SaveTri\nmodele.tri\nLoadTri\nmodele.tri\n"
     "SAVEDATA\nLOADDATA\nUNLOADDATA\n"},
    {"the terrain model edited: by hand, as a whole, breaklines, daylight lines", "chapitre0.dxf",
     kContour +
         "Permut\n722000,5295000\n\nAPPROXPNT\n714791.277,5294519.855\n\n\nADOUCIRTN\n\nTNTRANSFORMZ\n1\n0\nOPTIMTRI\n"
     "Deltri\n718000,5296000\n"
     "LIREALTI\n(ssname (ssget \"X\" '((0 . \"INSERT\"))) 0)\n"
     "AddTri\n(ssname (ssget \"X\" '((0 . \"INSERT\"))) 0)\n(ssname (ssget \"X\" '((0 . \"INSERT\"))) 1)\n"
     "(ssname (ssget \"X\" '((0 . \"INSERT\"))) 2)\n"
     "CHEMINSURMNT\n\n(progn contour)\n\n"
     "PROJSURPTSMNT\n(progn contour)\n"
     "INJLICAR\n(progn contour)\n\n"
     "ENTREESTERRE\n716000,5294000\n720000,5294000\n300\n\n90\n\n\n"
     "MOVEMNT\ndlg check 1300 0 1\ndlg ok\n0,0\n0,0\n"
     // The contour's inside deleted, then what lies outside a larger one around it: the
     // contour itself encloses nothing any more, which stops a script.
     "POLDELTRIS\n(progn contour)\n"
     "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 4) (70 . 1) "
     "(10 714000.0 5292000.0) (10 722000.0 5292000.0) (10 722000.0 5300000.0) (10 714000.0 5300000.0)))\n"
     "POLDELOUT\n(entlast)\n"
     "TN3DFACES\ndlg check 1300 0 1\ndlg ok\n"
     "3DPERMUT\n716000,5294000\n\n"
     "3DSUPPR\n(ssget \"X\" '((0 . \"3DFACE\")))\n\n"
     "TRIANGULERLEVES\ndlg check 1300 0 1\ndlg ok\n"
     "OPTIONSSAUVEGARDEDATA\ndlg ok\nGERERMNT\ndlg ok\nAffine_Tri\n500\n"},
    {"LTER: the segments made computable or not, then the preview", "chapitre0.dxf",
     kContour +
         "LTER\ndlg set 1322 Essai\ndlg click 1314\n(progn contour)\ndlg set 1311 600\ndlg click 1328\n"
         "dlg click 1326\nCalculable\n716000,5294000\nNonCalculable\n716000,5294000\nValeurs\nQuitter\n"
         "dlg click 1327\n\ndlg cancel\n"},
    {"PtravType: a model of one layer, then a type defined from the drawing", "",
     "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 3) (70 . 0) "
     "(10 -5.0 0.0) (10 0.0 0.1) (10 5.0 0.0)))\n"
     "PtravType\ndlg click 1183\ndlg set 1278 Essai\ndlg set 1279 Chaussee\ndlg click 1184\ndlg ok\n"
     "dlg select 1250 Essai\ndlg click 1286\nT1\n0,0\n(entlast)\ndlg ok\n"},
    {"the clothoids", "",
     "CIRCLE\n0,0\n100\nCIRCLE\n500,0\n150\n"
     "CLOTHALAC\n100,0\n50\n350,0\n60\n"
     "CLOTHALAS\n100,0\n50\n350,0\n60\n"
     "CLOTHARCARCARC\n100,0\n50\n350,0\n60\n200\n"
     "CLOTHLICERCLE\n0,-500\n400,-500\n400,-300\n100\n"
     "CLOTHSELONTGTES\n0,1000\n1000,1200\n600,1000\n0\n500\n"
     "DRWCLOTH\n0,2000\n100\n0\n200\n0\n"
     "REDRAWCLOTH\n(progn (setq c (ssget \"X\" '((0 . \"LWPOLYLINE\") (-3 (\"RIZIVIDUR4\"))))) (ssname c (1- (sslength c))))\n"
     "INFOSCLOTH\ndlg ok\n"
     "LINE\n710000,5290000\n718000,5298000\n728000,5292000\n\n"
     "CLOTHLARCL\n712000,5292000\n724000,5294400\ndlg set 1150 2000\ndlg focus 1137\ndlg set 1137 1000\n"
     "dlg focus 1150\ndlg click 1236\n\ndlg ok\n"},
    {"the road study's profile: sheets one by one and by series, stations, markers, views", "route.dxf",
     "Dess1\n1\n750000,5240000\n0.5\nDistance\n100\n750000,5250000\n0.5\n\n"
     "DessSerie\n1\n2\n760000,5240000\n2\n10\n10\n0.5\nDistance\n0\n2000\n770000,5240000\n\n\n\n\n\n"
     "PlanVRep\nPlanGrep\nEdite\n(entlast)\n.\nSupprimer\n(ssname (setq s (ssget \"X\" '((0 . \"LINE\")))) (1- (sslength s)))\n"
     "Ajouter\nDistance\n500\nFin\n"
     "REPPTRAVTYPE\nDessinerAxe\nLocaliserProfil\nOUTAXEPLAN\ndlg ok\n"
     "VOIRCOUPESTN\ndlg ok\n700000,5200000\n\n\n\n"
     // The station added leaves the sections out of date: computed again for the 3D commands.
     "Calculer\n150\n120\n"
     "LICAR\nLIMITESLICAR2D\nLIMITESLICAR3D\nPTRAVTO3DFACES\ndlg check 1300 1 1\ndlg ok\n"
     "PTRAVTOMNT\ndlg check 1300 1 1\ndlg ok\nPutInCB\n"
     "EDITNUMEROT\ndlg ok\nMDLNUMEROT\ndlg ok\nRenumPtrav\nParamVisu\ndlg ok\nDLGPROFILS\ndlg ok\n"
     "AXEMNTSUPP\ndlg ok\n"},
    {"the road study's profile redefined and its stations placed again", "route.dxf",
     "FindPtrav\n1000\nExacte\nPrelevAltis\n"
     "DefProfil\nNon\nSupprimer\n\nQuitter\n"
     "INVERSERAXE\nINVERSERAXE\n"},
    // Each branch alone, to its end: a prompt only the other branch asks must carry its note.
    {"DESSSERIE by numbers only, then by positions only; a series of one sheet", "route.dxf",
     "DessSerie\n1\n2\n760000,5240000\n2\n10\n10\n0.5\n\n"
     "DessSerie\nDistance\n0\n2000\n770000,5240000\n2\n10\n10\n0.5\n\n"
     "DessSerie\n1\n1\n780000,5240000\n0.5\n\n"},
    {"DefProfil without removing an element", "route.dxf", "DefProfil\nNon\nQuitter\n"},
    {"CREERPROFIL: an element taken, then removed", "route.dxf",
     "CREERPROFIL\n2\nEssai\n712000,5292000\nSupprimer\n712000,5292000\nQuitter\n"},
    // Each to its end: the table "Infos !" closed by OK.
    {"AXEDEPORTE at two distances", "route.dxf", "AXEDEPORTE\n5\n\ndlg ok\n"},
    {"AXEDEPORTE between limits selected", "route.dxf", "AXEDEPORTE\nSelection\nD\n\nD\n\n\ndlg ok\n"},
    {"GPRVPLONG: the view picked, then the deletion state", "route.dxf",
     "GPRVPLONG\n710000,5230000\nSupprimer\nFin\n"},
    {"AFFPTRAVTYPE: by distance, then the edit states", "route.dxf",
     "AFFPTRAVTYPE\nDistance\nEditer\nType\nAjouter\nFin\n"},
    {"INVERSERAXE asked about road sets it cannot reverse, answered by default", "route.dxf",
     "AffPtravType\nDistance\n5000\ndlg check 1293 0\ndlg ok\nFin\nINVERSERAXE\n\n"},
    {"the survey points: tables, grids, legends, blocks, codes, polylines", "chapitre0.dxf",
     "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 3) (70 . 0) "
     "(10 702600.0 5295000.0) (10 702650.0 5295090.0) (10 702700.0 5295200.0)))\n(setq pl (entlast))\n"
     "TABLEXYZ\ndlg click 1111\ndlg ok\n700000,5280000\ndlg cancel\n"
     "CARROYAGE\ndlg click 1146\n(progn pl)\n\ndlg ok\n"
     "PTSEN3D\nMAJPOINTS\ndlg click 1113\ndlg ok\n"
     "IMPORTPOINTS\ndlg click 1114\ndlg check 1117 1\ndlg ok\n(ssget \"X\" '((0 . \"POINT\")))\n\ndlg ok\n"
     "VCODIFICATION\ndlg dblclick 1035 0\ndlg click 1045\n\ndlg ok\ndlg ok\n"
     "GERERLEVES\ndlg ok\nTABLEGENDES\ndlg click 1236\ndlg set 1230 2\ndlg ok\n700000,5270000\n"
     "DECRIREBLOCK\ndlg click 1238\n(ssname (ssget \"X\" '((0 . \"INSERT\"))) 0)\n\ndlg ok\n"
     "RECT3PT\n0,0\n10,0\nDiagonale\n6,2\n"
     "ZoomLeve\nvcode\n1\n"
     "TopJndre\nS\n(ename_pt \"1\")\nN\n5\n\n\n"
     "projpoly\n(progn pl)\n\nS\nT\n"
     "pointsParDecalage\n(progn pl)\n702625,5295045\n5\n5\n"
     "(k_getpt \"\\nPoint de la fonction: \" nil)\n1,1\n"
     "(wait_user)\n\n"},
    {"implantauto: a reference picked on screen, the preview, the results placed", "topo.dxf",
     "(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 3) (70 . 0) "
     "(10 1050.0 2010.0) (10 1150.0 2050.0) (10 1200.0 1950.0)))\n"
     "(implantauto (ssget \"X\" '((0 . \"LWPOLYLINE\"))))\ndlg ok\n"
     "dlg click 1155\ndlg select 1160 0\ndlg click 1156\n1000,2000\ndlg click 1161\n\n"
     "dlg check 1157 0\ndlg check 1158 1\ndlg check 1163 0\ndlg ok\n1100,1900\n"},
    {"selectionnerCode asks a code", "route.dxf", "(selectionnerCode)\n\n(selectionnerCode)\nS\nT\n"},
    {"the crossings marked on a profile sheet: by layer, then by objects picked", "lien.dxf",
     "TriangulFXYZ\nplan.xyz\nCREERPROFIL\n1\nP1\n30,40\nQ\n*cancel*\nFindPtrav\n10\n\nPlanVRep\n"
     "(setq m (ssget \"X\" '((-3 (\"ZUREREV4\")))))\n"
     "(setq id (cdr (assoc 1071 (cdadr (assoc -3 (entget (ssname m 0) '(\"ZUREREV4\")))))))\n"
     "(setq p (ssname (ssget \"X\" '((0 . \"INSERT\") (2 . \"PLONG\"))) 0))\n"
     "(setq pc1 (ssname (ssget \"X\" '((8 . \"PC1\"))) 0))\n"
     "(plsxd pc1 \"DISTANCE\" 100.0)\n(plsxd pc1 \"PC\" 95.0)\n(plsxd p \"ID\" id)\n(plsxd p \"DCUMDEB\" 0.0)\n"
     "(plsxd p \"ECHV\" 10.0)\n(plsxd p \"TTXT\" 2.5)\n(plsxd p \"PRPC\" pc1)\n"
     "INTERSPLAXE\ndlg check 1300 2 1\ndlg ok\n"
     "INTERSPLOBJS\n16,38\n\nRegard 12\n\n"},
    {"the profile drawing functions that ask, on a profile block given its keys", "vierge.dxf",
     kProfilVierge +
     "(pl_cotauto p \"PROJET\" -5.0 0.0)\n1010,560\n\n"
     "(pl_repspc p)\n1090,550\n\n"
     "(pl_assoc_prj proj)\nP\n\nN\n\nE\n\n"
     "(pl_efix p \"TN\")\n1200,450\n(progn tn)\n\nE\nD\nE\nF\n"
     "(pl_TracerLignes p)\nG\n1010,560\nP\n\n"
     "(pl_modifpente 10)\n1010,560\n\n\n"},
    // Each ended at once, before any keyword: the prompts behind one carry its note.
    {"PL_TRACERLIGNES by values only, PL_ASSOC_PRJ and PL_EFIX ended at their first prompt", "vierge.dxf",
     kProfilVierge + "(pl_TracerLignes p)\n1250,80\n1300,85\n\n(pl_assoc_prj proj)\n\n(pl_efix p \"TN\")\nF\n"},
};
// The commands and functions no run here takes, and why: each is named with its reason, and the
// test checks that every other command, and every function that lists prompts, ran.
struct NonParcouru {
  const char* nom;
  const char* raison;
};
const std::vector<NonParcouru> kNonParcourus = {};

class AideInvites : public ZurerevRun {};

// The names HELP alone lists ("  NAME - what it does"), as HELP NAME takes them, up to the host's
// own LISP functions.
std::vector<std::string> nomsDeLAide(const std::string& sortie) {
  std::vector<std::string> noms;
  std::istringstream flux(sortie);
  std::string ligne;
  while (std::getline(flux, ligne) && ligne.rfind("Fonctions LISP", 0) != 0) {
    if (ligne.rfind("  ", 0) != 0 || ligne.size() < 3 || ligne[2] == ' ') continue;
    const size_t tiret = ligne.find(" - ");
    if (tiret == std::string::npos) continue;
    std::string nom = ligne.substr(2, tiret - 2);
    if (!nom.empty() && nom.back() == '*') nom.pop_back();
    if (nom.find(' ') == std::string::npos) noms.push_back(nom);
  }
  return noms;
}

std::string majuscules(std::string texte) {
  for (char& c : texte) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return texte;
}

TEST_F(AideInvites, HelpListsEveryPromptAskedAndOnlyThose) {
  guide::installer(dir_);
  const std::string env = "ZUREREV_ROOT=" + dir_.string();
  const std::string journal = " --journal-invites invites.txt";
  const std::vector<guide::Chapitre> chapitres = guide::lireGuide(ZR_SOURCE_DIR "/docs/guide.md");
  ASSERT_GE(chapitres.size(), 2u);
  for (size_t i = 0; i < chapitres.size(); ++i) {
    const std::string script = "chapitre" + std::to_string(i) + ".scr";
    write(script, chapitres[i].script);
    const Outcome r = zurerev("--script " + script + " --save-as chapitre" + std::to_string(i) + ".dxf" + journal, env);
    ASSERT_EQ(r.status, 0) << chapitres[i].titre << "\n" << r.out;
  }
  // The sheets of the profile drawing functions: lien.dxf, where a work profile is linked to a
  // profile block, and vierge.dxf, a bare profile block.
  ASSERT_EQ(verifie("lien_profil_fabrique.py").status, 0);
  std::filesystem::rename(dir_ / "vierge.dxf", dir_ / "lien.dxf");
  ASSERT_EQ(verifie("profil_dessin_fabrique.py").status, 0);
  {
    // A plane terrain under the sheet's alignment, from (-50, -50) to (150, 155) every 10.
    std::ofstream plan(dir_ / "plan.xyz");
    for (int i = 0; i <= 20; ++i)
      for (int j = 0; j <= 20; ++j) {
        const double x = -50.0 + 10.0 * i, y = -50.0 + 10.0 * j + 0.25 * i;
        plan << x << ' ' << y << ' ' << 100.0 + 0.006 * x + 0.008 * y << '\n';
      }
  }
  for (const Parcours& p : kParcours) {
    write("parcours.scr", p.script);
    const Outcome r = zurerev(std::string(p.dessin) + " --script parcours.scr" + journal, env);
    EXPECT_EQ(r.status, 0) << p.quoi << "\n" << r.out;
  }

  // What was asked, by name (upper case); a name that ran without asking has no prompt. And each
  // run of a name, its prompts in the order asked and whether it went to its end (no Escape, no
  // dialog cancelled, no refused answer).
  struct Lancement {
    std::vector<std::string> invites;
    bool fini = false;
  };
  std::map<std::string, std::set<std::string>> posees;
  std::map<std::string, std::vector<Lancement>> lancements;
  // The dialog each run of a name opened first, before it asked anything ("NAME<TAB><TAB>caption").
  std::map<std::string, std::set<std::string>> premiersDialogues;
  std::map<std::string, bool> dejaOuvert;
  // The dialogs a run opened once it had asked something: a script written from the row's
  // prompts stops at them unless the description names them too.
  std::map<std::string, std::set<std::string>> dialoguesApresInvites;
  {
    std::ifstream lu(dir_ / "invites.txt");
    std::string ligne;
    while (std::getline(lu, ligne)) {
      const size_t tab = ligne.find('\t');
      ASSERT_NE(tab, std::string::npos) << ligne;
      const std::string nom = majuscules(nomPourAide(ligne.substr(0, tab)));
      std::vector<Lancement>& siens = lancements[nom];
      if (ligne.compare(tab, 3, "\t\t\t") == 0) {
        // The run's end ("NAME<TAB><TAB><TAB>fin", or "interrompu").
        if (!siens.empty()) siens.back().fini = ligne.substr(tab + 3) == "fin";
        continue;
      }
      if (ligne.compare(tab + 1, 1, "\t") == 0) {
        if (!dejaOuvert[nom]) premiersDialogues[nom].insert(ligne.substr(tab + 2));
        if (!siens.empty() && !siens.back().invites.empty()) dialoguesApresInvites[nom].insert(ligne.substr(tab + 2));
        dejaOuvert[nom] = true;
        continue;
      }
      dejaOuvert[nom] = ligne.size() > tab + 1;  // a run starts with nothing opened
      const std::string invite = normaliser(ligne.substr(tab + 1));
      if (invite.empty() || siens.empty()) siens.emplace_back();
      posees[nom];
      if (invite.empty()) continue;
      posees[nom].insert(invite);
      siens.back().invites.push_back(invite);
    }
  }
  ASSERT_FALSE(posees.empty());

  // Every name HELP lists, and what HELP NAME says of each.
  write("liste.scr", "HELP\n");
  const Outcome liste = zurerev("--script liste.scr", env);
  ASSERT_EQ(liste.status, 0) << liste.out;
  const std::vector<std::string> noms = nomsDeLAide(liste.out);
  ASSERT_FALSE(noms.empty()) << liste.out;
  std::string aideScript;
  for (const std::string& nom : noms) aideScript += "HELP " + nom + "\n";
  write("aide.scr", aideScript);
  const Outcome aide = zurerev("--script aide.scr", env);
  ASSERT_EQ(aide.status, 0) << aide.out;
  const auto lignes = lireAide(aide.out);

  // Every command, and every function whose row lists prompts, ran (or is named above with why
  // it cannot); and what each asked stands in its row, and its row lists nothing more.
  std::map<std::string, std::string> nonParcourus;
  for (const NonParcouru& n : kNonParcourus) nonParcourus[majuscules(n.nom)] = n.raison;
  for (const std::string& nom : noms) {
    const std::string cle = majuscules(nom);
    const auto trouve = lignes.find(nom);
    ASSERT_NE(trouve, lignes.end()) << "no HELP for " << nom;
    const std::string tete = "\n" + nom + " : ";
    const size_t debut = aide.out.find("Commande: HELP " + nom + "\n");
    const std::string ce = aide.out.substr(debut, aide.out.find("Commande:", debut + 1) - debut);
    const bool commande = ce.find(tete + "commande") != std::string::npos ||
                          ce.find("qui se tape " + nom + " comme une commande") != std::string::npos;
    // What the description says first names the dialog the command opens first.
    const std::string description = ce.substr(ce.find("\n    ") + 5, ce.find('\n', ce.find("\n    ") + 1) - ce.find("\n    ") - 5);
    for (const std::string& legende : dialoguesApresInvites[cle])
      EXPECT_NE(ce.find("« " + legende + " »"), std::string::npos)
          << "HELP " << nom << " does not name the dialog it opens after its prompts, « " << legende << " »: " << ce;
    for (const std::string& legende : premiersDialogues[cle])
      EXPECT_NE(description.find("« " + legende + " »"), std::string::npos)
          << "HELP " << nom << " does not name the dialog it opens, « " << legende << " »: " << description;
    const auto asked = posees.find(cle);
    if (nonParcourus.count(cle) != 0) {
      EXPECT_EQ(asked, posees.end()) << nom << " ran, yet is listed as not run: " << nonParcourus[cle];
      continue;
    }
    if (asked == posees.end()) {
      EXPECT_FALSE(commande || !trouve->second.empty()) << nom << " never ran in the test's scripts";
      continue;
    }
    std::vector<Motif> motifs;
    for (const std::string& l : trouve->second) motifs.push_back(lireMotif(l));
    std::set<std::string> vus;
    for (const std::string& invite : asked->second) {
      bool dansLaLigne = false;
      for (const Motif& m : motifs) {
        if (!correspond(m.invite, invite)) continue;
        dansLaLigne = true;
        vus.insert(m.invite);
      }
      EXPECT_TRUE(dansLaLigne) << "HELP " << nom << " does not list the prompt it asks: « " << invite << " »";
    }
    for (const Motif& m : motifs)
      EXPECT_EQ(vus.count(m.invite), 1u) << "HELP " << nom << " lists « " << m.invite << " », never asked in the runs";
    // The row's first prompt without a note: every run starts with it, or with one listed before
    // it with its note.
    size_t premierToujours = 0;
    while (premierToujours < motifs.size() && motifs[premierToujours].note) ++premierToujours;
    const auto rangDe = [&motifs](const std::string& invite) {
      size_t rang = 0;
      while (rang < motifs.size() && !correspond(motifs[rang].invite, invite)) ++rang;
      return rang;
    };
    for (const Lancement& lancement : lancements[cle]) {
      if (lancement.invites.empty()) continue;
      const size_t premier = rangDe(lancement.invites.front());
      if (premier < motifs.size()) {
        EXPECT_LE(premier, premierToujours) << "HELP " << nom << " lists « " << motifs[premierToujours].invite
                                            << " » first, while a run starts with « " << lancement.invites.front() << " »";
      }
      // A run that went to its end asked every prompt listed without a note: a prompt asked in one
      // path and not in another says when in its note.
      if (lancement.fini) {
        for (const Motif& m : motifs) {
          if (m.note) continue;
          bool posee = false;
          for (const std::string& invite : lancement.invites) posee = posee || correspond(m.invite, invite);
          EXPECT_TRUE(posee) << "HELP " << nom << " lists « " << m.invite
                             << " » without saying when it is asked, and a run that went to its end did not ask it";
        }
      }
      // Up to the first prompt asked again (a loop, or a keyword going back), the prompts come in
      // the row's order.
      std::set<std::string> dejaPosees;
      size_t precedent = 0;
      for (const std::string& invite : lancement.invites) {
        if (!dejaPosees.insert(invite).second) break;
        const size_t rang = rangDe(invite);
        if (rang == motifs.size()) break;
        EXPECT_GE(rang, precedent) << "HELP " << nom << " lists « " << invite << " » before the prompts asked ahead of it";
        precedent = rang;
      }
    }
  }
}

// The comparison itself, on rows whose right answer is plain.
TEST(AideInvitesComparaison, PatternsNotesAndPrintedLines) {
  struct Cas {
    const char* ligne;
    const char* posee;
    bool attendu;
  };
  const Cas cas[] = {
      {"Nom du fichier projet <…> :", "Nom du fichier projet <Dessin1.DAT> : ", true},
      {"Nom du fichier projet <…> :", "Nom du fichier projet : ", false},
      {"Nom du fichier projet", "Nom du fichier projet <Dessin1.DAT> : ", false},
      {"1 .. Pour profil Standard — Votre choix:", "Votre choix:", true},
      {"Spécifiez le point suivant ou [Clore/Annuler] : (dès le deuxième segment)",
       "Spécifiez le point suivant ou [Clore/Annuler] : ", true},
      {"Distance maximale (min …)", "Distance maximale (min 12.5)", true},
      {"Distance Editer / Fin < Point a ajouter > (après Distance)", "Distance Editer / Fin < Point a ajouter >", true},
      {"Taille des textes  (0 pour ne pas reporter) <…>:", "Taille des textes (0 pour ne pas reporter) <2.0>:", true},
      {"Taille des textes  (0 pour ne pas reporter) <…>:", "Taille des textes <2.0>:", false},
      {"Plan de comparaison zmin=… <…>", "Plan de comparaison zmin=      255.1330 <      250.0000> ", true},
      {"Point:", "Point suivant:", false},
      // After a prompt ending in a word, a note that says "après ..." only.
      {"Element du projet (après Projet, jusqu'à Enter)", "Element du projet", true},
      {"Element du projet (Projet)", "Element du projet", false},
      {"Cliquer pour continuer ! (après Aperçu)", "Cliquer pour continuer !", true},
      // A prompt ending in what changes takes a note too.
      {"Numero du dernier profil en travers a afficher 1 .. … (par numéros)",
       "Numero du dernier profil en travers a afficher 1 .. 6", true},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(correspond(inviteDeLigne(c.ligne), normaliser(c.posee)), c.attendu) << c.ligne << " / " << c.posee;
}

}  // namespace
