// Bodies of the cross-section LISP functions of the current work profile. Each returns RTNORM when
// it ran, RTERROR when it refused (state check, no current profile).
#pragma once

int lspCalculer();   // C:Calculer
int lspExportCub();  // C:ExportCub
int lspPutInCB();    // C:PutInCB
