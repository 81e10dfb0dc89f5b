// The offset lines of C:AXEDEPORTE.
#pragma once

class profilTravail;

// Asks the distances left and right (or the limit curves of each side and the farthest
// distance), draws the offset lines of the profile's alignment through its stations on the
// layers "Axe deporte a gauche" / "Axe deporte a droite" and shows their table. Nothing on a
// cancelled prompt.
void dessinerAxesDeportes(profilTravail& profil);
