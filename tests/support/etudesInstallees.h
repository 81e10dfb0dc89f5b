// Every work profile a test program makes holds its cross-section study, as in the plug-in, whose
// start installs it: the program installs it once before its first test (installerEtudesPtrav).
// The fixtures that make profiles include this header; a program making profiles otherwise
// includes it in one of its files.
#pragma once

#include <gtest/gtest.h>

#include "Ptrav/calcul/etudePtrav.h"

class etudesInstallees final : public ::testing::Environment {
 public:
  void SetUp() override { installerEtudesPtrav(); }
};

inline ::testing::Environment* const kEtudesInstallees = ::testing::AddGlobalTestEnvironment(new etudesInstallees);
