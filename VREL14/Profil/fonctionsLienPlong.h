// Bodies of the LISP functions that carry data between work profiles and the profile sheets drawn
// by the profile drawing module. Each takes the drawn profile's block as its first argument (but
// C:INTERSPLAXE and C:INTERSPLOBJS, which work on the current profile); a second argument, of any
// value, has their failures told on the command line. A failure returns nil; the calls return
// RTNORM so that a LISP program goes on.
#pragma once

int lspAxeVersPl();          // AXEVERSPL
int lspPlVersAxe();          // PLVERSAXE
int lspTransfertData();      // PL_TRANSFERTDATA
int lspPlacerTnSurProfil();  // PLplacerTnSurProfil
int lspGetPlong();           // lspGetPlong
int lspIntersPlAxe();        // C:INTERSPLAXE
int lspIntersPlObjs();       // C:INTERSPLOBJS
