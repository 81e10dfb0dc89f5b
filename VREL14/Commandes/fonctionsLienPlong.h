// Bodies of the LISP functions that carry data between work profiles and the profile sheets drawn
// by the profile drawing module. Each takes the drawn profile's block as its first argument (but
// lspGetPlong, C:INTERSPLAXE and C:INTERSPLOBJS, which work on the current profile); a second
// argument, of any value, has their failures told on the command line. A failure returns nil; the
// calls return RTNORM so that a LISP program goes on. lspGetPlong returns the current profile's
// ".PL" lines (a list of strings) after the placement dialog, nil without a profile with an
// alignment or on Cancel; any argument shows the stretch to place.
#pragma once

int lspAxeVersPl();          // AXEVERSPL
int lspPlVersAxe();          // PLVERSAXE
int lspTransfertData();      // PL_TRANSFERTDATA
int lspPlacerTnSurProfil();  // PLplacerTnSurProfil
int lspGetPlong();           // lspGetPlong
int lspIntersPlAxe();        // C:INTERSPLAXE
int lspIntersPlObjs();       // C:INTERSPLOBJS
