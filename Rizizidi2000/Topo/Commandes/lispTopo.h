// The LISP functions of the survey points that work on the current point table and the code
// library. Each reads its arguments from the host, sets its result (no value unless said) and
// returns RTNORM when it did its work, RTERROR otherwise.
#pragma once

// Points: creation, lookups and selections.
int lispAddPt();          // add_pt
int lispKrvnAddPt();      // krvnaddpt
int lispEnamePt();        // ename_pt
int lispSelonCode();      // seloncode
int lispSelonNum();       // selonnum
int lispSelectAll();      // select_all
int lispMaxNum();         // maxnum
int lispRegPts();         // reg_pts
int lispChoixPoint();     // choixpoint

// The screen: marks, zoom, a point, a pause, the polyline through numbered points.
int lispVcode();          // c:vcode
int lispZoomLeve();       // C:ZoomLeve
int lispKGetPt();         // k_getpt
int lispWaitUser();       // wait_user
int lispTopJndre();       // c:TopJndre

// Codes and files.
int lispLoadCodePt();     // loadcodept
int lispAddCodePt();      // addcodept
int lispResetCodesPts();  // resetcodespts
int lispChgRepPts();      // chgreppts
int lispUpdArxTxt();      // updarxttxt
int lispSelectionnerCode();  // selectionnerCode
int lispSpDelFile();      // spdelfile

// Tools for LISP programs: words of a text, attributes by tag, the side of a polyline nearest to a
// point, groups of the module's extended data, and labels moved apart.
int lispAnalyse();        // analyse
int lispAttrVisibility(); // attrvisibility
int lispModifAttrib();    // modif-attrib
int lispGetSegType();     // getsegtype
int lispSxd();            // sxd
int lispSuperpos();       // superpos

// Commands: the polyline through nearby points, the offset of a polyline with its points, and
// the dialogs of the point tables, the legend table and block descriptions.
int lispProjPoly();           // c:projpoly
int lispPointsParDecalage();  // C:pointsParDecalage
int lispGererLeves();         // c:gererLeves
int lispDecrireBlock();       // c:decrireblock
int lispTableLegendes();      // c:tablegendes
