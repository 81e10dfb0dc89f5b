// A network read from the text of a ".mc" file, for the engine's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "MoindresCarres/calcul/fichierMc.h"

inline reseauMoindresCarres reseauDe(const std::string& texte) {
  reseauMoindresCarres r;
  messagesCalculMuets m;
  EXPECT_TRUE(lireTexteMc(texte, r, m));
  return r;
}
