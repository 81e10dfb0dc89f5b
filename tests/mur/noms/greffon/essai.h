// What the names check must see and what it must pass over: the platform's names written in
// comments are no use of them (zr::ed::requestBreak), a "//" inside a text opens no comment.
#pragma once

/* Nor is a name in a block comment over lines:
   zr::db::kAngleMax */
constexpr int kFichiers = 1'000;  // a digit separator, then a comment that quotes: l'essai zr::Console::x
inline const char* adresse() { return "http://exemple/*"; } inline void lire() { zr::hostPath("C:\\a"); zr::Console c; }
inline char barre() { return '"'; }  // zr::ed::EdDocState
