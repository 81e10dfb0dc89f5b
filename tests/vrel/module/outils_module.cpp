/*
 * Reaches into the loaded vrel2000 library: each helper calls an exported accessor that fills a
 * void pointer, then returns the module's data manager or undo counters by reference, valid while
 * the host keeps the module loaded.
 */
#include "outils_module.h"

#include <dlfcn.h>

#include <string>

#include <gtest/gtest.h>

#include "Donnees/annulationDonnees.h"

gestionDonneesDessins& gestionDuModule() {
  // RTLD_NOLOAD gives a handle only to the copy the host already loaded.
  void* bibliotheque = dlopen((std::string(ZR_BINARY_DIR) + "/lib/vrel2000.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(bibliotheque, nullptr);
  auto acces = reinterpret_cast<void (*)(void*&)>(dlsym(bibliotheque, "_Z14GetZurerevDataRPv"));
  EXPECT_NE(acces, nullptr);
  void* gestionnaire = nullptr;
  acces(gestionnaire);
  // Releases only this handle's reference; the host's own load keeps the library mapped.
  dlclose(bibliotheque);
  return *static_cast<gestionDonneesDessins*>(gestionnaire);
}

const compteursAnnulation& compteursDuModule() {
  void* bibliotheque = dlopen((std::string(ZR_BINARY_DIR) + "/lib/vrel2000.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(bibliotheque, nullptr);
  auto acces = reinterpret_cast<void (*)(void*&)>(dlsym(bibliotheque, "_Z20GetZurerevAnnulationRPv"));
  EXPECT_NE(acces, nullptr);
  void* compteurs = nullptr;
  acces(compteurs);
  dlclose(bibliotheque);
  return *static_cast<const compteursAnnulation*>(compteurs);
}
