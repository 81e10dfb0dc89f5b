// Bodies of the cross-section LISP functions that show the current work profile's computed set.
// Each returns RTNORM when it ran, RTERROR when it refused (state check, no current profile).
#pragma once

int lspDessTous();     // C:DessTous
int lspDessSerie();    // C:DessSerie
int lspDess1();        // C:Dess1
int lspListerPtrav();  // C:ListerPtrav
int lspCotations();    // C:Cotations: the title-block lines of the cross sections
