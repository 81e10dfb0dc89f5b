// The contour engine's levels traced on several threads, a few levels ahead of the receiver, and
// handed to it on the calling thread in the levels' order.
//
// The levels come in batches whose crossings fit small buckets (the edges of each level, in index
// order), each filled by one thread, several batches ahead of the levels being traced. A thread
// traces a run of consecutive levels of a batch at once (enough crossings to be worth taking
// the lock), each level with the thread's own marks on the edges, into a slot of a ring; the
// calling thread hands each slot's lines over in the levels' order, keeps them when the tracer
// keeps levels, and frees the slot for a level further on. A level's lines are the same
// whichever thread traces it (every level starts from the same marks), so the receiver gets the
// same lines in the same order whatever the number of threads. The ring and kPointsEnAvance
// bound the lines waiting. While the level it waits for is not traced, the calling thread takes
// work too (that level first when nobody has it), so that one thread alone traces everything in
// turn.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "Analyse/Courbes/calcul/courbesNiveau.h"

class atelierCourbes {
 public:
  // The levels at their prepared index (increasing). `gardees` (may be null: nothing kept) hands
  // over the levels it holds, and keeps those traced when `garder` (else lets those handed go).
  atelierCourbes(traceurCourbesNiveau& t, const std::vector<niveauCourbe>& niveaux, const std::vector<int32_t>& index,
                 courbesGardees* gardees, bool garder)
      : t_(t), niveaux_(niveaux), index_(index), gardees_(gardees), garder_(gardees != nullptr && garder) {}
  ~atelierCourbes() { arreter(); }
  atelierCourbes(const atelierCourbes&) = delete;
  atelierCourbes& operator=(const atelierCourbes&) = delete;

  // The batches, the slots and each thread's marks, then the threads started. Throws bad_alloc.
  void preparer();
  // Every level handed over in order: 1 when done, 0 when the receiver stopped, -1 when memory
  // is short.
  int remettre(recepteurCourbes& recepteur);

 private:
  using etatTrace = traceurCourbesNiveau::etatTrace;
  using niveauGarde = traceurCourbesNiveau::niveauGarde;
  struct lot {
    size_t ja = 0, jb = 0;             // its levels [ja, jb)
    size_t p0 = 0;                     // the position of its first level to trace
    int32_t premier = 0, dernier = 0;  // the span of their prepared indexes
    std::vector<size_t> debuts;        // per level of the batch, where its edges start (and the end)
    std::vector<int32_t> seaux;
    bool pris = false, pret = false;  // its filling taken; its buckets filled
    size_t restants = 0;              // its levels to trace not traced yet
  };
  enum class etatFente { libre, pris, trace };
  struct fente {
    niveauGarde lignes;
    etatFente etat = etatFente::libre;
  };
  enum class genreTache { remplir, tracer };
  // A batch to fill, or the levels at positions [debut, fin) among those to trace.
  struct tache {
    genreTache genre;
    size_t debut, fin;
  };

  // Whether the level was kept before this tracing (read before the threads start).
  bool garde(size_t j) const { return gardees_ != nullptr && gardees_->garde(index_[j]); }
  int64_t compte(size_t j) const { return t_.compteNiveaux_[static_cast<size_t>(index_[j])]; }
  // The next task (the lock held): the level at position *attendu or its batch's filling when
  // nobody has them, else the next batch to fill when few levels are ready, else the next levels
  // to trace as the ring allows, else a batch to fill ahead. False when none.
  bool prendre(tache& t, const size_t* attendu);
  bool prendreRemplir(tache& t);
  // The levels from prochain_ on, within one batch and the ring, up to kCroisementsParTache
  // crossings (one at least).
  bool prendreTracer(tache& t);
  // Does the task without the lock, then records it (the lock held again).
  void executer(const tache& t, etatTrace& e, std::unique_lock<std::mutex>& verrou);
  void remplir(lot& l);
  void travailler(size_t fil);
  void arreter();

  traceurCourbesNiveau& t_;
  const std::vector<niveauCourbe>& niveaux_;
  const std::vector<int32_t>& index_;
  courbesGardees* gardees_;
  bool garder_;
  std::vector<lot> lots_;
  std::vector<size_t> aTracer_;  // the levels to trace (not kept), increasing
  std::vector<size_t> lotDe_;    // per level to trace, its batch
  std::vector<fente> fentes_;
  std::vector<etatTrace> etats_;  // per thread, the calling one first
  std::vector<std::vector<int32_t>> seauxLibres_;
  std::vector<std::thread> ouvriers_;
  size_t nbFils_ = 1;
  size_t maxVivants_ = 1;
  size_t niveauxParTache_ = 1;  // about, from the levels' mean crossings

  std::mutex verrou_;
  std::condition_variable travail_, remise_;
  std::atomic<bool> arret_{false};
  bool echec_ = false;       // memory was short
  bool attente_ = false;     // the calling thread waits for a level
  size_t prochain_ = 0;      // the first level to trace not taken
  size_t remis_ = 0;         // levels to trace handed over
  size_t aRemplir_ = 0;      // the first batch with levels to trace whose filling is not taken
  size_t lotsVivants_ = 0;   // batches taken to fill with levels not traced yet
  int64_t pointsEnVol_ = 0;  // crossings of the levels taken, not handed over
};
