// C:Cotations: the title-block lines of the current work profile's cross sections.
#pragma once

// RTNORM when it ran, RTERROR without a current profile.
int lspCotations();
