// The host behind the terrain kernel: progress on the status-bar meter with the break key as the
// user's stop, messages on the command line (the common seam's host side), failures and alerts.
// Every terrain model's layers report through it (the screen's vectors and the distance parser
// are in vecteursDistancesHote.h).
#pragma once

#include "mntRapport.h"

// Shared; its progress keeps the stage under way.
environnementMnt& environnementMntHote();
