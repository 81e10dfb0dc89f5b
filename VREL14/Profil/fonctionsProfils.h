// Bodies of the profile LISP functions. Those that work on the current profile alert "\nPas de
// profil en cours" when the current drawing has none and do nothing else. Each returns RTNORM
// when it ran, RTERROR when it refused.
#pragma once

int lspCreerProfil();      // C:CREERPROFIL
int lspChoisirProfil();    // C:CHOISIRPROFIL
int lspDlgProfils();       // C:DLGPROFILS
int lspDefProfil();        // C:DefProfil
int lspPrelevAltis();      // C:PrelevAltis
int lspDessinerAxe();      // c:DessinerAxe
int lspLocaliserProfil();  // c:LocaliserProfil
int lspFindPtrav();        // C:FindPtrav
int lspPlanVRep();         // C:PlanVRep
int lspRenumPtrav();       // C:RenumPtrav
int lspEditNumerot();      // C:EDITNUMEROT
int lspMdlNumerot();       // C:MDLNUMEROT
int lspChecklist();        // C:CHECKLIST
