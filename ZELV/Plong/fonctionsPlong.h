// The LISP functions of the profile drawing module, one per row of its table. Each reads its own
// arguments (acedGetArgs), checks their count and kinds, sets its result with acedRet* (none:
// nil) and returns RTNORM.
#pragma once

// Profile data keys and distance pairs.
int plgxd();
int plsxd();
int pl_add_xdata();
// Queries and edits.
int pl_yat();
int pl_modifpente();
int pl_PointsPrjRef();
int pl_glp();
int pl_fprmprb();
// Project and static element lists.
int pl_assoc_prj();
int pl_elem_prj();
int pl_elem_ponct();
int pl_efix();
int pl_dumpdata();
// Measuring and drawing tools.
int pl_curvelength();
int pl_areacalc();
int pl_fleche();
int pl_text();
int pl_li();
int pl_TracerLignes();
int pl_analyse();
int pl_strequal();
int pl_strdiff();
// Elements across reference-level stretches.
int pl_repspc();
int pl_chg_pc();
// Automatic dimensioning.
int pl_cotauto();
// Matrices: definitions and selection, their file, their drawing and records, writing into them.
int pl_habSelPlan();
int pl_CreeMatrice();
int pl_DefinirLigneMatrice();
int pl_ResetMatrices();
int pl_LargeurMatrices();
int pl_ParamLigneProfil();
int pl_SelectMatrice();
int pl_SelectLigne();
int pl_distToPk();
int pl_SaveMat();
int pl_LoadMat();
int pl_DessinerMatrices();
int pl_ChoixProfil();
int pl_updLargeurLignes();
int pl_CotDcumH();
int pl_CotDParH();
int pl_NbreVertical();
int pl_TexteMultipleCentre();
int pl_ptPkEtObs();
int pl_BlockVertical();
int pl_InfosTn();
int pl_PointTn();
