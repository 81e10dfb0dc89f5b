// The drawing of C:VOIRCOUPESTN.
#pragma once

class modeleTerrain;
class profilTravail;

// The terrain sections of the profile's stations cut from the model, dialog 114 for their frame,
// the layout asked, then a frame per station drawn in lines of frames. Nothing when no station
// has a section or the dialog is cancelled.
void dessinerCoupesTnStations(profilTravail& profil, const modeleTerrain& mnt);
