// Moving labels apart without a drawing: the passes against a plain scan of every label, piles of
// labels at one spot, the messages, the user's stop and places that are not finite.
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Topo/Points/calcul/superpositionEtiquettes.h"

namespace {

enregSupport support(int index, double x, double y, double echelle = 1.0, uint8_t genre = kSupportBloc) {
  enregSupport s{};
  s.position[0] = x;
  s.position[1] = y;
  s.echelleX = echelle;
  s.echelleY = echelle;
  s.index = index;
  s.genre = genre;
  return s;
}

enregEtiquette etiquette(int support, double x, double y, double largeur, double hauteur) {
  enregEtiquette e{};
  e.support = support;
  e.coin[0] = x;
  e.coin[1] = y;
  e.largeur = largeur;
  e.hauteur = hauteur;
  return e;
}

// A corner's coordinates by value: the packed members bind to no reference.
double coinX(const enregEtiquette& e) { return e.coin[0]; }
double coinY(const enregEtiquette& e) { return e.coin[1]; }

bilanSuperpositions placer(const std::vector<enregSupport>& supports, std::vector<enregEtiquette>& etiquettes,
                           messagesCalcul& messages = aucunMessage()) {
  suiviCalculMuet suivi;
  return placerEtiquettes(supports, etiquettes, suivi, messages);
}

// The passes written plainly: every label scanned for every place tried.
bilanSuperpositions placerParBalayage(const std::vector<enregSupport>& supports, std::vector<enregEtiquette>& e) {
  const auto commune = [&](size_t k) {
    double somme = 0.0;
    for (size_t i = 0; i < e.size(); ++i) {
      if (i != k) somme += surfaceIntersection(boiteDe(e[k]), boiteDe(e[i]));
    }
    return somme;
  };
  bilanSuperpositions bilan;
  double total = -1.0, precedent = 1e15;
  for (int passe = 1; passe <= 50 && total < precedent && total != 0.0; ++passe) {
    if (passe > 1) precedent = total;
    total = 0.0;
    for (size_t k = 0; k < e.size(); ++k) {
      const int l = e[k].support;
      if (l < 0 || l >= static_cast<int>(supports.size()) || supports[l].genre == kSupportTexte) continue;
      double c = commune(k);
      if (c == 0.0) continue;
      double bx = e[k].coin[0], by = e[k].coin[1];
      for (int i = 0; i < 8; ++i) {
        double px = 0.0, py = 0.0;
        positionCandidate(i, supports[l], e[k].largeur, e[k].hauteur, px, py);
        e[k].coin[0] = px;
        e[k].coin[1] = py;
        const double f = commune(k);
        if (f < c) {
          c = f;
          bx = px;
          by = py;
          e[k].deplace = 1;
        }
      }
      e[k].coin[0] = bx;
      e[k].coin[1] = by;
      total += c;
    }
    bilan.passes = passe;
    bilan.surfaceCommune = total;
  }
  return bilan;
}

TEST(PlacementEtiquettes, GivesTheSamePlacesAsAScanOfEveryLabel) {
  // A crowded survey: 400 blocks with one to three labels each in a 120 x 120 square, texts among
  // them, a text wide enough to be looked at from everywhere, and a label naming no owner.
  std::mt19937 alea(7);
  std::uniform_real_distribution<double> position(0.0, 120.0), taille(0.5, 4.0), ecart(-2.0, 2.0);
  std::vector<enregSupport> supports;
  std::vector<enregEtiquette> etiquettes;
  for (int l = 0; l < 420; ++l) {
    const bool texte = l % 20 == 0;
    const double x = position(alea), y = position(alea);
    supports.push_back(support(l, x, y, texte ? 1.0 : 1.0 + (l % 3) * 0.5, texte ? kSupportTexte : kSupportBloc));
    const int n = texte ? 1 : 1 + l % 3;
    for (int k = 0; k < n; ++k) {
      etiquettes.push_back(etiquette(l, x + ecart(alea), y + ecart(alea), taille(alea), 0.5 * taille(alea)));
    }
  }
  supports.push_back(support(420, 0.0, 60.0, 1.0, kSupportTexte));
  etiquettes.push_back(etiquette(420, 0.0, 60.0, 2000.0, 2.0));
  etiquettes.push_back(etiquette(999, 50.0, 50.0, 3.0, 1.0));

  std::vector<enregEtiquette> reference = etiquettes;
  const bilanSuperpositions attendu = placerParBalayage(supports, reference);
  const bilanSuperpositions bilan = placer(supports, etiquettes);
  ASSERT_GT(attendu.passes, 1);
  EXPECT_EQ(bilan.passes, attendu.passes);
  EXPECT_EQ(bilan.surfaceCommune, attendu.surfaceCommune);
  int deplacees = 0;
  for (size_t k = 0; k < etiquettes.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(coinX(etiquettes[k]), coinX(reference[k]));
    EXPECT_EQ(coinY(etiquettes[k]), coinY(reference[k]));
    EXPECT_EQ(etiquettes[k].deplace, reference[k].deplace);
    deplacees += etiquettes[k].deplace;
  }
  EXPECT_GT(deplacees, 100);
}

TEST(PlacementEtiquettes, LabelsPiledAtOneSpotSpreadAroundTheirBlocks) {
  // Two blocks at one spot: the first label takes the first free place, above, and the second
  // then overlaps nothing; one pass, a total of 0.
  std::vector<enregSupport> supports = {support(0, 10, 20), support(1, 10, 20)};
  std::vector<enregEtiquette> etiquettes = {etiquette(0, 8, 19.5, 4, 1), etiquette(1, 8, 19.5, 4, 1)};
  messagesCalculRecueillis messages;
  const bilanSuperpositions bilan = placer(supports, etiquettes, messages);
  EXPECT_EQ(bilan.passes, 1);
  EXPECT_EQ(bilan.surfaceCommune, 0.0);
  EXPECT_EQ(etiquettes[0].deplace, 1);
  EXPECT_EQ(coinX(etiquettes[0]), 8.0);
  EXPECT_EQ(coinY(etiquettes[0]), 20 + 0.55);
  EXPECT_EQ(etiquettes[1].deplace, 0);
  EXPECT_EQ(coinY(etiquettes[1]), 19.5);
  const std::vector<std::string> attendus = {"\nVerification des superpositions\n",
                                             "\rIteration 1 Element 0 / 2 (    0.00 %)",
                                             "\rIteration 1 Element 1 / 2 (   50.00 %)",
                                             "\t Surface commune:        0.000\n"};
  EXPECT_EQ(messages.textes, attendus);

  // Twelve blocks at one spot have more labels than places: the total falls pass after pass,
  // and the passes end.
  supports.clear();
  etiquettes.clear();
  for (int l = 0; l < 12; ++l) {
    supports.push_back(support(l, 0, 0));
    etiquettes.push_back(etiquette(l, 0, 0, 1, 1));
  }
  std::vector<enregEtiquette> reference = etiquettes;
  const bilanSuperpositions pile = placer(supports, etiquettes);
  EXPECT_EQ(pile.passes, placerParBalayage(supports, reference).passes);
  EXPECT_GT(pile.surfaceCommune, 0.0);
  EXPECT_LE(pile.passes, kPassesSuperpositionMax);
}

TEST(PlacementEtiquettes, NothingToExamineOrNothingInCommon) {
  const struct {
    const char* cas;
    std::vector<enregSupport> supports;
    std::vector<enregEtiquette> etiquettes;
    int passes;
  } cas[] = {
      {"no owner", {}, {etiquette(0, 0, 0, 1, 1)}, 0},
      {"no label", {support(0, 0, 0)}, {}, 0},
      {"one label", {support(0, 0, 0)}, {etiquette(0, 0, 0, 1, 1)}, 1},
      // Texts on top of one another never move and count nothing.
      {"texts only",
       {support(0, 0, 0, 1, kSupportTexte), support(1, 0, 0, 1, kSupportTexte)},
       {etiquette(0, 0, 0, 1, 1), etiquette(1, 0, 0, 1, 1)},
       1},
      // Labels that only touch share no area.
      {"touching", {support(0, 0, 0), support(1, 1, 0)}, {etiquette(0, 0, 0, 1, 1), etiquette(1, 1, 0, 1, 1)}, 1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    std::vector<enregEtiquette> etiquettes = c.etiquettes;
    messagesCalculRecueillis messages;
    const bilanSuperpositions bilan = placer(c.supports, etiquettes, messages);
    EXPECT_EQ(bilan.passes, c.passes);
    EXPECT_EQ(bilan.surfaceCommune, 0.0);
    if (c.passes == 0) {
      EXPECT_TRUE(messages.textes.empty());
    } else {
      EXPECT_EQ(messages.textes.back(), "\t Surface commune:        0.000\n");
    }
    for (size_t k = 0; k < etiquettes.size(); ++k) {
      EXPECT_EQ(etiquettes[k].deplace, 0);
      EXPECT_EQ(coinX(etiquettes[k]), coinX(c.etiquettes[k]));
    }
  }
}

TEST(PlacementEtiquettes, TheUsersStopLeavesEveryLabelWhereItWas) {
  struct arretApres final : suiviCalcul {
    int reste = 3;
    bool interrompu() override { return --reste < 0; }
  } suivi;
  std::vector<enregSupport> supports;
  std::vector<enregEtiquette> etiquettes;
  for (int l = 0; l < 200; ++l) {
    supports.push_back(support(l, l % 10, l / 10));
    etiquettes.push_back(etiquette(l, l % 10, l / 10, 3, 1));
  }
  const std::vector<enregEtiquette> avant = etiquettes;
  messagesCalculRecueillis messages;
  const bilanSuperpositions bilan = placerEtiquettes(supports, etiquettes, suivi, messages);
  EXPECT_TRUE(bilan.interrompu);
  EXPECT_EQ(messages.textes.back(), "\nVérification interrompue : aucune étiquette n'est déplacée.");
  for (size_t k = 0; k < etiquettes.size(); ++k) {
    EXPECT_EQ(etiquettes[k].deplace, 0);
    EXPECT_EQ(coinX(etiquettes[k]), coinX(avant[k]));
    EXPECT_EQ(coinY(etiquettes[k]), coinY(avant[k]));
  }
}

TEST(PlacementEtiquettes, APlaceThatIsNotAFinitePointIsNeverTaken) {
  // A block scaled beyond any distance: its places are infinitely far, so its label stays on the
  // other one and the neighbour moves instead.
  const double infini = std::numeric_limits<double>::infinity();
  std::vector<enregSupport> supports = {support(0, 0, 0, infini), support(1, 0, 0)};
  std::vector<enregEtiquette> etiquettes = {etiquette(0, 0, 0, 2, 1), etiquette(1, 0, 0, 2, 1)};
  placer(supports, etiquettes);
  EXPECT_EQ(etiquettes[0].deplace, 0);
  EXPECT_EQ(coinX(etiquettes[0]), 0.0);
  EXPECT_EQ(etiquettes[1].deplace, 1);
  EXPECT_TRUE(std::isfinite(coinX(etiquettes[1])) && std::isfinite(coinY(etiquettes[1])));
}

}  // namespace
