// LISP lists of DXF groups and their result-buffer chains: what entget gives and entmod,
// entmake and ssget filters take (private header of the application layer).
#pragma once

#include <string>

#include "core/resbuf.h"
#include "lisp/value.h"

namespace zr::app {

// The chain of the groups of a list: ((0 . "LINE") (8 . "0") (10 1.0 2.0 0.0) ...), where
// extended data comes as (-3 ("APP" (1000 . "texte") (1040 . 2.5)) ...), binary chunks as
// hexadecimal text and entity names as entity names. False with the faulty group named in
// `error` (a value of the wrong type, a group that is no (code . value)); `chain` is null then.
bool groupsFromList(const zr::lisp::Value& list, resbuf*& chain, std::string& error);
// The list of a chain of groups, extended data gathered per application after -3 as above.
bool listFromGroups(const resbuf* chain, zr::lisp::Value& list);

}  // namespace zr::app
