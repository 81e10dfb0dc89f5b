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
