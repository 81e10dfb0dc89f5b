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
