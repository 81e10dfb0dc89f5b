// The computation of a work profile's cross sections: a new computed set from the profile as it
// stands, which the caller keeps (the profile stores its last one).
#pragma once

#include <memory>

#include "ensemblePtravCalcules.h"

class listeModelesTerrain;
class messagesCalcul;
class profilTravail;
class suiviCalcul;
class tableModelesPtravType;

// The profile's cross sections computed into a new set, its drawing parameters all 0; null when
// the run did not go through (the reason said through `messages`). Every list holds one element
// per station, an empty one where a station has no project section. A ground line whose terrain
// model is gone is left out with a message. Road profile: the four road layers from the road sets
// assigned along it; standard profile: the assigned types' shapes interpolated layer by layer,
// raised to the project line and joined to the terrain. Each station's progress is said as
// "\rProfil Numero %4d / %4d" in both stages.
//
// With a project, a terrain section is cut from the axis only as far as its station's project
// reads it (the project is built again on a longer cut whenever it read beyond) and beyond every
// project section of the station: the project and its cut and fill come out as on the whole
// section, which runs to the model's edge. The walks are kept (coupesEnCours) for the framing
// (ajusterSections), which cuts every terrain section to the half width drawn and measures the
// surfaces between two terrain lines over it. Without a project section anywhere the terrain
// sections are cut whole.
std::unique_ptr<ensemblePtravCalcules> calculerVoirie(const profilTravail& profil, const listeModelesTerrain& modeles,
                                                      messagesCalcul& messages, suiviCalcul* suivi = nullptr);
std::unique_ptr<ensemblePtravCalcules> calculerSelonTypes(const profilTravail& profil,
                                                          const listeModelesTerrain& modeles,
                                                          const tableModelesPtravType& table,
                                                          messagesCalcul& messages, suiviCalcul* suivi = nullptr);
