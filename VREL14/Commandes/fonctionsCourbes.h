// Bodies of the contour LISP functions: C:POSTVREL, C:ParamVisu and C:TRI_ALTI_PT. Each returns
// RTNORM when it ran, RTERROR when it refused.
#pragma once

int lspPostVrel();
int lspParamVisu();
int lspTriAltiPt();
