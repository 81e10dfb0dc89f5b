// The 13 native commands of the survey points, registered in the command group "ZUREREV4".
#pragma once

#define RIZIZIDI_GROUPE_COMMANDES_TOPO "ZUREREV4"

// Registers the commands in their order; the commands the host refuses are named on the command
// line. 1 when all were registered.
int enregistrerCommandesTopo();
// Removes the group and its commands.
void retirerCommandesTopo();
