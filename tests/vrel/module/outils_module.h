// Helpers of the tests that drive the terrain plug-in through the host: its data manager, reached
// through the plug-in's export.
#pragma once

class gestionDonneesDessins;
struct compteursAnnulation;

// The loaded plug-in's data manager (a test failure when the plug-in is not loaded).
gestionDonneesDessins& gestionDuModule();
// What the loaded plug-in's UNDO pictures cost so far.
const compteursAnnulation& compteursDuModule();
