// A progress seam that keeps what an engine tells it and stops it on demand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "suiviCalcul.h"

// Keeps the stages and steps it is given; asks to stop once `avantArret` questions were answered.
class suiviEnregistre : public suiviCalcul {
 public:
  void debut(const char* libelle, int64_t total) override { etapes.push_back(std::string(libelle) + " " + std::to_string(total)); }
  void avancer(int64_t fait) override { pas.push_back(fait); }
  bool interrompu() override { return ++questions > avantArret; }
  std::vector<std::string> etapes;
  std::vector<int64_t> pas;
  int questions = 0;
  int avantArret = 1'000'000;
};
