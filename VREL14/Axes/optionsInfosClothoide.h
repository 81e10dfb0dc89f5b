// The plug-in's settings for drawn clothoids: which annotations to draw, their text height and
// the chord error of clothoid polylines. Kept in memory while the plug-in is loaded (neither
// saved nor per drawing); each plug-in linking the clothoid code has its own.
#pragma once

// Annotation flags.
constexpr int INFOS_DEBUT = 1;      // parameter, abscissa and radius at the start
constexpr int INFOS_FIN = 2;        // the same at the end
constexpr int INFOS_TANGENTES = 4;  // the tangent polygon: start, tangent vertex, end

// The layer of the annotations, created with colour 7 when absent.
constexpr const char* kCalqueInfosAlignements = "Infos_Alignements";
constexpr int kCouleurCalqueInfos = 7;

struct optionsInfosClothoide {
  int infos = INFOS_DEBUT | INFOS_FIN | INFOS_TANGENTES;
  double tailleTexte = 1.5;
  double erreurCorde = 0.001;
};

// The settings in force (the defaults above until changed).
optionsInfosClothoide& reglagesClothoide();
